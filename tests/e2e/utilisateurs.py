# The network users list in the running console: the test controller started with 2,000 generated
# users in two families of headings, the console in local mode logged in to it; the tab "Utilisateurs
# du réseau" lists them, a click on "Nom" and on "Email" sorts them, the grouping button groups them
# under the headings of the family the combo shows, Ctrl+C copies the rows without the password
# column (read back with xclip), and the column layout changed is found again after a restart. The
# list fills its page (a row near the page's bottom right corner is a user's) and scrolls across; the
# gear of the password column's title shows the password rules; Ctrl+F's quick search narrows the rows.
import os
import re
import subprocess
import sys
import time
from console_e2e import Scenario
import serveur_x  # noqa: E402  (beside the peers, on the path console_e2e gives)

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
NOMBRE = 2000
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
s = Scenario("utilisateurs", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"


def presse_papiers():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
    return r.stdout


def ouvrir_console(suffixe):
    """The console started, the controller chosen and logged in; its main window, or None."""
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    if fenetre is None:
        return console, None
    fin = time.monotonic() + 30
    while time.monotonic() < fin and "Base des utilisateurs du contrôleur chargée" not in s.erreurs_de(console):
        time.sleep(0.5)
    trace = re.search(r"chargée : (\d+) utilisateurs", s.erreurs_de(console))
    # the generated users, the controller's first user and the administrator
    s.verifier(trace is not None and int(trace.group(1)) == NOMBRE + 2,
               f"base des utilisateurs non chargée : {trace.group(0) if trace else s.erreurs_de(console)[-400:]}")
    time.sleep(1.5)
    # the entry shows black once chosen; a click made while the console still opens its first page
    # may be lost (the plannings list then shows): clicked again
    g = s.geometrie(fenetre)
    zone = (g["X"] + ONGLET_UTILISATEURS[0] - 100, g["Y"] - 22 + ONGLET_UTILISATEURS[1] - 15, 170, 30)
    choisi = False
    for _ in range(4):
        s.cliquer(fenetre, *ONGLET_UTILISATEURS)
        time.sleep(3)
        chemin = os.path.join(s.tmp, "onglet.png")
        serveur_x.capturer(s.env, chemin)
        if s.pixels_de_couleur(chemin, "#000000", "4%", zone) > 2500:
            choisi = True
            break
    s.verifier(choisi, "l'onglet « Utilisateurs du réseau » n'est pas choisi")
    return console, fenetre


def copier_tout(fenetre, x, y, attendues=NOMBRE):
    s.cliquer(fenetre, x, y)
    time.sleep(0.5)
    # Ctrl+Shift+C copies the whole list (Ctrl+C only the selection; Ctrl+A selects in spreadsheet mode only)
    s.touches(fenetre, "ctrl+shift+c")
    # 2,000 rows take their time under the sanitizers: the clipboard read until it holds them
    fin = time.monotonic() + 20
    lignes = presse_papiers().splitlines()
    while len(lignes) < attendues and time.monotonic() < fin:
        time.sleep(0.5)
        lignes = presse_papiers().splitlines()
    return lignes


# the users page in the main window's client area (measured on this Xvfb layout): the list's first
# row and the titles of "Nom" and "Email"
PREMIERE_LIGNE = (417, 218)
TITRE_NOM = (523, 171)
TITRE_EMAIL = (857, 171)


# from the window's bottom right corner: a row of the list near the page's corner, the horizontal
# scroll bar's track right of its thumb
COIN_LISTE = (70, 95)
PISTE_DEFILEMENT = (150, 41)
BOUTON_REGROUPEMENT = (15, 202)       # from the window's right edge: the list's grouping button
ENGRENAGE_MOT_DE_PASSE = (797, 171)   # the gear in the title of "Mot de passe"
TITRE_REGLES = "^Règles de sécurité des mots de passe$"


def bande(chemin, zone):
    """The pixels of a zone (x, y, width, height) of a screenshot."""
    x, y, l, h = zone
    return subprocess.run(["convert", chemin, "-crop", f"{l}x{h}+{x}+{y}", "+repage", "rgb:-"],
                          capture_output=True, timeout=20).stdout


def verifier_coin(fenetre):
    """The list fills its page: a click near the page's bottom right corner picks a user's row (Ctrl+C
    copies it); a list drawn at its columns' width and a few rows tall leaves the frame's ground there."""
    g = s.geometrie(fenetre)
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=s.env, input="", text=True, timeout=10)
    s.cliquer(fenetre, g["WIDTH"] - COIN_LISTE[0], g["HEIGHT"] - COIN_LISTE[1])
    time.sleep(0.5)
    s.touches(fenetre, "ctrl+c")
    fin = time.monotonic() + 10
    lignes = presse_papiers().splitlines()
    while not any("eleve" in l for l in lignes) and time.monotonic() < fin:
        time.sleep(0.5)
        lignes = presse_papiers().splitlines()
    s.verifier(len(lignes) == 2 and "eleve" in lignes[1],
               f"pas de ligne d'utilisateur au coin de la page ({g}) : {lignes[:3]}")
    s.capture("coin_de_la_liste_choisi")


