# The control-structure spy of the running console: started with the libraries' option
# "EspionStructureVelloria" on, the pointer over the bar of servers, F11 maps the spy's window; its
# tree's root is the main window and the selected node is the bar (the console's trace of the spy,
# "console.espion"); the overlay shows on the screen over the bar. Escape closes both. Started
# again with the option off, F11 maps nothing.
import os
import shutil
import signal
import time
from console_e2e import Scenario

TITRE_ESPION = "^Emplacement contrôle sous le curseur$"
BLEU_CIEL = "#A6CAF0"   # the overlay over a control that shows


def dossier_options(console):
    """The internal data folder of this copy of the console, where its option files are read."""
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    return os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))


def ecrire_options(dossier, espion):
    os.makedirs(dossier, exist_ok=True)
    with open(os.path.join(dossier, "Options Librairies.xml"), "w", encoding="utf-8") as f:
        f.write(f"<Options><Boolean nom='EspionStructureVelloria' val='{-1 if espion else 0}'/></Options>")
    with open(os.path.join(dossier, "Options Admin Serveur.xml"), "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")


def fenetre_espion(s, delai):
    """The spy's window once mapped (xdotool search --sync), None past the delay; "--all": the name and
    the visibility both, not either."""
    if delai <= 0:
        sortie = s.xdotool("search", "--all", "--onlyvisible", "--name", TITRE_ESPION)
    else:
        sortie = s.xdotool("search", "--sync", "--all", "--onlyvisible", "--name", TITRE_ESPION, delai=delai)
    return sortie.split()[0] if sortie else None


def traces_espion(s, console):
    return [l for l in s.erreurs_de(console).splitlines() if "console.espion" in l or "racine " in l]


s = Scenario("espion_structure")
options = dossier_options(s.console)
s.env["QT_LOGGING_RULES"] = "console.espion.info=true"


def console_sur_la_barre(libelle):
    """The console connected to the test server, the pointer over the empty part of the bar of servers;
    gives (process, main window, geometry)."""
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(1.5)
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
            time.sleep(0.5)
    g = s.geometrie(fenetre)
    s.xdotool("windowactivate", "--sync", fenetre)
    # the bar runs down the window's left side; its only entry is at its top
    s.xdotool("mousemove", "--window", fenetre, "70", str(g["HEIGHT"] - 120))
    time.sleep(0.5)
    s.capture(libelle)
    return console, fenetre, g


try:
    serveur, port = s.lancer_serveur()
    ecrire_options(options, True)
    console, fenetre, g = console_sur_la_barre("pointeur_sur_la_barre")
    avant = s.pixels_de_couleur(s.capture("avant_f11"), BLEU_CIEL, "3%", (g["X"], g["Y"], 200, g["HEIGHT"]))
    s.xdotool("key", "F11")
    espion = fenetre_espion(s, 15)
    if s.verifier(espion is not None, "la fenêtre de l'espion ne s'affiche pas sur F11"):
        time.sleep(1.5)
        chemin = s.capture("espion_ouvert")
        # the bar is 150 pixels or so wide: its overlay is a large sky-blue area where there was none
        apres = s.pixels_de_couleur(chemin, BLEU_CIEL, "3%", (g["X"], g["Y"], 200, g["HEIGHT"]))
        s.verifier(apres > avant + 20000, f"la surimpression n'est pas visible sur la barre ({avant} puis {apres} pixels)")
        traces = traces_espion(s, console)
        s.verifier(traces, "pas de trace de l'arbre de l'espion")
        if traces:
            racine, _, selection = traces[-1].partition(" ; sélection ")
            racine = racine.split("racine ", 1)[-1]
            s.verifier(" < " not in racine and "TFormePrincipaleAdminServeur" in racine, f"racine de l'arbre : {racine}")
            s.verifier(selection.split(" < ")[0].endswith(": TBarreServeursAdministrables"),
                       f"nœud sélectionné : {selection}")
        s.touches(espion, "Escape")
        time.sleep(1)
        ferme = s.capture("espion_referme")
        s.verifier(fenetre_espion(s, 0) is None, "l'espion ne se ferme pas sur Échap")
        s.verifier(s.pixels_de_couleur(ferme, BLEU_CIEL, "3%", (g["X"], g["Y"], 200, g["HEIGHT"])) < avant + 2000,
                   "la surimpression reste après la fermeture")
    s.verifier(console.poll() is None, "la console s'est arrêtée")

    # the same console with the option off: F11 maps nothing
    console.send_signal(signal.SIGTERM)
    s.verifier(s.attendre_fin(console, 20), "la console ne s'arrête pas")
    ecrire_options(options, False)
    console, fenetre, g = console_sur_la_barre("option_eteinte")
    s.xdotool("key", "F11")
    time.sleep(3)
    s.verifier(fenetre_espion(s, 0) is None, "l'espion s'ouvre avec l'option éteinte")
    s.capture("option_eteinte_apres_f11")
    s.verifier(not traces_espion(s, console), "une trace d'espion avec l'option éteinte")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    shutil.rmtree(options, ignore_errors=True)
    s.terminer()
