# The support-request upload against a Python http.server stand-in of the support service over TLS
# (ssl module, a certificate made by openssl req -x509): the PUT pieces reassembled by Content-Range
# and compared by SHA-256 with the source for 0, 262144, 262145 and two and a half pieces (ranges
# from 0, 262144 and 524288, no Content-Range for a single piece, the headers in their order); a
# Set-Cookie with attributes on 206 comes back as its pair alone; the final POST read by Python's
# json in member order; a virus found, "Statut" 4, a refused middle piece, a 500 HTML page and an
# http test address; curl -T sends the same pieces to the same server as a second client.
import hashlib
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
from paquets import requis

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-assistance-")
PIECE = 262144
CLE = "CLE-ESSAI-" + "A1" * 20
ORDRE = ["content-type", "api-key", "x-upload-content-name", "content-range", "cookie"]
etat = {"cookie": 0, "attendu": None}
fichiers_recus = {}   # name -> {offset: bytes}
requetes = []          # (method, path, headers list, body)
lock = threading.Lock()


def note(message):
    with lock:
        erreurs.append(message)


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def corps(self):
        n = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(n) if n else b""

    def repondre(self, code, corps, texte=None, cookie=None, type_mime="application/json"):
        corps = corps.encode() if isinstance(corps, str) else corps
        self.send_response(code, texte)
        self.send_header("Content-Type", type_mime)
        if cookie:
            self.send_header("Set-Cookie", cookie)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def verifier_entetes(self):
        noms = [k.lower() for k in self.headers.keys() if k.lower() in ORDRE]
        if noms != sorted(noms, key=ORDRE.index):
            note(f"ordre des en-têtes : {noms}")
        if self.headers.get("Api-Key") != CLE:
            note(f"Api-Key : {self.headers.get('Api-Key')!r}")
        with lock:
            attendu = etat["attendu"]
        if attendu is not None and self.headers.get("Cookie") != attendu:
            note(f"Cookie : {self.headers.get('Cookie')!r} au lieu de {attendu!r}")

    def do_PUT(self):
        corps = self.corps()
        requetes.append(("PUT", self.path, list(self.headers.items()), corps))
        self.verifier_entetes()
        nom = self.headers.get("X-Upload-Content-Name", "")
        plage = self.headers.get("Content-Range")
        if plage:
            debut, fin_total = plage.split(" ", 1)[1].split("-")
            fin, total = fin_total.split("/")
            debut, fin, total = int(debut), int(fin), int(total)
            if fin - debut + 1 != len(corps):
                note(f"{nom} : plage {plage} pour {len(corps)} octets")
        else:
            debut, fin, total = 0, len(corps) - 1, len(corps)
        if nom == "milieu.bin" and debut == PIECE:
            self.repondre(500, "<html>refus</html>", "Refus", type_mime="text/html")
            return
        fichiers_recus.setdefault(nom, {})[debut] = corps
        if fin + 1 < total:
            with lock:
                etat["cookie"] += 1
                etat["attendu"] = f"sid={etat['cookie']}"
            self.repondre(206, "", "Partial Content", cookie=f"sid={etat['cookie']}; Path=/; Secure; HttpOnly")
            return
        if nom == "virus.txt":
            self.repondre(200, json.dumps({"Statut": 0, "UploadStatus": 1, "NomInfection": "Eicar-Test-Signature"}))
            return
        self.repondre(200, json.dumps({"Statut": 0, "UploadStatus": 0, "NomFichier": nom, "IdentifiantFichier": "id-" + nom}))

    def do_POST(self):
        corps = self.corps()
        requetes.append(("POST", self.path, list(self.headers.items()), corps))
        self.verifier_entetes()
        if self.path.startswith("/panne/"):
            self.repondre(500, "<html><body>Erreur interne</body></html>", "Internal Server Error", type_mime="text/html")
            return
        if self.path.startswith("/statut4/"):
            self.repondre(200, json.dumps({"Statut": 4, "Adresse": "assistance@exemple.fr"}))
            return
        self.repondre(200, json.dumps({"Statut": 0}))


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def openssl(*args):
    subprocess.run([requis("openssl"), *args], cwd=dossier, check=True, capture_output=True)