def verifier_defilement(fenetre):
    """The columns are wider than the page: a click on the scroll bar's track moves the column titles."""
    g = s.geometrie(fenetre)
    titres = (g["X"] + 350, g["Y"] + TITRE_NOM[1] - 10, g["WIDTH"] - 400, 20)
    avant = bande(s.capture("avant_defilement"), titres)
    s.cliquer(fenetre, g["WIDTH"] - PISTE_DEFILEMENT[0], g["HEIGHT"] - PISTE_DEFILEMENT[1])
    time.sleep(1.5)
    apres = bande(s.capture("defilement_horizontal"), titres)
    s.verifier(bool(avant) and avant != apres, "les titres des colonnes ne défilent pas")


def verifier_regles(console, fenetre):
    """The gear of the password column's title shows the password rules; Escape closes them."""
    s.cliquer(fenetre, *ENGRENAGE_MOT_DE_PASSE)
    regles = s.attendre_fenetre_titree(console.pid, TITRE_REGLES, 20)
    s.capture("regles_des_mots_de_passe")
    if s.verifier(regles is not None, "le bouton du titre « Mot de passe » n'ouvre pas les règles"):
        s.touches(regles, "Escape")
        fin = time.monotonic() + 10
        while time.monotonic() < fin and s.xdotool("search", "--all", "--onlyvisible", "--pid", str(console.pid),
                                                     "--name", TITRE_REGLES):
            time.sleep(0.5)
        s.verifier(not s.xdotool("search", "--all", "--onlyvisible", "--pid", str(console.pid), "--name", TITRE_REGLES),
                   "les règles restent ouvertes après Échap")


def verifier_recherche(fenetre):
    """Ctrl+F's quick search narrows the rows to the users whose login holds the text typed: the ten
    logins eleve01990 to eleve01999."""
    s.cliquer(fenetre, *PREMIERE_LIGNE)
    time.sleep(0.5)
    s.touches(fenetre, "ctrl+f")
    time.sleep(0.8)
    s.taper(fenetre, "eleve0199")
    time.sleep(2)
    s.capture("recherche_rapide")
    lignes = copier_tout(fenetre, *PREMIERE_LIGNE, attendues=11)
    s.verifier(len(lignes) == 11 and all("eleve0199" in l for l in lignes[1:]),
               f"la recherche rapide ne réduit pas la liste : {len(lignes)} lignes, {lignes[1:4]}")
    s.touches(fenetre, "Escape")
    time.sleep(1)


