# The search for servers on the local network, and the direct connection of a remote server.
# Local mode: the console's controller file names the test controller's host with a port where
# nothing listens; the page "Connexion au contrôleur" shows that address and port while it tries.
# Stopped, its search button opens "Rechercher un contrôleur sur le réseau", whose list fills with
# the test controller answering the presence request on its UDP port (typed in the dialog), its
# row copied by Ctrl+C; chosen with the dialog's button, it fills the page, and "Se connecter"
# reaches "Connecté au contrôleur". Remote mode: a listed server killed shows the unreachable
# message; its link "les paramètres de connexion" opens the direct-connection dialog, where the port
# of the server started again is typed; "Valider" writes it to the list and the console finds the
# server there.
import os
import re
import signal
import socket
import subprocess
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
s = Scenario("recherche_serveurs", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"

ENTREE_CONTROLEUR = (75, 60)     # the controller's entry, first in the bar, in the window
ONGLET_CONNEXION = (240, 190)   # the controller's tab "Connexion au contrôleur", in the window
BOUTON_INTERROMPRE = (1040, 123)  # the page's connect button, right of its title
BOUTON_RECHERCHE = (653, 216)     # the page's search button
EDIT_PORT_UDP = (275, 17)         # in the search dialog: its UDP port
PREMIERE_LIGNE = (290, 83)        # its list's first row
BOUTON_CHOISIR = (684, 308)       # its choice button
LIEN = "#2F65D5"                # the unreachable message's link
VERROU = "#6F747A"              # the lock's picture over a locked server's pages


def port_libre():
    with socket.socket() as p:
        p.bind(("127.0.0.1", 0))
        return p.getsockname()[1]


def lancer_controleur():
    p, tcp = s.lancer_controleur(CONTROLEUR, "Hiver2026", "udp=0")
    with open(os.path.join(s.tmp, "controleur", "controleur.udp")) as f:
        return p, tcp, int(f.read().strip())


def pixels_sombres(chemin, zone, seuil="35%"):
    """How many pixels of that zone of the screenshot (x, y, width, height) are darker than the threshold
    (35%: a text in black)."""
    r = subprocess.run(["convert", chemin, "-crop", "%dx%d+%d+%d" % (zone[2], zone[3], zone[0], zone[1]), "+repage",
                        "-colorspace", "Gray", "-threshold", seuil, "-negate", "-format", "%[fx:int(mean*w*h+0.5)]", "info:"],
                       capture_output=True, text=True, env=s.env)
    return int(r.stdout.strip() or 0) if r.returncode == 0 else 0


def fermer_messages(console, fenetre):
    """The network error's boxes closed."""
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Return")
            time.sleep(0.5)


def recherche_locale():
    controleur, tcp, udp = lancer_controleur()
    suffixe = f"e2e{os.getpid()}"
    muet = port_libre()
    s.parametres_controleur(suffixe, muet)
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        return
    time.sleep(2)
    s.cliquer(fenetre, *ENTREE_CONTROLEUR)
    time.sleep(1)
    s.cliquer(fenetre, *ONGLET_CONNEXION)
    time.sleep(1.5)
    s.capture("page_connexion_controleur")
    fermer_messages(console, fenetre)
    G = s.geometrie(fenetre)
    # "Valeurs par défaut", left of the connect button, in black once the entry is open again
    defauts = (G["X"] + 852, G["Y"] + 93, 110, 20)
    s.cliquer(fenetre, *BOUTON_INTERROMPRE)
    s.verifier(s.attendre_capture("interrompu", lambda c: pixels_sombres(c, defauts) > 60, 15),
               "« Interrompre » n'arrête pas la recherche du contrôleur")
    fermer_messages(console, fenetre)
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, *BOUTON_RECHERCHE)
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
    time.sleep(1)
    if not s.verifier(dialogue is not None and "sur le réseau" in s.titre(dialogue),
                      "la recherche sur le réseau ne s'ouvre pas"):
        return
    s.capture("recherche_ouverte")
    # the controller answers on its own UDP port: typed in the dialog, the search starts again on it
    s.cliquer(dialogue, *EDIT_PORT_UDP)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, str(udp))
    s.touches(dialogue, "Tab")
    s.verifier(attendre(lambda: "présence demandée" in s.erreurs_de(controleur), 15),
               "le contrôleur d'essai ne reçoit pas la demande de présence")
    g = s.geometrie(dialogue)
    ligne = (g["X"] + 8, g["Y"] + 54, 540, 14)   # inside the list's first row, on the screen: its text or its selection
    s.verifier(s.attendre_capture("controleur_trouve", lambda c: pixels_sombres(c, ligne, "80%") > 100, 15),
               "le contrôleur d'essai n'apparaît pas dans la liste")
    s.cliquer(dialogue, *PREMIERE_LIGNE)
    time.sleep(0.5)
    s.capture("controleur_choisi")
    # the list's copy: the selected row as shown, read back from the clipboard
    # Ctrl held through the key, each given its time (a quick modifier may be lost)
    s.xdotool("windowactivate", "--sync", dialogue)
    s.xdotool("keydown", "ctrl")
    time.sleep(0.4)
    s.xdotool("key", "c")
    time.sleep(0.4)
    s.xdotool("keyup", "ctrl")
    copie = {}

    def presse_papiers():
        r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
        copie["texte"] = r.stdout
        return f"127.0.0.1 : {tcp}" in r.stdout

    s.verifier(attendre(presse_papiers, 10), f"Ctrl+C ne copie pas la ligne choisie : {copie.get('texte')!r}")
    s.cliquer(dialogue, *BOUTON_CHOISIR)
    s.verifier(attendre(lambda: dialogue not in s.fenetres(console.pid), 10), "la recherche reste ouverte")
    # the page filled with the chosen controller's port, kept in the controller's file
    fichier = s.fichiers[-1] + ".xcfg"
    s.verifier(attendre(lambda: f"<PORTTCPSERVEUR>{tcp}</PORTTCPSERVEUR>" in open(fichier, encoding="utf-8").read(), 10),
               "le port du contrôleur choisi n'est pas enregistré")
    time.sleep(1)
    s.capture("page_remplie")
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, *BOUTON_INTERROMPRE)   # now "Se connecter"
    identification = s.attendre_nouvelle_fenetre(console.pid, connues, 30)
    if s.verifier(identification is not None, "la connexion n'aboutit pas à l'identification"):
        time.sleep(0.8)
        s.capture("connecte_identification")
        s.cliquer(identification, 150, 34)
        s.touches(identification, "ctrl+a")
        s.taper(identification, "admin")
        s.touches(identification, "Tab")
        s.taper(identification, "Hiver2026")
        s.touches(identification, "Return")
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 20),
                   "la connexion au contrôleur choisi n'aboutit pas")
        time.sleep(1.5)
        s.capture("connecte_au_controleur")
        # back on the page: the chosen controller's address and port, the entry closed while connected
        s.cliquer(fenetre, *ONGLET_CONNEXION)
        time.sleep(1.5)
        s.capture("page_connectee")
    console.terminate()
    s.attendre_fin(console)
    controleur.terminate()


