# A local data server's tab "Administration à distance": the test data server of this machine starts
# from a remote-administration section (on, a free port, one block) and announces itself; after the
# test password its last tab shows those settings. Unticked, the server stops listening; ticked, it
# listens again; a port typed in the port entry, it listens there: each checked with a TCP connection
# from this script.
import os
import socket
import time
from console_e2e import Scenario

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("administration_distance")


def identifier(dialogue):
    s.cliquer(dialogue, 150, 34)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, LOGIN)
    s.touches(dialogue, "Tab")
    s.coller(dialogue, MOT_DE_PASSE)
    s.touches(dialogue, "Return")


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
        g = s.geometrie(fenetre)
        # the lock button, right of the menu row, asks the identification
        connues = s.fenetres(console.pid)
        s.xdotool("mousemove", "--window", fenetre, str(g["WIDTH"] - 21), "13")
        time.sleep(0.8)
        s.xdotool("click", "1")
        dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
        if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
            time.sleep(0.8)
            identifier(dialogue)
            time.sleep(2)
        s.capture("serveur_deverrouille")
        s.cliquer(fenetre, *ONGLET)
        time.sleep(2)
        s.capture("administration_a_distance")
        # unticked: the server stops listening
        s.cliquer(fenetre, *CASE)
        time.sleep(1.5)
        s.capture("administration_coupee")
        s.verifier(not ecoute(port), f"le serveur écoute encore sur le port {port}")
        # ticked: it listens again
        s.cliquer(fenetre, *CASE)
        time.sleep(1.5)
        s.capture("administration_active")
        s.verifier(ecoute(port), f"le serveur d'essai n'écoute pas sur le port {port}")
        # another port typed over the field: it listens there
        s.cliquer(fenetre, *CHAMP_PORT)
        time.sleep(0.5)
        s.touches(fenetre, "ctrl+a")
        s.coller(fenetre, str(autre_port))
        s.touches(fenetre, "Return")
        time.sleep(1.5)
        s.capture("autre_port")
        s.verifier(ecoute(autre_port) and not ecoute(port), f"le serveur n'a pas changé de port ({port} -> {autre_port})")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
