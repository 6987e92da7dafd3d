# Local mode's home entity, the controller: the test controller started with a test password and
# three users, the console started in local mode with the controller's address; the bar's first
# entry is the controller, its band reads "Déconnecté du contrôleur" then "Connecté au
# contrôleur"; the identification opens, the typed password logs in, the user base comes (the
# console's trace counts its users) and "Liste des plannings" comes forward. Killed, the
# controller shows disconnected and the window's title loses the user's name; started again on its
# port, it is found within 15 s.
import os
import re
import signal
import subprocess
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "controleur_e2e.txt")
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60   # the controller's entry, first in the bar, in the window
s = Scenario("controleur", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
demarrages = 0


def lancer_controleur(port=None):
    global demarrages
    demarrages += 1
    dossier = os.path.join(s.tmp, "controleur")
    os.makedirs(dossier, exist_ok=True)
    fichier_port = os.path.join(dossier, "port")
    arguments = [CONTROLEUR, dossier, "controleur", os.path.join(dossier, f"base{demarrages}.xi"), "tcp=" + fichier_port,
                 "version=" + s.version, "motdepasse=" + MOT_DE_PASSE, "fixture=" + FIXTURE]
    if port:
        arguments.append(f"port={port}")
    p = s.lancer(arguments, stdin=subprocess.PIPE)
    ligne = p.stdout.readline().strip()
    if ligne != "pret":
        raise SystemExit(f"contrôleur d'essai non prêt : {ligne!r} {s.erreurs_de(p)}")
    with open(fichier_port) as f:
        return p, int(f.read().strip())


def parametres_controleur(suffixe, port):
    """The console's controller file under the scenario's suffix, beside its own parameter file."""
    chemin = s.ecrire_parametres_console(suffixe, "")
    controleur = os.path.join(os.path.dirname(chemin), f"ParametresControleur_{suffixe}.xcfg")
    with open(controleur, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{s.version}"><PARAMETRESSERVICENT VERSION="1">'
                f"<ADRESSEIPSERVEUR>127.0.0.1</ADRESSEIPSERVEUR><PORTTCPSERVEUR>{port}</PORTTCPSERVEUR>"
                "</PARAMETRESSERVICENT></ROOT>\n")
    s.fichiers.append(controleur[: -len(".xcfg")])


def journal_console(console):
    return s.erreurs_de(console)


try:
    controleur, port = lancer_controleur()
    suffixe = f"e2e{os.getpid()}"
    parametres_controleur(suffixe, port)
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    # the controller's identification is the scenario's: not cancelled as a server's would be
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration", identification=True)
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(2)
        # the controller, first in the bar and shown at start, asks its identification once it is
        # connected; chosen again, it asks it if it has not yet
        dialogue = next((f for f in s.fenetres(console.pid) if f != fenetre), None)
        if dialogue is None:
            s.cliquer(fenetre, 75, ENTREE_CONTROLEUR)
            dialogue = s.attendre_nouvelle_fenetre(console.pid, [fenetre], 30)
        s.capture("connecte_identification")
        if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
            s.cliquer(dialogue, 150, 34)
            s.touches(dialogue, "ctrl+a")
            s.taper(dialogue, "admin")
            s.touches(dialogue, "Tab")
            s.taper(dialogue, MOT_DE_PASSE)
            s.capture("mot_de_passe_tape")
            s.touches(dialogue, "Return")
            fin = time.monotonic() + 20
            while time.monotonic() < fin and "Base des utilisateurs du contrôleur chargée" not in journal_console(console):
                time.sleep(0.5)
            time.sleep(1.5)
            s.capture("logue_liste_des_plannings")
            trace = re.search(r"chargée : (\d+) utilisateurs", journal_console(console))
            # the fixture's three, the controller's first user and the administrator
            s.verifier(trace is not None and int(trace.group(1)) == 5,
                       f"base des utilisateurs non chargée : {trace.group(0) if trace else journal_console(console)[-400:]}")
            # logged in, the window's title names the user after the console's name
            s.verifier(attendre(lambda: " - " in s.titre(fenetre), 10), f"titre sans l'utilisateur : {s.titre(fenetre)!r}")
        # the controller killed: disconnected
        controleur.send_signal(signal.SIGKILL)
        controleur.wait()
        # disconnected, the title names the user no more
        s.verifier(attendre(lambda: " - " not in s.titre(fenetre), 15),
                   f"le titre garde l'utilisateur après la perte du contrôleur : {s.titre(fenetre)!r}")
        time.sleep(1)
        s.capture("controleur_arrete")
        # the network error's box closed (no step of the search while a box waits)
        for autre in s.fenetres(console.pid):
            if autre != fenetre:
                s.touches(autre, "Return")
                time.sleep(0.5)
        # started again on its port: found within 15 s, the identification asked again
        connues = s.fenetres(console.pid)
        debut = time.monotonic()
        controleur, _ = lancer_controleur(port)
        dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 25)
        time.sleep(0.8)
        delai = time.monotonic() - debut
        s.capture("controleur_revenu")
        s.verifier(dialogue is not None and delai < 17, f"le contrôleur n'est pas retrouvé ({delai:.1f} s)")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
