# The HTTP client against Python's http.server, a small proxy that asks for Basic credentials
# (407), tinyproxy with Basic authentication, and a Python ssl server that requires a client
# certificate made by "openssl req": GET and POST, a body given in blocks by a supplier, a
# 10,000-character header read whole, an interruption from another thread, the 407 flow with
# and without credentials; the requests of one session on one kept-alive connection, with no
# cookie carried from one to the next, and the trusted authorities read again when the store
# changes.
import base64
import http.server
import os
import shutil
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from paquets import requis

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-http-")


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def setup(self):
        # one handler per connection
        self.server.connexions = getattr(self.server, "connexions", 0) + 1
        super().setup()

    def repondre(self, corps, entetes=()):
        self.send_response(200)
        for n, v in entetes:
            self.send_header(n, v)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def do_GET(self):
        if self.path == "/texte":
            self.repondre("Bonjour élèves".encode())
        elif self.path == "/long":
            self.repondre(b"ok", [("Location", "/" + "x" * 9999)])
        elif self.path == "/gros":
            # 600 MB announced and sent by MiB, until the client hangs up
            self.send_response(200)
            self.send_header("Content-Length", str(600 * 1024 * 1024))
            self.end_headers()
            bloc = b"g" * (1024 * 1024)
            try:
                for _ in range(600):
                    self.wfile.write(bloc)
            except OSError:
                pass
        elif self.path == "/lent":
            time.sleep(8)
            self.repondre(b"trop tard")
        elif self.path == "/pose-cookie":
            self.repondre(b"pose", [("Set-Cookie", "essai=secret; Path=/")])
        elif self.path == "/voir-cookie":
            self.repondre(("cookie " + self.headers.get("Cookie", "aucun")).encode())
        else:
            self.send_error(404)

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        corps = self.rfile.read(n)
        self.repondre(f"recu {len(corps)} {corps[:8].decode('latin-1')}".encode())


