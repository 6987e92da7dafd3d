# The network users list in the running console: the test controller started with 2,000 generated
# users in two families of headings, the console in local mode logged in to it; the tab "Utilisateurs
# du réseau" lists them, a click on "Nom" and on "Email" sorts them, the grouping button groups them
# under the headings of the family the combo shows, Ctrl+C copies the rows without the password
# column (read back with xclip), and the column layout changed is found again after a restart. The
# list fills its page (a row near the page's bottom right corner is a user's) and scrolls across; the
# gear of the password column's title shows the password rules; Ctrl+F's quick search narrows the rows.
# Another administrator at another console (administrateur_essai, logged in to the same controller)
# creates, renames and deletes users: the list shows it at its refresh, the same user still chosen and
# the columns still scrolled. Then a data server of that controller, holding the controller's copy of
# the base: its users page lists the same users.
import os
import re
import subprocess
import sys
import time
from console_e2e import Scenario, AFFECTATION
import serveur_x  # noqa: E402  (beside the peers, on the path console_e2e gives)

CONTROLEUR = sys.argv[5]
ADMINISTRATEUR = sys.argv[6]   # another administrator's console, without a window (administrateur_essai)
MOT_DE_PASSE = "Hiver2026"
NOMBRE = 2000
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
# E2E_UTILISATEURS_ETAPE=serveur runs the data server's page alone, against the users the controller generates
ETAPE = os.environ.get("E2E_UTILISATEURS_ETAPE", "")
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
    # emptied first: an older copy holding enough lines would be taken for this one
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=s.env, input="", text=True, timeout=10)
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
QUATRIEME_LIGNE = (417, 287)   # sorted by e-mail, a student's (the administrator and the first user have none)
ENDROIT_VIDE = (100, 600)      # the bar under the entities' entries: nothing there reacts to the mouse
TITRE_NOM = (523, 171)
TITRE_EMAIL = (857, 171)


# a data server's users page: its list's first row
PREMIERE_LIGNE_SERVEUR = (417, 218)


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
    reduite = lambda l: len(l) == 11 and all("eleve0199" in x for x in l[1:])
    lignes = []
    # once more when a loaded machine lost the keys (the box closes empty when it loses the focus)
    for essai in range(2):
        if essai:
            s.touches(fenetre, "Escape")
            time.sleep(1)
        s.cliquer(fenetre, *PREMIERE_LIGNE)
        time.sleep(0.5)
        s.touches(fenetre, "ctrl+f")
        time.sleep(0.8)
        s.taper(fenetre, "eleve0199")
        time.sleep(2)
        s.capture("recherche_rapide")
        lignes = copier_tout(fenetre, *PREMIERE_LIGNE, attendues=11)
        if reduite(lignes):
            break
    s.verifier(reduite(lignes),
               f"la recherche rapide ne réduit pas la liste : {len(lignes)} lignes, {lignes[1:4]}")
    s.touches(fenetre, "Escape")
    time.sleep(1)


RUBRIQUE = re.compile(r'^"?(.+) \((\d+)\) ?"?$')


def presser_regroupement(fenetre, groupee):
    """The grouping button pressed until the copied list is grouped (or flat again); a click lost on a
    loaded machine changes nothing, so one more is safe once the list has had its time. The copy."""
    g = s.geometrie(fenetre)
    lignes = []
    for _ in range(2):
        s.cliquer(fenetre, g["WIDTH"] - BOUTON_REGROUPEMENT[0], BOUTON_REGROUPEMENT[1])
        fin = time.monotonic() + 12
        while time.monotonic() < fin:
            time.sleep(1.5)
            vider_presse_papiers()
            lignes = copier_tout(fenetre, *PREMIERE_LIGNE, attendues=3)
            if groupee == (len(lignes) > 2 and all(RUBRIQUE.match(l) for l in lignes[1:])):
                return lignes
    return lignes


def verifier_regroupement(fenetre, collateur):
    """The grouping button puts the users under the headings of the family the combo shows: one row
    "name (count)" a heading, by name, those in none last under "Sans rubrique"; pressed again, flat."""
    lignes = presser_regroupement(fenetre, True)
    s.capture("regroupee")
    rubriques = [RUBRIQUE.match(l) for l in lignes[1:]]
    noms = [r.group(1) for r in rubriques if r]
    total = sum(int(r.group(2)) for r in rubriques if r)
    s.verifier(len(noms) >= 2 and None not in rubriques and noms[-1] == "Sans rubrique" and total == NOMBRE + 2
               and noms[:-1] == sorted(noms[:-1], key=collateur.getSortKey),
               f"regroupement : {lignes[1:5]} ... {lignes[-1:]} ({total} utilisateurs)")
    eleves = [l for l in presser_regroupement(fenetre, False) if "eleve" in l]
    s.verifier(len(eleves) == NOMBRE, f"de nouveau à plat : {len(eleves)} élèves")


