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
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "profils_e2e.script")
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
ONGLET_PROFILS = (558, 119)       # its tab "Profils d'utilisation"
# the profiles' rows by name, in the window
# the category list's entries and the first check box of the rights tree, in the window
CATEGORIES = {"Groupes de travail": (633, 277), "Matières": (633, 347)}
PREMIERE_COCHE = (783, 276)
DELAI = (1023, 218)               # the delay of the automatic disconnection, and its box
CASE_DECONNEXION = (628, 215)
COLONNES = {"Adm.": 493, "Mod.": 529, "Cons.": 565}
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


def essayer(action, condition, delai=12):
    """The action, again once when what it should have done is not seen (a click lost on a loaded
    machine changes nothing, so a second one is safe)."""
    for _ in range(2):
        action()
        if attendre(condition, delai):
            return True
    return False


def double_clic(x, y):
    """A cell of the profiles list is edited by a double click."""
    s.xdotool("mousemove", "--window", fenetre, str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.4)


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + FIXTURE, "script=" + SCRIPT)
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
        time.sleep(3)
        s.capture("trois_profils")
        # "Créer des matières": Surveillants lacks it, the row is mixed; a click gives it to the three
        s.cliquer(fenetre, *CATEGORIES["Matières"])
        time.sleep(2)
        s.capture("matieres_mixte")
        avant = profils()
        trois = ("Documentalistes", "Enseignants", "Surveillants")
        s.verifier(essayer(lambda: (s.cliquer(fenetre, *CATEGORIES["Matières"]), time.sleep(1.5), s.cliquer(fenetre, *PREMIERE_COCHE)),
                           lambda: all(6 in profils().get(n, ("", set()))[1] for n in trois)),
                   "le droit « Créer des matières » n'est pas arrivé au contrôleur")
        apres = profils()
        if avant and apres:
            for nom in ("Documentalistes", "Enseignants", "Surveillants"):
                s.verifier(apres[nom][1] == avant[nom][1] | {6}, f"{nom} : autres bits changés {sorted(apres[nom][1] ^ avant[nom][1])}")
            s.verifier(240 in apres["Enseignants"][1], "le bit 240 d'Enseignants, hors des lignes, a été perdu")
        time.sleep(1)
        s.capture("matieres_cochees")
        # the automatic disconnection for the three, then its delay typed in place: 25 minutes
        s.verifier(essayer(lambda: s.cliquer(fenetre, *CASE_DECONNEXION),
                           lambda: all(profils().get(n, ("", set(), False, 0))[2] for n in trois)),
                   "la déconnexion automatique n'est pas arrivée au contrôleur")
        time.sleep(1)
        s.cliquer(fenetre, *DELAI)
        time.sleep(1)
        s.capture("saisie_du_delai")
        s.touches(fenetre, "ctrl+a")
        s.taper(fenetre, "25")
        s.touches(fenetre, "Return")
        s.verifier(attendre(lambda: all(profils().get(n, ("", set(), False, 0))[3] == 1500
                                        for n in ("Documentalistes", "Enseignants", "Surveillants")), 20),
                   "le délai de 25 mn n'est pas arrivé au contrôleur")
        time.sleep(1)
        s.capture("delai_25")
        # a kind changed in the "Cons." column: the consultant's kind and default rights
        consultation = {m for a, b in ((50, 55), (62, 65), (67, 71), (75, 87), (100, 104), (185, 185)) for m in range(a, b + 1)}
        s.verifier(essayer(lambda: (s.cliquer(fenetre, 377, LIGNES["Documentalistes"]), time.sleep(1),
                                    double_clic(COLONNES["Cons."], LIGNES["Documentalistes"])),
                           lambda: profils().get("Documentalistes", ("",))[0] == "GA_Consult"),
                   "Documentalistes n'est pas devenu consultant")
        # its rights follow in a second call
        s.verifier(attendre(lambda: profils().get("Documentalistes", ("", set()))[1] == consultation, 15),
                   "Documentalistes n'a pas les droits par défaut d'un consultant")
        time.sleep(1)
        s.capture("documentalistes_consultant")
        # the second change's rights are refused by the script: the former kind comes back, said
        s.cliquer(fenetre, 377, LIGNES["Surveillants"])
        time.sleep(1)
        connues = s.fenetres(console.pid)
        double_clic(COLONNES["Cons."], LIGNES["Surveillants"])
        boite = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
        s.verifier(boite is not None, "le refus des droits n'est pas dit")
        s.capture("refus_des_droits")
        s.verifier(profils().get("Surveillants", ("",))[0] == "GA_Modif", "Surveillants n'a pas retrouvé son type")
        if boite is not None:
            s.touches(boite, "Return")
            time.sleep(1)
        s.capture("surveillants_modifiant")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