class Proxy(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    attendu = "Basic " + base64.b64encode(b"prof:secret").decode()

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.headers.get("Proxy-Authorization") != self.attendu:
            corps = b"identification requise"
            self.send_response(407)
            self.send_header("Proxy-Authenticate", 'Basic realm="essai"')
            self.send_header("Content-Length", str(len(corps)))
            self.end_headers()
            self.wfile.write(corps)
            return
        corps = f"par le proxy {self.path}".encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def demarrer(gestion, contexte=None):
    s = Serveur(("127.0.0.1", 0), gestion)
    if contexte:
        s.socket = contexte.wrap_socket(s.socket, server_side=True)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return s, s.server_address[1]


def executer(*args, attendu_code=0):
    r = subprocess.run([outil, *args], capture_output=True, text=True, timeout=60)
    return dict(l.split(" ", 1) if " " in l else (l, "") for l in r.stdout.splitlines())


serveur, port = demarrer(Gestion)
base = f"http://127.0.0.1:{port}"


def executer_mesure(*args):
    p = subprocess.Popen([outil, *args], stdout=subprocess.PIPE, text=True,
                         env=dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0"))
    sortie = p.stdout.read()
    _, _, usage = os.wait4(p.pid, 0)
    p.returncode = 0
    return sortie, usage.ru_maxrss


# A 600 MB body against a 64 MiB cap: the size error, and no more memory than twice the cap and
# 32 MiB over a small request's (the sanitizer's realloc holds the old block and the new one while
# it copies, and the machine's load moves the peak by a few MiB).
_, reference = executer_mesure("GET", base + "/texte")
sortie, pic = executer_mesure("GET", base + "/gros", "--max", str(64 * 1024 * 1024))
if "dépasse la taille maximale autorisée (67108864 octets)" not in sortie:
    erreurs.append(f"corps de 600 Mo : {sortie[:300]}")
if pic - reference > 160 * 1024:
    erreurs.append(f"corps de 600 Mo : {(pic - reference) // 1024} Mio de plus qu'une petite requête")

r = executer("GET", base + "/texte")
if r.get("statut") != "200" or not r.get("corps", "").startswith(f"{len('Bonjour élèves'.encode())} Bonjour"):
    erreurs.append(f"GET: {r}")
r = executer("POST", base + "/echo", "--corps", "abcdef")
if r.get("corps", "").split(" ", 1)[-1] != "recu 6 abcdef":
    erreurs.append(f"POST: {r}")
# 10 bytes given, 10 + 3 blocks of 4 announced: the supplier is asked after 0, 4, 8 of its bytes
r = executer("POST", base + "/echo", "--corps", "0123456789", "--total", "22", "--bloc", "4")
if r.get("corps", "").split(" ", 1)[-1] != "recu 22 01234567" or r.get("fournisseur") != "0 4 8":
    erreurs.append(f"POST en blocs: {r}")
r = executer("POST", base + "/echo", "--total", "12", "--bloc", "4")
if r.get("corps", "").split(" ", 1)[-1] != "recu 12 bbbbbbbb" or r.get("fournisseur") != "0 4 8":
    erreurs.append(f"POST par le fournisseur seul: {r}")
r = executer("GET", base + "/long")
if r.get("location") != "10000":
    erreurs.append(f"en-tête long: {r}")
debut = time.monotonic()
r = executer("GET", base + "/lent", "--interrompre", "300")
duree = time.monotonic() - debut
if r.get("erreur") != "EAbort: La requête HTTP a été interrompue." or duree > 5:
    erreurs.append(f"interruption ({duree:.1f} s): {r}")
# One session's requests go on one kept-alive connection; a cookie of one is not sent by the next.
avant = getattr(serveur, "connexions", 0)
r = executer("GET", base + "/texte", "--suite", "/texte,/texte,/texte")
if [r.get(f"suite{i}", "").split(" ")[0] for i in (1, 2, 3)] != ["200"] * 3 or serveur.connexions - avant != 1:
    erreurs.append(f"connexion gardée: {serveur.connexions - avant} connexions, {r}")
r = executer("GET", base + "/pose-cookie", "--suite", "/voir-cookie")
if r.get("suite1") != "200 cookie aucun":
    erreurs.append(f"cookie passé d'une requête à l'autre: {r}")
r = executer("GET", "http://127.0.0.1:1/rien")
if not r.get("erreur", "").startswith("EExceptionWinhttp: Échec de la requête http (API_SEND_REQUEST - 0x00000007)"):
    erreurs.append(f"serveur absent: {r}")

# The 407 flow through a proxy.
proxy, port_proxy = demarrer(Proxy)
r = executer("GET", "http://exemple.essai/page", "--proxy", f"127.0.0.1:{port_proxy}")
if r.get("statut") != "407":
    erreurs.append(f"407 sans identifiants: {r}")
r = executer("GET", "http://exemple.essai/page", "--proxy", f"127.0.0.1:{port_proxy}", "--auth-proxy", "prof:secret")
if r.get("statut") != "200" or not r.get("corps", "").endswith("par le proxy http://exemple.essai/page"):
    erreurs.append(f"407 avec identifiants: {r}")
# the body of the 407 answer does not stay in front of the second one
if r.get("corps", "").startswith("identification"):
    erreurs.append("le corps de la réponse 407 est resté")

# The same flow through tinyproxy with Basic authentication.
def port_libre():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


if requis("tinyproxy"):   # or the script fails naming its package
    import socket
    port_tiny = port_libre()
    with open(os.path.join(dossier, "tinyproxy.conf"), "w") as f:
        f.write(f"Port {port_tiny}\nListen 127.0.0.1\nTimeout 10\nMaxClients 10\nBasicAuth prof secret\nLogLevel Error\n")
    tiny = subprocess.Popen(["tinyproxy", "-d", "-c", os.path.join(dossier, "tinyproxy.conf")], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port_tiny), timeout=0.1).close()
            break
        except OSError:
            time.sleep(0.05)
    try:
        r = executer("GET", base + "/texte", "--proxy", f"127.0.0.1:{port_tiny}")
        if r.get("statut") != "407":
            erreurs.append(f"tinyproxy, 407 sans identifiants: {r}")
        r = executer("GET", base + "/texte", "--proxy", f"127.0.0.1:{port_tiny}", "--auth-proxy", "prof:secret")
        if r.get("statut") != "200" or r.get("corps", "").split(" ", 1)[-1] != "Bonjour élèves":
            erreurs.append(f"tinyproxy, 407 avec identifiants: {r}")
        r = executer("GET", base + "/texte", "--proxy", f"127.0.0.1:{port_tiny}", "--auth-proxy", "prof:faux")
        # tinyproxy refuses wrong credentials with 401
        if r.get("statut") not in ("401", "407"):
            erreurs.append(f"tinyproxy, mauvais identifiants: {r}")
    finally:
        tiny.terminate()
        tiny.wait(timeout=10)

# A proxy speaking HTTP/1.0 that asks for Windows authentication: named, with its headers.
class ProxySquid(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.send_response(407)
        self.send_header("Proxy-Authenticate", "NTLM")
        self.send_header("Via", "1.0 cache.essai (squid/3.1.20)")
        self.send_header("Content-Length", "0")
        self.end_headers()


squid, port_squid = demarrer(ProxySquid)
r = executer("GET", "http://exemple.essai/", "--proxy", f"127.0.0.1:{port_squid}", "--verifier-version")
if not r.get("erreur", "").startswith("Exception: L'authentification Windows a échoué car vous utilisez la version 3.1 de Squid"):
    erreurs.append(f"proxy HTTP/1.0: {r}")

# TLS with a client certificate required by the server.
def openssl(*args):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)

openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Autorite", "-addext", "basicConstraints=critical,CA:TRUE")
for nom, usage, san in [("serveur", "serverAuth", "IP:127.0.0.1"), ("client", "clientAuth", "DNS:client.essai")]:
    openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", f"{nom}.key", "-out",
            f"{nom}.csr", "-subj", f"/CN={nom}")
    with open(os.path.join(dossier, f"{nom}.ext"), "w") as f:
        f.write(f"subjectAltName={san}\nextendedKeyUsage={usage}\n")
    openssl("x509", "-req", "-in", f"{nom}.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2", "-out",
            f"{nom}.pem", "-extfile", f"{nom}.ext")
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(os.path.join(dossier, "serveur.pem"), os.path.join(dossier, "serveur.key"))
contexte.load_verify_locations(os.path.join(dossier, "ca.pem"))
contexte.verify_mode = ssl.CERT_REQUIRED
tls, port_tls = demarrer(Gestion, contexte)
ca = os.path.join(dossier, "ca.pem")
r = executer("GET", f"https://127.0.0.1:{port_tls}/texte", "--ca", ca, "--cert", os.path.join(dossier, "client.pem"), "--cle",
             os.path.join(dossier, "client.key"))
