# The console in remote administration with the machine's update service (the test update service):
# "Configuration", "Mise à jour ..." (Ctrl and Shift held: the advanced settings) shows that the
# console reaches the service; the in-place time editor sets 06:30 and the service receives the
# fixed hour 390; "Fermer" closes the dialog; the service then asks to stop the console for an
# installation: the timed confirmation appears, closes itself with OK, and the service stops the
# console.
# argv: the console, the test data server, the folder of the screenshots, the console's version, the
# test update service.
import glob
import os
import subprocess
import sys
import time
from console_e2e import Scenario

service = sys.argv[5]
s = Scenario("mise_a_jour")
majeure, mineure = s.version.split(".")[:2]
dossiers = glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/VERSION {majeure}-{mineure}*/FR")
donnees = dossiers[0] if dossiers else f"/var/lib/VelloriaWorks/MERIDAL/ADMINSERVEUR/VERSION {majeure}-{mineure}/FR"
os.makedirs(donnees, exist_ok=True)
config = os.path.join(donnees, "config.xcfg")
ancienne = open(config, "rb").read() if os.path.exists(config) else None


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


try:
    # automatic update at a fixed hour, midnight: the time entry is shown and enabled
    with open(config, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{s.version}"><TypeParamClientSvcMajV1 '
                'MajAutomatique="-1" MajHeureFixe="-1" MajDerniereVersion="0" HeureMaj="0" MajDemarrage="0"/></ROOT>\n')
    s.env["VW_COMPTE_SERVICE_MAJ"] = str(os.getuid())
    sockets = os.path.join(s.env["XDG_RUNTIME_DIR"], "velloria")
    os.makedirs(sockets, mode=0o700, exist_ok=True)
    declencheur = os.path.join(s.tmp, "demander_arret")
    svc = s.lancer([service, sockets, "disponible=1", "autres=0", "arret-fichier=" + declencheur], stdin=subprocess.PIPE)
    s.verifier(svc.stdout.readline().strip() == "pret", "service de mise à jour d'essai non prêt")
    serveur, port = s.lancer_serveur("essai")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration", identification=True)
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        s.verifier(attendre(lambda: "PretAServir" in journal_service(), 15), f"la console ne rejoint pas le service : {journal_service()}")
        time.sleep(2)
        s.capture("console_a_distance")
        s.touches(fenetre, "alt+f")
        s.touches(fenetre, "Right")
        s.capture("menu_configuration")
        s.touches(fenetre, "Escape", "Escape")
        # its first item, or the one after the e-mail profiles' entry when that one is shown; Ctrl
        # and Shift held when the dialog is made: the advanced settings
        dialogue = None
        for bas in range(3):
            connues = s.fenetres(console.pid)
            s.touches(fenetre, "alt+f", "Right", *(["Down"] * bas))
            s.xdotool("keydown", "ctrl+shift")
            s.xdotool("key", "Return")
            dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
            s.xdotool("keyup", "ctrl+shift")
            if dialogue is None or s.titre(dialogue) == "Mise à jour":
                break
            s.touches(dialogue, "Escape")
            time.sleep(1)
        if s.verifier(dialogue is not None, "le dialogue « Mise à jour » ne s'ouvre pas"):
            time.sleep(1)
            s.verifier(s.titre(dialogue) == "Mise à jour", f"titre du dialogue : {s.titre(dialogue)!r}")
            s.capture("dialogue_mise_a_jour")
            # the fixed hour's time, right of its radio button (the advanced layout is fixed)
            s.cliquer(dialogue, 284, 88)
            time.sleep(1)
            s.capture("editeur_heure")
            s.taper(dialogue, "06:30")
            s.touches(dialogue, "Return")
            s.verifier(attendre(lambda: any(l.startswith("ChangerOptionsMaj") and l.endswith(" 390") for l in journal_service())),
                       f"le service ne reçoit pas l'heure 390 : {journal_service()}")
            time.sleep(1)
            s.capture("heure_0630")
            s.touches(dialogue, "Escape")
            time.sleep(1)
            s.verifier(dialogue not in s.fenetres(console.pid), "« Fermer » ne ferme pas le dialogue")
            s.capture("dialogue_ferme")
        # the service asks to stop the console for an installation of its own
        connues = s.fenetres(console.pid)
        open(declencheur, "w").close()
        boite = s.attendre_nouvelle_fenetre(console.pid, connues)
        if s.verifier(boite is not None, "la confirmation d'arrêt n'apparaît pas"):
            time.sleep(1)
            s.capture("confirmation_arret")
            # nobody answers: it closes itself after 20 s with OK
            s.verifier(attendre(lambda: boite not in s.fenetres(console.pid), 30), "la confirmation ne se ferme pas seule")
            s.verifier(attendre(lambda: "ArretPossiblePourMaj 1" in journal_service()), f"réponse au service : {journal_service()}")
            s.capture("confirmation_fermee")
            s.verifier(s.attendre_fin(console, 30), "la console ne s'arrête pas pour la mise à jour")
finally:
    if ancienne is None:
        if os.path.exists(config):
            os.remove(config)
    else:
        with open(config, "wb") as f:
            f.write(ancienne)
    s.terminer()