def lien_parametres(chemin):
    """The centre of the link "les paramètres de connexion" on the screen (its blue), None without it."""
    r = subprocess.run(["convert", chemin, "-crop", "866x700+500+200", "+repage", "-fuzz", "8%", "-fill", "black", "+opaque",
                        LIEN, "-fill", "white", "-opaque", LIEN, "-format", "%@", "info:"],
                       capture_output=True, text=True, env=s.env)
    m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", r.stdout.strip())
    if not m or int(m.group(1)) < 60:
        return None
    l, h, x, y = map(int, m.groups())
    return 500 + x + l // 2, 200 + y + h // 2


def liste_distante(nom, port):
    return (f'<LISTESERVEURSADMINADISTANCE VERSION="1"><ACTIVE>true</ACTIVE><SERVEURS><SERVEUR><NOMDOMAINE>127.0.0.1'
            f"</NOMDOMAINE><PORTTCP>{port}</PORTTCP><NOM>{nom}</NOM><DESCRIPTION>Bâtiment B</DESCRIPTION></SERVEUR>"
            "</SERVEURS></LISTESERVEURSADMINADISTANCE>")


def connexion_directe():
    serveur, port = s.lancer_serveur("essai-a")
    suffixe = f"e2e{os.getpid()}distant"
    fichier = s.ecrire_parametres_console(suffixe, liste_distante("Lycée Victor Hugo", port))
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale (mode distant) non affichée"):
        return
    time.sleep(2)
    fermer_messages(console, fenetre)
    # the server killed: its unreachable message and its link
    serveur.send_signal(signal.SIGKILL)
    serveur.wait()
    position = {}
    s.verifier(s.attendre_capture("serveur_inaccessible", lambda c: position.update(p=lien_parametres(c)) or position["p"], 30),
               "le message d'inaccessibilité et son lien n'apparaissent pas")
    if not position.get("p"):
        return
    # the server started again elsewhere: its new port typed in the direct-connection dialog
    _, nouveau = s.lancer_serveur("essai-b")
    connues = s.fenetres(console.pid)
    s.xdotool("mousemove", str(position["p"][0]), str(position["p"][1]), "click", "1")
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
    if not s.verifier(dialogue is not None, "le lien n'ouvre pas la connexion directe"):
        return
    time.sleep(1)
    s.verifier(s.titre(dialogue) == "Modifier le serveur", f"titre de la connexion directe : {s.titre(dialogue)!r}")
    s.capture("connexion_directe")
    # from the host to the port, the new one typed; "Valider" with Enter
    s.touches(dialogue, "Tab", "ctrl+a")
    s.taper(dialogue, str(nouveau))
    s.capture("nouveau_port")
    s.touches(dialogue, "Return")
    s.verifier(attendre(lambda: dialogue not in s.fenetres(console.pid), 10), "la connexion directe reste ouverte")
    s.verifier(attendre(lambda: f"<PORTTCP>{nouveau}</PORTTCP>" in open(fichier, encoding="utf-8").read(), 10),
               "le nouveau port n'est pas dans la liste des serveurs distants")
    # the console reaches the server on its new port: the message goes and the server, locked, shows the
    # lock's picture. Its identification opens by itself only when its connection came before the console
    # chose it (the new entry is chosen as it is added, its connection made meanwhile), else from the lock
    # button as for any locked server.
    G = s.geometrie(fenetre)
    verrou = (G["X"] + 640, G["Y"] + 430, 170, 130)   # the lock's body, beside the identification's place
    identification = lambda: s.attendre_fenetre_titree(console.pid, "^Identification$", 0.1)

    def retrouve(c):
        return lien_parametres(c) is None and (identification() is not None or s.pixels_de_couleur(c, VERROU, "3%", verrou) > 3000)

    if not s.verifier(s.attendre_capture("serveur_retrouve", retrouve, 45), "le serveur n'est pas retrouvé sur son nouveau port"):
        return
    dialogue = s.attendre_fenetre_titree(console.pid, "^Identification$", 2)
    if dialogue is None:
        connues = s.fenetres(console.pid)
        s.cliquer(fenetre, G["WIDTH"] - 21, 13)
        dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
        time.sleep(0.5)
        s.capture("identification_demandee")
    s.verifier(dialogue is not None and s.titre(dialogue) == "Identification",
               "l'identification du serveur retrouvé ne s'ouvre pas")
    console.terminate()
    s.attendre_fin(console)


try:
    recherche_locale()
    connexion_directe()
finally:
    s.terminer()