if r.get("statut") != "200":
    erreurs.append(f"https avec certificat client: {r}")
r = executer("GET", f"https://127.0.0.1:{port_tls}/texte", "--ca", ca)
if "erreur" not in r:
    erreurs.append(f"https sans certificat client accepté: {r}")
r = executer("GET", f"https://127.0.0.1:{port_tls}/texte", "--cert", os.path.join(dossier, "client.pem"), "--cle",
             os.path.join(dossier, "client.key"))
if "erreur" not in r:
    erreurs.append(f"autorité inconnue acceptée: {r}")

# A server without client certificates: the connection is kept; the authority taken out of the
# store is no longer trusted, neither on that connection nor on a new one, and one put in is
# trusted at once.
contexte_simple = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte_simple.load_cert_chain(os.path.join(dossier, "serveur.pem"), os.path.join(dossier, "serveur.key"))
tls_simple, port_simple = demarrer(Gestion, contexte_simple)
avant = getattr(tls_simple, "connexions", 0)
r = executer("GET", f"https://127.0.0.1:{port_simple}/texte", "--ca", ca, "--suite", "/texte,/texte")
if r.get("statut") != "200" or r.get("suite1", "")[:3] != "200" or r.get("suite2", "")[:3] != "200" \
        or tls_simple.connexions - avant != 1:
    erreurs.append(f"https, connexion gardée: {tls_simple.connexions - avant} connexions, {r}")
r = executer("GET", f"https://127.0.0.1:{port_simple}/texte", "--ca", ca, "--retirer-ca", "--suite", "/texte")
if r.get("statut") != "200" or not r.get("suite1", "").startswith("erreur"):
    erreurs.append(f"autorité retirée du magasin encore acceptée: {r}")
r = executer("GET", f"https://127.0.0.1:{port_simple}/texte", "--ajouter-ca", ca, "--suite", "/texte")
if "erreur" not in r or r.get("suite1", "")[:3] != "200":
    erreurs.append(f"autorité ajoutée au magasin pas vue: {r}")
# Eight threads of one session at once share its connections and the one store of authorities.
r = executer("GET", f"https://127.0.0.1:{port_simple}/texte", "--ca", ca, "--suite", "/texte,/texte,/texte,/texte,/texte",
             "--paralleles", "8")
if r.get("paralleles") != "40":
    erreurs.append(f"requêtes https en parallèle: {r}")
# A connection opened with a client certificate serves no other request: one without the
# certificate is refused by the server, and each request with it opens its own.
avant = tls.connexions
r = executer("GET", f"https://127.0.0.1:{port_tls}/texte", "--ca", ca, "--cert", os.path.join(dossier, "client.pem"), "--cle",
             os.path.join(dossier, "client.key"), "--suite", "/texte")
if r.get("statut") != "200" or r.get("suite1", "")[:3] != "200" or tls.connexions - avant != 2:
    erreurs.append(f"certificat client, connexions: {tls.connexions - avant}, {r}")
r = executer("GET", f"https://127.0.0.1:{port_tls}/texte", "--ca", ca, "--cert", os.path.join(dossier, "client.pem"), "--cle",
             os.path.join(dossier, "client.key"), "--suite", "/texte", "--suite-sans-cert")
if r.get("statut") != "200" or not r.get("suite1", "").startswith("erreur"):
    erreurs.append(f"connexion d'un certificat client reprise sans lui: {r}")

shutil.rmtree(dossier, ignore_errors=True)
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("HTTP : GET, POST, fournisseur, en-tête long, interruption, 407, certificat client, connexions gardées, autorités relues")
