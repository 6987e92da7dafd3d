# Changing users in the running console: the test controller in its own process with generated
# users (two of them refused by the controller, "refus="), the console in local mode logged in to
# it; in the tab "Utilisateurs du réseau" a user typed on the creation line, a name edited in its
# cell, a postal code given to 20 chosen users from the context menu (2 refusals reported), then 10
# chosen users deleted (the 2 refused ones reported and kept). Each effect is read back in the
# controller's journal of calls and in the list's copy (Ctrl+Shift+C, read with xclip).
# Held back (DISABLED in tests/e2e/CMakeLists.txt): against main, with the calls reaching the
# controller, it passed whole once (the reports "2/20 ... modifiés" and "2/10 ... supprimés"), but
# its start is not steady yet: in two runs of four the keys typed after the click on the creation
# line reached the page's navigation instead of the line's editor. It must wait on the editor shown.
import os
import subprocess
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
NOMBRE = 200
REFUSES = ["eleve00004", "eleve00009"]
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
PREMIERE_LIGNE = (417, 218)       # the list's first row (login column)
s = Scenario("modification_utilisateurs")
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def journal():
    try:
        with open(os.path.join(dossier, "controleur.journal"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def presse_papiers():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
    return r.stdout


def copie(fenetre):
    """The whole list as the console shows it: its header, then one dict per row."""
    # the list takes the keys once a row is clicked (admin's, the first)
    s.cliquer(fenetre, X_LOGIN, ligne(0))
    time.sleep(0.3)
    avant = presse_papiers()
    s.touches(fenetre, "ctrl+shift+c")
    attendre(lambda: presse_papiers() != avant and len(presse_papiers().splitlines()) > 2, 20)
    lignes = presse_papiers().splitlines()
    if not lignes:
        return []
    # the export quotes a value holding a blank
    def champs(l):
        return [c[1:-1] if len(c) >= 2 and c[0] == c[-1] == '"' else c for c in l.split("\t")]
    entete = champs(lignes[0])
    return [dict(zip(entete, champs(l))) for l in lignes[1:]]


# window coordinates measured on this Xvfb layout: the creation line, the first user's row (admin,
# then eleve00001... one row each 23 px), the login and name columns
LIGNE_NOUVEAU = 198
PREMIERE_LIGNE = 218
PAS = 23
X_LOGIN = 417
X_NOM = 520
X_PRENOM = 620


def ligne(rang):
    """The window height of the rang-th row under the creation line (0: admin)."""
    return PREMIERE_LIGNE + PAS * rang


def boite(connues, libelle, touche="Return"):
    """The box that opened: captured, its text read from the console's trace, answered."""
    pid = console.pid
    f = s.attendre_nouvelle_fenetre(pid, connues, 15)
    if not s.verifier(f is not None, f"pas de boîte ({libelle})"):
        return None
    time.sleep(0.7)
    s.capture(libelle)
    titre = s.titre(f)
    s.verifier(s.repondre(f, touche), f"la boîte reste ouverte ({libelle})")
    return titre


def menu_contexte(*touches):
    """The list's context menu on the chosen rows (Shift+F10: a right click would choose its row
    alone), walked with the keyboard."""
    connues = s.fenetres(console.pid)
    s.xdotool("key", "shift+F10")
    menu = s.nouveau_menu(connues)
    if not s.verifier(menu is not None, "le menu contextuel ne s'ouvre pas"):
        return False
    time.sleep(0.4)
    for t in touches:
        s.xdotool("key", t)
        time.sleep(0.3)
    return True


def choisir(premier, nombre):
    """nombre rows chosen from the rang premier down, with the keyboard from the list's top (the
    list may have scrolled)."""
    s.cliquer(fenetre, X_LOGIN, ligne(0))
    time.sleep(0.3)
    s.xdotool("key", "ctrl+Home")
    for _ in range(premier):
        s.xdotool("key", "Down")
    for _ in range(nombre - 1):
        s.xdotool("key", "shift+Down")
    time.sleep(0.5)


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, f"utilisateurs={NOMBRE}", "refus=" + ",".join(REFUSES))
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 30),
                   "base des utilisateurs non chargée")
        time.sleep(1.5)
        s.cliquer(fenetre, *ONGLET_UTILISATEURS)
        time.sleep(3)
        s.capture("liste")

        # 1. a user typed on the creation line: login, name, first name
        s.cliquer(fenetre, X_LOGIN, LIGNE_NOUVEAU)
        time.sleep(2)
        s.capture("ligne_de_creation")
        for x, texte in ((X_LOGIN, "dupontj"), (X_NOM, "Dupont"), (X_PRENOM, "Jean")):
            s.xdotool("type", "--delay", "60", texte)
            time.sleep(0.3)
            s.capture("saisie_" + texte)
            s.xdotool("key", "Return")
            time.sleep(1.2)
        # the creation line goes on with a new user: left
        time.sleep(1)
        s.capture("apres_creation")
        s.xdotool("key", "Escape")
        s.verifier(attendre(lambda: "IServiceUtilisateur Creer dupontj" in journal() or "Creer dupontj" in journal(), 15),
                   f"le contrôleur n'a pas reçu la création : {journal()[-400:]}")
        time.sleep(1)
        s.capture("utilisateur_cree")
        lignes = copie(fenetre)
        cree = [l for l in lignes if l.get("Identifiant de connexion") == "dupontj"]
        s.verifier(len(cree) == 1 and cree[0].get("Nom") == "Dupont", f"la liste ne montre pas dupontj : {cree}")

        # 2. a name edited in its cell (eleve00001 is rang 2, after admin and dupontj)
        s.xdotool("mousemove", "--window", fenetre, str(X_NOM), str(ligne(2)), "click", "--repeat", "2", "1")
        time.sleep(1)
        s.capture("cellule_en_saisie")
        # the editor opens with its text selected
        s.xdotool("type", "--delay", "60", "Martinez")
        s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "ModifierNom eleve00001" in journal(), 15), f"le nom n'est pas envoyé : {journal()[-400:]}")
        time.sleep(1)
        s.capture("nom_modifie")
        lignes = copie(fenetre)
        e1 = [l for l in lignes if l.get("Identifiant de connexion") == "eleve00001"]
        s.verifier(bool(e1) and e1[0].get("Nom") == "Martinez", f"la liste ne montre pas le nouveau nom : {e1}")

        # 3. a postal code given to 20 chosen users (eleve00001 to eleve00020, two of them refused)
        choisir(2, 20)
        s.capture("vingt_choisis")
        connues = s.fenetres(console.pid)
        # "Modifier", its submenu, "Familles", then "Code postal"
        if menu_contexte("Down", "Right", "Down", "Return"):
            saisie = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
            if s.verifier(saisie is not None, "la saisie du code postal ne s'ouvre pas"):
                time.sleep(0.7)
                s.capture("saisie_code_postal")
                s.xdotool("type", "--delay", "60", "75005")
                s.xdotool("key", "Return")
                s.verifier(attendre(lambda: "ModifierTableauCodePostal" in journal(), 15),
                           f"le code postal n'est pas envoyé : {journal()[-400:]}")
                titre = boite(connues + [saisie], "rapport_code_postal")
                s.verifier(titre is not None, "pas de rapport des refus")

        # 4. ten chosen users deleted (eleve00001 to eleve00010, two of them refused)
        choisir(2, 10)
        connues = s.fenetres(console.pid)
        s.xdotool("key", "Delete")
        question = boite(connues, "question_suppression", "Return")
        s.verifier(question is not None, "pas de question avant la suppression")
        s.verifier(attendre(lambda: "SupprimerTableau" in journal(), 15), f"la suppression n'est pas envoyée : {journal()[-400:]}")
        boite(connues, "rapport_suppression")
        time.sleep(1)
        s.capture("apres_suppression")
        restants = {l.get("Identifiant de connexion") for l in copie(fenetre)}
        s.verifier(all(l in restants for l in REFUSES), "un utilisateur refusé a disparu de la liste")
        s.verifier(not any(f"eleve{n:05d}" in restants for n in range(1, 11) if f"eleve{n:05d}" not in REFUSES),
                   "un utilisateur supprimé est encore dans la liste")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
    if s.erreurs:
        print("journal du contrôleur :\n" + journal()[-3000:])
finally:
    s.terminer()