def vider_presse_papiers():
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=s.env, input="", text=True, timeout=10)


def copier_sans_clic(fenetre, touches, attendues):
    """The list copied by those keys where its focus is (the selection and the scrolling stay as they are),
    the clipboard emptied first so that an older copy is not taken for it."""
    vider_presse_papiers()
    s.touches(fenetre, touches)
    fin = time.monotonic() + 20
    lignes = presse_papiers().splitlines()
    while len(lignes) < attendues and time.monotonic() < fin:
        time.sleep(0.5)
        lignes = presse_papiers().splitlines()
    return lignes


def ligne_de(lignes, login):
    i = colonne(lignes, "Identifiant de connexion")
    return next((champs(l) for l in lignes[1:] if i >= 0 and champs(l)[i:i + 1] == [login]), None)


def verifier_autre_administrateur(fenetre, port):
    """Another administrator, at another console logged in to the controller, creates a user, renames the
    user chosen here and deletes another one: at its next refresh (every 10 seconds) the list shows the new
    user, the new name and no more the deleted one, the same user still chosen and the columns still
    scrolled as they were."""
    dossier = os.path.join(s.tmp, "administrateur")
    os.makedirs(dossier, exist_ok=True)
    autre = s.lancer([ADMINISTRATEUR, dossier, str(port), s.version, "admin", MOT_DE_PASSE], stdin=subprocess.PIPE)
    pret = autre.stdout.readline().strip()
    if not s.verifier(pret == "pret", f"l'autre administrateur n'est pas connecté : {pret!r} {s.erreurs_de(autre)[-400:]}"):
        return
    g = s.geometrie(fenetre)
    titres = (g["X"] + 350, g["Y"] + TITRE_NOM[1] - 10, g["WIDTH"] - 400, 20)
    s.cliquer(fenetre, *QUATRIEME_LIGNE)
    time.sleep(0.5)
    choisie = copier_sans_clic(fenetre, "ctrl+c", 2)
    i = colonne(choisie, "Identifiant de connexion")
    if not s.verifier(len(choisie) == 2 and i >= 0, f"ligne choisie : {choisie[:3]}"):
        return
    login = champs(choisie[1])[i]
    s.verifier(login.startswith("eleve"), f"ligne choisie : {choisie[1]!r}")
    supprime = "eleve00002" if login != "eleve00002" else "eleve00003"
    # the first rows: the chosen one moves down once the new user (without e-mail) comes above it; the
    # mouse away from them (no row under it, no hint over them)
    rangees = (g["X"] + 350, g["Y"] + PREMIERE_LIGNE[1] - 12, g["WIDTH"] - 400, 6 * 23)
    s.xdotool("mousemove", "--window", fenetre, *map(str, ENDROIT_VIDE))
    time.sleep(1)
    image = s.capture("autre_administrateur_avant")
    avant, rangees_avant = bande(image, titres), bande(image, rangees)
    for ordre in (f"creer\tnouveau01\tZola\tAnne", f"renommer\t{login}\tRenommé", f"supprimer\t{supprime}"):
        autre.stdin.write(ordre + "\n")
        autre.stdin.flush()
        reponse = autre.stdout.readline().strip()
        s.verifier(reponse.startswith("ok"), f"{ordre!r} : {reponse!r}")
    depuis = time.monotonic()
    # the screen watched until the rows change, then the whole list copied; nothing touches the
    # console meanwhile: a screen left alone is refreshed too
    chemin = os.path.join(s.tmp, "rangees.png")
    while time.monotonic() - depuis < 30:
        serveur_x.capturer(s.env, chemin)
        if bande(chemin, rangees) != rangees_avant:
            break
        time.sleep(0.3)
    delai = time.monotonic() - depuis
    s.capture("autre_administrateur_apres")
    lignes = copier_sans_clic(fenetre, "ctrl+shift+c", NOMBRE)
    cree, renomme = ligne_de(lignes, "nouveau01"), ligne_de(lignes, login)
    nom = colonne(lignes, "Nom")
    # the list refreshes every 10 s; a loaded machine's screenshots take their time
    s.verifier(cree is not None and delai < 12, f"utilisateur créé non affiché ({delai:.1f} s)")
    s.verifier(cree is not None and cree[nom] == "Zola", f"utilisateur créé : {cree}")
    s.verifier(renomme is not None and renomme[nom] == "Renommé", f"utilisateur renommé : {renomme}")
    s.verifier(ligne_de(lignes, supprime) is None, f"{supprime} supprimé reste affiché")
    s.verifier(len([l for l in lignes if "eleve" in l]) == NOMBRE - 1, f"{len(lignes)} lignes après les changements")
    # the same user chosen, the same first column shown
    choisie = copier_sans_clic(fenetre, "ctrl+c", 2)
    s.verifier(len(choisie) == 2 and ligne_de(choisie, login) is not None, f"choix perdu au rafraîchissement : {choisie[:3]}")
    s.verifier(bande(s.capture("autre_administrateur_choix"), titres) == avant, "le défilement des colonnes est perdu")
    print(f"changements de l'autre administrateur affichés en {delai:.1f} s")


