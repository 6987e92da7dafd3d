# The language module refreshed from a Python ssl server whose certificate "openssl req" makes
# at test time: fetched when missing or different, left alone when the ".md5" beside it (with a
# trailing line break, in any letter case) gives its digest, left whole when the new content's
# write is cut short or the download breaks off, and never taken from a server whose
# certificate no known authority signed.
import hashlib
import http.server
import os
import shutil
import socketserver
import ssl
import struct
import subprocess
import sys
import tempfile
import threading

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-langues-")


def module(version, remplissage=0):
    def ressource(type_, nom, langue, donnees):
        t, n = type_.encode(), nom.encode()
        return struct.pack("<H", len(t)) + t + struct.pack("<H", len(n)) + n + struct.pack("<HI", langue, len(donnees)) + donnees
    entrees = [ressource("VERSION", "1", 0, struct.pack("<4H", *version)),
               ressource("RCDATA", "CHAINES", 9, b"<chaine cle=\"SUn\">One</chaine>" + b" " * remplissage)]
    return b"VWRM" + struct.pack("<HI", 1, len(entrees)) + b"".join(entrees)


contenus = {}
demandes = []
tronquer = set()


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        demandes.append(self.path)
        corps = contenus.get(self.path)
        if corps is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(corps)))
        if self.path in tronquer:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corps[: len(corps) // 2] if self.path in tronquer else corps)
        if self.path in tronquer:
            self.close_connection = True


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def openssl(*args):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)


openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Autorite langues", "-addext", "basicConstraints=critical,CA:TRUE")
openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "serveur.key", "-out",
        "serveur.csr", "-subj", "/CN=serveur")
with open(os.path.join(dossier, "serveur.ext"), "w") as f:
    f.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n")
openssl("x509", "-req", "-in", "serveur.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2", "-out",
        "serveur.pem", "-extfile", "serveur.ext")
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(os.path.join(dossier, "serveur.pem"), os.path.join(dossier, "serveur.key"))
serveur = Serveur(("127.0.0.1", 0), Gestion)
serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
base = f"https://127.0.0.1:{serveur.server_address[1]}/langues/"
local = os.path.join(dossier, "essai.langues")
ca = os.path.join(dossier, "ca.pem")
env = {k: v for k, v in os.environ.items() if "proxy" not in k.lower()}


def executer(*args):
    demandes.clear()
    r = subprocess.run([outil, base, local, *args], capture_output=True, text=True, timeout=60, env=env)
    return dict(l.split(" ", 1) for l in r.stdout.splitlines() if " " in l)


def publier(octets, md5):
    contenus["/langues/essai.langues"] = octets
    contenus["/langues/essai.langues.md5"] = md5.encode()


v2, v3 = module((2, 0, 0, 0)), module((3, 0, 0, 0), 100000)

# missing locally: fetched (there is nothing to compare)
publier(v2, hashlib.md5(v2).hexdigest().upper() + "\r\n")
r = executer("--ca", ca)
if r.get("resultat") != "vrai" or r.get("version") != "2.0.0.0" or demandes != ["/langues/essai.langues"]:
    erreurs.append(f"module absent: {r} {demandes}")
# the same digest, written with a line break after it, or in small letters: not fetched again
for md5 in [hashlib.md5(v2).hexdigest().upper() + "\r\n", hashlib.md5(v2).hexdigest() + "\n"]:
    publier(v2, md5)
    r = executer("--ca", ca)
    if r.get("resultat") != "vrai" or demandes != ["/langues/essai.langues.md5"]:
        erreurs.append(f"à jour ({md5!r}): {r} {demandes}")
# a new module whose write is cut short: the old one stays whole
publier(v3, hashlib.md5(v3).hexdigest())
r = executer("--ca", ca, "--limite", "50000")
with open(local, "rb") as f:
    if f.read() != v2 or r.get("version") != "2.0.0.0" or r.get("resultat") == "vrai":
        erreurs.append(f"écriture coupée: {r}")
# the download breaks off half-way: the old one stays whole
tronquer.add("/langues/essai.langues")
r = executer("--ca", ca)
tronquer.clear()
with open(local, "rb") as f:
    if f.read() != v2 or "erreur" not in r:
        erreurs.append(f"téléchargement interrompu: {r}")
# a server that no known authority vouches for: nothing asked of it, nothing replaced
r = executer()
if "erreur" not in r or r.get("version") != "2.0.0.0" or demandes:
    erreurs.append(f"certificat inconnu: {r} {demandes}")

serveur.shutdown()
shutil.rmtree(dossier, ignore_errors=True)
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("Module de langue : téléchargé, à jour malgré le saut de ligne, écriture coupée, interruption, certificat vérifié")
