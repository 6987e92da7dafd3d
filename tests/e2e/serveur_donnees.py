# A data server in the running console: its entry in the bar, its login in the identification
# dialog (the console then reads the server's user base and opens its session as the login's
# user), its tabs active as the planning's state says (a remote server has no remote-administration
# page), and the planning put into service from the entity's menu "Planning": the server's journal
# receives the call with every check asked, the diode turns green. Stopping with connected users
# asks first: No leaves it in service, Yes calls again with the clients' check dropped and the same
# reason (4). Put into service again, then the server loses its controller (its state file): the
# publication's pages go inactive, the connected users' stay; the controller back, they come back.
# Each step waits on what the screen shows, never on a fixed delay alone.
import os
import subprocess
import time
from console_e2e import Scenario

VERTE = "#2E9D3E"   # the running server's diode
BLEU = "#0059A8"    # an active tab's picture (an inactive one is grey)
LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"
# the tabs in the strip's order, from the top (a remote server: nine)
CONTROLEUR, PUBLICATION, AFFECTATION, CONNECTES, SAUVEGARDES = range(5)


def fichier_options(console):
    """The console's option file "Options Admin Serveur" in its internal data folder."""
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    dossier = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))
    return dossier, os.path.join(dossier, "Options Admin Serveur.xml")


s = Scenario("serveur_donnees")
dossier_options, options = fichier_options(s.console)

G = {}   # the main window's geometry, on the screen


def verte(chemin):
    """The diode of the server's entry in the bar, left of the window, is green."""
    # the server's entry, under the home entry (whose "+" badge is green too)
    return s.pixels_de_couleur(chemin, VERTE, "3%", (G["X"], G["Y"] + 100, 150, 100)) > 40


def onglet_actif(chemin, rang):
    """The picture of the tab of that rank is in colour (active), not grey."""
    # the pictures' column, right of the bar; the first tab under the band, one tab every 45 pixels
    return s.pixels_de_couleur(chemin, BLEU, "6%", (G["X"] + 158, G["Y"] + 134 + 45 * rang, 40, 24)) > 30


def etat(*actifs, inactifs=()):
    return lambda c: all(onglet_actif(c, r) for r in actifs) and not any(onglet_actif(c, r) for r in inactifs)


def appels(operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith("IServiceASPublicationServeurMD." + operation + " ")]
    except OSError:
        return []


def attendre(condition, delai=20):
    fin = time.monotonic() + delai
    while not condition():
        if time.monotonic() > fin:
            return False
        time.sleep(0.3)
    return True


def fenetre_titree(debut, delai):
    """The console's window whose title starts so; None past the delay."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if s.titre(f).startswith(debut):
                return f
        time.sleep(0.2)
    return None


def nouveau_menu(connues, delai=4):
    """The pop-up menu that opened: a new window of the console the size of a menu (a hint's window,
    which may open meanwhile, is smaller)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            g = s.geometrie(f) if f not in connues else {}
            if g.get("WIDTH", 0) >= 150 and g.get("HEIGHT", 0) >= 40:
                return f
        time.sleep(0.2)
    return None


def menu_planning(fenetre, libelle):
    """The menu "Planning" opened (clicked again until its pop-up shows), then its first item, "Mettre en
    service ce planning" or "Arrêter la mise en service"."""
    for _ in range(3):
        connues = s.fenetres(console.pid)
        # the menu row starts right of the bar
        s.cliquer(fenetre, 334, 13)
        menu = nouveau_menu(connues)
        if menu:
            time.sleep(0.3)
            s.capture(libelle)
            s.xdotool("mousemove", "--window", menu, "40", "12", "click", "1")
            attendre(lambda: menu not in s.fenetres(console.pid), 5)
            return True
        s.touches(fenetre, "Escape")
    return s.verifier(False, f"le menu Planning ne s'ouvre pas ({libelle})")


def arreter(libelle, reponse):
    """The stop asked from the menu, and the question about the connected users answered."""
    menu_planning(fenetre, "menu_" + libelle)
    # the question box, by its title (a hint's window may open meanwhile)
    question = fenetre_titree("Confirmation", 15)
    if s.verifier(question is not None, f"pas de question sur les utilisateurs connectés ({libelle})"):
        time.sleep(0.5)
        s.capture("question_" + libelle)
        # a box just shown may not take the key yet: the answer is given again while it stays
        for _ in range(3):
            s.touches(question, reponse)
            if attendre(lambda: question not in s.fenetres(console.pid), 4):
                break
        s.verifier(question not in s.fenetres(console.pid), f"la question reste ouverte ({libelle})")