def logins(lignes):
    i = colonne(lignes, "Identifiant de connexion")
    return {champs(l)[i] for l in lignes[1:] if i >= 0 and len(champs(l)) > i and champs(l)[i]}


def verifier_serveur_de_donnees(attendus):
    """A data server of that controller, whose user base is the controller's copy (the test data server serving
    what the test controller handed at its start): its users page, reached from its entry in the band, lists
    the same users as the controller's page did before the changes."""
    _, port_serveur = s.lancer_serveur("essai", "base=chargee", "base-controleur=" + FLUX_BASE, "utilisateur=admin",
                                       "motdepasse=" + MOT_DE_PASSE)
    console, fenetre = s.ouvrir_serveur_distant(port_serveur, login="admin", mot_de_passe=MOT_DE_PASSE)
    G = s.G
    courant = lambda c: s.pixels_de_couleur(c, "#000000", "3%", (G["X"] + 200, G["Y"] + 134 + 45 * AFFECTATION, 120, 20)) > 800
    montre = False
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, 250, 146 + 45 * AFFECTATION)
        time.sleep(1)
        if s.attendre_capture("serveur_utilisateurs", courant, 5):
            montre = True
            break
    if not s.verifier(montre, "la page des utilisateurs du serveur ne s'ouvre pas"):
        return console
    time.sleep(2)
    lignes = copier_tout(fenetre, *PREMIERE_LIGNE_SERVEUR)
    s.capture("serveur_copie")
    trouves = logins(lignes)
    s.verifier(len(attendus) == NOMBRE + 2 and trouves == attendus, f"le serveur montre {len(trouves)} utilisateurs, le contrôleur {len(attendus)} : "
                                    f"en plus {sorted(trouves - attendus)[:5]}, en moins {sorted(attendus - trouves)[:5]}")
    return console


def champs(ligne):
    """A copied row's cells, without the quotes around those that hold spaces or quotes."""
    return [c[1:-1].replace('""', '"') if len(c) >= 2 and c[0] == c[-1] == '"' else c for c in ligne.split("\t")]


def colonne(lignes, titre):
    entete = champs(lignes[0]) if lignes else []
    return entete.index(titre) if titre in entete else -1


def valeurs(lignes, titre):
    i = colonne(lignes, titre)
    return [l.split("\t")[i] for l in lignes[1:] if i >= 0 and len(l.split("\t")) > i and "eleve" in l]


try:
    FLUX_BASE = os.path.join(s.tmp, "base_du_controleur.flux")
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, f"utilisateurs={NOMBRE}", "flux-base=" + FLUX_BASE)
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    if ETAPE == "serveur":
        generes = {f"eleve{i:05d}" for i in range(1, NOMBRE + 1)} | {"admin", "martin"}
        console, fenetre = verifier_serveur_de_donnees(generes), None
    else:
        console, fenetre = ouvrir_console(suffixe)
    if fenetre is not None:
        s.capture("liste_des_utilisateurs")
        verifier_coin(fenetre)
        lignes = copier_tout(fenetre, *PREMIERE_LIGNE)
        s.capture("copie")
        entete = lignes[0] if lignes else ""
        s.verifier(len(lignes) >= NOMBRE + 2, f"la copie a {len(lignes)} lignes")
        s.verifier("Identifiant de connexion" in entete and "MdP" not in entete, f"en-tête copié : {entete!r}")
        s.verifier(not any("Mot de passe" in l for l in lignes[:5]), "la colonne du mot de passe est copiée")
        eleves = [l for l in lignes if "eleve" in l]
        s.verifier(len(eleves) == NOMBRE, f"{len(eleves)} élèves copiés")
        du_controleur = logins(lignes)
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
            verifier_autre_administrateur(fenetre, port)
            s.touches(fenetre, "alt+F4")
            s.attendre_fin(console, 20)
            console = verifier_serveur_de_donnees(du_controleur)
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