def executer(base, *fichiers):
    with lock:
        etat["attendu"] = None
    env = dict(os.environ, HOME=dossier, XDG_CONFIG_HOME=dossier, XDG_DATA_HOME=dossier)
    r = subprocess.run([outil, os.path.join(dossier, "config"), os.path.join(dossier, "ca.pem"), base, CLE, *fichiers],
                       capture_output=True, text=True, timeout=120, env=env)
    lignes = [l.split(" ", 1) for l in r.stdout.splitlines() if l.startswith(("erreur ", "message ", "exception "))]
    if r.returncode != 0 or not lignes:
        note(f"outil : {r.returncode} {r.stdout[-500:]!r} {r.stderr[-800:]!r}")
    return [(c, v.replace("\\n", "\n").replace("\\t", "\t")) for c, v in lignes]


def source(nom, taille):
    chemin = os.path.join(dossier, nom)
    with open(chemin, "wb") as f:
        f.write(os.urandom(taille))
    return chemin


def sha(octets):
    return hashlib.sha256(octets).hexdigest()


def reassemble(nom):
    pieces = fichiers_recus.get(nom, {})
    return b"".join(pieces[k] for k in sorted(pieces))


os.makedirs(os.path.join(dossier, "config"))
openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "cle.pem", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1")
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(os.path.join(dossier, "ca.pem"), os.path.join(dossier, "cle.pem"))
serveur = Serveur(("127.0.0.1", 0), Gestion)
serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
base = f"https://127.0.0.1:{serveur.server_address[1]}"
try:
    tailles = {"vide.bin": 0, "une.bin": PIECE, "une_et_un.bin": PIECE + 1, "deux_et_demie.bin": PIECE * 5 // 2}
    chemins = {n: source(n, t) for n, t in tailles.items()}
    sortie = executer(base + "/assistance/v1/", *chemins.values())
    if sortie[:2] != [("erreur", "0"), ("message", "Votre demande a été envoyée avec succès.")]:
        note(f"envoi : {sortie}")
    # the second request, without files, still sends the cookie of the last 206
    if sortie[2:] != [("erreur", "0"), ("message", "Votre demande a été envoyée avec succès.")]:
        note(f"seconde demande : {sortie[2:]}")
    for nom, taille in tailles.items():
        puts = [r for r in requetes if r[0] == "PUT" and dict((k.lower(), v) for k, v in r[2]).get("x-upload-content-name") == nom]
        plages = [dict((k.lower(), v) for k, v in r[2]).get("content-range") for r in puts]
        attendu = {0: [], PIECE: [None], PIECE + 1: [f"bytes 0-{PIECE - 1}/{PIECE + 1}", f"bytes {PIECE}-{PIECE}/{PIECE + 1}"],
                   PIECE * 5 // 2: [f"bytes 0-{PIECE - 1}/{taille}", f"bytes {PIECE}-{2 * PIECE - 1}/{taille}",
                                    f"bytes {2 * PIECE}-{taille - 1}/{taille}"]}[taille]
        if plages != attendu:
            note(f"{nom} : plages {plages} au lieu de {attendu}")
        with open(chemins[nom], "rb") as f:
            if taille and sha(reassemble(nom)) != sha(f.read()):
                note(f"{nom} : contenu reçu différent de la source")
        if any(r[1] != "/assistance/v1/Upload" for r in puts):
            note(f"{nom} : chemins {[r[1] for r in puts]}")
    posts = [r for r in requetes if r[0] == "POST"]
    if len(posts) != 2:
        note(f"{len(posts)} POST")
    else:
        membres = json.loads(posts[0][3].decode(), object_pairs_hook=lambda paires: paires)
        noms = [k for k, _ in membres]
        if noms != ["AdresseExpediteur", "AdresseDestinataire", "ClientId", "NomProduit", "Sujet", "Corps", "PiecesJointes"]:
            note(f"membres du POST : {noms}")
        d = dict(membres)
        if d.get("Corps") != "<p>ligne 1</p>\n<p>ligne 2 é</p>":
            note(f"Corps : {d.get('Corps')!r}")
        pj = sorted((dict(p)["Nom"], dict(p)["Identifiant"]) for p in d.get("PiecesJointes", []))
        if pj != sorted((n, "id-" + n) for n in tailles if tailles[n]):
            note(f"PiecesJointes : {pj}")
        entetes = dict((k.lower(), v) for k, v in posts[0][2])
        if entetes.get("content-type") != "application/json; charset=utf-8" or posts[0][1] != "/assistance/v1/Mail":
            note(f"POST : {posts[0][1]} {entetes.get('content-type')!r}")
        if "PiecesJointes" in [k for k, _ in json.loads(posts[1][3].decode(), object_pairs_hook=lambda p: p)]:
            note("la seconde demande porte des pièces jointes")

    # curl as a second client: the same pieces with the same headers, reassembled the same
    curl = requis("curl")
    chemin = chemins["deux_et_demie.bin"]
    taille = tailles["deux_et_demie.bin"]
    with open(chemin, "rb") as f:
        donnees = f.read()
    for debut in range(0, taille, PIECE):
        morceau = os.path.join(dossier, "morceau")
        with open(morceau, "wb") as f:
            f.write(donnees[debut:debut + PIECE])
        fin = min(debut + PIECE, taille) - 1
        with lock:
            cookie = etat["attendu"]
        r = subprocess.run([curl, "-s", "-o", "/dev/null", "-w", "%{http_code}", "--cacert", os.path.join(dossier, "ca.pem"),
                            "-T", morceau, "-H", "Content-Type: application/octet-stream", "-H", f"Api-Key: {CLE}",
                            "-H", "X-Upload-Content-Name: curl.bin", "-H", f"Content-Range: bytes {debut}-{fin}/{taille}"]
                           + (["-H", f"Cookie: {cookie}"] if cookie else []) + [base + "/assistance/v1/Upload"],
                           capture_output=True, text=True, timeout=60)
        if r.stdout != ("206" if fin + 1 < taille else "200"):
            note(f"curl {debut} : {r.stdout!r} {r.stderr!r}")
    if sha(reassemble("curl.bin")) != sha(donnees):
        note("curl : contenu reçu différent de la source")

    # the service's verdicts
    virus = source("virus.txt", 100)
    sortie = executer(base + "/assistance/v1/", virus)
    if not sortie or sortie[1] != ("message", "Votre demande a été envoyée avec succès.\nLa pièce jointe suivante n'a pas été "
                                              "envoyée :\n\tvirus.txt : Eicar-Test-Signature") or sortie[0] != ("erreur", "0"):
        note(f"virus : {sortie[:2]}")
    sortie = executer(base + "/statut4/", virus)
    if sortie[:2] != [("erreur", "1"), ("message", "Votre demande n'a pas pu être envoyée.\n"
                                                   "Impossible d'envoyer le courrier à l'adresse assistance@exemple.fr")]:
        note(f"statut 4 : {sortie[:2]}")
    # a refused middle piece ends that file: its last piece is never sent
    milieu = source("milieu.bin", PIECE * 3)
    avant = len(fichiers_recus.get("milieu.bin", {}))
    sortie = executer(base + "/assistance/v1/", milieu)
    if avant != 0 or sorted(fichiers_recus.get("milieu.bin", {})) != [0]:
        note(f"milieu refusé : pièces reçues {sorted(fichiers_recus.get('milieu.bin', {}))}")
    if not sortie or sortie[0] != ("erreur", "0") or not sortie[1][1].endswith("\tmilieu.bin : morceau refusé par le service "
                                                                               "(500 Refus)"):
        note(f"milieu refusé : {sortie[:2]}")
    # an error page is no success
    sortie = executer(base + "/panne/")
    if sortie[:2] != [("erreur", "1"), ("message", "Votre demande n'a pas pu être envoyée.\n500 Internal Server Error")]:
        note(f"500 : {sortie[:2]}")
    # the access key goes over TLS only
    n = len(requetes)
    sortie = executer(f"http://127.0.0.1:{serveur.server_address[1]}/assistance/v1/", virus)
    if not sortie or sortie[0] != ("erreur", "1") or "doit être une adresse https" not in sortie[1][1] or len(requetes) != n:
        note(f"http : {sortie[:2]} ({len(requetes) - n} requête(s))")
finally:
    serveur.shutdown()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print(f"envoi à l'assistance : réussi ({len(requetes)} requêtes, {len(fichiers_recus)} fichiers reçus)")
