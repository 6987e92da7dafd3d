# The console's "Options dynamiques": the developer menu's "Options debug AdminServeur" opens the
# options editor on the console's three option sets; a click on the value of the console's option
# "debug" turns it on, "Sauvegarder" writes the sets' files, and the console's file holds the new
# value.
import os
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
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    shutil.rmtree(options, ignore_errors=True)
    s.terminer()
