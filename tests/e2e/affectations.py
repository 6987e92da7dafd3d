# The assignments tab of the users pages against the test controller (tests/fixtures/affectations_e2e.txt):
# the console logs in, opens "Utilisateurs du réseau", then "Affectations"; a planning is chosen on the left,
# a user dragged onto another profile with the mouse, a model applied to the other planning, two users
# withdrawn; after each step the controller's assignments (its journal "<folder>/controleur.affectations")
# hold exactly the expected result and the screen shows it back. Then the same tab of a data server (the
# test data server holding its own planning's record and four profiles): its planning fixed, no plannings
# list on the left. E2E_AFFECTATIONS_ETAPE=serveur runs that part alone.
import os
import sys
import time
from console_e2e import Scenario, attendre, AFFECTATION

CONTROLEUR = sys.argv[5]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "affectations_e2e.txt")
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
ONGLET_AFFECTATIONS = (700, 119)   # its tab "Affectation dans les profils"
ENTREE_ACTIVE = (300, 336, 150, 30)  # on the screen: the band's entry of the users page, black when shown
PLANNINGS = {"Collège Nice": (375, 200), "Lycée Lyon": (375, 223)}  # the rows of the plannings list
# the rows of Lycée Lyon's tree, sorted on the names: Administration, chef, Enseignants, durand, moreau, Surveillants
LIGNES_LYON = {"durand": (640, 299), "moreau": (640, 322), "Surveillants": (640, 348)}
LIGNES_NICE = {"petit": (640, 299), "moreau": (640, 345)}   # after the model: Administration, chef, Enseignants, petit, Surveillants, moreau
APPLIQUER_MODELE = (699, 172)
MODELE_RENTREE = (60, 47)     # in the model chooser: the model's line, its button "Valider"
VALIDER_MODELE = (219, 111)
ONGLET_AFFECTATIONS_SERVEUR = (580, 94)    # a data server's users page: its tab "Affectation dans les profils"
ETAPE = os.environ.get("E2E_AFFECTATIONS_ETAPE", "")
s = Scenario("affectations", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def affectations():
    """The set of (planning, profile, login) the controller holds, and its journal's other lines."""
    r, autres = set(), []
    try:
        with open(os.path.join(dossier, "controleur.affectations"), encoding="utf-8") as f:
            for ligne in f.read().splitlines():
                champs = ligne.split("|")
                if champs[0] == "affectation" and len(champs) == 4:
                    r.add(tuple(champs[1:]))
                else:
                    autres.append(ligne)
    except OSError:
        pass
    return r, autres


def essayer(action, condition, delai=12):
    """The action, again once when what it should have done is not seen (a gesture lost on a loaded
    machine changes nothing, so a second one is safe)."""
    for _ in range(2):
        action()
        if attendre(condition, delai):
            return True
    return False


def du_planning(nom):
    return {(p, l) for (n, p, l) in affectations()[0] if n == nom}


def serveur_de_donnees():
    """The assignments tab of a data server (the test data server's base holds its planning's record, four
    profiles and users assigned on other plannings): the tree of its own planning at once, its profiles
    without users, and no list of plannings on the left where the controller shows one."""
    G = s.G
    _, port_serveur = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sessions", "publication",
                                       "utilisateurs=3", "affectations=3")
    console, fenetre = s.ouvrir_serveur_distant(port_serveur)
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 15), f"titre : {s.titre(fenetre)!r}")
    courant = lambda c: s.pixels_de_couleur(c, "#000000", "3%", (G["X"] + 200, G["Y"] + 134 + 45 * AFFECTATION, 120, 20)) > 800
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, 250, 146 + 45 * AFFECTATION)
        time.sleep(1)
        if s.attendre_capture("serveur_utilisateurs", courant, 5):
            break
    # where the controller lists its plannings, the grey bands of this planning's four profiles
    fixe = lambda c: s.pixels_de_couleur(c, "#C7C7C7", "2%", (G["X"] + 345, G["Y"] + 180, 220, 85)) > 8000
    montre = False
    for _ in range(3):
        s.cliquer(fenetre, *ONGLET_AFFECTATIONS_SERVEUR)
        if s.attendre_capture("serveur_affectations", fixe, 10):
            montre = True
            break
    s.verifier(montre, "le planning du serveur n'est pas fixé (la liste des plannings à gauche, ou pas d'arbre)")
    return console


