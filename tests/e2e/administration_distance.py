# A local data server's tab "Administration à distance": the test data server of this machine starts
# from a remote-administration section (on, a free port, one block) and announces itself; after the
# test password its last tab shows those settings. Unticked, the server stops listening; ticked, it
# listens again; a port typed in the port entry, it listens there: each checked with a TCP connection
# from this script. The block's row dragged out of the list carries the block's name and, dropped,
# deletes it: the red text then says nobody may connect. The console's copy and the test data server
# share a list of local servers of the scenario's own (the machine's holds other scenarios' servers).
import os
import socket
import subprocess
import time
from console_e2e import Scenario, attendre, attendre_lecture

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("administration_distance", commun_propre=True)


def identifier(dialogue):
    s.cliquer(dialogue, 150, 34)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, LOGIN)
    s.touches(dialogue, "Tab")
    s.coller(dialogue, MOT_DE_PASSE)
    s.touches(dialogue, "Return")


def identification():
    """The console's identification dialog, by its title, when it shows."""
    trouvees = s.xdotool("search", "--all", "--onlyvisible", "--pid", str(console.pid), "--name", "^Identification$")
    return trouvees.split()[0] if trouvees else None


def port_libre():
    with socket.socket() as p:
        p.bind(("127.0.0.1", 0))
        return p.getsockname()[1]


def ecoute(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=2):
            return True
    except OSError:
        return False


# Where the page's controls are, in the window: the last tab, the box, the port field.
ONGLET = (252, 570)
CASE = (356, 92)
CHAMP_PORT = (527, 134)
LIGNE_BLOC = (394, 254)


def sombres(chemin, x, y, largeur, hauteur):
    """How many dark pixels the screenshot has in that zone of the window (the clicks' coordinates)."""
    r = subprocess.run(["convert", chemin, "-crop", f"{largeur}x{hauteur}+{origine[0] + x}+{origine[1] + y}", "+repage", "-colorspace",
                        "Gray", "-threshold", "35%", "-negate", "-format", "%[fx:int(mean*w*h+0.5)]", "info:"],
                       capture_output=True, text=True, env=s.env)
    return int(r.stdout.strip() or 0) if r.returncode == 0 else 0


def onglet_choisi(chemin):
    # the chosen tab's entry is drawn white on black
    return sombres(chemin, 170, 550, 160, 40) > 3000


def coche(chemin):
    return sombres(chemin, 353, 90, 8, 7) > 10


def basculer(effet, libelle):
    """A click on the box, until the server shows its effect; a click lost under load is given once more.
    The box's own drawing is not waited on: it may be repainted only later."""
    for _ in range(2):
        # two clicks at one place within the double-click interval would make a double click
        time.sleep(1)
        s.cliquer(fenetre, *CASE)
        if attendre(effet, 10):
            time.sleep(0.5)
            s.capture(libelle)
            return True
    s.capture(libelle)
    return False


