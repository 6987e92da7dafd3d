# The asynchronous SMTP sending against aiosmtpd on 127.0.0.1: STARTTLS with a certificate made by
# openssl, AUTH PLAIN and LOGIN through its authenticator, one recipient refused with 550. Three
# mails give the counts, the failed set and the French summary; the traces reach the caller on its
# own thread, in the order of the exchange; blind copies are among the RCPT TO and never in the
# DATA, which Python's email parser reads.
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
from email import message_from_bytes, policy

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

outil = sys.argv[1]
dossier = tempfile.mkdtemp(prefix="vw-envoi-smtp-")
erreurs = []
MOT_DE_PASSE = "m0t-de-passe-Secret"
REFUSE = "refuse@ecole.essai"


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
        self.rcpt = []
        self.mecanismes = []

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        self.rcpt.append(address)
        if address == REFUSE:
            return "550 5.1.1 Destinataire inconnu"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.courriers.append((list(envelope.rcpt_tos), envelope.original_content))
        return "250 Message accepted"


reception = Reception()


def verifier_auth(server, session, envelope, mechanism, auth_data):
    reception.mecanismes.append(mechanism)
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == b"prof" and auth_data.password == MOT_DE_PASSE.encode()
    return AuthResult(success=ok)


with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
controleur = Controller(reception, hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=True,
                        auth_require_tls=True, authenticator=verifier_auth)
controleur.start()
try:
    demande = {
        "port": port, "ca": os.path.join(dossier, "ca.pem"), "login": "prof", "motdepasse": MOT_DE_PASSE,
        "de": ["Vie scolaire", "vie.scolaire@ecole.essai"],
        "courriers": [
            {"objet": "Réunion du conseil", "html": "<p>Premier</p>", "to": [["Élodie Martin", "elodie@ecole.essai"]],
             "bcc": [["Direction", "direction@ecole.essai"]]},
            {"objet": "Bulletin", "html": "<p>Deuxième</p>", "to": [["Inconnu", REFUSE]]},
            {"objet": "Sortie", "html": "<p>Troisième</p>", "to": [["Jean", "jean@ecole.essai"]],
             "cc": [["Parents", "parents@ecole.essai"]]},
        ],
    }
    r = subprocess.run([outil], input=json.dumps(demande) + "\n", capture_output=True, text=True, timeout=90)
    try:
        sortie = json.loads(r.stdout.strip().splitlines()[-1])
    except (IndexError, ValueError):
        print(r.stdout, r.stderr)
        raise
finally:
    controleur.stop()

if "exception" in sortie:
    erreurs.append("exception : " + sortie["exception"])
if sortie.get("envoyes") != 2 or sortie.get("echecs") != 1:
    erreurs.append(f"comptes : {sortie.get('envoyes')} envoyés, {sortie.get('echecs')} échecs")
# the failed set holds name-and-address texts
if sortie.get("destinataires_echec") != [f'"Inconnu" <{REFUSE}>']:
    erreurs.append(f"destinataires en échec : {sortie.get('destinataires_echec')}")
message = sortie.get("message", "")
for attendu in ("Envoi d'e-mails : 3", "Des e-mails n'ont pas pu être envoyés : 1/3", f'Le destinataire concerné est "Inconnu" <{REFUSE}>.'):
    if attendu not in message:
        erreurs.append(f"résumé sans « {attendu} » : {message!r}")
if sortie.get("hors_appelant"):
    erreurs.append("une trace est arrivée hors du thread appelant")
if sortie.get("reveils_manques"):
    erreurs.append(f"{sortie['reveils_manques']} attentes finies sans réveil")

traces = sortie.get("traces", [])


def rang(debut):
    for i, t in enumerate(traces):
        if t.startswith(debut):
            return i
    return -1


ordre = [rang(">> EHLO"), rang(">> STARTTLS"), rang(">> AUTH"), rang(">> MAIL FROM"), rang(">> QUIT")]
if -1 in ordre or ordre != sorted(ordre) or rang(">> EHLO") == rang(">> STARTTLS"):
    erreurs.append(f"traces hors d'ordre : {ordre}")
if any(MOT_DE_PASSE in t for t in traces):
    erreurs.append("le mot de passe est dans les traces")
if reception.mecanismes[:1] not in (["PLAIN"], ["LOGIN"]):
    erreurs.append(f"mécanismes : {reception.mecanismes}")

# the blind copy among the RCPT TO of the first mail, nowhere in the DATA
if "direction@ecole.essai" not in reception.rcpt:
    erreurs.append(f"copie cachée absente des RCPT TO : {reception.rcpt}")
if len(reception.courriers) != 2:
    erreurs.append(f"{len(reception.courriers)} courriers reçus")
for destinataires, contenu in reception.courriers:
    m = message_from_bytes(contenu, policy=policy.default)
    if "Bcc" in m or b"direction@ecole.essai" in contenu:
        erreurs.append("la copie cachée paraît dans les données")
    if m["From"].addresses[0].display_name != "Vie scolaire" or m["From"].addresses[0].addr_spec != "vie.scolaire@ecole.essai":
        erreurs.append(f"From lu : {m['From']}")
premier = message_from_bytes(reception.courriers[0][1], policy=policy.default) if reception.courriers else None
if premier is not None:
    if premier["Subject"] != "Réunion du conseil":
        erreurs.append(f"objet lu : {premier['Subject']!r}")
    if premier["To"].addresses[0].display_name != "Élodie Martin":
        erreurs.append(f"To lu : {premier['To']}")
    if sorted(reception.courriers[0][0]) != ["direction@ecole.essai", "elodie@ecole.essai"]:
        erreurs.append(f"enveloppe du premier : {reception.courriers[0][0]}")

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("ok")
