# The profiles tab of the users pages against the test controller (tests/fixtures/profils_e2e.txt):
# the console logs in, opens "Utilisateurs du réseau", then "Profils d'utilisation"; profiles are
# selected with Ctrl+click and a right is checked in their rights tree, the automatic disconnection and
# its delay set, kinds changed, a profile created, duplicated, transformed and deleted; each change must reach the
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
CATEGORIES = {"Groupes de travail": (633, 269), "Matières": (633, 339)}
PREMIERE_COCHE = (785, 268)
DELAI = (1025, 197)               # the delay of the automatic disconnection, and its box
CASE_DECONNEXION = (630, 195)
CREATION = (377, 202)             # the creation line of the profiles list
COLONNES = {"Adm.": 493, "Mod.": 529, "Cons.": 565}
LIGNES = {"Administration": 224, "Direction": 248, "Documentalistes": 271, "Enseignants": 294, "Parents": 317, "Surveillants": 340,
          "Vie scolaire": 363, "Vie scolaire (copie)": 386}
NOUVEAU = "Vie scolaire"
COPIE = "Vie scolaire (copie)"


def plages(*p):
    return {m for a, b in p for m in range(a, b + 1)}


# the default rights of a modifier and of a consultant, as Python's integers see them
MODIFICATION = plages((1, 33), (38, 40), (42, 65), (67, 71), (73, 73), (75, 87), (150, 153), (155, 161), (164, 172),
                      (175, 178), (180, 180), (183, 183), (190, 192))
CONSULTATION = plages((50, 55), (62, 65), (67, 71), (75, 87), (100, 104), (185, 185))
s = Scenario("profils", commun_propre=True)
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
    controleur, console, fenetre = s.connecter_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + FIXTURE, "script=" + SCRIPT,
                                                          entree=ENTREE_CONTROLEUR)
    if fenetre is not None:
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
        consultation = CONSULTATION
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

        def menu_profils(nom, rang):
            """The context menu of the profiles list opened on that profile's row, then its entry of
            that rank (1 "Tout sélectionner", 2 "Dupliquer", 3 "Transformer ...", 4 "Supprimer la
            sélection"; the separators are skipped by the arrows)."""
            connues = s.fenetres(console.pid)
            s.xdotool("mousemove", "--window", fenetre, "377", str(LIGNES[nom]), "click", "3")
            menu = s.nouveau_menu(connues)
            if menu is None:
                return False
            time.sleep(0.3)
            s.xdotool("key", *(["Down"] * rang), "Return")
            attendre(lambda: menu not in s.fenetres(console.pid), 5)
            return True

        def question(libelle, touches=("Return",)):
            """The box the last action opened, shown, then answered."""
            boite = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
            if not s.verifier(boite is not None, f"pas de fenêtre pour {libelle}"):
                return False
            time.sleep(0.5)
            s.capture(libelle)
            for t in touches[:-1]:
                s.touches(boite, t)
            return s.repondre(boite, touches[-1])

        # a profile created on the creation line: a modifier with the modifier's default rights
        def creer():
            s.cliquer(fenetre, *CREATION)
            time.sleep(1)
            s.taper(fenetre, NOUVEAU)
            s.touches(fenetre, "Return")
        s.verifier(essayer(creer, lambda: NOUVEAU in profils()), "le profil créé n'est pas arrivé au contrôleur")
        cree = profils().get(NOUVEAU, ("", set()))
        s.verifier(cree[0] == "GA_Modif" and cree[1] == MODIFICATION,
                   f"le profil créé n'est pas un modifiant aux droits par défaut : {cree[0]} {sorted(cree[1] ^ MODIFICATION)}")
        time.sleep(1)
        s.capture("profil_cree")
        # duplicated from the menu, after its confirmation: the copy holds the same rights
        s.cliquer(fenetre, 377, LIGNES[NOUVEAU])
        time.sleep(1)
        connues = s.fenetres(console.pid)
        if s.verifier(menu_profils(NOUVEAU, 2), "le menu des profils ne s'ouvre pas (duplication)"):
            question("confirmation_duplication")
        s.verifier(attendre(lambda: COPIE in profils(), 20), "la copie n'est pas arrivée au contrôleur")
        copie = profils().get(COPIE, ("", set()))
        s.verifier(copie[:2] == cree[:2], f"la copie diffère du profil : {copie[0]} {sorted(copie[1] ^ cree[1])}")
        time.sleep(1)
        s.capture("profil_duplique")
        # the copy transformed into a consultant: the consultant's kind and default rights
        s.cliquer(fenetre, 377, LIGNES[COPIE])
        time.sleep(1)
        connues = s.fenetres(console.pid)
        if s.verifier(menu_profils(COPIE, 3), "le menu des profils ne s'ouvre pas (transformation)"):
            # the choice starts on "Modification": one step down is "Consultation"
            question("choix_transformation", ("Down", "Return"))
        s.verifier(attendre(lambda: profils().get(COPIE, ("", set()))[:2] == ("GA_Consult", CONSULTATION), 20),
                   f"la copie n'est pas devenue consultant : {profils().get(COPIE, ('',))[0]}")
        time.sleep(1)
        s.capture("profil_transforme")
        # both deleted from the menu after the confirmation; the others are untouched
        restants = {n: v for n, v in profils().items() if n not in (NOUVEAU, COPIE)}
        s.cliquer(fenetre, 377, LIGNES[NOUVEAU])
        s.xdotool("keydown", "ctrl")
        s.cliquer(fenetre, 377, LIGNES[COPIE])
        s.xdotool("keyup", "ctrl")
        time.sleep(1)
        connues = s.fenetres(console.pid)
        if s.verifier(menu_profils(COPIE, 4), "le menu des profils ne s'ouvre pas (suppression)"):
            question("confirmation_suppression")
        s.verifier(attendre(lambda: NOUVEAU not in profils() and COPIE not in profils(), 20),
                   "la suppression n'est pas arrivée au contrôleur")
        s.verifier(profils() == restants, "la suppression a changé d'autres profils")
        time.sleep(1)
        s.capture("profils_supprimes")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
