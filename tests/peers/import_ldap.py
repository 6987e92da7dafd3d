# The directory import reads from Debian's slapd what ldapsearch reads: a directory of 200 people
# behind StartTLS and LDAPS with a certificate made by "openssl req"; the classes offered, the
# columns of chosen classes (MUST then MAY, superior classes included), the entries of each typed
# filter as the import dialog builds it, a dry run of 10 entries and a whole reading; a plain bind
# only once confirmed.
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import annuaire_slapd  # noqa: E402
from annuaire_slapd import definitions, lire_ldif  # noqa: E402

outil = sys.argv[1]
erreurs = []
BASE = annuaire_slapd.BASE


def outil_json(*arguments, env, chiffrement=None, en_clair=False, sans_progression=False):
    e = dict(env, VW_LDAP_LOGIN=annuaire_slapd.ADMIN, VW_LDAP_MDP=annuaire_slapd.MOT_DE_PASSE, TZ="UTC",
             LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8")
    if sans_progression:
        e["VW_LDAP_SANS_PROGRESSION"] = "1"
    if chiffrement is not None:
        e["VW_LDAP_CHIFFREMENT"] = str(chiffrement)
    if en_clair:
        e["VW_LDAP_EN_CLAIR"] = "1"
    r = subprocess.run([outil, *arguments], env=e, capture_output=True, timeout=120)
    try:
        return json.loads(r.stdout.decode("utf-8"))
    except ValueError:
        return {"erreur": f"sortie illisible ({r.returncode}) : {r.stdout[:200]!r} {r.stderr[-800:]!r}"}


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


dossier = tempfile.mkdtemp(prefix="vw-import-ldap-")
annuaire = annuaire_slapd.Annuaire(dossier, os.path.join(annuaire_slapd.FIXTURES, "import_ldap.ldif"))
try:
    env = annuaire.env
    url = "LDAP://127.0.0.1:%d/" % annuaire.port
    url_ldaps_port = "LDAP://127.0.0.1:%d/" % annuaire.port_ldaps
    tous = lire_ldif(annuaire.ldapsearch("(objectclass=*)", "objectClass").stdout.decode())
    verifier(sum(1 for dn, _ in tous if dn.startswith("uid=")) == 200, f"{len(tous)} entrées dans l'annuaire")

    # 1. StartTLS (1) and LDAPS (0, on the LDAPS port of an address written LDAP://): the same classes,
    #    those ldapsearch finds, each once
    vues = []
    for dn, valeurs in tous:
        for c in valeurs.get("objectclass", []):
            if c.decode() not in vues:
                vues.append(c.decode())
    for nom, adresse, racine, chiffrement in (("StartTLS", url, BASE, 1), ("LDAPS", url_ldaps_port, BASE, 0),
                                              ("la racine seule", "", url + BASE, 1)):
        classes = outil_json("classes", adresse, racine, env=env, chiffrement=chiffrement)
        verifier(classes == vues, f"classes par {nom} : {classes} au lieu de {vues}")

    # 2. Without encryption: refused before anything is sent unless confirmed; confirmed, slapd itself
    #    refuses a password in clear
    r = outil_json("classes", url, BASE, env=env, chiffrement=2)
    verifier("n'a pas été confirmée" in r.get("erreur", ""), f"liaison en clair non confirmée : {r}")
    r = outil_json("classes", url, BASE, env=env, chiffrement=2, en_clair=True)
    verifier("Confidentiality required" in r.get("erreur", ""), f"liaison en clair confirmée : {r}")

    # 3. The columns of two chosen classes: MUST then MAY of each and of its superiors, from the subschema
    schema = annuaire.ldapsearch("-s", "base", "(objectClass=subschema)", "objectClasses", base="cn=Subschema").stdout.decode()
    oc = definitions(schema, "objectClasses")

    def collecter(classe, indice, deja):
        if classe.lower() in deja or classe.lower() not in oc:
            return []
        deja.add(classe.lower())
        r = list(oc[classe.lower()][indice])
        for sup in oc[classe.lower()][1]:
            r += collecter(sup, indice, deja)
        return r

    attendues, deja = [], set()
    for c in ("inetOrgPerson", "organizationalUnit"):
        for indice in (2, 3):
            for a in collecter(c, indice, set()):
                if a.lower() not in deja:
                    deja.add(a.lower())
                    attendues.append(a)
    champs = outil_json("champs", url, BASE, "inetOrgPerson", "organizationalUnit", env=env)
    verifier(champs.get("choisis") == attendues, f"colonnes : {champs.get('choisis')} au lieu de {attendues}")

    # 4. Each typed filter, as the dialog builds it, counts what ldapsearch counts
    for saisi, equivalent in (("", "(objectclass=*)"), ("givenName=Léa", "(givenName=Léa)"), ("uid=ldap1*", "(uid=ldap1*)"),
                              ("(|(givenName=Zoé)(givenName=Noé))", "(|(givenName=Zoé)(givenName=Noé))"),
                              ("ou=profs", "(ou=profs)")):
        nous = outil_json("saisi", url, BASE, "0", saisi, "uid", env=env)
        eux = lire_ldif(annuaire.ldapsearch(equivalent, "uid").stdout.decode())
        verifier(len(nous.get("lignes", [])) == len(eux) and len(eux) > 0,
                 f"filtre {saisi!r} ({nous.get('filtre')}) : {len(nous.get('lignes', []))} au lieu de {len(eux)}")
    r = outil_json("saisi", url, BASE, "0", "(uid=ldap", "uid", env=env)
    verifier("Bad search filter" in r.get("erreur", ""), f"filtre refusé : {r}")

    # 4b. Without a progress to show, the rows are used as they arrive: the same rows in the same
    # order, several batches of them, and a refused filter refused the same way
    colonnes = ("uid", "sn", "givenName", "mail", "absent")
    for racine, limite, saisi in ((BASE, "0", ""), (BASE, "0", "ou=profs"), ("ou=eleves," + BASE, "10", ""),
                                  (BASE, "0", "uid=personne-inexistante")):
        avec = outil_json("saisi", url, racine, limite, saisi, *colonnes, env=env)
        sans = outil_json("saisi", url, racine, limite, saisi, *colonnes, env=env, sans_progression=True)
        verifier("erreur" not in sans and sans.get("max") == -1 and sans.get("lignes") == avec.get("lignes")
                 and sans.get("numeros") == list(range(1, len(avec.get("lignes", [])) + 1)),
                 f"lecture au fil de l'eau ({racine}, {limite}, {saisi!r}) : {str(sans)[:300]} au lieu de {str(avec)[:300]}")
    verifier(len(outil_json("saisi", url, BASE, "0", "", "uid", env=env, sans_progression=True).get("lignes", [])) > 128,
             "lecture au fil de l'eau : moins de deux lots")
    r = outil_json("saisi", url, BASE, "0", "(uid=ldap", "uid", env=env, sans_progression=True)
    verifier("Bad search filter" in r.get("erreur", ""), f"filtre refusé au fil de l'eau : {r}")

    # 5. The dry run reads 10 entries, the import all of them
    dix = outil_json("saisi", url, "ou=eleves," + BASE, "10", "", "uid", "sn", env=env)
    verifier(len(dix.get("lignes", [])) == 10 and dix.get("max") == 10, f"simulation de 10 : {dix}")
    eleves = lire_ldif(annuaire.ldapsearch("(objectclass=*)", "uid", base="ou=eleves," + BASE).stdout.decode())
    tout = outil_json("saisi", url, "ou=eleves," + BASE, "0", "", "uid", "sn", env=env)
    verifier(sorted(l[0] for l in tout.get("lignes", [])) == sorted(v.get("uid", [b""])[0].decode() for _, v in eleves),
             f"lecture entière : {len(tout.get('lignes', []))} au lieu de {len(eleves)}")
finally:
    annuaire.arreter()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs[:30]))
    sys.exit(1)
print("StartTLS, LDAPS, liaison en clair confirmée, classes, colonnes, filtres saisis et simulations : conformes à slapd")