try:
    if ETAPE != "serveur":
        controleur, console, fenetre = s.connecter_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + FIXTURE,
                                                              entree=ENTREE_CONTROLEUR)
        if fenetre is not None:
            # the band's entry turns black once its page shows (clicked again when a loaded machine lost the click)
            def page_utilisateurs(chemin):
                return s.pixels_de_couleur(chemin, "#000000", zone=ENTREE_ACTIVE) > 2500
            for _ in range(3):
                s.cliquer(fenetre, *ONGLET_UTILISATEURS)
                if s.attendre_capture("utilisateurs", page_utilisateurs, 10):
                    break
            time.sleep(1)
            s.cliquer(fenetre, *ONGLET_AFFECTATIONS)
            time.sleep(2)
            s.capture("affectations")
            s.cliquer(fenetre, *PLANNINGS["Lycée Lyon"])
            time.sleep(2)
            s.capture("lycee_lyon")
            s.verifier(du_planning("Lycée Lyon") == {("Administration", "chef"), ("Enseignants", "durand"), ("Enseignants", "moreau")},
                       f"affectations initiales de Lyon : {du_planning('Lycée Lyon')}")

            # durand dragged with the mouse from Enseignants onto the profile Surveillants
            def glisser():
                x, y = LIGNES_LYON["durand"]
                cx, cy = LIGNES_LYON["Surveillants"]
                s.xdotool("mousemove", "--window", fenetre, str(x), str(y))
                time.sleep(0.3)
                s.xdotool("mousedown", "1")
                for i in range(1, 9):
                    s.xdotool("mousemove", "--window", fenetre, str(x + (cx - x) * i // 8), str(y + (cy - y) * i // 8))
                    time.sleep(0.1)
                    if i == 6:
                        s.capture("glisser_en_cours")
                time.sleep(0.3)
                s.xdotool("mouseup", "1")
            attendu = {("Administration", "chef"), ("Surveillants", "durand"), ("Enseignants", "moreau")}
            s.verifier(essayer(glisser, lambda: du_planning("Lycée Lyon") == attendu),
                       f"le glisser n'a pas affecté durand à Surveillants : {du_planning('Lycée Lyon')}")
            time.sleep(1.5)
            s.capture("durand_surveillant")
            s.verifier(du_planning("Collège Nice") == {("Surveillants", "bernard")}, "Nice a changé")

            # the model applied to Collège Nice, its confirmation answered Yes
            s.cliquer(fenetre, *PLANNINGS["Collège Nice"])
            time.sleep(2)
            s.capture("college_nice")
            connues = s.fenetres(console.pid)
            s.cliquer(fenetre, *APPLIQUER_MODELE)
            choix = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
            if s.verifier(choix is not None, "le choix du modèle ne s'ouvre pas"):
                time.sleep(1)
                s.capture("choix_du_modele")
                s.cliquer(choix, *MODELE_RENTREE)
                time.sleep(0.7)
                s.capture("modele_choisi")
                connues = s.fenetres(console.pid)
                s.cliquer(choix, *VALIDER_MODELE)
                question = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
                if s.verifier(question is not None, "le remplacement n'est pas demandé"):
                    time.sleep(0.5)
                    s.capture("confirmation_du_modele")
                    s.repondre(question, "Return")
            attendu_nice = {("Administration", "chef"), ("Enseignants", "petit"), ("Surveillants", "moreau")}
            s.verifier(attendre(lambda: du_planning("Collège Nice") == attendu_nice, 20),
                       f"le modèle n'a pas remplacé les affectations de Nice : {du_planning('Collège Nice')}")
            s.verifier(du_planning("Lycée Lyon") == attendu, "Lyon a changé")
            time.sleep(1.5)
            s.capture("modele_applique")

            # petit and moreau chosen (Ctrl+click), withdrawn from their profile by the context menu, after the question
            def retirer():
                # from petit down to moreau with Shift (the profile line between cannot be chosen)
                s.cliquer(fenetre, *LIGNES_NICE["petit"])
                s.xdotool("key", "shift+Down", "shift+Down")
                time.sleep(0.8)
                s.capture("deux_choisis")
                connues = s.fenetres(console.pid)
                # Shift+F10: a right click would choose its row alone
                s.xdotool("key", "shift+F10")
                # a one-entry menu: smaller than the windows nouveau_menu looks for
                menu = s.attendre_nouvelle_fenetre(console.pid, connues, 5)
                if menu is None:
                    return
                time.sleep(0.3)
                s.capture("menu_retirer")
                s.xdotool("key", "Down", "Return")
                attendre(lambda: menu not in s.fenetres(console.pid), 5)
                question = s.attendre_nouvelle_fenetre(console.pid, connues + [menu], 20)
                if question is not None:
                    time.sleep(0.5)
                    s.capture("confirmation_du_retrait")
                    s.repondre(question, "Return")
            s.verifier(essayer(retirer, lambda: du_planning("Collège Nice") == {("Administration", "chef")}),
                       f"le retrait de petit et moreau n'est pas arrivé au contrôleur : {du_planning('Collège Nice')}")
            s.verifier(du_planning("Lycée Lyon") == attendu, "Lyon a changé")
            time.sleep(1.5)
            s.capture("deux_retires")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
        # one console at a time
        if fenetre is not None:
            s.touches(fenetre, "alt+F4")
            s.attendre_fin(console, 20)
    console = serveur_de_donnees()
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
