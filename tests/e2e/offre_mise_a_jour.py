# The console in remote administration, joined to the machine's update service (the test update
# service), reaches a test data server newer than itself: the connection is refused and the console
# offers its own update at once (once it has joined the update service). The question "Cette version ne vous permet pas de vous connecter."
# is answered Oui, the service records the installation of the server's version, asks to stop the
# console, and the console stops.
# argv: the console, the test data server, the folder of the screenshots, the console's version, the
# test update service.
import os
import subprocess
import sys
import time
from console_e2e import Scenario

service = sys.argv[5]
s = Scenario("offre_mise_a_jour")
a, b, c = (int(n) for n in s.version.split(".")[:3])
recente = f"{a}.{b}.{c + 1}.0"


def journal_service():
    try:
        with open(os.path.join(sockets, "service_maj.journal"), encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip()]
    except OSError:
        return []


def attendre(condition, delai=10):
    fin = time.time() + delai
    while time.time() < fin:
        if condition():
            return True
        time.sleep(0.3)
    return condition()


def texte_fenetres(pid):
    return [(f, s.titre(f)) for f in s.fenetres(pid)]


try:
    s.env["VW_COMPTE_SERVICE_MAJ"] = str(os.getuid())
    sockets = os.path.join(s.env["XDG_RUNTIME_DIR"], "velloria")
    os.makedirs(sockets, mode=0o700, exist_ok=True)
    svc = s.lancer([service, sockets, "disponible=1", "autres=0"], stdin=subprocess.PIPE)
    s.verifier(svc.stdout.readline().strip() == "pret", "service de mise à jour d'essai non prêt")
    serveur, port = s.lancer_serveur("essai", "version=" + recente)
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    principale = s.attendre_fenetre_titree(console.pid, "Console|Administration", 60)
    if s.verifier(principale is not None, "fenêtre principale non affichée"):
        # the offer waits for the console to join the service, then comes as a question over the
        # main window
        s.verifier(attendre(lambda: "PretAServir" in journal_service(), 30),
                   f"la console n'a pas rejoint le service : {journal_service()}")
        question = None
        fin = time.time() + 60
        while question is None and time.time() < fin:
            autres = [f for f in s.fenetres(console.pid) if f != principale]
            question = autres[-1] if autres else None
            time.sleep(0.3)
        if s.verifier(question is not None, f"aucune offre de mise à jour : {texte_fenetres(console.pid)} {journal_service()}"):
            time.sleep(1)
            s.capture("offre_version_serveur")
            connues = s.fenetres(console.pid)
            # Oui is the default button
            s.touches(question, "Return")
            s.verifier(attendre(lambda: f"InstallerVersion {recente}" in journal_service(), 30),
                       f"le service ne reçoit pas l'installation de {recente} : {journal_service()}")
            # the service asks to stop the console: the timed confirmation
            boite = s.attendre_nouvelle_fenetre(console.pid, [f for f in connues if f != question], 30)
            if s.verifier(boite is not None, f"la confirmation d'arrêt n'apparaît pas : {journal_service()}"):
                time.sleep(1)
                s.capture("confirmation_arret")
                s.touches(boite, "Return")
                s.verifier(attendre(lambda: "ArretPossiblePourMaj 1" in journal_service(), 15),
                           f"réponse au service : {journal_service()}")
            s.verifier(s.attendre_fin(console, 30), "la console ne s'arrête pas pour la mise à jour")
            s.capture("console_arretee")
finally:
    s.terminer()
