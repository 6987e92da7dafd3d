# The print-settings panel's "LabelImp2" must show the queue that CUPS's `lpstat -d` names as the default destination,
# and the printer object must list the queues `lpstat -e` lists, with the printer checks' answers and boxes that follow.
import os
import shutil
import subprocess
import sys
import tempfile
from cups_prive import CupsPrive, PPD_CUPS_PDF as PPD
from paquets import requis

outil = sys.argv[1]
SKIP = 77
CUPSD = requis("cupsd")
LPADMIN = requis("lpadmin")
LPSTAT = requis("lpstat")


def passer(raison):
    print(f"skipped: {raison}")
    sys.exit(SKIP)


if not os.path.exists(PPD):
    print(f"{PPD} absent : paquet Debian printer-driver-cups-pdf, que scripts/install-deps.sh installe", file=sys.stderr)
    sys.exit(1)
if os.geteuid() != 0:
    passer("a private cupsd needs the superuser here (its filters run as the lp user)")


cups_prive = CupsPrive(tempfile.mkdtemp(prefix="cups-peer-"), CUPSD, fichiers="FileDevice Yes\n")
racine, serveur = cups_prive.racine, cups_prive.serveur
env = dict(cups_prive.env(os.environ), QT_QPA_PLATFORM="offscreen")

try:
    raison = cups_prive.demarrer()
    if raison:
        passer(raison)

    def cups(*args):
        r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=30)
        if r.returncode != 0:
            raise SystemExit(f"{' '.join(args)}: {r.stdout}{r.stderr}")
        return r.stdout

    erreurs = []
    echecs = 0
    controles = 0

    def lancer():
        r = subprocess.run([outil], env=env, capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise SystemExit(f"the panel's tool failed: {r.stderr[-500:]}")
        valeurs = {}
        messages = []
        for l in r.stdout.splitlines():
            if l.startswith("Message="):
                messages.append(l[len("Message="):])
            elif "=" in l:
                k, v = l.split("=", 1)
                valeurs[k] = v
        return valeurs, messages

    def verifier(nom, valeurs, messages, attendu, messages_attendus):
        trouvees = []
        for k, v in attendu.items():
            if valeurs.get(k) != v:
                trouvees.append(f"{nom}: {k} is {valeurs.get(k)!r}, not {v!r}")
        if messages != messages_attendus:
            trouvees.append(f"{nom}: boxes {messages!r}, not {messages_attendus!r}")
        erreurs.extend(trouvees)
        return 1 if trouvees else 0
    for file in ("Salle_B12", "Vie_scolaire"):
        cups(LPADMIN, "-h", serveur, "-p", file, "-E", "-v", "cups-pdf:/", "-P", PPD)
        cups(LPADMIN, "-h", serveur, "-d", file)
        sortie = cups(LPSTAT, "-h", serveur, "-d").strip()
        nom = sortie.rsplit(":", 1)[-1].strip()
        if nom != file:
            erreurs.append(f"lpstat -d names {sortie!r}, not {file}")
        avant = len(erreurs)
        affiche = subprocess.run([outil], env=env, capture_output=True, text=True, timeout=60)
        lignes = dict(l.split("=", 1) for l in affiche.stdout.splitlines() if "=" in l)
        if affiche.returncode != 0:
            erreurs.append(f"the panel's tool failed: {affiche.stderr[-500:]}")
        elif lignes.get("LabelImp2") != nom:
            erreurs.append(f"LabelImp2 shows {lignes.get('LabelImp2')!r} while lpstat -d names {nom!r}")
        elif lignes.get("Hint") != nom:
            erreurs.append(f"the hint of LabelImp2 is {lignes.get('Hint')!r}")
        echecs += len(erreurs) > avant
        # the printer object over the same queues
        files = sorted(cups(LPSTAT, "-h", serveur, "-e").split())
        valeurs, messages = lancer()
        controles += 1
        echecs += verifier(f"default {file}", valeurs, messages,
                           {"ParDefautExiste": "1", "Handle": "1", "Disponible": "1",
                            "PerimeHandle": "0", "PerimeIndex": "0", "PerimeParDefautExiste": "1", "PerimeIndexApres": "-1"},
                           [])
        if sorted(valeurs.get("Imprimantes", "").split(",")) != files:
            erreurs.append(f"the printer object lists {valeurs.get('Imprimantes')!r}, lpstat -e {files!r}")
            echecs += 1

    # the default queue removed, another left: printers but none selected
    cups(LPADMIN, "-h", serveur, "-x", "Vie_scolaire")
    defaut = subprocess.run([LPSTAT, "-h", serveur, "-d"], env=env, capture_output=True, text=True, timeout=30).stdout
    if "Salle_B12" not in defaut:
        valeurs, messages = lancer()
        controles += 1
        echecs += verifier("no default", valeurs, messages,
                           {"Imprimantes": "Salle_B12", "ParDefautExiste": "0", "Handle": "0", "Disponible": "0",
                            "LabelImp2": "Aucune"},
                           ["Aucune imprimante par défaut|Impression impossible !"])
    else:
        print(f"CUPS made Salle_B12 the default once Vie_scolaire went ({defaut.strip()!r}): the case without default is not seen here")

    # no default destination at all: the panel says so
    cups(LPADMIN, "-h", serveur, "-x", "Salle_B12")
    valeurs, messages = lancer()
    controles += 1
    echecs += verifier("no queue", valeurs, messages,
                       {"LabelImp2": "Aucune", "Imprimantes": "", "ParDefautExiste": "0", "Handle": "0", "Disponible": "0"},
                       ["Aucune imprimante n'est disponible|Impression impossible !"])
finally:
    cups_prive.arreter()
    shutil.rmtree(racine, ignore_errors=True)

for e in erreurs:
    print(e)
print(f"{2 + controles - echecs} passed, {echecs} failed")
sys.exit(1 if erreurs else 0)