def verifier_regroupement(fenetre, collateur):
    """The grouping button puts the users under the headings of the family the combo shows: one row
    "name (count)" a heading, by name, those in none last under "Sans rubrique"; pressed again, flat."""
    g = s.geometrie(fenetre)
    s.cliquer(fenetre, g["WIDTH"] - BOUTON_REGROUPEMENT[0], BOUTON_REGROUPEMENT[1])
    time.sleep(2)
    s.capture("regroupee")
    lignes = copier_tout(fenetre, *PREMIERE_LIGNE, attendues=3)
    rubriques = [re.match(r'^"?(.+) \((\d+)\) ?"?$', l) for l in lignes[1:]]
    noms = [r.group(1) for r in rubriques if r]
    total = sum(int(r.group(2)) for r in rubriques if r)
    s.verifier(len(noms) >= 2 and None not in rubriques and noms[-1] == "Sans rubrique" and total == NOMBRE + 2
               and noms[:-1] == sorted(noms[:-1], key=collateur.getSortKey),
               f"regroupement : {lignes[1:5]} ... {lignes[-1:]} ({total} utilisateurs)")
    s.cliquer(fenetre, g["WIDTH"] - BOUTON_REGROUPEMENT[0], BOUTON_REGROUPEMENT[1])
    time.sleep(2)
    eleves = [l for l in copier_tout(fenetre, *PREMIERE_LIGNE) if "eleve" in l]
    s.verifier(len(eleves) == NOMBRE, f"de nouveau à plat : {len(eleves)} élèves")


def colonne(lignes, titre):
    entete = lignes[0].split("\t") if lignes else []
    return entete.index(titre) if titre in entete else -1


def valeurs(lignes, titre):
    i = colonne(lignes, titre)
    return [l.split("\t")[i] for l in lignes[1:] if i >= 0 and len(l.split("\t")) > i and "eleve" in l]


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, f"utilisateurs={NOMBRE}")
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = ouvrir_console(suffixe)
    s.capture("liste_des_utilisateurs")
    if fenetre is not None:
        verifier_coin(fenetre)
        lignes = copier_tout(fenetre, *PREMIERE_LIGNE)
        s.capture("copie")
        entete = lignes[0] if lignes else ""
        s.verifier(len(lignes) >= NOMBRE + 2, f"la copie a {len(lignes)} lignes")
        s.verifier("Identifiant de connexion" in entete and "MdP" not in entete, f"en-tête copié : {entete!r}")
        s.verifier(not any("Mot de passe" in l for l in lignes[:5]), "la colonne du mot de passe est copiée")
        eleves = [l for l in lignes if "eleve" in l]
        s.verifier(len(eleves) == NOMBRE, f"{len(eleves)} élèves copiés")
        import icu
        collateur = icu.Collator.createInstance(icu.Locale("fr_FR"))
        collateur.setStrength(icu.Collator.SECONDARY)
        verifier_recherche(fenetre)
        verifier_regroupement(fenetre, collateur)
        # sorted by name: the first rows are the first name in French order
        s.cliquer(fenetre, *TITRE_NOM)
        time.sleep(2)
        s.capture("triee_par_nom")
        noms = valeurs(copier_tout(fenetre, *PREMIERE_LIGNE), "Nom")
        s.verifier(bool(noms) and noms[0] == "André", f"tri par nom : {noms[:3]}")
        # sorted by the enciphered e-mail
        s.cliquer(fenetre, *TITRE_EMAIL)
        time.sleep(2)
        s.capture("triee_par_email")
        emails = valeurs(copier_tout(fenetre, *PREMIERE_LIGNE), "Email")
        s.verifier(bool(emails) and emails == sorted(emails, key=collateur.getSortKey), f"tri par e-mail : {emails[:3]}")
        # the layout kept: after a restart the list is still sorted by e-mail
        s.touches(fenetre, "alt+F4")
        s.attendre_fin(console, 20)
        console, fenetre = ouvrir_console(suffixe)
        s.capture("apres_redemarrage")
        if fenetre is not None:
            emails2 = valeurs(copier_tout(fenetre, *PREMIERE_LIGNE), "Email")
            s.verifier(emails2[:20] == emails[:20], f"disposition non retrouvée : {emails2[:3]}")
            verifier_regles(console, fenetre)
            verifier_defilement(fenetre)
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
