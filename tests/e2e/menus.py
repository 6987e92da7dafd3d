# The main window's menus from the keyboard: "Configuration" / "A propos ..." opens the about box,
# which closes and leaves the console running.
import time
from console_e2e import Scenario

s = Scenario("menus")
try:
    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(3)
        # "&Fichier" by its mnemonic, then right to "Configuration", whose last item is the about box
        s.touches(fenetre, "alt+f")
        s.capture("menu_fichier")
        s.touches(fenetre, "Right")
        s.capture("menu_configuration")
        connues = s.fenetres(console.pid)
        s.touches(fenetre, "Up", "Return")
        apropos = s.attendre_nouvelle_fenetre(console.pid, connues)
        if s.verifier(apropos is not None, "la boîte « A propos » ne s'ouvre pas"):
            time.sleep(1)
            s.capture("a_propos")
            s.touches(apropos, "Escape")
            time.sleep(1)
            s.verifier(apropos not in s.fenetres(console.pid), "la boîte « A propos » ne se ferme pas")
            s.capture("a_propos_fermee")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