fenetre, g, origine = None, {}, (0, 0)
try:
    port, autre_port = port_libre(), port_libre()
    section = os.path.join(s.tmp, "administration.xml")
    with open(section, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="1"><PARAMETRESADMINISTRATIONADISTANCE VERSION="1">'
                "<NOM>Collège Jean Moulin</NOM><DESCRIPTIF/><TCPACTIF>true</TCPACTIF><ADRESSEECOUTE>127.0.0.1</ADRESSEECOUTE>"
                f"<PORTTCP>{port}</PORTTCP><ADRESSESAUTORISEES>192.168.1.0/24</ADRESSESAUTORISEES>"
                "</PARAMETRESADMINISTRATIONADISTANCE></ROOT>\n")
    s.env["ADMINISTRATION_DISTANCE_ESSAI"] = section
    serveur = s.lancer_serveur_local("essai-a", "Collège Jean Moulin")
    s.verifier(ecoute(port), f"le serveur d'essai n'écoute pas au départ sur le port {port}")
    console = s.lancer_console()
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(2)
        g.update(s.geometrie(fenetre))
        # where the window's clicks start on the screen
        s.xdotool("mousemove", "--window", fenetre, "0", "0")
        position = dict(l.split("=", 1) for l in (s.xdotool("getmouselocation", "--shell") or "").splitlines() if "=" in l)
        origine = (int(position.get("X", g["X"])), int(position.get("Y", g["Y"])))
        # the lock button, right of the menu row, asks the identification; a server that connected once the
        # main window was found asks it by itself, and that dialog is the one (the click opens nothing new)
        dialogue = identification()
        if dialogue is None:
            connues = s.fenetres(console.pid)
            s.xdotool("mousemove", "--window", fenetre, str(g["WIDTH"] - 21), "13")
            time.sleep(0.8)
            s.xdotool("click", "1")
            dialogue = attendre_lecture(lambda: next((f for f in s.fenetres(console.pid) if f not in connues), None) or identification(),
                                        lambda d: d is not None, 15)
        if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
            time.sleep(0.8)
            identifier(dialogue)
            s.verifier(attendre(lambda: dialogue not in s.fenetres(console.pid), 20), "l'identification ne se ferme pas")
            time.sleep(1)
        s.capture("serveur_deverrouille")
        s.cliquer(fenetre, *ONGLET)
        s.verifier(s.attendre_capture("administration_a_distance", lambda c: onglet_choisi(c) and coche(c)),
                   "l'onglet « Administration à distance » ne montre pas l'administration autorisée")
        # unticked: the server stops listening
        s.verifier(basculer(lambda: not ecoute(port), "administration_coupee"), f"le serveur écoute encore sur le port {port}")
        # ticked: it listens again
        s.verifier(basculer(lambda: ecoute(port), "administration_active"), f"le serveur d'essai n'écoute pas sur le port {port}")
        # another port typed over the field: it listens there (the entry given once more when its
        # click was lost under load)
        for _ in range(3):
            time.sleep(2)
            s.cliquer(fenetre, *CHAMP_PORT)
            time.sleep(2)
            s.touches(fenetre, "ctrl+a")
            s.taper(fenetre, str(autre_port))
            s.touches(fenetre, "Return")
            if attendre(lambda: ecoute(autre_port) and not ecoute(port), 10):
                break
        s.verifier(ecoute(autre_port) and not ecoute(port), f"le serveur n'a pas changé de port ({port} -> {autre_port})")
        time.sleep(0.5)
        s.capture("autre_port")
        # the block's row dragged out of the list: the ghost carries the block; dropped, it is deleted
        # and the red text says nobody may connect
        rouge = lambda c: s.pixels_de_couleur(c, "#FF0000", "12%", (origine[0] + 350, origine[1] + 160, 900, 600)) > 40
        # the ghost, right under the pointer where the drag ends: the block's name in black
        fin = (LIGNE_BLOC[0] + 40 * 8, LIGNE_BLOC[1] + 25 * 8)
        fantome = lambda c: sombres(c, fin[0], fin[1], 140, 50) > 40
        # a drop the loaded machine took for a plain release is given once more
        supprime = False
        for essai in range(2):
            time.sleep(1)
            s.xdotool("mousemove", "--window", fenetre, *map(str, LIGNE_BLOC))
            time.sleep(0.5)
            s.xdotool("mousedown", "1")
            for pas in range(1, 9):
                s.xdotool("mousemove", "--window", fenetre, str(LIGNE_BLOC[0] + 40 * pas), str(LIGNE_BLOC[1] + 25 * pas))
                time.sleep(0.25)
            # released once the drag's ghost shows the block under the pointer: a release before the
            # drag started would be a plain click
            vu = s.attendre_capture("bloc_glisse" if essai == 0 else f"bloc_glisse_{essai + 1}", fantome, 15)
            if not vu:
                print(f"essai {essai + 1} : pas de fantôme sous le pointeur", flush=True)
            s.xdotool("mouseup", "1")
            supprime = s.attendre_capture("bloc_supprime", rouge, 15)
            if supprime:
                break
            print(f"essai {essai + 1} : le bloc est encore là", flush=True)
        s.verifier(supprime, "le bloc glissé hors de la liste n'est pas supprimé")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
        # the console kept its common data in the scenario's folder, not the machine's
        s.verifier(any(n != "ListeServeursAdministrables.xml" for n in os.listdir(s.liste)),
                   f"la console n'a rien écrit dans son dossier commun : {os.listdir(s.liste)}")
finally:
    s.terminer()
