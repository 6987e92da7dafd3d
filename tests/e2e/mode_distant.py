# Remote-administration mode: the console's parameter file lists two test data servers reached over
# TCP and turns the mode on; the console started without arguments lists both in its bar and holds
# no announcement socket. A click on the second selects it, locked: its identification opens, the
# test password unlocks it. Killed, the server shows the unreachable message and the console goes on.
# Then the list of remote servers: after INSTALLATION_ADMINADISTANCE a console with an empty list opens
# on "Gestion des serveurs distants"; a server typed on the creation line appears in the list, the file
# and the bar, and "Administrer" shows it and asks its identification.
import glob
import os
import signal
import time
from xml.sax.saxutils import escape
from console_e2e import Scenario

CADENAS = "#6F747B"   # the padlock's body in the lock picture
CARTE = "#EFEFEF"     # the unreachable message's box
LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("mode_distant")

PAGE = {}   # the page area, right of the bar


def dans_la_page(chemin, couleur, tolerance):
    return s.pixels_de_couleur(chemin, couleur, tolerance, zone=(PAGE["x"], PAGE["y"], PAGE["l"], PAGE["h"]))


def verrouillee(chemin):
    return dans_la_page(chemin, CADENAS, "4%") > 5000


def deverrouillee(chemin):
    return not verrouillee(chemin)


def inaccessible(chemin):
    return dans_la_page(chemin, CARTE, "1%") > 8000 and not verrouillee(chemin)


def identification(console, connues, libelle):
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, f"l'identification ne s'ouvre pas ({libelle})"):
        time.sleep(0.8)
        s.capture(libelle)
    return dialogue


def liste_distante(serveurs):
    entrees = "".join(f"<SERVEUR><NOMDOMAINE>127.0.0.1</NOMDOMAINE><PORTTCP>{port}</PORTTCP>"
                      f"<NOM>{escape(nom)}</NOM><DESCRIPTION>{escape(description)}</DESCRIPTION></SERVEUR>"
                      for nom, description, port in serveurs)
    return (f'<LISTESERVEURSADMINADISTANCE VERSION="1"><ACTIVE>true</ACTIVE><SERVEURS>{entrees}</SERVEURS>'
            "</LISTESERVEURSADMINADISTANCE>")


def liste_vide(serveur, port):
    suffixe = f"e2e{os.getpid()}vide"
    fichier = s.ecrire_parametres_console(suffixe, "")
    installation = s.lancer_console("INSTALLATION_ADMINADISTANCE", "-ForcerSuffixeXFCGApp", suffixe)
    s.verifier(s.attendre_fin(installation, 30) and installation.returncode == 0,
               f"INSTALLATION_ADMINADISTANCE : {installation.returncode} {s.erreurs_de(installation)}")
    with open(fichier, encoding="utf-8") as f:
        s.verifier("<ACTIVE>true</ACTIVE>" in f.read(), "le mode distant n'est pas inscrit dans le fichier")
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre de la liste non affichée"):
        return
    time.sleep(2)
    s.capture("liste_des_serveurs_vide")
    s.verifier("Administration à distance" in s.titre(fenetre), f"titre de l'accueil : {s.titre(fenetre)!r}")
    g = s.geometrie(fenetre)
    # the creation line, under the list's title row: name, host, port, Enter after each
    s.cliquer(fenetre, LIGNE_CREATION[0], LIGNE_CREATION[1])
    time.sleep(0.5)
    for texte in ("Lycée Pasteur", "127.0.0.1", str(port)):
        s.coller(fenetre, texte)
        s.touches(fenetre, "Return")
        time.sleep(0.5)
    s.touches(fenetre, "Escape")
    time.sleep(1.5)
    s.capture("serveur_ajoute")
    with open(fichier, encoding="utf-8") as f:
        contenu = f.read()
    s.verifier("Lycée Pasteur" in contenu and f"<PORTTCP>{port}</PORTTCP>" in contenu,
               "le serveur tapé n'est pas dans le fichier de paramètres")
    s.verifier(len(s.fenetres(console.pid)) >= 1, "la console a disparu")
    # the bar chose the new server; back to the home entry, whose list shows the row
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
            time.sleep(0.5)
    s.cliquer(fenetre, 75, ENTREE_ACCUEIL)
    time.sleep(1.5)
    # the row chosen, then "Administrer": the window shows the server, which asks its identification
    s.cliquer(fenetre, LIGNE_CREATION[0], LIGNE_CREATION[1] + HAUTEUR_LIGNE)
    time.sleep(0.5)
    s.capture("ligne_choisie")
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, g["WIDTH"] - BOUTON_ADMINISTRER[0], g["HEIGHT"] - BOUTON_ADMINISTRER[1])
    dialogue = identification(console, connues, "administrer_identification")
    if dialogue:
        s.touches(dialogue, "Escape")
        time.sleep(1)
    s.verifier("Lycée Pasteur" in s.titre(fenetre) or "127.0.0.1" in s.titre(fenetre),
               f"« Administrer » ne montre pas le serveur : {s.titre(fenetre)!r}")
    s.capture("serveur_administre")
    console.terminate()
    s.attendre_fin(console)


