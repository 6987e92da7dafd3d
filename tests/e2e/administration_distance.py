# A local data server's tab "Administration à distance": the test data server of this machine starts
# from a remote-administration section (on, a free port, one block) and announces itself; after the
# test password its last tab shows those settings. Unticked, the server stops listening; ticked, it
# listens again; a port typed in the port entry, it listens there: each checked with a TCP connection
# from this script. The console's copy and the test data server share a list of local servers of
# the scenario's own (the machine's holds other scenarios' servers): the console's common data
# folder is moved, for its copy's folder only, by the machine store's directory override.
import os
import socket
import subprocess
import sys
import time
from console_e2e import Scenario, attendre

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("administration_distance")
REGISTRE = sys.argv[5]
CLE_SURCHARGES = "SOFTWARE\\Velloria Works\\SurchargeRepertoiresWindows"
# the console reads the override named after its program's folder
DOSSIER_CONSOLE = os.path.dirname(os.path.realpath(s.console))
COMMUN = os.path.join(s.tmp, "commun")
# where the console then keeps its list, as under the machine's own common folder
LISTE = os.path.join(COMMUN, "VelloriaWorks", "MERIDAL", "ADMINSERVEUR", "VERSION " + "-".join(s.version.split(".")[:2]), "FR")


def registre(*arguments):
    r = subprocess.run([REGISTRE, "", "", *arguments], capture_output=True, text=True, timeout=20)
    if r.returncode != 0:
        raise SystemExit(f"registre : {arguments[0]} : {r.stderr.strip()}")


def lancer_serveur_local(nom, libelle):
    """The test data server in the scenario's own list of local servers, announced to the console."""
    dossier = os.path.join(s.env["XDG_RUNTIME_DIR"], "velloria")
    os.makedirs(dossier, mode=0o700, exist_ok=True)
    p = s.lancer([s.serveur, dossier, nom, "signaler", "login", "version=" + s.version, "liste=" + LISTE,
                  f"service=e2e-{os.getpid()}-{nom}", "nom=" + libelle], stdin=subprocess.PIPE)
    ligne = p.stdout.readline().strip()
    if ligne != "pret":
        raise SystemExit(f"serveur d'essai non prêt : {ligne!r} {s.erreurs_de(p)}")
    return p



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

surcharge = False
try:
    os.makedirs(LISTE)
    registre("machine-write", CLE_SURCHARGES, DOSSIER_CONSOLE, COMMUN + "/")
    surcharge = True
    port, autre_port = port_libre(), port_libre()
    section = os.path.join(s.tmp, "administration.xml")
    with open(section, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="1"><PARAMETRESADMINISTRATIONADISTANCE VERSION="1">'
                "<NOM>Collège Jean Moulin</NOM><DESCRIPTIF/><TCPACTIF>true</TCPACTIF><ADRESSEECOUTE>127.0.0.1</ADRESSEECOUTE>"
                f"<PORTTCP>{port}</PORTTCP><ADRESSESAUTORISEES>192.168.1.0/24</ADRESSESAUTORISEES>"
                "</PARAMETRESADMINISTRATIONADISTANCE></ROOT>\n")
    s.env["ADMINISTRATION_DISTANCE_ESSAI"] = section
    serveur = lancer_serveur_local("essai-a", "Collège Jean Moulin")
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
            s.verifier(attendre(lambda: dialogue not in s.fenetres(console.pid), 20), "l'identification ne se ferme pas")
            time.sleep(1)
        s.capture("serveur_deverrouille")
        # the tab chosen: its entry drawn white on black
        s.cliquer(fenetre, *ONGLET)
        onglet_choisi = lambda c: s.pixels_de_couleur(c, "#000000", "3%", (g["X"] + 170, g["Y"] + 550, 160, 40)) > 2000
        s.verifier(s.attendre_capture("administration_a_distance", onglet_choisi), "l'onglet « Administration à distance » ne s'ouvre pas")
        time.sleep(0.5)
        # unticked: the server stops listening
        s.cliquer(fenetre, *CASE)
        s.verifier(attendre(lambda: not ecoute(port), 15), f"le serveur écoute encore sur le port {port}")
        time.sleep(0.5)
        s.capture("administration_coupee")
        # ticked: it listens again
        s.cliquer(fenetre, *CASE)
        s.verifier(attendre(lambda: ecoute(port), 15), f"le serveur d'essai n'écoute pas sur le port {port}")
        time.sleep(0.5)
        s.capture("administration_active")
        # another port typed over the field: it listens there
        s.cliquer(fenetre, *CHAMP_PORT)
        time.sleep(0.5)
        s.touches(fenetre, "ctrl+a")
        s.coller(fenetre, str(autre_port))
        s.touches(fenetre, "Return")
        s.verifier(attendre(lambda: ecoute(autre_port) and not ecoute(port), 15),
                   f"le serveur n'a pas changé de port ({port} -> {autre_port})")
        time.sleep(0.5)
        s.capture("autre_port")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
        # the console kept its common data in the scenario's folder, not the machine's
        s.verifier(any(n != "ListeServeursAdministrables.xml" for n in os.listdir(LISTE)),
                   f"la console n'a rien écrit dans son dossier commun : {os.listdir(LISTE)}")
finally:
    if surcharge:
        registre("machine-delete", CLE_SURCHARGES, DOSSIER_CONSOLE)
    s.terminer()
