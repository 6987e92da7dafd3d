# The data server's test mail, sent by the test data server in its own process to Python's aiosmtpd on 127.0.0.1: the
# mail is received from and to the address typed, with the sender's name and the test's subject (read by Python's
# email), and the server's call back ends the console's wait with success; with aiosmtpd stopped the call back tells
# the server's error.
import email
import email.policy
import os
import socket
import subprocess
import sys

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

essais = sys.argv[1]
CAS = "ParametresServeurDeuxProcessus.TheTestMailGoesToTheSinkThePeerCheckStarted"
ADRESSE = "secretariat@lycee-hugo.essai"
echecs = []
recus = []


class Reception:
    async def handle_DATA(self, server, session, envelope):
        recus.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.content))
        return "250 OK"


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def lancer(port, attendu):
    env = dict(os.environ, VW_PUITS_SMTP_PORT=str(port), VW_PUITS_SMTP_ATTENDU=attendu, VW_PUITS_SMTP_ADRESSE=ADRESSE)
    r = subprocess.run([essais, "--gtest_filter=" + CAS], env=env, capture_output=True, text=True, timeout=100)
    sortie = r.stdout + r.stderr
    if r.returncode != 0 or "[  PASSED  ] 1 test" not in sortie:
        echecs.append(f"{attendu} : le cas échoue ({r.returncode})\n{sortie[-3000:]}")


port = port_libre()
puits = Controller(Reception(), hostname="127.0.0.1", port=port)
puits.start()
try:
    lancer(port, "succes")
finally:
    puits.stop()
if len(recus) != 1:
    echecs.append(f"{len(recus)} courriers reçus au lieu d'un")
else:
    de, a, contenu = recus[0]
    m = email.message_from_bytes(contenu, policy=email.policy.default)
    if de != ADRESSE or a != [ADRESSE]:
        echecs.append(f"enveloppe : {de!r} -> {a!r}")
    if "Lycée Victor Hugo" not in str(m["From"]) or ADRESSE not in str(m["From"]):
        echecs.append(f"From : {m['From']!r}")
    if not str(m["Subject"]).startswith("Test d'envoi d'e-mail ("):
        echecs.append(f"Subject : {m['Subject']!r}")

# the sink gone: nothing listens on its port any more
lancer(port, "erreur")
if len(recus) != 1:
    echecs.append("un courrier reçu sans serveur SMTP")

if echecs:
    print("\n".join(echecs))
    sys.exit(1)
print("courrier de test reçu par aiosmtpd, échec rapporté sans lui")