try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # the first two stops meet two connected users
        f.write("erreur IServiceASPublicationServeurMD.ArreterMiseEnService 1 EErreurArretMiseEnServiceClientsConnectes "
                "serveur=Lycée clients=2\n"
                "erreur IServiceASPublicationServeurMD.ArreterMiseEnService 2 EErreurArretMiseEnServiceClientsConnectes "
                "serveur=Lycée clients=2\n")
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "script=" + script)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    etat_controleur = os.path.join(dossier_serveur, "essai.controleur")
    os.makedirs(dossier_options, exist_ok=True)
    with open(options, "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    # placed by the window manager, the page area's light background drawn
    s.attendre_capture("barre", lambda c: G.update(s.geometrie(fenetre)) or
                       s.pixels_de_couleur(c, "#F8F8F8", "1%", (G["X"] + 400, G["Y"] + 200, 200, 200)) > 30000, 10)
    G.update(s.geometrie(fenetre))
    print("fenêtre :", G)
    # the server's entry, the bar's only one, is chosen at its connection; locked, its identification
    # comes from the lock button at the right of the menu row
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
    attendre(lambda: s.fenetres(console.pid) == [fenetre], 5)
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, G["WIDTH"] - 21, 13)
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        time.sleep(0.5)
        s.capture("identification")
        s.cliquer(dialogue, 150, 34)
        s.touches(dialogue, "ctrl+a")
        s.taper(dialogue, LOGIN)
        s.touches(dialogue, "Tab")
        s.coller(dialogue, MOT_DE_PASSE)
        s.touches(dialogue, "Return")
        attendre(lambda: dialogue not in s.fenetres(console.pid), 15)
    # ready (state 5): the publication's pages active, the connected users' not yet
    s.verifier(s.attendre_capture("onglets_pret", etat(PUBLICATION, AFFECTATION, SAUVEGARDES, inactifs=[CONNECTES]), 25),
               "les onglets ne suivent pas l'état prêt")
    # the user base read, the console's session is the login's user's
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 10), f"titre : {s.titre(fenetre)!r}")

    menu_planning(fenetre, "menu_mettre_en_service")
    s.verifier(s.attendre_capture("en_service", lambda c: verte(c) and onglet_actif(c, CONNECTES), 25),
               "la diode ne passe pas au vert")
    mises = appels("MettreEnService")
    s.verifier(len(mises) == 1 and "VerifierEmplacementBase=True, VerifierArchiveSauvegarde=True" in mises[0],
               f"mise en service reçue : {mises}")

    # stop with two connected users, answered No
    arreter("arret", "Escape")
    s.verifier(s.attendre_capture("non_reste_en_service", verte, 5), "le planning ne reste pas en service après Non")
    s.verifier(attendre(lambda: len(appels("ArreterMiseEnService")) == 1, 5), f"arrêts reçus : {appels('ArreterMiseEnService')}")

    # answered Yes: one more call without the clients' check, for the same reason
    arreter("arret_oui", "Return")
    s.verifier(s.attendre_capture("arrete", lambda c: not verte(c) and not onglet_actif(c, CONNECTES), 20),
               "le planning ne s'arrête pas après Oui")
    arrets = appels("ArreterMiseEnService")
    s.verifier(len(arrets) == 3 and "Motif=MDA_ArretFonctionServeur, VerifierClients=False" in arrets[-1]
               and all("Motif=MDA_ArretFonctionServeur" in a for a in arrets), f"arrêts reçus : {arrets}")

    # into service again
    menu_planning(fenetre, "menu_remettre_en_service")
    s.verifier(s.attendre_capture("de_nouveau_en_service", lambda c: verte(c) and onglet_actif(c, CONNECTES), 25),
               "la diode ne repasse pas au vert")
    s.verifier(len(appels("MettreEnService")) == 2, f"mises en service reçues : {appels('MettreEnService')}")

    # the controller lost (state 7): the publication and its users inactive, the connected users and the
    # backups active, still in service; back (state 6): all four active
    with open(etat_controleur, "w") as f:
        f.write("deconnecte\n")
    s.verifier(s.attendre_capture("controleur_perdu", lambda c: verte(c) and etat(CONNECTES, SAUVEGARDES,
                                                                                   inactifs=[PUBLICATION, AFFECTATION])(c), 30),
               "la perte du contrôleur ne se voit pas")
    with open(etat_controleur, "w") as f:
        f.write("connecte\n")
    s.verifier(s.attendre_capture("controleur_revenu", lambda c: verte(c) and etat(PUBLICATION, AFFECTATION, CONNECTES,
                                                                                    SAUVEGARDES)(c), 30),
               "le retour du contrôleur ne se voit pas")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(console.stderr.read()[-4000:])
finally:
    if os.path.exists(options):
        os.remove(options)
    s.terminer()
