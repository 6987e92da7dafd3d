# The port entry's text mode must read every TCP service name of /etc/services as Python's socket.getservbyname and getent do.
#
# Each name and alias of the file with a /tcp entry is asked as it stands and with blanks put
# inside it (the entry drops them); the numbers at the edges of the ports and names no database
# knows are asked too.
import os
import random
import socket
import subprocess
import sys

SERVICES = "/etc/services"
if not os.path.exists(SERVICES):
    sys.exit(f"{SERVICES} absent : paquet Debian netbase, que scripts/install-deps.sh installe")

noms = {}
with open(SERVICES, encoding="utf-8", errors="replace") as f:
    for ligne in f:
        mots = ligne.split("#", 1)[0].split()
        if len(mots) < 2 or not mots[1].endswith("/tcp"):
            continue
        for nom in [mots[0], *mots[2:]]:
            noms.setdefault(nom, int(mots[1].split("/")[0]))
if len(noms) < 100:
    sys.exit(f"{SERVICES} ne donne que {len(noms)} services TCP")

rng = random.Random(20261229)
questions, attendus, libelles = [], [], []


def demander(texte, attendu, libelle):
    questions.append(texte)
    attendus.append(attendu)
    libelles.append(libelle)


echecs = []
for nom in sorted(noms):
    python = socket.getservbyname(nom, "tcp")
    getent = subprocess.run(["getent", "services", nom + "/tcp"], capture_output=True, text=True)
    port_getent = int(getent.stdout.split()[1].split("/")[0]) if getent.returncode == 0 else None
    if port_getent != python:
        echecs.append(f"{nom} : getent {port_getent}, Python {python}")
        continue
    # a name that is also a number is read as the number
    attendu = f"1 {python}" if python != 0 else "0 0"
    demander(nom, attendu, nom)
    if len(nom) > 1:
        i = rng.randrange(1, len(nom))
        demander(nom[:i] + " " + nom[i:] + " ", attendu, f"{nom} avec blancs")

for texte, attendu in [("1", "1 1"), ("65535", "1 65535"), ("6 5 5 3 5", "1 65535"), ("65536", "0 0"),
                       ("0", "0 0"), ("", "0 0"), ("00080", "1 80"), ("servicequinexistepas", "0 0"), ("-1", "0 0")]:
    demander(texte, attendu, repr(texte))
inconnu = "nom-absent-de-la-base"
try:
    socket.getservbyname(inconnu, "tcp")
    echecs.append(f"{inconnu} est connu de la base")
except OSError:
    demander(inconnu, "0 0", inconnu)

r = subprocess.run([sys.argv[1]], input="\n".join(questions) + "\n", capture_output=True, text=True, timeout=60)
reponses = r.stdout.splitlines()
if r.returncode != 0 or len(reponses) != len(questions):
    sys.exit(f"outil : code {r.returncode}, {len(reponses)} réponses pour {len(questions)} questions\n{r.stderr}")
for libelle, attendu, reponse in zip(libelles, attendus, reponses):
    if reponse != attendu:
        echecs.append(f"{libelle} : {reponse!r}, attendu {attendu!r}")

for e in echecs[:40]:
    print("ÉCHEC :", e)
print(f"{len(noms)} noms de services TCP, {len(questions)} questions, {len(echecs)} écarts")
sys.exit(1 if echecs else 0)
