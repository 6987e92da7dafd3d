# A data server's dynamic options in the running console: in local mode, the test data server of
# this machine chosen in the bar and unlocked with the test user's login, the developer menu's
# "Options debug Serveur" opens the options editor on the four option sets the server sends; a
# click on the first option's value changes it, "Sauvegarder" then "Ok" send the sets back, and the
# server's journal shows that option, and only it, with its new value, and the sets to be saved.
# Opened again, the editor reads what the server now holds; closed without "Ok", nothing is sent.
import os
import re
import subprocess
import time
from console_e2e import Scenario, attendre, fichier_options

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"
TITRE_EDITEUR = "^Options dynamique du serveur$"
ENTREE_ACCUEIL = 100   # the controller's entry, first in the bar
ENTREE_SERVEUR = 95    # a server's entry, under it
CADENAS = "#6F747B"    # the padlock's body in the lock picture
# the editor's layout is fixed (900 x 560, client coordinates): the value cell of the first option
# under the first set's head (its text starts 75 pixels to the left), "Sauvegarder" at the top right,
# "Ok" at the bottom right
PREMIERE_VALEUR = (743, 97)
SAUVEGARDER = (699, 18)
OK = (778, 544)
# the geometry xdotool gives this window is lower than its client area by the title bar's height
DECALAGE_Y = 30
# the first set's first option in the identifiers' order, a Boolean off by default
ENSEMBLE = "Options CommunProduits"
PREMIERE_OPTION = ENSEMBLE + ".ActiverDelegationsAuthentificationItalien"

s = Scenario("options_serveur", commun_propre=True)


def journal():
    try:
        with open(os.path.join(s.env["XDG_RUNTIME_DIR"], "velloria", "essai.journal"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def envois():
    return re.findall(r"^IServiceASOptionsDynamiquesServeur\.SetFluxXML (.*)$", journal(), re.M)


def lectures():
    return len(re.findall(r"^IServiceASOptionsDynamiquesServeur\.GetFluxXML", journal(), re.M))


def pixels(chemin, zone):
    x, y, largeur, hauteur = zone
    r = subprocess.run(["convert", chemin, "-crop", f"{largeur}x{hauteur}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                       capture_output=True, env=s.env)
    return r.stdout


def ouvrir_editeur(fenetre, libelle):
    """The developer menu (the third of the menu row), its second item "Options debug Serveur"; the menu
    opened again when a loaded machine lost its keys."""
    avant = lectures()
    editeur = None
    for essai in range(3):
        s.touches(fenetre, "alt+f", "Right", "Right")
        time.sleep(0.5)
        s.capture(libelle + "_menu")
        s.touches(fenetre, "Home", "Down", "Return")
        editeur = s.attendre_fenetre_titree(console.pid, TITRE_EDITEUR, 10)
        if editeur is None and lectures() > avant:
            editeur = s.attendre_fenetre_titree(console.pid, TITRE_EDITEUR, 20)
        if editeur is not None or lectures() > avant:
            break
        s.touches(fenetre, "Escape", "Escape")
    s.verifier(lectures() == avant + 1, f"{libelle} : le serveur n'a pas été lu une fois ({lectures() - avant} lectures)")
    return editeur


try:
    # the developer menu shown without the maker's registry check
    dossier, _ = fichier_options(s.console, s.donnees_communes)
    os.makedirs(dossier, exist_ok=True)
    with open(os.path.join(dossier, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='VerifRegistreMenuVelloria' val='0'/></Options>")
    serveur = s.lancer_serveur_local("essai", "Lycée Victor Hugo")
    console = s.lancer_console()
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(2)
    # a server connected before the window showed is chosen at once and asks its identification:
    # cancelled, then given through the lock button
    s.cliquer(fenetre, 75, ENTREE_ACCUEIL + ENTREE_SERVEUR // 2)
    time.sleep(1)
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
            time.sleep(0.5)
    # unlocked once the page's padlock has gone (a login typed while the machine was loaded may be lost)
    g = s.geometrie(fenetre)
    page = (g["X"] + 200, g["Y"] + 100, g["WIDTH"] - 200, g["HEIGHT"] - 100)
    deverrouille = False
    for essai in range(3):
        s.verifier(s.identifier(console, fenetre, LOGIN, MOT_DE_PASSE, capture="identification"), "l'identification ne s'ouvre pas")
        deverrouille = s.attendre_capture("serveur_choisi", lambda c: s.pixels_de_couleur(c, CADENAS, "4%", page) < 5000, 10)
        if deverrouille:
            break
        for autre in s.fenetres(console.pid):
            if autre != fenetre:
                s.touches(autre, "Escape")
    s.verifier(deverrouille, "le serveur reste verrouillé")

    editeur = ouvrir_editeur(fenetre, "premiere")
    if s.verifier(editeur is not None, "« Options debug Serveur » n'ouvre pas l'éditeur"):
        time.sleep(1.5)
        # the value's cell read on the screen: a click a loaded machine lost is made again
        s.xdotool("windowactivate", "--sync", editeur)
        g = s.geometrie(editeur)
        cellule = (g.get("X", 0) + PREMIERE_VALEUR[0] - 75, g.get("Y", 0) + PREMIERE_VALEUR[1] - DECALAGE_Y, 70, 14)
        avant = pixels(s.capture("editeur_serveur"), cellule)
        for essai in range(3):
            s.cliquer(editeur, *PREMIERE_VALEUR)
            time.sleep(0.8)
            if pixels(s.capture("valeur_changee"), cellule) != avant:
                break
        s.verifier(envois() == [], f"envoyé avant « Ok » : {envois()}")
        # "Sauvegarder" marks the sets to be saved (clicked twice: a first click may end the cell's edit)
        s.cliquer(editeur, *SAUVEGARDER)
        time.sleep(0.8)
        s.cliquer(editeur, *SAUVEGARDER)
        time.sleep(0.5)
        s.cliquer(editeur, *OK)
        s.verifier(attendre(lambda: envois() != [], 15), "« Ok » n'envoie rien au serveur")
        s.capture("envoye")
        recus = envois()
        print("reçu par le serveur :", recus)
        m = re.match(r"modifiees=(.*) sauvegarder=(.*) supprimer=(.*)$", recus[0]) if recus else None
        if s.verifier(m is not None, f"envoi illisible : {recus}"):
            modifiees = [x for x in m.group(1).split(",") if x]
            s.verifier(modifiees == [PREMIERE_OPTION + "=-1"], f"options changées : {modifiees} au lieu de {PREMIERE_OPTION} seule")
            s.verifier(ENSEMBLE in m.group(2).split(",") and m.group(3) == "",
                       f"ensembles à sauvegarder {m.group(2)!r}, à supprimer {m.group(3)!r}")

        # opened again: the server's value now; closed without "Ok", nothing is sent
        editeur = ouvrir_editeur(fenetre, "seconde")
        if s.verifier(editeur is not None, "l'éditeur ne s'ouvre pas une seconde fois"):
            time.sleep(1.5)
            g = s.geometrie(editeur)
            cellule = (g.get("X", 0) + PREMIERE_VALEUR[0] - 75, g.get("Y", 0) + PREMIERE_VALEUR[1] - DECALAGE_Y, 70, 14)
            relu = pixels(s.capture("editeur_relu"), cellule)
            s.verifier(relu != avant, "l'éditeur rouvert montre l'ancienne valeur")
            s.touches(editeur, "Escape")
            time.sleep(1)
            s.verifier(len(envois()) == 1, f"une fermeture sans « Ok » a envoyé : {envois()[1:]}")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
