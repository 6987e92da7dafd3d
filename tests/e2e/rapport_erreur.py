# The report box sends for real: the console started with the test address of the error reports
# ("RapportErreurTest", active) on a Python http.server of 127.0.0.1; "Déclencher une exception"
# opens the report box, "&Envoyer le rapport" and the complement post one "RapportErreur" document
# (checked by xmllint and xml.etree) and the box closes without a failure message; with the
# handler stopped, the same sending ends in the "not sent" message.
import http.server
import os
import shutil
import socketserver
import subprocess
import threading
import time
import xml.etree.ElementTree as ET
from console_e2e import Scenario

recus = []


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        recus.append((self.path, self.headers.get("Content-Type"), self.rfile.read(n)))
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


s = Scenario("rapport_erreur", ("xmllint",))
options = None
try:
    http_rapports = Serveur(("127.0.0.1", 0), Gestion)
    port_rapports = http_rapports.server_address[1]
    threading.Thread(target=http_rapports.serve_forever, daemon=True).start()

    # the common options of this copy of the console: the test address, and the developer menu shown
    programme = os.path.abspath(s.console) + ".bin"
    if not os.path.exists(programme):
        programme = os.path.abspath(s.console)
    base = os.path.splitext(programme)[0] if programme.endswith(".bin") else programme
    nom = base.lstrip("/").replace("/", "#").replace(":", "")
    options = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom)
    os.makedirs(options, exist_ok=True)
    with open(os.path.join(options, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options>'
                "<Boolean nom='VerifRegistreMenuVelloria' val='0'/>"
                "<Proprietes nom='RapportErreurTest'><Boolean nom='urlactive' val='-1'/>"
                f"<String nom='url'>http://127.0.0.1:{port_rapports}/rapports</String></Proprietes></Options>\n")

    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")

    def declencher_et_envoyer(suffixe, commentaire):
        """The developer menu's exception, then the report box's sending with a complement; the window
        left open afterwards (the failure message), or None."""
        s.touches(fenetre, "alt+f", "Right", "Right")
        s.capture(f"menu_developpeur{suffixe}")
        connues = s.fenetres(console.pid)
        s.touches(fenetre, "Down", "Return")
        boite = s.attendre_nouvelle_fenetre(console.pid, connues)
        if not s.verifier(boite is not None, "la boîte du rapport d'erreur ne s'ouvre pas"):
            return None
        time.sleep(1)
        s.capture(f"boite_rapport{suffixe}")
        connues = s.fenetres(console.pid)
        s.touches(boite, "alt+e")
        memo = s.attendre_nouvelle_fenetre(console.pid, connues)
        if not s.verifier(memo is not None, "le complément d'informations ne s'ouvre pas"):
            return None
        time.sleep(1)
        s.coller(memo, commentaire)
        s.capture(f"complement{suffixe}")
        g = s.geometrie(memo)
        l, h = g.get("WIDTH", 0), g.get("HEIGHT", 0)
        connues = s.fenetres(console.pid)
        # "Valider", left of "Annuler" at the bottom right
        s.cliquer(memo, l - 8 - 69 - 6 - 35, h - 8 - 11)
        time.sleep(3)
        s.capture(f"apres_envoi{suffixe}")
        nouvelles = [w for w in s.fenetres(console.pid) if w not in connues]
        return nouvelles[0] if nouvelles else None

    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(3)
        restee = declencher_et_envoyer("", "clic sur <Exporter> d'un élève")
        s.verifier(restee is None, "un message est resté ouvert après un envoi réussi")
        if s.verifier(len(recus) == 1, f"{len(recus)} rapport(s) reçu(s) au lieu d'un"):
            chemin, type_contenu, corps = recus[0]
            s.verifier(chemin == "/rapports", f"adresse {chemin!r}")
            s.verifier(type_contenu == 'application/xml; charset="utf-8"', f"Content-Type {type_contenu!r}")
            fichier = os.path.join(s.captures, "rapport.xml")
            with open(fichier, "wb") as f:
                f.write(corps)
            lint = subprocess.run(["xmllint", "--noout", fichier], capture_output=True, text=True)
            s.verifier(lint.returncode == 0, f"xmllint : {lint.stderr}")
            racine = ET.fromstring(corps)
            s.verifier(racine.tag == "RapportErreur", f"racine {racine.tag!r}")
            s.verifier(racine.findtext("ClassName") == "Exception", f"classe {racine.findtext('ClassName')!r}")
            commentaire = racine.findtext("Commentaire") or ""
            s.verifier(commentaire.startswith("clic sur  Exporter  d un élève"), f"commentaire {commentaire!r}")
            s.verifier(racine.find("IdentificationErreur/Produit/TypeVersion/Numero") is not None, "version absente")

        # the handler stopped: the box tells that the report did not leave
        http_rapports.shutdown()
        http_rapports.server_close()
        message = declencher_et_envoyer("_sans_serveur", "second essai")
        if s.verifier(message is not None, "aucun message après un envoi impossible"):
            s.capture("message_non_envoye")
            s.touches(message, "Return")
            time.sleep(1)
            s.verifier(message not in s.fenetres(console.pid), "le message d'échec ne se ferme pas")
            s.capture("message_ferme")
        s.verifier(len(recus) == 1, "un rapport est arrivé sans serveur")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    if options:
        shutil.rmtree(options, ignore_errors=True)
    s.terminer()
