# The support request as the console sends it, read by Python. By SMTP to aiosmtpd on 127.0.0.1:
# Python's email (policy default) reads the subject, the four X- headers, the recipient, the HTML part
# and the attachment; html.parser reads the body's metas and rows: a school name holding `"<>&` comes
# back unchanged, the description's accents and emoji come back from their references. By HTTP to an
# http.server stand-in of the support service over TLS: the attachment's PUT and the request's POST,
# read by Python's json, carry the same subject and body.
import base64
import html.parser
import http.server
import json
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
from email import message_from_bytes, policy

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

outil = sys.argv[1]
dossier = tempfile.mkdtemp(prefix="vw-courrier-assistance-")
erreurs = []
ETABLISSEMENT = 'Lycée "<Victor> & Hugo"'
DESCRIPTION = "Écran 1 & 2 reste vide 😀\nDepuis ce matin <b>pas</b> de planning."
PIECE = ("notes-élève.txt", "contenu accentué é\n".encode("utf-8"))
DEMANDE = {"destinataire": "assistance.meridal@velloriaworks.fr", "expediteur": "durand@lycee.fr", "nom": "Mme Durand",
           "etablissement": ETABLISSEMENT, "rne": "0750001A", "client": "4711", "objet": "Planning bloqué",
           "description": DESCRIPTION, "piece": [PIECE[0], base64.b64encode(PIECE[1]).decode()]}
METAS = {"ref_client", "rne", "etablissement", "heberge", "logiciel_version", "plateforme", "gamme", "pays_distribution",
         "langue_logiciel"}


def verifier(condition, message):
    if not condition:
        erreurs.append(message)
    return condition


class Lecteur(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.metas, self.cellules, self.titre, self.texte, self.dans = {}, [], "", "", None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and "name" in a:
            self.metas[a["name"]] = a.get("content")
        self.dans = tag

    def handle_endtag(self, tag):
        self.dans = None

    def handle_data(self, data):
        if self.dans == "title":
            self.titre += data
        elif self.dans == "b":
            self.cellules.append(data)
        self.texte += data


def verifier_corps(corps_html, sujet, canal):
    lecteur = Lecteur()
    lecteur.feed(corps_html)
    verifier(set(lecteur.metas) == METAS, f"{canal} : métas {sorted(lecteur.metas)}")
    attendu = {"ref_client": "4711", "rne": "0750001A", "etablissement": ETABLISSEMENT, "heberge": "False",
               "plateforme": "64bit", "gamme": "MERIDAL", "pays_distribution": "FR", "langue_logiciel": "fr-FR"}
    for nom, valeur in attendu.items():
        verifier(lecteur.metas.get(nom) == valeur, f"{canal} : méta {nom} = {lecteur.metas.get(nom)!r}")
    verifier(lecteur.titre == sujet, f"{canal} : titre {lecteur.titre!r} au lieu de {sujet!r}")
    for valeur in ("4711", "0750001A", ETABLISSEMENT, "Mme Durand"):
        verifier(valeur in lecteur.cellules, f"{canal} : rangée {valeur!r} absente de {lecteur.cellules}")
    verifier("Écran 1 & 2 reste vide 😀" in lecteur.texte, f"{canal} : description relue {lecteur.texte[-200:]!r}")
    verifier("<b>pas</b>" in lecteur.texte, f"{canal} : le balisage de la description n'est pas resté du texte")
    verifier("&Eacute;cran 1 &amp; 2" in corps_html and "&#128512;" in corps_html, f"{canal} : références absentes")
    verifier(all(len(l) <= 998 for l in corps_html.split("\r\n")), f"{canal} : ligne de plus de 998 caractères")


def lancer(demande):
    r = subprocess.run([outil], input=json.dumps(demande) + "\n", capture_output=True, text=True, timeout=90)
    try:
        return json.loads(r.stdout.strip().splitlines()[-1])
    except (IndexError, ValueError):
        erreurs.append(f"sortie de l'outil illisible : {r.stdout!r} {r.stderr[-2000:]!r}")
        return {}


SUJET = "MERIDAL - Client : 4711 - VOR - Planning bloqué"

# ---- SMTP


class Reception:
    def __init__(self):
        self.courriers = []

    async def handle_DATA(self, server, session, envelope):
        self.courriers.append((list(envelope.rcpt_tos), envelope.mail_from, envelope.original_content))
        return "250 Message accepted"


reception = Reception()
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
controleur = Controller(reception, hostname="127.0.0.1", port=port)
controleur.start()
try:
    sortie = lancer(dict(DEMANDE, canal="smtp", dossier=os.path.join(dossier, "smtp"), port=port))
    verifier(sortie.get("envoye") is True and sortie.get("canal") == "smtp", f"SMTP : {sortie}")
    verifier(sortie.get("conformite") == "TECIAucun", f"SMTP : conformité {sortie.get('conformite')}")
    verifier(sortie.get("dossier_temp_reste") is False, f"SMTP : dossier temporaire resté {sortie}")
    if verifier(len(reception.courriers) == 1, f"SMTP : {len(reception.courriers)} courrier(s) reçu(s)"):
        rcpt, de, brut = reception.courriers[0]
        verifier(rcpt == ["assistance.meridal@velloriaworks.fr"], f"SMTP : RCPT TO {rcpt}")
        verifier(de == "durand@lycee.fr", f"SMTP : MAIL FROM {de}")
        m = message_from_bytes(brut, policy=policy.default)
        verifier(str(m["Subject"]) == SUJET, f"SMTP : sujet {m['Subject']!r}")
        entetes = {"X-NClient": "4711", "X-Gamme": "MERIDAL", "X-PaysDistribution": "FR", "X-LangueLogiciel": "fr-FR"}
        for nom, valeur in entetes.items():
            verifier(m.get(nom) == valeur, f"SMTP : {nom} = {m.get(nom)!r}")
        verifier(m.get_content_maintype() == "multipart", f"SMTP : type {m.get_content_type()}")
        corps = m.get_body(preferencelist=("html",))
        if verifier(corps is not None, "SMTP : pas de partie HTML"):
            texte = corps.get_content()
            verifier(all(ord(c) < 128 for c in texte), "SMTP : le HTML n'est pas en ASCII")
            verifier_corps(texte.replace("\n", "\r\n").replace("\r\r\n", "\r\n"), SUJET, "SMTP")
        pieces = [(p.get_filename(), p.get_payload(decode=True)) for p in m.iter_attachments()]
        verifier(len(pieces) == 1 and pieces[0][1] == PIECE[1], f"SMTP : pièces jointes {[(n, c) for n, c in pieces]}")
        # the mail's attachment names are written in ASCII, accents folded
        if pieces:
            verifier(pieces[0][0] == "notes-eleve.txt", f"SMTP : nom de la pièce {pieces[0][0]!r}")
finally:
    controleur.stop()

# ---- HTTP


def openssl(*args):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)


openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Autorite assistance", "-addext", "basicConstraints=critical,CA:TRUE")
openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "srv.key", "-out", "srv.csr",
        "-subj", "/CN=localhost")
with open(os.path.join(dossier, "srv.ext"), "w") as f:
    f.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n")
openssl("x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2", "-out", "srv.pem",
        "-extfile", "srv.ext")
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(os.path.join(dossier, "srv.pem"), os.path.join(dossier, "srv.key"))
recues = []


class Service(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def repondre(self, corps):
        corps = corps.encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def lire(self):
        n = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(n) if n else b""

    def do_PUT(self):
        recues.append(("PUT", self.path, dict(self.headers.items()), self.lire()))
        # http.server reads header bytes as Latin-1; the name goes as UTF-8
        nom = self.headers.get("X-Upload-Content-Name", "").encode("latin-1").decode("utf-8", "replace")
        verifier(nom == PIECE[0], f"HTTP : nom déposé {nom!r}")
        self.repondre(json.dumps({"Statut": 0, "UploadStatus": 0, "NomFichier": nom, "IdentifiantFichier": "id-1"}))

    def do_POST(self):
        recues.append(("POST", self.path, dict(self.headers.items()), self.lire()))
        self.repondre(json.dumps({"Statut": 0}))


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


serveur = Serveur(("127.0.0.1", 0), Service)
serveur.socket = tls.wrap_socket(serveur.socket, server_side=True)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
try:
    url = f"https://localhost:{serveur.server_address[1]}/assistance/v1/"
    sortie = lancer(dict(DEMANDE, canal="http", dossier=os.path.join(dossier, "http"), url=url, cle="CLE-PAIR-" + "C3" * 10,
                         ca=os.path.join(dossier, "ca.pem")))
    verifier(sortie.get("envoye") is True and sortie.get("canal") == "http", f"HTTP : {sortie}")
    verifier(sortie.get("dossier_temp_reste") is False, f"HTTP : dossier temporaire resté {sortie}")
    depots = [r for r in recues if r[0] == "PUT"]
    postes = [r for r in recues if r[0] == "POST"]
    if verifier(len(depots) == 1, f"HTTP : {len(depots)} dépôt(s)"):
        verifier(depots[0][3] == PIECE[1], "HTTP : contenu de la pièce déposée")
    if verifier(len(postes) == 1 and postes[0][1] == "/assistance/v1/Mail", f"HTTP : demandes {[(r[0], r[1]) for r in recues]}"):
        demande = json.loads(postes[0][3])
        verifier(demande.get("Sujet") == SUJET, f"HTTP : sujet {demande.get('Sujet')!r}")
        verifier(demande.get("AdresseDestinataire") == "assistance.meridal@velloriaworks.fr", f"HTTP : {demande}")
        verifier(demande.get("ClientId") == "4711" and demande.get("NomProduit") == "MERIDAL", f"HTTP : {demande}")
        verifier([p.get("Nom") for p in demande.get("PiecesJointes", [])] == [PIECE[0]], f"HTTP : pièces {demande.get('PiecesJointes')}")
        verifier_corps(demande.get("Corps", "").replace("\n", "\r\n"), SUJET, "HTTP")
finally:
    serveur.shutdown()

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("courrier_assistance : réussi")
