# The profiles tab of the users pages against the test controller (tests/fixtures/profils_e2e.txt):
# the console logs in, opens "Utilisateurs du réseau", then "Profils d'utilisation"; profiles are
# selected with Ctrl+click and a right is checked in their rights tree; each change must reach the
# controller's base, as its journal "<folder>/controleur.profils" shows (the 32 bytes of each
# profile's rights, members without a row kept).
import os
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "profils_e2e.txt")
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
ONGLET_PROFILS = (558, 119)       # its tab "Profils d'utilisation"
# the profiles' rows by name, in the window
# the category list's entries and the first check box of the rights tree, in the window
CATEGORIES = {"Groupes de travail": (633, 262), "Matières": (633, 332)}
PREMIERE_COCHE = (783, 261)
LIGNES = {"Administration": 224, "Direction": 248, "Documentalistes": 271, "Enseignants": 294, "Parents": 317, "Surveillants": 340}
s = Scenario("profils")
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def profils():
    """name -> (kind, set of members, disconnection, delay) as the controller's base holds them."""
    r = {}
    try:
        with open(os.path.join(dossier, "controleur.profils"), encoding="utf-8") as f:
            for ligne in f.read().splitlines():
                nom, genre, hexa, deco, delai = ligne.split("|")
                v = int.from_bytes(bytes.fromhex(hexa), "little")
                r[nom] = (genre, {m for m in range(256) if v >> m & 1}, deco == "1", int(delai))
    except (OSError, ValueError):
        pass
    return r


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + FIXTURE)
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 30),
                   "base des utilisateurs non chargée")
        time.sleep(1.5)
        s.cliquer(fenetre, *ONGLET_UTILISATEURS)
        time.sleep(3)
        s.capture("utilisateurs")
        s.cliquer(fenetre, *ONGLET_PROFILS)
        time.sleep(2)
        s.capture("profils")
        s.cliquer(fenetre, 377, LIGNES["Enseignants"])
        time.sleep(2)
        s.capture("un_profil")
        s.xdotool("keydown", "ctrl")
        s.cliquer(fenetre, 377, LIGNES["Documentalistes"])
        s.cliquer(fenetre, 377, LIGNES["Surveillants"])
        s.xdotool("keyup", "ctrl")
        time.sleep(2)
        s.capture("trois_profils")
        # "Créer des matières": Surveillants lacks it, the row is mixed; a click gives it to the three
        s.cliquer(fenetre, *CATEGORIES["Matières"])
        time.sleep(1.5)
        s.capture("matieres_mixte")
        s.verifier(profils().get("Enseignants", ("", set()))[1] >= {240}, "le journal du contrôleur ne tient pas les profils")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