# Where the list's page puts its creation line and its button, in the window (the page's frame is
# the same whatever the console's size).
LIGNE_CREATION = (450, 188)
HAUTEUR_LIGNE = 23
BOUTON_ADMINISTRER = (45, 22)   # from the window's right and bottom edges
ENTREE_ACCUEIL = 62             # the home entry's height in the bar

try:
    college, port_college = s.lancer_serveur("essai-a")
    lycee, port_lycee = s.lancer_serveur("essai-b")
    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, liste_distante([("Collège Jean Moulin", "Bâtiment A", port_college),
                                                         ("Lycée Victor Hugo", "Bâtiment B", port_lycee)]))
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(2)
        s.capture("deux_serveurs_distants")
        g = s.geometrie(fenetre)
        PAGE.update(x=g["X"] + 200, y=g["Y"] + 100, l=g["WIDTH"] - 200, h=g["HEIGHT"] - 100)
        # remote mode neither holds nor joins the announcements of local servers
        sockets = glob.glob(os.path.join(s.env["XDG_RUNTIME_DIR"], "**", "*Declaration*"), recursive=True)
        s.verifier(not sockets, f"socket d'annonce créée en mode distant : {sockets}")
        # a server connected before the window showed is chosen at once and asks its identification
        for autre in s.fenetres(console.pid):
            if autre != fenetre:
                s.touches(autre, "Escape")
                time.sleep(0.5)
        connues = s.fenetres(console.pid)
        # the bar's entries under the home entry, in the list's order: the college, then the lycée
        s.cliquer(fenetre, 75, g["HEIGHT"] // 5 + 75)
        dialogue = identification(console, connues, "identification_au_choix")
        if dialogue:
            s.cliquer(dialogue, 150, 34)
            s.touches(dialogue, "ctrl+a")
            s.taper(dialogue, LOGIN)
            s.touches(dialogue, "Tab")
            s.coller(dialogue, MOT_DE_PASSE)
            s.touches(dialogue, "Return")
            s.verifier(s.attendre_capture("deverrouille", deverrouillee), "le mot de passe d'essai ne déverrouille pas")
            s.verifier("Lycée Victor Hugo" in s.titre(fenetre) or "127.0.0.1" in s.titre(fenetre),
                       f"titre inattendu : {s.titre(fenetre)!r}")
        # the displayed server killed: its unreachable message, and the console goes on
        lycee.send_signal(signal.SIGKILL)
        lycee.wait()
        s.verifier(s.attendre_capture("serveur_arrete", inaccessible, 30), "le message d'inaccessibilité n'apparaît pas")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
    # one remote-mode console per user: this one goes before the next starts
    console.terminate()
    s.attendre_fin(console)
    liste_vide(college, port_college)
finally:
    s.terminer()
