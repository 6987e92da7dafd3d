# The users tab against the test controller whose base holds families, headings, a relation and
# cities (tests/fixtures/familles_e2e.txt, read by the controller's families handlers): the console
# in local mode logs in, the tab "Utilisateurs du réseau" lists the users; the list scrolled right
# by its horizontal bar shows the family column "Options"; its title's families popup, "Nouveau",
# opens the families editor, where a family and its first heading are typed on the creation lines;
# the controller's base holds them (its journal "controleur.familles"), and once the editor is closed
# the list has the new family's column.
import os
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "familles_e2e.txt")
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
# Measured on this Xvfb layout (screen coordinates): the users list's horizontal bar right of its
# thumb (a page to the right a click), then, the list scrolled, the popup button of the family
# column's title; in the families editor the families' creation line and "Fermer".
BARRE_HORIZONTALE = (1100, 831)
POPUP_FAMILLES = (1079, 241)
CREATION_FAMILLE = (427, 318)
FERMER = (958, 655)
s = Scenario("familles", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def journal():
    """What the controller's base holds after the last call."""
    try:
        with open(os.path.join(dossier, "controleur.familles"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def page_utilisateurs(chemin):
    """The entry "Utilisateurs du réseau" is the selected one (black behind its caption)."""
    return s.pixels_de_couleur(chemin, "#000000", "3%", (292, 332, 170, 40)) > 3000


def ouvrir_console(suffixe):
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    if fenetre is None:
        return console, None
    s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 30),
               "base des utilisateurs non chargée")
    time.sleep(1.5)
    # under load the page strip may take a click before it is ready: clicked again until it shows
    for essai in range(4):
        s.cliquer(fenetre, *ONGLET_UTILISATEURS)
        if s.attendre_capture("liste_des_utilisateurs", page_utilisateurs, 8):
            break
    time.sleep(2)
    return console, fenetre


def clic(position, *options):
    s.xdotool("mousemove", str(position[0]), str(position[1]), "click", *options, "1")


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + FIXTURE)
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = ouvrir_console(suffixe)
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée : 4 utilisateurs" in s.erreurs_de(console), 10),
                   "les quatre utilisateurs du contrôleur ne sont pas chargés")
        # the family column lies right of the visible ones: the horizontal bar pages there
        for _ in range(3):
            clic(BARRE_HORIZONTALE)
            time.sleep(1)
        s.capture("colonne_de_la_famille")
        editeur = None
        for essai in range(3):
            clic(POPUP_FAMILLES)
            time.sleep(1.5)
            if essai == 0:
                s.capture("menu_des_familles")
            # "Nouveau", the menu's first item
            s.xdotool("key", "Down", "Return")
            editeur = s.attendre_fenetre_titree(console.pid, "^Familles$", 10)
            if editeur is not None:
                break
        time.sleep(1)
        s.capture("editeur_des_familles")
        if s.verifier(editeur is not None, "« Nouveau » n'ouvre pas l'éditeur des familles"):
            # a family typed on the creation line goes on to its first heading's entry
            clic(CREATION_FAMILLE)
            time.sleep(1)
            s.xdotool("type", "--delay", "80", "Classes")
            s.xdotool("key", "Return")
            s.verifier(attendre(lambda: "famille Classes:" in journal(), 15),
                       "la famille créée n'arrive pas au contrôleur : " + journal())
            time.sleep(1.5)
            s.xdotool("type", "--delay", "80", "6e A")
            s.xdotool("key", "Return")
            s.verifier(attendre(lambda: "famille Classes: 6e A" in journal(), 15),
                       "la rubrique créée n'arrive pas au contrôleur : " + journal())
            time.sleep(1.5)
            # the creation goes on with the next heading: left empty
            s.xdotool("key", "Escape")
            time.sleep(1)
            s.capture("famille_et_rubrique_creees")
            clic(FERMER)
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Familles$", 0.5) is None, 10),
                       "l'éditeur des familles ne se ferme pas")
            time.sleep(2)
            # the list built again, its families popup lists the new family ("Nouveau", "Classes",
            # "Options"): chosen, its column shows
            for _ in range(4):
                clic(BARRE_HORIZONTALE)
                time.sleep(1)
            clic(POPUP_FAMILLES)
            time.sleep(1.5)
            s.capture("menu_avec_la_nouvelle_famille")
            s.xdotool("key", "Down", "Down", "Return")
            time.sleep(2)
            s.capture("colonne_de_la_nouvelle_famille")
        print(journal())
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
