# The closing of the sister copies: "FERMETUREAPPSOEURS" run beside the console asks it to stop
# through its stop listener; the console ends by itself and the run answers "copies closed".
import subprocess
import time
from console_e2e import Scenario

CODE_TERMINE = 1   # the closing mode's exit code once every copy has ended

s = Scenario("copies_soeurs")
try:
    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(2)
        s.capture("console")
        fermeture = subprocess.run([s.console, "FERMETUREAPPSOEURS"], env=s.env, capture_output=True, text=True,
                                   timeout=60)
        s.verifier(fermeture.returncode == CODE_TERMINE,
                   f"code de la fermeture : {fermeture.returncode} ({fermeture.stderr.strip()!r})")
        s.verifier(s.attendre_fin(console, 20), "la console ne s'est pas arrêtée")
        s.verifier(console.returncode == 0, f"la console s'est arrêtée avec le code {console.returncode}")
        s.capture("console_fermee")
finally:
    s.terminer()
