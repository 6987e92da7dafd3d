# A data server in the running console: its entry in the bar, its login in the identification
# dialog, its tabs (a remote server has no remote-administration page), and the planning put into
# service from the entity's menu "Planning": the server's journal receives the call with every
# check asked, the diode turns green. Stopping with connected users asks first: No leaves it in
# service, Yes calls again with the clients' check dropped and the same reason (4).
import os
import subprocess
import time
from console_e2e import Scenario

VERTE = "#2E9D3E"   # the running server's diode
LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"


def fichier_options(console):
    """The console's option file "Options Admin Serveur" in its internal data folder."""
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    dossier = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))
    return dossier, os.path.join(dossier, "Options Admin Serveur.xml")


s = Scenario("serveur_donnees")
dossier_options, options = fichier_options(s.console)


BARRE = {}   # the bar of servers, left of the window: the diode of the server's entry


def verte(chemin):
    r = subprocess.run(["convert", chemin, "-crop", f"{BARRE['l']}x{BARRE['h']}+{BARRE['x']}+{BARRE['y']}", "+repage", "-fuzz",
                        "3%", "-fill", "black", "+opaque", VERTE, "-fill", "white", "-opaque", VERTE, "-format",
                        "%[fx:int(mean*w*h+0.5)]", "info:"], capture_output=True, text=True, env=s.env)
    return (int(r.stdout.strip() or 0) if r.returncode == 0 else 0) > 40


def appels(operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith("IServiceASPublicationServeurMD." + operation + " ")]
    except OSError:
        return []


def menu_planning(fenetre, libelle):
    """The menu "Planning" opened, then its first item, "Mettre en service ce planning" or "Arrêter la
    mise en service" (the menu row starts right of the bar)."""
    s.cliquer(fenetre, 334, 13)
    time.sleep(0.8)
    s.capture(libelle)
    s.cliquer(fenetre, 420, 33)


try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # the first two stops meet two connected users
        f.write("erreur IServiceASPublicationServeurMD.ArreterMiseEnService 1 EErreurArretMiseEnServiceClientsConnectes "
                "serveur=Lycée clients=2\n"
                "erreur IServiceASPublicationServeurMD.ArreterMiseEnService 2 EErreurArretMiseEnServiceClientsConnectes "
                "serveur=Lycée clients=2\n")
    serveur, port = s.lancer_serveur("essai", "base=chargee", "script=" + script)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    os.makedirs(dossier_options, exist_ok=True)
    with open(options, "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(1)
    s.capture("barre")
    # the server's entry, the bar's only one, is chosen at its connection; locked, its identification
    # comes from the lock button at the right of the menu row
    g = s.geometrie(fenetre)
    BARRE.update(x=g["X"], y=g["Y"], l=150, h=g["HEIGHT"])
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
            time.sleep(0.5)
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, g["WIDTH"] - 21, 13)
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        time.sleep(0.8)
        s.capture("identification")
        s.cliquer(dialogue, 150, 34)
        s.touches(dialogue, "ctrl+a")
        s.taper(dialogue, LOGIN)
        s.touches(dialogue, "Tab")
        s.coller(dialogue, MOT_DE_PASSE)
        s.touches(dialogue, "Return")
        time.sleep(3)
    s.capture("onglets_pret")

    menu_planning(fenetre, "menu_mettre_en_service")
    s.verifier(s.attendre_capture("en_service", verte, 20), "la diode ne passe pas au vert")
    mises = appels("MettreEnService")
    s.verifier(len(mises) == 1 and "VerifierEmplacementBase=True, VerifierArchiveSauvegarde=True" in mises[0],
               f"mise en service reçue : {mises}")

    # stop with two connected users, answered No
    connues = s.fenetres(console.pid)
    menu_planning(fenetre, "menu_arreter")
    question = s.attendre_nouvelle_fenetre(console.pid, connues, delai=10)
    if s.verifier(question is not None, "pas de question sur les utilisateurs connectés"):
        time.sleep(0.8)
        s.capture("question_arret")
        s.touches(question, "Escape")
        time.sleep(1.5)
    s.verifier(verte(s.capture("non_reste_en_service")), "le planning ne reste pas en service après Non")
    s.verifier(len(appels("ArreterMiseEnService")) == 1, f"arrêts reçus : {appels('ArreterMiseEnService')}")

    # answered Yes: one more call without the clients' check, for the same reason
    connues = s.fenetres(console.pid)
    menu_planning(fenetre, "menu_arreter_de_nouveau")
    question = s.attendre_nouvelle_fenetre(console.pid, connues, delai=10)
    if s.verifier(question is not None, "pas de question la seconde fois"):
        time.sleep(0.8)
        s.capture("question_arret_oui")
        s.touches(question, "Return")
        time.sleep(2)
    s.verifier(s.attendre_capture("arrete", lambda c: not verte(c), 15), "le planning ne s'arrête pas après Oui")
    arrets = appels("ArreterMiseEnService")
    s.verifier(len(arrets) == 3 and "Motif=MDA_ArretFonctionServeur, VerifierClients=False" in arrets[-1]
               and all("Motif=MDA_ArretFonctionServeur" in a for a in arrets), f"arrêts reçus : {arrets}")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(console.stderr.read()[-4000:])
finally:
    if os.path.exists(options):
        os.remove(options)
    s.terminer()
