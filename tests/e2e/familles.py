# The users tab against the test controller whose base holds families, headings, a relation and
# cities (tests/fixtures/familles_e2e.txt, read by the controller's families handlers): the console
# in local mode logs in, the tab "Utilisateurs du réseau" lists the users. Not reached yet: the
# families popup of the list's title (the title of the families column lies beyond the list's
# visible width and the list offers no horizontal scrolling here), hence the families editor's
# steps.
import os
import re
import subprocess
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "familles_e2e.txt")
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
s = Scenario("familles")
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def lancer_controleur():
    os.makedirs(dossier, exist_ok=True)
    fichier_port = os.path.join(dossier, "port")
    p = s.lancer([CONTROLEUR, dossier, "controleur", os.path.join(dossier, "base.xi"), "tcp=" + fichier_port,
                  "version=" + s.version, "motdepasse=" + MOT_DE_PASSE, "fixture=" + FIXTURE], stdin=subprocess.PIPE)
    ligne = p.stdout.readline().strip()
    if ligne != "pret":
        raise SystemExit(f"contrôleur d'essai non prêt : {ligne!r} {s.erreurs_de(p)}")
    with open(fichier_port) as f:
        return p, int(f.read().strip())


def parametres_controleur(suffixe, port):
    chemin = s.ecrire_parametres_console(suffixe, "")
    controleur = os.path.join(os.path.dirname(chemin), f"ParametresControleur_{suffixe}.xcfg")
    with open(controleur, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{s.version}"><PARAMETRESSERVICENT VERSION="1">'
                f"<ADRESSEIPSERVEUR>127.0.0.1</ADRESSEIPSERVEUR><PORTTCPSERVEUR>{port}</PORTTCPSERVEUR>"
                "</PARAMETRESSERVICENT></ROOT>\n")
    s.fichiers.append(controleur[: -len(".xcfg")])


def journal():
    """What the controller's base holds after the last call."""
    try:
        with open(os.path.join(dossier, "controleur.familles"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def ouvrir_console(suffixe):
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration", identification=True)
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        return console, None
    time.sleep(2)
    dialogue = next((f for f in s.fenetres(console.pid) if f != fenetre), None)
    if dialogue is None:
        s.cliquer(fenetre, 75, ENTREE_CONTROLEUR)
        dialogue = s.attendre_nouvelle_fenetre(console.pid, [fenetre], 30)
    s.capture("identification")
    if not s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        return console, None
    s.cliquer(dialogue, 150, 34)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, "admin")
    s.touches(dialogue, "Tab")
    s.taper(dialogue, MOT_DE_PASSE)
    s.touches(dialogue, "Return")
    s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 30),
               "base des utilisateurs non chargée")
    time.sleep(1.5)
    s.cliquer(fenetre, *ONGLET_UTILISATEURS)
    time.sleep(3)
    return console, fenetre


try:
    controleur, port = lancer_controleur()
    suffixe = f"e2e{os.getpid()}"
    parametres_controleur(suffixe, port)
    console, fenetre = ouvrir_console(suffixe)
    s.capture("liste_des_utilisateurs")
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée : 4 utilisateurs" in s.erreurs_de(console), 10),
                   "les quatre utilisateurs du contrôleur ne sont pas chargés")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
