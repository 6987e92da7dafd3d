# A new PIN's letter against real readers: mailed to aiosmtpd on 127.0.0.1 (STARTTLS with a
# certificate made by openssl) and read back with Python's email (the To display name "Nom Prénom"
# and the address, the subject, the HTML part holding the PIN, a name typed with a line break
# sent as one header line); its two HTML texts read by html.parser back to the typed strings; its
# PDF, named "PIN_<first>_<last>", read by pdftotext.
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
from email import message_from_bytes, policy
from html.parser import HTMLParser

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

outil = sys.argv[1]
dossier = tempfile.mkdtemp(prefix="vw-code-pin-")
erreurs = []
OBJET = "Le code PIN a bien été réinitialisé"


def openssl(*args):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)


openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Autorite SMTP", "-addext", "basicConstraints=critical,CA:TRUE")
openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "srv.key", "-out", "srv.csr",
        "-subj", "/CN=localhost")
with open(os.path.join(dossier, "srv.ext"), "w") as f:
    f.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n")
openssl("x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2", "-out", "srv.pem",
        "-extfile", "srv.ext")
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(os.path.join(dossier, "srv.pem"), os.path.join(dossier, "srv.key"))


class Reception:
    def __init__(self):
        self.courriers = []

    async def handle_DATA(self, server, session, envelope):
        self.courriers.append((list(envelope.rcpt_tos), envelope.original_content))
        return "250 Message accepted"


class Lecteur(HTMLParser):
    """The texts and the attribute values, as a reader gets them."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.texte = ""
        self.valeurs = {}

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "input":
            self.valeurs[a.get("name") or a.get("type")] = a.get("value")
        if tag == "br":
            self.texte += "\n"

    handle_startendtag = handle_starttag

    def handle_data(self, data):
        self.texte += data


reception = Reception()
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
controleur = Controller(reception, hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=True)
controleur.start()
cas = [
    # civility, first name, last name, PIN; the display name expected (the mail's names keep no quote
    # or angle bracket: each becomes "_"); the PDF's name, folded to ASCII by the PDF writer
    {"civilite": "Mme", "prenom": "Élodie", "nom": "Martin & <Fils>", "pin": "482913", "affiche": "Martin & _Fils_ Élodie",
     "pdf": "PIN_Elodie_Martin & _Fils_"},
    {"civilite": "", "prenom": "Anne\r\nBcc: pirate@exemple.essai", "nom": "Du\"pont", "pin": "12\"><b>34",
     "affiche": "Du_pont Anne Bcc: pirate@exemple.essai", "pdf": None},
]
sorties = []
try:
    for i, c in enumerate(cas):
        sous_dossier = os.path.join(dossier, f"pdf{i}")
        os.makedirs(sous_dossier)
        demande = {"port": port, "ca": os.path.join(dossier, "ca.pem"), "de": ["Vie scolaire", "vie.scolaire@ecole.essai"],
                   "civilite": c["civilite"], "prenom": c["prenom"], "nom": c["nom"], "adresse": f"eleve{i}@ecole.essai",
                   "pin": c["pin"], "dossier": sous_dossier}
        r = subprocess.run([outil], input=json.dumps(demande) + "\n", capture_output=True, text=True, timeout=90)
        try:
            sorties.append(json.loads(r.stdout.strip().splitlines()[-1]))
        except (IndexError, ValueError):
            print(r.stdout, r.stderr)
            raise
finally:
    controleur.stop()

for i, (c, sortie) in enumerate(zip(cas, sorties)):
    if "exception" in sortie:
        erreurs.append(f"{i} : exception : {sortie['exception']}")
        continue
    if not sortie.get("peut_envoyer"):
        erreurs.append(f"{i} : les paramètres complets ne permettent pas l'e-mail")
    if sortie.get("erreur"):
        erreurs.append(f"{i} : envoi en erreur : {sortie.get('message')}")
    # both HTML texts read back to what was typed
    lettre = Lecteur()
    lettre.feed(sortie["lettre"])
    nom_ligne = " ".join(p.strip() for p in (c["civilite"], c["prenom"], c["nom"]) if p.strip())
    attendu = nom_ligne.replace("\r\n", "\n\r\n") + ","
    if not lettre.texte.startswith(attendu):
        erreurs.append(f"{i} : ligne du nom lue {lettre.texte[:80]!r} au lieu de {attendu!r}")
    if f"Votre nouveau code PIN est {c['pin']}." not in lettre.texte and i == 0:
        erreurs.append(f"{i} : PIN absent du texte de la lettre : {lettre.texte!r}")
    affichage = Lecteur()
    affichage.feed(sortie["affichage"])
    if affichage.valeurs.get("text") != c["pin"]:
        erreurs.append(f"{i} : valeur du champ lue {affichage.valeurs.get('text')!r} au lieu de {c['pin']!r}")
    if affichage.valeurs.get("BtnCopie") != "Copier":
        erreurs.append(f"{i} : bouton lu {affichage.valeurs}")
    if "Le code PIN a bien été réinitialisé" not in affichage.texte:
        erreurs.append(f"{i} : titre absent de l'affichage")
    # the PDF and its text
    if c["pdf"]:
        pdf = sortie.get("pdf", "")
        if os.path.basename(pdf) != c["pdf"] + ".pdf":
            erreurs.append(f"{i} : PDF nommé {os.path.basename(pdf)!r} au lieu de {c['pdf']}.pdf ({sortie.get('impression')})")
        elif os.path.dirname(pdf) != os.path.join(dossier, f"pdf{i}"):
            erreurs.append(f"{i} : PDF hors de son dossier : {pdf}")
        else:
            texte = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
            for morceau in ("Mme Élodie Martin & <Fils>,", "Votre nouveau code PIN est 482913.", "Votre administrateur."):
                if morceau not in texte:
                    erreurs.append(f"{i} : pdftotext ne lit pas {morceau!r} : {texte[:300]!r}")
    elif sortie.get("pdf") and os.path.dirname(sortie["pdf"]) != os.path.join(dossier, f"pdf{i}"):
        erreurs.append(f"{i} : PDF hors de son dossier : {sortie['pdf']}")

if len(reception.courriers) != 2:
    erreurs.append(f"{len(reception.courriers)} courriers reçus")
for i, (destinataires, contenu) in enumerate(reception.courriers):
    c = cas[i]
    m = message_from_bytes(contenu, policy=policy.default)
    if destinataires != [f"eleve{i}@ecole.essai"]:
        erreurs.append(f"{i} : enveloppe {destinataires}")
    entetes = contenu.split(b"\r\n\r\n")[0].split(b"\r\n")
    if "Bcc" in m or any(l.lower().startswith(b"bcc:") for l in entetes):
        erreurs.append(f"{i} : un en-tête ajouté par le nom")
    to = [l for l in entetes if l.lower().startswith(b"to:")]
    if len(to) != 1 or b"\n" in to[0]:
        erreurs.append(f"{i} : en-tête To {to}")
    adresses = m["To"].addresses
    if len(adresses) != 1 or adresses[0].display_name != c["affiche"] or adresses[0].addr_spec != f"eleve{i}@ecole.essai":
        erreurs.append(f"{i} : To lu {m['To']!r}, attendu {c['affiche']!r}")
    if m["Subject"] != OBJET:
        erreurs.append(f"{i} : objet lu {m['Subject']!r}")
    html = m.get_body(("html",))
    corps = html.get_content() if html else ""
    lu = Lecteur()
    lu.feed(corps)
    if c["pin"] not in lu.texte:
        erreurs.append(f"{i} : le PIN n'est pas dans la partie HTML : {corps[:300]!r}")

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("ok")
