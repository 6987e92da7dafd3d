# The console's "Options dynamiques": the developer menu's "Options debug AdminServeur" opens the
# options editor on the console's three option sets; a click on the value of the console's option
# "debug" turns it on, "Sauvegarder" writes the sets' files, and the console's file holds the new
# value. Then the server stops: its unreachable message shows in the main window's HTML viewer,
# whose developer menu (the libraries' option "debug" on) opens the HTML debugger on the page's tree.
import os
import signal
import shutil
import time
import xml.etree.ElementTree as ET
from console_e2e import Scenario

TITRE_EDITEUR = "^Options dynamiques$"


def dossier_options(console):
    """The internal data folder of this copy of the console, where its option files are read."""
    programme = os.path.abspath(console)
    nom = os.path.join(os.path.dirname(programme), os.path.splitext(os.path.basename(programme))[0])
    return os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))


def valeur_debug(dossier):
    """The value of "debug" in the console's own option file; None when absent."""
    chemin = os.path.join(dossier, "Options Admin Serveur.xml")
    if not os.path.exists(chemin):
        return None
    for e in ET.parse(chemin).getroot().iter():
        if e.get("nom") == "debug":
            return e.get("val")
    return None


s = Scenario("fenetres_support")
options = dossier_options(s.console)
try:
    os.makedirs(options, exist_ok=True)
    with open(os.path.join(options, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='VerifRegistreMenuVelloria' val='0'/></Options>")
    with open(os.path.join(options, "Options Librairies.xml"), "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='debug' val='-1'/></Options>")
    with open(os.path.join(options, "Options Admin Serveur.xml"), "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='debug' val='0'/><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(1.5)
    s.touches(fenetre, "alt+f", "Right", "Right")
    s.capture("menu_developpeur")
    s.touches(fenetre, "Home", "Return")
    sortie = s.xdotool("search", "--sync", "--all", "--onlyvisible", "--name", TITRE_EDITEUR, delai=15)
    editeur = sortie.split()[0] if sortie else None
    if s.verifier(editeur is not None, "l'éditeur des options ne s'ouvre pas"):
        time.sleep(1.5)
        s.capture("editeur_ouvert")
        # the editor's layout is fixed (900 x 560): the value cell of "debug", first option under the head
        # of "Options Admin Serveur", and the "Sauvegarder" button at the top right
        s.cliquer(editeur, 743, 97)
        time.sleep(0.5)
        s.capture("debug_change")
        s.verifier(valeur_debug(options) == "0", "le fichier a changé avant la sauvegarde")
        s.cliquer(editeur, 699, 18)
        time.sleep(1)
        s.capture("sauvegarde")
        s.verifier(valeur_debug(options) == "-1", f"debug dans le fichier : {valeur_debug(options)}")
        s.touches(editeur, "Escape")
        time.sleep(0.5)

    # the server gone, the page shows its unreachable message in the viewer
    serveur.send_signal(signal.SIGKILL)
    serveur.wait()
    g = s.geometrie(fenetre)
    zone = (g["X"] + 160, g["Y"] + 100, g["WIDTH"] - 170, g["HEIGHT"] - 110)
    s.verifier(s.attendre_capture("serveur_arrete", lambda c: s.pixels_de_couleur(c, "#EFEFEF", "1%", zone) > 8000, 30),
               "le message d'inaccessibilité n'apparaît pas")
    connues = s.fenetres(console.pid)
    # the developer menu at the middle of the message, its fourth item "Voir debugger"
    s.xdotool("mousemove", "--window", fenetre, str(160 + (g["WIDTH"] - 160) // 2), str(g["HEIGHT"] // 2), "click", "3")
    time.sleep(0.8)
    s.capture("menu_visionneuse")
    for _ in range(4):
        s.xdotool("key", "Down")
        time.sleep(0.15)
    s.xdotool("key", "Return")
    debugger = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
    if s.verifier(debugger is not None, "le débogueur HTML ne s'ouvre pas"):
        time.sleep(1)
        s.capture("debugger_html")
        s.verifier(s.geometrie(debugger).get("WIDTH", 0) > 300, "le débogueur HTML est trop petit")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    shutil.rmtree(options, ignore_errors=True)
    s.terminer()
