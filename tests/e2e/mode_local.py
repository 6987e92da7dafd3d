# Local mode: two test data servers of this machine, started before the console, announce
# themselves; the console started without arguments lists both in its bar. A click on the second
# selects it, locked: its identification opens; a wrong password is refused, and cancelled it stays
# locked under the lock picture; the lock button opens the identification again and the test
# password unlocks it. Killed, the server turns off and the unreachable message shows; started again,
# it comes back, connected and locked.
import signal
import time
from console_e2e import Scenario

CADENAS = "#6F747B"   # the padlock's body in the lock picture
CARTE = "#EFEFEF"     # the unreachable message's box
LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("mode_local", commun_propre=True)


PAGE = {}   # the page area, right of the bar, whose grey is close to the padlock's
ENTREE_ACCUEIL = 100   # the height of the controller's entry, first at the top of the bar
ENTREE_SERVEUR = 95    # the height of a server's entry, under it


def dans_la_page(chemin, couleur, tolerance):
    return s.pixels_de_couleur(chemin, couleur, tolerance, (PAGE["x"], PAGE["y"], PAGE["l"], PAGE["h"]))


def verrouillee(chemin):
    return dans_la_page(chemin, CADENAS, "4%") > 5000


def deverrouillee(chemin):
    return not verrouillee(chemin)


def inaccessible(chemin):
    # the local server's message is one line in its box
    return dans_la_page(chemin, CARTE, "1%") > 8000 and not verrouillee(chemin)


def identifier(dialogue, mot_de_passe):
    """The login typed over whatever the dialog proposes, then the password pasted."""
    s.cliquer(dialogue, 150, 34)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, LOGIN)
    s.touches(dialogue, "Tab")
    s.coller(dialogue, mot_de_passe)
    s.touches(dialogue, "Return")


def identification(console, connues, libelle):
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, f"l'identification ne s'ouvre pas ({libelle})"):
        time.sleep(0.8)
        s.capture(libelle)
    return dialogue


try:
    college = s.lancer_serveur_local("essai-a", "Collège Jean Moulin")
    lycee = s.lancer_serveur_local("essai-b", "Lycée Victor Hugo")
    console = s.lancer_console()
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(2)
        s.capture("deux_serveurs")
        g = s.geometrie(fenetre)
        PAGE.update(x=g["X"] + 200, y=g["Y"] + 100, l=g["WIDTH"] - 200, h=g["HEIGHT"] - 100)
        # the bar's entries from its top, under the controller's home entry, sorted by label: the
        # college, then the lycée
        lycee_y = ENTREE_ACCUEIL + ENTREE_SERVEUR + ENTREE_SERVEUR // 2
        # a server connected before the window showed is chosen at once and asks its identification
        for autre in s.fenetres(console.pid):
            if autre != fenetre:
                s.touches(autre, "Escape")
                time.sleep(0.5)
        connues = s.fenetres(console.pid)
        s.cliquer(fenetre, 75, lycee_y)
        dialogue = identification(console, connues, "identification_au_choix")
        if dialogue:
            identifier(dialogue, "mauvais")
            refus = s.attendre_nouvelle_fenetre(console.pid, connues + [dialogue])
            if s.verifier(refus is not None, "le mauvais mot de passe n'est pas signalé"):
                time.sleep(0.8)
                s.capture("mot_de_passe_refuse")
                s.touches(refus, "alt+f")
                time.sleep(0.5)
            dialogue = identification(console, connues + ([refus] if refus else []), "identification_de_nouveau")
            if dialogue:
                s.touches(dialogue, "Escape")
        s.verifier(s.attendre_capture("verrouille_apres_annulation", verrouillee), "pas d'image de verrouillage")
        # the lock button, right of the menu row
        s.xdotool("mousemove", "--window", fenetre, str(g["WIDTH"] - 21), "13")
        time.sleep(0.8)
        s.xdotool("click", "1")
        dialogue = identification(console, connues, "identification_par_le_bouton")
        if dialogue:
            identifier(dialogue, MOT_DE_PASSE)
            s.verifier(s.attendre_capture("deverrouille", deverrouillee), "le mot de passe d'essai ne déverrouille pas")
        # the displayed server killed: off, its message
        lycee.send_signal(signal.SIGKILL)
        lycee.wait()
        s.verifier(s.attendre_capture("serveur_arrete", inaccessible, 30), "le message d'inaccessibilité n'apparaît pas")
        # started again: announced, connected, locked
        lycee = s.lancer_serveur_local("essai-b", "Lycée Victor Hugo")
        s.verifier(s.attendre_capture("serveur_revenu", verrouillee, 30), "le serveur ne revient pas")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
