# The customer site's requests read by Python's xml.etree.ElementTree from a http.server stand-in
# (element order, "langue" "fr-FR", four "Numero", "estadmin" "true" on a forum request and absent
# on a call-back; xmllint --noout accepts the bytes), and its answers as the console handles them:
# an https "login" address opened, an http or file one refused, "erreur" codes 150, 200, 50 and 404,
# a status 500; the country "IT" selects the Italian forum site.
import http.server
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import xml.etree.ElementTree as ET
from paquets import requis

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-site-client-")
recus = []
INDISPONIBLE = "Ce service est momentanément indisponible, veuillez réessayer ultérieurement."

REPONSES = {
    "/login_https": (200, "<login><url>https://forum.exemple.fr/?jeton=a1</url></login>"),
    "/login_http": (200, "<login><url>http://forum.exemple.fr/?jeton=a1</url></login>"),
    "/login_file": (200, "<login><url>file:///etc/passwd</url></login>"),
    "/erreur150": (200, "<erreur><code>150</code><message>Numéro client inconnu</message></erreur>"),
    "/erreur200": (200, "<erreur><code>200</code><message>m</message></erreur>"),
    "/erreur50": (200, "<erreur><code>50</code><message>m</message></erreur>"),
    "/erreur404": (200, "<erreur><code>404</code><message>Page absente</message></erreur>"),
    "/panne": (500, "<html>erreur</html>"),
}


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        recus.append((self.path, self.headers.get("Content-Type"), self.rfile.read(n)))
        code, corps = REPONSES[self.path]
        corps = corps.encode()
        self.send_response(code, "Erreur interne" if code == 500 else "OK")
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def executer(*args):
    r = subprocess.run([outil, dossier, *args], capture_output=True, text=True, timeout=90)
    lignes = [l for l in r.stdout.splitlines() if l.split(" ", 1)[0] in ("ouvrir", "erreur", "rien", "exception")]
    return lignes[-1] if lignes else f"(rien) {r.stdout!r} {r.stderr[-600:]}"


def verifier_document(corps, forum):
    fichier = os.path.join(dossier, "requete.xml")
    with open(fichier, "wb") as f:
        f.write(corps)
    lint = subprocess.run([xmllint, "--noout", fichier], capture_output=True, text=True)
    if lint.returncode != 0:
        erreurs.append(f"xmllint : {lint.stderr}")
    racine = ET.fromstring(corps)
    attendus = ["idclient", "distribution", "langue", "produit", "release"] + (["estadmin"] if forum else [])
    if racine.tag != "connection" or racine.get("version") != "1.0" or [e.tag for e in racine] != attendus:
        erreurs.append(f"structure : {racine.tag} {[e.tag for e in racine]}")
    if racine.findtext("langue") != "fr-FR" or racine.findtext("idclient") != "C-42":
        erreurs.append(f"langue, client : {racine.findtext('langue')!r} {racine.findtext('idclient')!r}")
    numeros = [n.text for n in racine.findall("release/TypeVersion/Numero")]
    if numeros != ["2024", "1", "0", "7"]:
        erreurs.append(f"version : {numeros}")
    if forum and racine.findtext("estadmin") != "true":
        erreurs.append(f"estadmin : {racine.findtext('estadmin')!r}")
    if not corps.startswith(b"<?xml") or b'encoding="UTF-8"' not in corps.split(b"?>")[0]:
        erreurs.append(f"déclaration : {corps[:60]!r}")


serveur = Serveur(("127.0.0.1", 0), Gestion)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
base = f"http://127.0.0.1:{serveur.server_address[1]}"
try:
    xmllint = requis("xmllint")
    titre_forum, titre_rappel = "Accéder au forum de discussion", "Demande de rappel téléphonique impossible"
    cas = [
        ("forum", "/login_https", "ouvrir https://forum.exemple.fr/?jeton=a1"),
        # a site that is not https cannot make the console open its address
        ("forum", "/login_http", f"erreur {titre_forum}|{INDISPONIBLE}"),
        ("forum", "/login_file", f"erreur {titre_forum}|{INDISPONIBLE}"),
        ("rappel", "/erreur150", f"erreur {titre_rappel}|Numéro client inconnu"),
        ("rappel", "/erreur200", f"erreur {titre_rappel}|Une erreur inattendue s'est produite sur le serveur (code = 200)."),
        ("forum", "/erreur50", f"erreur {titre_forum}|Une erreur inattendue s'est produite sur le serveur (code = 50)."),
        ("forum", "/erreur404", f"erreur {titre_forum}|Une erreur inattendue s'est produite sur le serveur.\\n\\n"
                                "Message renvoyé par le serveur : Page absente (code = 404)."),
        ("rappel", "/panne", f"erreur {titre_rappel}|{INDISPONIBLE}\\n\\nErreur interne"),
    ]
    for genre, chemin, attendu in cas:
        avant = len(recus)
        obtenu = executer(genre, base + chemin, "FR")
        if obtenu != attendu:
            erreurs.append(f"{genre} {chemin} : {obtenu!r} au lieu de {attendu!r}")
        if len(recus) != avant + 1:
            erreurs.append(f"{genre} {chemin} : {len(recus) - avant} requête(s)")
            continue
        _, type_contenu, corps = recus[-1]
        if type_contenu != 'application/xml; charset="utf-8"':
            erreurs.append(f"Content-Type : {type_contenu!r}")
        verifier_document(corps, genre == "forum")
    italie = subprocess.run([outil, dossier, "adresse", "IT"], capture_output=True, text=True, timeout=60).stdout.strip()
    france = subprocess.run([outil, dossier, "adresse", "FR"], capture_output=True, text=True, timeout=60).stdout.strip()
    hi, hf = urllib.parse.urlsplit(italie), urllib.parse.urlsplit(france)
    if hi.scheme != "https" or not hi.hostname.endswith(".it") or hi.path != "/token/":
        erreurs.append(f"forum italien : {italie!r}")
    if hf.scheme != "https" or hf.hostname.endswith(".it") or hf.path != "/token/":
        erreurs.append(f"forum : {france!r}")
finally:
    serveur.shutdown()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("site client : réussi")
