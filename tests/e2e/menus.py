# The main window's menus from the keyboard: "MenuVelloria" / "Déclencher une exception" opens the
# error report box over the console, which goes on once the box is closed.
import time
from console_e2e import Scenario

s = Scenario("menus")
try:
    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(1.5)
        # the menus: "&Fichier" by its mnemonic, then right to "Configuration" and "MenuVelloria"
        s.touches(fenetre, "alt+f")
        s.capture("menu_fichier")
        s.touches(fenetre, "Right")
        s.capture("menu_configuration")
        s.touches(fenetre, "Right")
        s.capture("menu_velloria")
        connues = s.fenetres(console.pid)
        s.touches(fenetre, "Down", "Return")
        rapport = s.attendre_nouvelle_fenetre(console.pid, connues)
        if s.verifier(rapport is not None, "le rapport d'erreur ne s'ouvre pas"):
            time.sleep(1)
            s.capture("rapport_erreur")
            s.touches(rapport, "Escape")
            time.sleep(1)
            s.capture("rapport_ferme")
        s.verifier(console.poll() is None, "la console s'est arrêtée après le rapport")
finally:
    s.terminer()
