# Our directory source reads what Debian's slapd holds as "ldapsearch -LLL" prints it: rows, object classes, the classes' MUST and MAY attributes from the subschema entry; binds only over StartTLS with the certificate checked.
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


def outil_json(*arguments, env, login=annuaire_slapd.ADMIN, mdp=annuaire_slapd.MOT_DE_PASSE):
    e = dict(env, VW_LDAP_LOGIN=login, VW_LDAP_MDP=mdp, TZ="UTC", LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8")
    r = subprocess.run([outil, *arguments], env=e, capture_output=True, timeout=60)
    try:
        return json.loads(r.stdout.decode("utf-8"))
    except ValueError:
        return {"erreur": f"sortie illisible ({r.returncode}) : {r.stdout[:200]!r} {r.stderr[-800:]!r}"}


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


dossier = tempfile.mkdtemp(prefix="vw-annuaire-")
annuaire = annuaire_slapd.Annuaire(dossier, os.path.join(annuaire_slapd.FIXTURES, "annuaire.ldif"))
try:
    env = annuaire.env
    url = "LDAP://127.0.0.1:%d" % annuaire.port

    # 1. Rows: the first value of each attribute, read by its syntax.
    attributs = ["uid", "cn", "sn", "givenName", "mail", "telephoneNumber", "description", "pwdLastSet", "accountExpires",
                 "vwActif", "vwEmpreinte", "userPassword", "vwDerniereConnexion", "absent"]
    filtre = "(objectClass=inetOrgPerson)"
    nous = outil_json("lignes", url, BASE, "0", filtre, *attributs, env=env)
    ldif = annuaire.ldapsearch(filtre)
    verifier(ldif.returncode == 0, f"ldapsearch : {ldif.stderr}")
    entrees = lire_ldif(ldif.stdout.decode())
    speciaux = {"vwactif": {b"TRUE": "VRAI", b"FALSE": "FAUX"}}
    attendues = []
    for dn, valeurs in entrees:
        ligne = []
        for a in attributs:
            v = valeurs.get(a.lower())
            if not v:
                ligne.append("")
            elif a.lower() in speciaux:
                ligne.append(speciaux[a.lower()][v[0]])
            elif a.lower() in ("vwempreinte", "userpassword"):
                ligne.append("Chaine d'octets.")
            elif a.lower() == "vwderniereconnexion":
                t = v[0].decode()
                ligne.append(f"{t[6:8]}/{t[4:6]}/{t[0:4]} {t[8:10]}:{t[10:12]}:{t[12:14]}")
            else:
                ligne.append(v[0].decode())
        attendues.append(ligne)
    verifier(nous.get("lignes") == attendues, f"lignes : {nous} au lieu de {attendues}")
    verifier(len(attendues) == 3, f"{len(attendues)} personnes dans l'annuaire d'essai")
    verifier(nous.get("numeros", [None])[0] == 1 and nous.get("numeros") == list(range(1, len(attendues) + 1)),
             f"numéros d'entrée : {nous.get('numeros')}")
    verifier(nous.get("max") == len(attendues), f"maximum de l'indicateur : {nous.get('max')}")
    # the large integers kept whole, beyond 32 bits
    verifier(any("133497573350000000" in l for l in nous.get("lignes", [])), "pwdLastSet tronqué")

    # 2. Size limit 5: the indicator's maximum is 5, and 5 rows.
    limite = outil_json("lignes", url, BASE, "5", "(objectClass=*)", "dn", env=env)
    verifier(limite.get("max") == 5 and len(limite.get("lignes", [])) == 5, f"limite 5 : {limite}")

    # 3. The object classes met under the base, each once, in order.
    classes = outil_json("classes", url, BASE, env=env)
    tous = lire_ldif(annuaire.ldapsearch("(objectClass=*)", "objectClass").stdout.decode())
    vues = []
    for dn, valeurs in tous:
        for c in valeurs.get("objectclass", []):
            if c.decode() not in vues:
                vues.append(c.decode())
    verifier(classes == vues, f"classes : {classes} au lieu de {vues}")

    # 4. MUST then MAY of each class and of its superiors, from the subschema; an attribute of two classes once.
    schema = annuaire.ldapsearch("-s", "base", "(objectClass=subschema)", "objectClasses", "attributeTypes",
                                 base="cn=Subschema").stdout.decode()
    oc = definitions(schema, "objectClasses")

    def collecter(classe, indice, vues):
        if classe.lower() in vues or classe.lower() not in oc:
            return []
        vues.add(classe.lower())
        d = oc[classe.lower()]
        r = list(d[indice])
        for s in d[1]:
            r += collecter(s, indice, vues)
        return r

    demandees = ["inetOrgPerson", "vwCompte"]
    offre = []
    deja = set()
    for c in demandees:
        for indice in (2, 3):
            for a in collecter(c, indice, set()):
                if a.lower() not in deja:
                    deja.add(a.lower())
                    offre.append([c, a])
    for adresse in (url, url + "/"):
        champs = outil_json("champs", adresse, BASE, *demandees, env=env)
        verifier(champs.get("offre") == offre, f"offre ({adresse}) : {champs} au lieu de {offre}")
        verifier(champs.get("choisis") == [a for _, a in offre], f"colonnes choisies ({adresse})")
    verifier([c for c, a in offre if a == "mail"] == ["inetOrgPerson"], "mail doit venir une fois, d'inetOrgPerson")
    verifier(["vwCompte", "vwActif"] in offre, "vwActif absent de l'offre")

    # 5. The base in the address, with or without a final "/", reads the same rows.
    for adresse, racine in ((url + "/" + BASE, ""), (url + "/", BASE), ("ldap://127.0.0.1:%d/ou=eleves,%s" % (annuaire.port, BASE), "")):
        r = outil_json("lignes", adresse, racine, "0", "(objectClass=inetOrgPerson)", "uid", env=env)
        attendu = [[l[0]] for l in attendues if "eleves" not in adresse or l[0] != "mmartin"]
        verifier(sorted(r.get("lignes", [])) == sorted(attendu), f"adresse {adresse} + {racine!r} : {r}")

    # 6. Class names go into filters escaped: "*" and a crafted name match nothing.
    for classe, attendu in (("inetOrgPerson", 3), ("*", 0), ("person)(uid=*", 0), ("vwCompte", 2)):
        r = outil_json("filtre", url, BASE, classe, env=env)
        verifier(len(r.get("lignes", [])) == attendu, f"filtre de la classe {classe!r} : {r}")

    # 7. Binds: the server refuses a plain bind; ours goes through StartTLS and refuses a certificate it cannot check,
    #    whatever the user's settings say.
    clair = annuaire.ldapsearch("(uid=mmartin)", tls=False)
    verifier(clair.returncode != 0 and b"Confidentiality required" in clair.stderr, f"bind en clair accepté : {clair}")
    autre = os.path.join(dossier, "autre.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                    os.path.join(dossier, "autre.key"), "-out", autre, "-days", "30", "-subj", "/CN=127.0.0.1", "-addext",
                    "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
    for nom, e in (("autorité inconnue", dict(env, LDAPTLS_CACERT=autre)),
                   ("autorité inconnue, vérification coupée par l'utilisateur", dict(env, LDAPTLS_CACERT=autre, LDAPTLS_REQCERT="never"))):
        r = outil_json("lignes", url, BASE, "0", "(uid=mmartin)", "uid", env=e)
        verifier("StartTLS" in r.get("erreur", ""), f"{nom} : {r}")
    r = outil_json("lignes", url, BASE, "0", "(uid=mmartin)", "uid", env=env, mdp="faux")
    verifier("Connexion impossible" in r.get("erreur", "") and "Invalid credentials" in r.get("erreur", ""),
             f"mauvais mot de passe : {r}")
    r = outil_json("lignes", "LDAPS://127.0.0.1:%d" % annuaire.port, BASE, "0", "(uid=mmartin)", "uid", env=env)
    verifier("Connexion impossible" in r.get("erreur", ""), f"LDAPS sur le port StartTLS : {r}")
    r = outil_json("lignes", "LDAPS://127.0.0.1:%d/" % annuaire.port_ldaps, BASE, "0", filtre, "uid", "cn", env=env)
    verifier(r.get("lignes") == [l[:2] for l in attendues], f"LDAPS : {r}")
    r = outil_json("lignes", "LDAPS://127.0.0.1:%d/" % annuaire.port_ldaps, BASE, "0", filtre, "uid",
                   env=dict(env, LDAPTLS_CACERT=autre))
    verifier("Connexion impossible" in r.get("erreur", ""), f"LDAPS d'une autorité inconnue : {r}")
    r = outil_json("lignes", url, BASE, "0", "(((uid=", "uid", env=env)
    # the directory's own words come with ours: the administrator mends the filter by them
    verifier(r.get("erreur", "").startswith("Execution de la recherche interrompue.") and "Bad search filter" in r.get("erreur", ""),
             f"filtre incorrect : {r}")
    r = outil_json("classes", "http://127.0.0.1", BASE, env=env)
    verifier("LDAP://" in r.get("erreur", ""), f"adresse incorrecte : {r}")
    # the session's credentials: a SASL GSSAPI bind, which fails clearly without a Kerberos ticket
    gss = outil_json("classes", url, BASE, env=dict(env, KRB5CCNAME="FILE:" + os.path.join(dossier, "pas-de-ticket")), login="")
    verifier("Connexion impossible" in gss.get("erreur", ""), f"GSSAPI sans ticket : {gss}")
    print("sans ticket Kerberos :", gss.get("erreur", "").replace("\r\n", " | "))
finally:
    annuaire.arreter()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs[:30]))
    sys.exit(1)
print("lignes, classes, attributs obligatoires et facultatifs, adresses, filtres et liaisons : conformes à slapd")
