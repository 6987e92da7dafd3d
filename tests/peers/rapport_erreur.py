# The error report our service posts, captured by a Python http.server handler: one POST with
# Content-Type application/xml; charset="utf-8", a body that xmllint --noout accepts and that
# Python's xml.etree reads back with the texts put in (the comment's "<", ">" and "'" blanked,
# the technical cause with its markup characters whole); a 500 answer is reported as not sent.
import http.server
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import xml.etree.ElementTree as ET
from paquets import requis

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-rapport-")
recus = []


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        recus.append((self.path, self.headers.get("Content-Type"), self.rfile.read(n)))
        code = 500 if self.path == "/panne" else 200
        self.send_response(code)
        self.send_header("Content-Length", "0")
        self.end_headers()


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


serveur = Serveur(("127.0.0.1", 0), Gestion)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
port = serveur.server_address[1]
commentaire = "l'élève a cliqué sur <Exporter> & \"Valider\""
try:
    xmllint = requis("xmllint")
    r = subprocess.run([outil, dossier, f"http://127.0.0.1:{port}/rapports", commentaire], capture_output=True,
                       text=True, timeout=90)
    if not r.stdout.startswith("envoye 1"):
        erreurs.append(f"envoi : {r.stdout!r} {r.stderr[-800:]}")
    if len(recus) != 1:
        erreurs.append(f"{len(recus)} requête(s) reçue(s)")
    else:
        chemin, type_contenu, corps = recus[0]
        if chemin != "/rapports" or type_contenu != 'application/xml; charset="utf-8"':
            erreurs.append(f"requête {chemin!r} {type_contenu!r}")
        fichier = os.path.join(dossier, "rapport.xml")
        with open(fichier, "wb") as f:
            f.write(corps)
        lint = subprocess.run([xmllint, "--noout", fichier], capture_output=True, text=True)
        if lint.returncode != 0:
            erreurs.append(f"xmllint : {lint.stderr}")
        racine = ET.fromstring(corps)
        enfants = [e.tag for e in racine]
        attendus = ["IdentificationErreur", "IdentificationClient", "ClassName", "CauseTechnique", "Commentaire",
                    "FormatDecimal", "DateMachine", "AffichageCourant", "Debug", "DisqueDistant", "Admin"]
        if racine.tag != "RapportErreur" or racine.get("version") != "1.0" or enfants != attendus:
            erreurs.append(f"structure : {racine.tag} {enfants}")
        if racine.findtext("CauseTechnique") != "Violation d'accès <0x0> & \"fin\" ]]> é中":
            erreurs.append(f"cause : {racine.findtext('CauseTechnique')!r}")
        attendu = commentaire.replace("<", " ").replace(">", " ").replace("'", " ")
        if racine.findtext("Commentaire") != attendu:
            erreurs.append(f"commentaire : {racine.findtext('Commentaire')!r} au lieu de {attendu!r}")
        numeros = [n.text for n in racine.findall("IdentificationErreur/Produit/TypeVersion/Numero")]
        if numeros != ["2024", "1", "0", "7"]:
            erreurs.append(f"version : {numeros}")
        if racine.find("IdentificationErreur/Produit").get("Plateforme") != "64bit":
            erreurs.append("plateforme")
    # refused by the handler: not sent
    r = subprocess.run([outil, dossier, f"http://127.0.0.1:{port}/panne", "x"], capture_output=True, text=True, timeout=90)
    if not r.stdout.startswith("envoye 0"):
        erreurs.append(f"refus : {r.stdout!r}")
finally:
    serveur.shutdown()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("rapport d'erreur : réussi")
