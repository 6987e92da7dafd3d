# The users tab against the test controller whose base holds families, headings, a relation and
# cities (tests/fixtures/familles_e2e.txt, read by the controller's families handlers): the console
# in local mode logs in, the tab "Utilisateurs du réseau" lists the users. Not reached yet: the
# families popup of the list's title (the title of the families column lies beyond the list's
# visible width and the list offers no horizontal scrolling here), hence the families editor's
# steps.
import os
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


def journal():
    """What the controller's base holds after the last call."""
    try:
        with open(os.path.join(dossier, "controleur.familles"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def ouvrir_console(suffixe):
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    if fenetre is None:
        return console, None
    s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 30),
               "base des utilisateurs non chargée")
    time.sleep(1.5)
    s.cliquer(fenetre, *ONGLET_UTILISATEURS)
    time.sleep(3)
    return console, fenetre


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + FIXTURE)
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = ouvrir_console(suffixe)
    s.capture("liste_des_utilisateurs")
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée : 4 utilisateurs" in s.erreurs_de(console), 10),
                   "les quatre utilisateurs du contrôleur ne sont pas chargés")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
