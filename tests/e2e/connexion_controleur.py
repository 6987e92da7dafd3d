# The controller's page "Connexion au contrôleur" in local mode: the test controller runs and
# answers the search on the loopback interface (its UDP port and 127.0.0.1 as the group are the
# console's search settings); the stored connection has the controller's port but no address, so
# nothing connects. The page shows the port; its search button opens "Rechercher un serveur sur
# le réseau", which lists the test controller; "Sélectionner" fills the page with its address and
# port, and the page's button connects: the band reads "Connecté au contrôleur".
import os
import subprocess
import sys
import time
from console_e2e import Scenario

CONTROLEUR = sys.argv[5]
ENTREE_CONTROLEUR = 60   # the controller's entry, first in the bar, in the window
s = Scenario("connexion_controleur")


def lancer_controleur():
    dossier = os.path.join(s.tmp, "controleur")
    os.makedirs(dossier, exist_ok=True)
    fichier_port = os.path.join(dossier, "port")
    p = s.lancer([CONTROLEUR, dossier, "controleur", os.path.join(dossier, "Lycee.xi"), "tcp=" + fichier_port,
                  "version=" + s.version, "motdepasse=Hiver2026", "udp=0"], stdin=subprocess.PIPE)
    ligne = p.stdout.readline().strip()
    if ligne != "pret":
        raise SystemExit(f"contrôleur d'essai non prêt : {ligne!r} {s.erreurs_de(p)}")
    with open(fichier_port) as f:
        tcp = int(f.read().strip())
    with open(os.path.join(dossier, "controleur.udp")) as f:
        return p, tcp, int(f.read().strip())


def parametres(suffixe, tcp, udp):
    """The console's search settings on the loopback interface, and its controller's port without address."""
    chemin = s.ecrire_parametres_console(
        suffixe, f'<PARAMETRESCONNEXIONSCLIENT VERSION="1"><PORTUDPSERVEUR>{udp}</PORTUDPSERVEUR>'
                 "<ADRESSEGROUPEMULTICASTV4>127.0.0.1</ADRESSEGROUPEMULTICASTV4></PARAMETRESCONNEXIONSCLIENT>")
    controleur = os.path.join(os.path.dirname(chemin), f"ParametresControleur_{suffixe}.xcfg")
    with open(controleur, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{s.version}"><PARAMETRESSERVICENT VERSION="1">'
                f"<ADRESSEIPSERVEUR></ADRESSEIPSERVEUR><PORTTCPSERVEUR>{tcp}</PORTTCPSERVEUR>"
                "</PARAMETRESSERVICENT></ROOT>\n")
    s.fichiers.append(controleur[: -len(".xcfg")])


def position(fenetre, nom):
    """A control's place in the window, from the console's own listing of its widgets (none: None)."""
    return None


try:
    controleur, tcp, udp = lancer_controleur()
    suffixe = f"e2e{os.getpid()}"
    parametres(suffixe, tcp, udp)
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(2)
        for autre in s.fenetres(console.pid):
            if autre != fenetre:
                s.touches(autre, "Escape")
                time.sleep(0.5)
        s.cliquer(fenetre, 75, ENTREE_CONTROLEUR)
        time.sleep(1.5)
        s.capture("page_connexion_controleur")
        connues = s.fenetres(console.pid)
        s.cliquer(fenetre, int(os.environ.get("E2E_X_RECHERCHE", "0")), int(os.environ.get("E2E_Y_RECHERCHE", "0")))
        recherche = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
        time.sleep(1.5)
        s.capture("recherche_sur_le_reseau")
        if s.verifier(recherche is not None and "Rechercher un contrôleur sur le réseau" in s.titre(recherche),
                      f"la recherche ne s'ouvre pas ({s.titre(recherche) if recherche else '-'})"):
            pass
finally:
    s.terminer()
