# A private directory server (Debian's slapd) for the peers and the benchmark that read a
# directory: its own configuration, database and certificate under a temporary folder, listening
# on 127.0.0.1 on a free port, loaded with an LDIF file; StartTLS with a certificate made by
# "openssl req"; simple binds refused without encryption.
# Run as a program (python3 annuaire_slapd.py <folder> <number of entries>), it starts a server of
# that many generated people, prints its URL, and stops when its standard input closes.
import base64
import os
import socket
import subprocess
import sys
import time
from paquets import requis

BASE = "dc=exemple,dc=fr"
ADMIN = "cn=admin," + BASE
MOT_DE_PASSE = "sésame-essai"
ICI = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(ICI, "..", "fixtures", "annuaire")


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Annuaire:
    def __init__(self, dossier, ldif, tls=True):
        for programme in ("slapd", "slapadd", "ldapsearch", "openssl"):
            requis(programme)
        self.dossier = dossier
        self.port = port_libre()
        self.url = f"ldap://127.0.0.1:{self.port}"
        self.port_ldaps = port_libre()
        self.certificat = os.path.join(dossier, "serveur.pem")
        os.makedirs(os.path.join(dossier, "db"), exist_ok=True)
        if tls:
            subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                            "-keyout", os.path.join(dossier, "serveur.key"), "-out", self.certificat, "-days", "30",
                            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                           check=True, capture_output=True)
        conf = os.path.join(dossier, "slapd.conf")
        with open(conf, "w") as f:
            for schema in ("core", "cosine", "inetorgperson", "nis"):
                f.write(f"include /etc/ldap/schema/{schema}.schema\n")
            f.write(f"include {os.path.join(FIXTURES, 'essai.schema')}\n")
            f.write(f"pidfile {dossier}/slapd.pid\nargsfile {dossier}/slapd.args\n")
            f.write("modulepath /usr/lib/ldap\nmoduleload back_mdb\n")
            if tls:
                f.write(f"TLSCertificateFile {self.certificat}\nTLSCertificateKeyFile {dossier}/serveur.key\n")
            f.write("security simple_bind=64\nsizelimit unlimited\n")
            f.write(f"database mdb\nmaxsize 1073741824\nsuffix \"{BASE}\"\nrootdn \"{ADMIN}\"\n"
                    f"rootpw {MOT_DE_PASSE}\ndirectory {dossier}/db\n")
            f.write("access to * by * read\n")
        subprocess.run(["/usr/sbin/slapadd", "-q", "-f", conf, "-l", ldif], check=True, capture_output=True)
        adresses = self.url + "/" + (f" ldaps://127.0.0.1:{self.port_ldaps}/" if tls else "")
        self.processus = subprocess.Popen(["/usr/sbin/slapd", "-f", conf, "-h", adresses, "-d", "0"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        fin = time.time() + 20
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    break
            except OSError:
                if self.processus.poll() is not None or time.time() > fin:
                    raise RuntimeError("slapd ne démarre pas : " + self.processus.stderr.read().decode(errors="replace"))
                time.sleep(0.05)
        # ldapsearch and our program trust that certificate, and only it
        self.env = dict(os.environ, LDAPTLS_CACERT=self.certificat)

    def ldapsearch(self, *options, base=BASE, tls=True, lier=True):
        commande = ["ldapsearch", "-LLL", "-o", "ldif-wrap=no", "-H", self.url, "-x", "-b", base]
        if tls:
            commande.append("-ZZ")
        if lier:
            commande += ["-D", ADMIN, "-w", MOT_DE_PASSE]
        return subprocess.run(commande + list(options), env=self.env, capture_output=True)

    def arreter(self):
        self.processus.terminate()
        try:
            self.processus.wait(10)
        except subprocess.TimeoutExpired:
            self.processus.kill()
            self.processus.wait()


def ldif_personnes(n):
    lignes = [f"dn: {BASE}", "objectClass: dcObject", "objectClass: organization", "dc: exemple", "o: Essai", "",
              f"dn: ou=personnes,{BASE}", "objectClass: organizationalUnit", "ou: personnes", ""]
    for i in range(n):
        lignes += [f"dn: uid=p{i:05d},ou=personnes,{BASE}", "objectClass: inetOrgPerson", "objectClass: vwCompte",
                   f"uid: p{i:05d}", f"cn: Personne {i}", f"sn: Nom{i}", f"givenName: Prénom{i}",
                   f"mail: p{i:05d}@exemple.fr", f"telephoneNumber: +33 1 00 00 {i % 100:02d} {i % 97:02d}",
                   f"employeeNumber: {i}", "vwActif: TRUE", f"pwdLastSet: {133497573350000000 + i}",
                   "vwDerniereConnexion: 20261215103000Z", ""]
    return "\n".join(lignes)


if __name__ == "__main__":
    dossier, n = sys.argv[1], int(sys.argv[2])
    chemin = os.path.join(dossier, "personnes.ldif")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(ldif_personnes(n))
    annuaire = Annuaire(dossier, chemin)
    try:
        print(annuaire.url, annuaire.certificat, flush=True)
        sys.stdin.read()
    finally:
        annuaire.arreter()


# Reading what ldapsearch prints, for the checks that compare with it.
def lire_ldif(texte):
    """Entries of ldapsearch -LLL (unwrapped): (dn, {attribute in lower case: [values as bytes]})."""
    entrees = []
    for bloc in texte.split("\n\n"):
        dn, valeurs = None, {}
        for ligne in bloc.splitlines():
            if not ligne or ligne.startswith("#"):
                continue
            nom, _, reste = ligne.partition(":")
            valeur = base64.b64decode(reste[2:]) if reste.startswith(":") else reste[1:].encode()
            if nom == "dn":
                dn = valeur.decode()
            else:
                valeurs.setdefault(nom.lower(), []).append(valeur)
        if dn is not None:
            entrees.append((dn, valeurs))
    return entrees


def definitions(texte, genre):
    """Object classes or attribute types of the subschema entry: {lower name: (names, sup, must, may, syntax)}."""
    resultat = {}
    for dn, valeurs in lire_ldif(texte):
        for d in valeurs.get(genre.lower(), []):
            jetons = d.decode().replace("(", " ( ").replace(")", " ) ").split()
            noms, sup, must, may, syntaxe = [], [], [], [], None
            i = 0
            while i < len(jetons):
                mot = jetons[i]
                if mot in ("NAME", "SUP", "MUST", "MAY"):
                    i += 1
                    if jetons[i] == "(":
                        liste = []
                        i += 1
                        while jetons[i] != ")":
                            if jetons[i] != "$":
                                liste.append(jetons[i].strip("'"))
                            i += 1
                    else:
                        liste = [jetons[i].strip("'")]
                    {"NAME": noms, "SUP": sup, "MUST": must, "MAY": may}[mot].extend(liste)
                elif mot == "SYNTAX":
                    i += 1
                    syntaxe = jetons[i].strip("'").split("{")[0]
                i += 1
            for n in noms + [jetons[1]]:
                resultat[n.lower()] = (noms, sup, must, may, syntaxe)
    return resultat
