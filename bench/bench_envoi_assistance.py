# The support-request upload: one file of 100 MiB sent in 256 KiB pieces to a Python http.server
# stand-in of the support service over TLS on loopback, by our client and by curl in a shell loop
# sending the same pieces with the same headers; MiB/s of each and the ratio (goal: ours at least
# as fast as the curl loop).
import http.server
import json
import os
import shutil
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time

outil = sys.argv[1]
TAILLE = 100 * 1024 * 1024
PIECE = 262144
CLE = "CLE-BANC"
dossier = tempfile.mkdtemp(prefix="vw-banc-assistance-")
recus = {"octets": 0}


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def repondre(self, code, corps):
        corps = corps.encode()
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def do_PUT(self):
        n = int(self.headers.get("Content-Length", "0"))
        recus["octets"] += len(self.rfile.read(n))
        plage = self.headers.get("Content-Range")
        if plage:
            fin, total = plage.split("-")[1].split("/")
            if int(fin) + 1 < int(total):
                self.repondre(206, "")
                return
        self.repondre(200, json.dumps({"Statut": 0, "UploadStatus": 0, "NomFichier": "banc.bin", "IdentifiantFichier": "1"}))

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(n)
        self.repondre(200, json.dumps({"Statut": 0}))


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


try:
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                    "cle.pem", "-out", "ca.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   cwd=dossier, check=True, capture_output=True)
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(os.path.join(dossier, "ca.pem"), os.path.join(dossier, "cle.pem"))
    serveur = Serveur(("127.0.0.1", 0), Gestion)
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    base = f"https://127.0.0.1:{serveur.server_address[1]}/assistance/v1/"
    fichier = os.path.join(dossier, "banc.bin")
    with open(fichier, "wb") as f:
        f.write(os.urandom(TAILLE))
    os.makedirs(os.path.join(dossier, "config"))
    env = dict(os.environ, HOME=dossier, XDG_CONFIG_HOME=dossier, XDG_DATA_HOME=dossier, QT_QPA_PLATFORM="offscreen")

    recus["octets"] = 0
    debut = time.monotonic()
    r = subprocess.run([outil, os.path.join(dossier, "config"), os.path.join(dossier, "ca.pem"), base, CLE, fichier],
                       capture_output=True, text=True, env=env)
    nous = time.monotonic() - debut
    if "erreur 0" not in r.stdout or recus["octets"] != TAILLE:
        sys.exit(f"envoi : {r.stdout!r} {r.stderr[-500:]!r} ({recus['octets']} octets reçus)")

    # the same pieces from curl, one process per piece as a shell loop sends them
    boucle = os.path.join(dossier, "boucle.sh")
    with open(boucle, "w") as f:
        f.write(f"""set -e
debut=0
while [ $debut -lt {TAILLE} ]; do
  fin=$((debut + {PIECE} - 1)); [ $fin -ge {TAILLE} ] && fin=$(({TAILLE} - 1))
  dd if={fichier} of={dossier}/morceau bs={PIECE} skip=$((debut / {PIECE})) count=1 status=none
  curl -s -o /dev/null --cacert {dossier}/ca.pem -T {dossier}/morceau -H "Content-Type: application/octet-stream" \\
    -H "Api-Key: {CLE}" -H "X-Upload-Content-Name: banc.bin" -H "Content-Range: bytes $debut-$fin/{TAILLE}" {base}Upload
  debut=$((fin + 1))
done
""")
    recus["octets"] = 0
    debut = time.monotonic()
    subprocess.run(["sh", boucle], check=True)
    curl = time.monotonic() - debut
    if recus["octets"] != TAILLE:
        sys.exit(f"curl : {recus['octets']} octets reçus")
    mio = TAILLE / (1024 * 1024)
    print(f"envoi_assistance   {mio / nous:8.1f} MiB/s  ({nous:.2f} s, {TAILLE // PIECE} morceaux)")
    print(f"boucle_curl        {mio / curl:8.1f} MiB/s  ({curl:.2f} s)")
    print(f"rapport            {curl / nous:8.2f}  (au-dessus de 1 : plus rapide que la boucle curl)")
finally:
    shutil.rmtree(dossier, ignore_errors=True)
