# Remote-administration mode: the console's parameter file lists two test data servers reached over
# TCP and turns the mode on; the console started without arguments lists both in its bar and holds
# no announcement socket. A click on the second selects it, locked: its identification opens, the
# test password unlocks it. Killed, the server shows the unreachable message and the console goes on.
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
finally:
    s.terminer()
