# With its server gone, the console shows the unreachable message and idles: about 0 % of a CPU
# over 20 s (its user and system time from /proc).
import os
import signal
import time
from console_e2e import Scenario

DUREE = 20.0
SEUIL = 0.02   # of one CPU


def temps_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        champs = f.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


s = Scenario("repos_sans_serveur")
try:
    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(1.5)
        s.capture("serveur_present")
        serveur.send_signal(signal.SIGKILL)
        serveur.wait()
        time.sleep(6)
        s.capture("serveur_arrete")
        debut = temps_cpu(console.pid)
        time.sleep(DUREE)
        part = (temps_cpu(console.pid) - debut) / DUREE
        print(f"CPU au repos : {part * 100:.2f} % sur {DUREE:.0f} s")
        s.verifier(part < SEUIL, f"la console au repos prend {part * 100:.2f} % d'un processeur")
        s.capture("apres_repos")
finally:
    s.terminer()
