# The publication settings and the connected users of a data server in the running console, against
# the test data server (options sessions and publication): the settings of the server's record shown,
# then locked once in service; in service, the connected
# users listed with their relay, a selection disconnected
# after its question (exactly the sessions that may go, by the server's journal, whatever order the
# server answers in) and the stations' information asked for.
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


s = Scenario("publication")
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



def journal_de(prefixe):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith(prefixe)]
    except OSError:
        return []


def onglet(rang, libelle):
    """A click on the tab of that rank until it is the current one (drawn black), then its page's
    screenshot."""
    courant = lambda c: s.pixels_de_couleur(c, "#000000", "3%", (G["X"] + 200, G["Y"] + 134 + 45 * rang, 120, 20)) > 800
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, 250, 146 + 45 * rang)
        time.sleep(1)
        if s.attendre_capture(libelle, courant, 5):
            return True
    s.verifier(False, f"l'onglet {rang} ne devient pas le courant")


try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # the controller refuses the second change of the published name
        f.write("erreur IServiceServeurDonnees.ModifierNomPublie 2 EExceptionSerialisable message=\"Ce nom est déjà publié.\"\n")
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sessions", "publication", "script=" + script)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    os.makedirs(dossier_options, exist_ok=True)
    with open(options, "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    # no lock for inactivity while the scenario types
    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, '<ControleurActiviteUtilisateur VERSION="1"><Delai>3600</Delai>'
                                         "</ControleurActiviteUtilisateur>")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port),
                               "-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    s.attendre_capture("barre", lambda c: G.update(s.geometrie(fenetre)) or
                       s.pixels_de_couleur(c, "#F8F8F8", "1%", (G["X"] + 400, G["Y"] + 200, 200, 200)) > 30000, 10)
    G.update(s.geometrie(fenetre))
    print("fenêtre :", G)
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
    attendre(lambda: s.fenetres(console.pid) == [fenetre], 5)
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, G["WIDTH"] - 21, 13)
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        time.sleep(0.5)
        s.cliquer(dialogue, 150, 34)
        s.touches(dialogue, "ctrl+a")
        s.taper(dialogue, LOGIN)
        s.touches(dialogue, "Tab")
        s.coller(dialogue, MOT_DE_PASSE)
        s.touches(dialogue, "Return")
        attendre(lambda: dialogue not in s.fenetres(console.pid), 15)
    s.verifier(s.attendre_capture("onglets_pret", etat(PUBLICATION, AFFECTATION, SAUVEGARDES, inactifs=[CONNECTES]), 25),
               "les onglets ne suivent pas l'état prêt")
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 10), f"titre : {s.titre(fenetre)!r}")

    # the settings of the server's record (state 1: known, its name and public settings editable)
    onglet(PUBLICATION, "publication")

    # in service: the page locked, the connected users' page active
    menu_planning(fenetre, "menu_mettre_en_service")
    s.verifier(s.attendre_capture("en_service", lambda c: verte(c) and onglet_actif(c, CONNECTES), 25),
               "la diode ne passe pas au vert")
    onglet(PUBLICATION, "publication_en_service")
    onglet(CONNECTES, "utilisateurs_connectes")

    # the rows, sorted on the station: PC-CDI, PC-SALLE12, PC-VS01, the relay over PC-ANNEXE1:1 and
    # PC-ANNEXE2, SRV-WEB (window coordinates of the station column)
    X_POSTE = 392
    LIGNES = {"PC-CDI": 150, "PC-SALLE12": 173, "PC-VS01": 196, "RELAIS": 219, "PC-ANNEXE1:1": 242,
              "PC-ANNEXE2": 265, "SRV-WEB": 289}

    def menu_liste(ligne):
        """The list's pop-up menu opened by a right click on that row (clicked again until it shows)."""
        for _ in range(3):
            connues = s.fenetres(console.pid)
            s.xdotool("windowactivate", "--sync", fenetre)
            s.xdotool("mousemove", "--window", fenetre, str(X_POSTE), str(LIGNES[ligne]))
            time.sleep(0.3)
            s.xdotool("click", "3")
            menu = nouveau_menu(connues)
            if menu:
                return menu
            s.touches(fenetre, "Escape")
        return None

    def presse_papiers():
        r = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=s.env, capture_output=True, timeout=10)
        return r.stdout.decode("utf-8", "replace")

    # Ctrl+F, then a station typed. Seen under this X server: the quick search does not open (the
    # offscreen test of the list opens it); the typed text goes to the grid's own search. Recorded, not
    # checked.
    s.xdotool("windowactivate", "--sync", fenetre)
    s.cliquer(fenetre, X_POSTE, LIGNES["PC-CDI"])
    s.touches(fenetre, "ctrl+f")
    time.sleep(0.8)
    s.taper(fenetre, "PC-ANNEXE2")
    time.sleep(1)
    s.capture("recherche_poste")
    s.touches(fenetre, "Escape")
    time.sleep(0.8)

    # five rows chosen: two that may go, a session waiting for its grant, a relay's client, the web service
    choisis = ["PC-CDI", "PC-SALLE12", "PC-VS01", "PC-ANNEXE1:1", "SRV-WEB"]
    s.xdotool("windowactivate", "--sync", fenetre)
    s.cliquer(fenetre, X_POSTE, LIGNES[choisis[0]])
    # Ctrl held down through the clicks, each given its time (a loaded machine drops a quick modifier)
    s.xdotool("keydown", "ctrl")
    time.sleep(0.4)
    for c in choisis[1:]:
        s.xdotool("mousemove", "--window", fenetre, str(X_POSTE), str(LIGNES[c]))
        time.sleep(0.3)
        s.xdotool("click", "1")
        time.sleep(0.6)
    s.xdotool("keyup", "ctrl")
    time.sleep(0.5)
    s.capture("cinq_lignes_choisies")
    # Ctrl+C: the same as Ctrl+F under this X server (the offscreen test copies the selection); recorded
    s.touches(fenetre, "ctrl+c")
    time.sleep(0.8)
    print("presse-papiers après Ctrl+C :", presse_papiers()[:200].replace(MOT_DE_PASSE, "<mot de passe>"))
    avant = len(journal_de("IServiceInfosServeur.GetInfosClientsConnectes"))
    menu = menu_liste("SRV-WEB")
    if s.verifier(menu is not None, "le menu de la liste ne s'ouvre pas"):
        time.sleep(0.4)
        s.capture("menu_deconnecter")
        s.xdotool("mousemove", "--window", menu, "40", "12", "click", "1")
        question = fenetre_titree("Confirmation", 10)
        if s.verifier(question is not None, "pas de question avant la déconnexion"):
            time.sleep(0.5)
            s.capture("question_deconnexion")
            for _ in range(3):
                s.touches(question, "Return")
                if attendre(lambda: question not in s.fenetres(console.pid), 4):
                    break
    attendre(lambda: len(journal_de("IServiceInfosServeur.DeconnecterClientConnecte")) >= 4, 10)
    time.sleep(1)
    deconnexions = journal_de("IServiceInfosServeur.DeconnecterClientConnecte")
    print("déconnexions :", deconnexions)
    # the sessions 2, 1, 5 and 7 (the pending one, 3, stays), each once, by the administrator
    attendues = {"{%08X-4A37-4E11-8000-000000000007}" % n for n in (1, 2, 5, 7)}
    recues = {l.split("AIdSessionUtilisateur=")[1].split()[0] for l in deconnexions if "AIdSessionUtilisateur=" in l}
    s.verifier(len(deconnexions) == 4 and recues == attendues and all(l.endswith("AMode=2") for l in deconnexions),
               f"déconnexions reçues : {deconnexions}")
    apres = len(journal_de("IServiceInfosServeur.GetInfosClientsConnectes"))
    s.verifier(1 <= apres - avant <= 2, f"la liste est redemandée {apres - avant} fois")
    s.capture("apres_deconnexion")

    # the information on a client machine: the first row left, PC-VS01
    s.xdotool("windowactivate", "--sync", fenetre)
    s.cliquer(fenetre, X_POSTE, LIGNES["PC-CDI"])
    menu = menu_liste("PC-CDI")
    if s.verifier(menu is not None, "le menu de la liste ne s'ouvre pas (infos)"):
        time.sleep(0.4)
        s.capture("menu_infos")
        s.xdotool("mousemove", "--window", menu, "40", "34", "click", "1")
    s.verifier(attendre(lambda: any("PC-VS01" in l for l in journal_de("IServiceInfosServeur.DemanderInfosClients")), 10),
               f"demande d'infos : {journal_de('IServiceInfosServeur.DemanderInfosClients')}")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(console.stderr.read()[-4000:])
finally:
    if os.path.exists(options):
        os.remove(options)
    s.terminer()
