# The publication settings and the connected users of a data server in the running console, against
# the test data server (options sessions and publication): the settings of the server's record shown
# and changed on the page (published name, public address and port, listening port, listening
# address), each change found in the server's record (its dump) and shown back by the page while the
# console stays open (the server's command flow changes the console's copy of its base before each
# call answers), then the same values read again by a console opened anew; the server's scripted refusal of a second name shows
# its message and the page keeps the stored name; then locked once in service; in service, the connected
# users listed with their relay, a selection disconnected
# after its question (exactly the sessions that may go, by the server's journal, whatever order the
# server answers in) and the stations' information asked for.
import os
import subprocess
import time
from console_e2e import Scenario, attendre, LOGIN, MOT_DE_PASSE, PUBLICATION, AFFECTATION, CONNECTES, SAUVEGARDES

s = Scenario("publication")
G = s.G   # the main window's geometry, on the screen
SELECTION = "#0E78D5"   # a chosen row's background
verte, onglet_actif, etat, fenetre_titree, nouveau_menu = s.verte, s.onglet_actif, s.etat, s.fenetre_titree, s.nouveau_menu


def journal_de(prefixe):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith(prefixe)]
    except OSError:
        return []


def publication():
    """The server's record of its data server, as it writes it after each change ("Champ=valeur")."""
    try:
        with open(os.path.join(dossier_serveur, "essai.publication"), encoding="utf-8") as f:
            return dict(l.rstrip("\n").split("=", 1) for l in f if "=" in l)
    except OSError:
        return {}


def origine(f):
    s.xdotool("mousemove", "--window", f, "0", "0")
    sortie = s.xdotool("getmouselocation", "--shell") or ""
    valeurs = dict(l.split("=", 1) for l in sortie.splitlines() if "=" in l)
    return int(valeurs.get("X", 0)), int(valeurs.get("Y", 0))


def zone(chemin, rect):
    """The pixels of a window rectangle (x, y, width, height) on that screenshot."""
    x, y, l, h = rect
    r = subprocess.run(["convert", chemin, "-crop", f"{l}x{h}+{O[0] + x}+{O[1] + y}", "+repage", "rgb:-"],
                       capture_output=True, env=s.env)
    return r.stdout


def identification_demandee():
    """An identification the console asks again (the server's entry locked anew, a connection made again
    under load) is given the test user's login and password; True when it was asked."""
    dialogue = fenetre_titree("Identification", 1)
    if dialogue is None:
        return False
    s.capture("identification_redemandee")
    s.cliquer(dialogue, 150, 34)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, LOGIN)
    s.touches(dialogue, "Tab")
    s.coller(dialogue, MOT_DE_PASSE)
    s.touches(dialogue, "Return")
    attendre(lambda: dialogue not in s.fenetres(console.pid), 15)
    return True


def ouvrir_champ(point):
    """A value field clicked, once the console asks no identification: its in-place editor opens."""
    for _ in range(2):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, *point)
        time.sleep(1.2)
        if not identification_demandee():
            return
        time.sleep(1)


def saisir(libelle, point, texte, champ, attendu):
    """A value field of the page clicked, its in-place editor given the text and Enter, again until the
    server's record holds the value (a click lost under load opens no editor)."""
    for _ in range(3):
        ouvrir_champ(point)
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", "60", texte)
        time.sleep(0.3)
        s.capture(libelle)
        s.xdotool("key", "Return")
        if attendre(lambda: publication().get(champ) == attendu, 8):
            return True
        s.xdotool("key", "Escape")
        time.sleep(0.5)
    return s.verifier(False, f"{libelle} : le serveur a {champ}={publication().get(champ)!r}, attendu {attendu!r}")


def cliquer_jusqua(libelle, point, champ, condition, essais=3):
    for _ in range(essais):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, *point)
        if identification_demandee():
            continue
        if attendre(lambda: condition(publication().get(champ)), 8):
            s.capture(libelle)
            return True
    if essais == 1:
        return False
    return s.verifier(False, f"{libelle} : le serveur a {champ}={publication().get(champ)!r}")


# the page's value fields and choices, in the window (its layout on this Xvfb screen)
NOM_PUBLIE, ADRESSE_PUBLIQUE, PORT_PUBLIC, PORT_ECOUTE = (500, 127), (780, 373), (480, 398), (700, 291)
TOUTES_ADRESSES, UNIQUEMENT_ADRESSE, COMBO_ADRESSE = (606, 218), (606, 240), (825, 242)
# the text of each field (its left part)
ZONES = {"NomPublie": (360, 120, 300, 14), "AdressePublique": (704, 366, 200, 14), "PortTcpPublic": (452, 391, 70, 14),
         "PortTcpEcoute": (675, 284, 70, 14)}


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
        # the server refuses the first change of the published name
        f.write("erreur IServiceServeurDonnees.ModifierNomPublie 1 EExceptionSerialisable message=\"Ce nom est déjà publié.\"\n")
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sessions", "publication", "script=" + script)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    # no lock for inactivity while the scenario types
    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, '<ControleurActiviteUtilisateur VERSION="1"><Delai>3600</Delai>'
                                         "</ControleurActiviteUtilisateur>")
    console, fenetre = s.ouvrir_serveur_distant(port, "-ForcerSuffixeXFCGApp", suffixe)
    s.verifier(s.attendre_capture("onglets_pret", etat(PUBLICATION, AFFECTATION, SAUVEGARDES, inactifs=[CONNECTES]), 25),
               "les onglets ne suivent pas l'état prêt")
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 10), f"titre : {s.titre(fenetre)!r}")

    # the settings of the server's record (state 1: known, its name and public settings editable)
    onglet(PUBLICATION, "publication")
    O = origine(fenetre)
    print("origine de la fenêtre :", O, "fiche du serveur :", publication())
    s.verifier(publication().get("NomPublie") == "Lycée Victor Hugo", f"fiche du serveur au départ : {publication()}")

    avant = s.capture("publication_avant")
    vues_avant = {c: zone(avant, r) for c, r in ZONES.items()}

    # the server refuses the first name (its script): its reason under the page's message, the record and
    # the field keep the stored name
    refus = None
    for _ in range(4):
        ouvrir_champ(NOM_PUBLIE)
        connues = s.fenetres(console.pid)
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", "60", "Lycee Victor Hugo Sud")
        s.xdotool("key", "Return")
        nouvelle = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
        if journal_de("IServiceServeurDonnees.ModifierNomPublie"):
            refus = nouvelle
            break
        # the name never reached the server: an identification asked meanwhile took the keys; its boxes
        # closed, the identification given, the name typed again
        for f in s.fenetres(console.pid):
            if f not in connues and not s.titre(f).startswith("Identification"):
                s.touches(f, "Return")
        time.sleep(1)
        identification_demandee()
        s.xdotool("key", "Escape")
        time.sleep(0.5)
    if s.verifier(refus is not None, "pas de message pour le refus du serveur"):
        time.sleep(0.7)
        s.capture("refus_du_serveur")
        s.verifier(s.repondre(refus, "Return"), "le message du refus reste ouvert")
    time.sleep(0.8)
    apres_refus = s.capture("apres_refus")
    s.verifier(len(journal_de("IServiceServeurDonnees.ModifierNomPublie")) == 1 and
               publication().get("NomPublie") == "Lycée Victor Hugo", f"après le refus : {publication()}")
    s.verifier(zone(apres_refus, ZONES["NomPublie"]) == vues_avant["NomPublie"],
               "après le refus, le champ ne montre pas le nom que le serveur garde")

    # each change reaches the server's record; an address typed with a blank in it is sent without it
    saisir("saisie_nom_publie", NOM_PUBLIE, "Lycee Victor Hugo Nord", "NomPublie", "Lycee Victor Hugo Nord")
    saisir("saisie_adresse_publique", ADRESSE_PUBLIQUE, "192.168.1. 30", "AdressePublique", "192.168.1.30")
    saisir("saisie_port_public", PORT_PUBLIC, "8443", "PortTcpPublic", "8443")
    saisir("saisie_port_ecoute", PORT_ECOUTE, "49310", "PortTcpEcoute", "49310")
    # the listening address: all of them, then only one of the local addresses, then the other one from
    # the list of addresses
    locales = publication().get("AdressesIPLocale", "").split(",")
    cliquer_jusqua("toutes_les_adresses", TOUTES_ADRESSES, "AdresseIPEcoute", lambda a: a == "")
    # a click lost under load is given again ("Toutes les adresses" first: a click on a checked choice
    # sends nothing)
    for _ in range(3):
        if cliquer_jusqua("uniquement_une_adresse", UNIQUEMENT_ADRESSE, "AdresseIPEcoute", lambda a: a in locales, essais=1):
            break
        s.cliquer(fenetre, *TOUTES_ADRESSES)
    else:
        s.verifier(False, f"uniquement_une_adresse : le serveur a AdresseIPEcoute={publication().get('AdresseIPEcoute')!r}")
    courante = publication().get("AdresseIPEcoute")
    autre = next((a for a in locales if a != courante), None)
    choisie = False
    for _ in range(3):
        if autre is None or courante not in locales:
            break
        connues = s.fenetres(console.pid)
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, *COMBO_ADRESSE)
        liste = s.nouveau_menu(connues, 4)
        time.sleep(0.5)
        s.capture("liste_des_adresses")
        # the item by its place in the list, whichever one the list shows chosen
        s.xdotool("key", "Home" if locales.index(autre) == 0 else "End")
        time.sleep(0.3)
        s.xdotool("key", "Return")
        if attendre(lambda: publication().get("AdresseIPEcoute") == autre, 8):
            choisie = True
            break
        if liste and liste in s.fenetres(console.pid):
            s.xdotool("key", "Escape")
        # the wanted item was shown chosen already (a click lost before), so choosing it changed nothing:
        # the other item first
        s.cliquer(fenetre, *COMBO_ADRESSE)
        time.sleep(0.8)
        s.xdotool("key", "End" if locales.index(autre) == 0 else "Home")
        s.xdotool("key", "Return")
        time.sleep(1)
    s.verifier(choisie, f"l'adresse d'écoute choisie dans la liste n'arrive pas : {publication()} (attendue {autre})")
    s.capture("adresse_ecoute_choisie")
    appels = journal_de("IServiceServeurDonnees.")
    print("appels du service des serveurs de données :", appels)
    s.verifier(any('ANomPublie="Lycee Victor Hugo Nord"' in a for a in appels) and
               any('AAdresse="192.168.1.30"' in a for a in appels), f"appels reçus : {appels}")

    # the page shows the changed values back while the console stays open: the server's command flow of
    # each change reached the console's copy of its base before the call answered
    s.verifier(s.attendre_capture("publication_montree", lambda c: all(zone(c, r) != vues_avant[k] for k, r in ZONES.items()),
                                  10), "la page ne montre pas les valeurs changées (console ouverte)")
    montree = s.capture("publication_montree_finale")
    vues_montrees = {c: zone(montree, r) for c, r in ZONES.items()}
    for c in ZONES:
        s.verifier(vues_montrees[c] != vues_avant[c], f"la page montre encore l'ancien {c} (console ouverte)")
    s.verifier(console.poll() is None and s.titre(fenetre).endswith("Dupont connecté"),
               f"la console a perdu le serveur après les changements : {s.titre(fenetre)!r}")

    # and a console opened again reads the same values from the server's base
    s.touches(fenetre, "alt+F4")
    s.verifier(s.attendre_fin(console, 30), "la console ne se ferme pas")
    console, fenetre = s.ouvrir_serveur_distant(port, "-ForcerSuffixeXFCGApp", suffixe)
    s.verifier(s.attendre_capture("onglets_pret_de_nouveau", etat(PUBLICATION, AFFECTATION, SAUVEGARDES, inactifs=[CONNECTES]), 25),
               "les onglets ne suivent pas l'état prêt (console rouverte)")
    onglet(PUBLICATION, "publication_relue")
    O = origine(fenetre)
    s.attendre_capture("publication_relue", lambda c: all(zone(c, r) != vues_avant[k] for k, r in ZONES.items()), 10)
    relue = s.capture("publication_relue_finale")
    for c in ZONES:
        s.verifier(zone(relue, ZONES[c]) != vues_avant[c], f"la page relue montre encore l'ancien {c}")
        s.verifier(zone(relue, ZONES[c]) == vues_montrees[c], f"la page relue ne montre pas le {c} montré console ouverte")

    # in service: the page locked, the connected users' page active
    # the menu's item chosen again only when the server never heard of it (a click lost under load)
    for _ in range(2):
        s.menu_planning(fenetre, "menu_mettre_en_service")
        if attendre(lambda: journal_de("IServiceASPublicationServeurMD.MettreEnService"), 15):
            break
    s.verifier(s.attendre_capture("en_service", lambda c: verte(c) and onglet_actif(c, CONNECTES), 45),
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

    # Ctrl+F opens the quick search, then a station typed (its screenshot)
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

    def ligne_choisie(chemin, ligne):
        # the selection's blue in the station cell (the geometry's top is 20 pixels under the window's own)
        return s.pixels_de_couleur(chemin, SELECTION, "4%", (G["X"] + X_POSTE - 40, G["Y"] + LIGNES[ligne] - 25, 40, 10)) > 200

    def choix_juste(chemin):
        return all(ligne_choisie(chemin, c) == (c in choisis) for c in LIGNES if c != "RELAIS")

    choix_fait = False
    for _ in range(3):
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
        # a click lost under load leaves four: the whole choice made again
        choix_fait = s.attendre_capture("cinq_lignes_choisies", choix_juste, 3)
        if choix_fait:
            break
    s.verifier(choix_fait, "les cinq lignes ne sont pas choisies")
    # Ctrl+C copies the five rows under the titles (xdotool lets Ctrl go before the letter)
    s.touches(fenetre, "ctrl+c")
    # the rows under the titles, the relay's title over its client
    copiee = lambda: [l.split("\t")[0].strip('"') for l in presse_papiers().splitlines()[1:]]  # noqa: E731
    attendre(lambda: set(choisis) <= set(copiee()), 10)
    postes = copiee()
    s.verifier(set(choisis) <= set(postes) and "PC-ANNEXE2" not in postes, f"copie de la sélection : {postes}")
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
            s.repondre(question, "Return")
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
    demandee = lambda: any("PC-VS01" in l for l in journal_de("IServiceInfosServeur.DemanderInfosClients"))  # noqa: E731
    menu = None
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, X_POSTE, LIGNES["PC-CDI"])
        menu = menu_liste("PC-CDI")
        if menu is None:
            continue
        time.sleep(0.4)
        s.capture("menu_infos")
        s.xdotool("mousemove", "--window", menu, "40", "34", "click", "1")
        # a click lost while the loaded machine still draws the menu: the menu opened again
        if attendre(demandee, 10):
            break
        s.touches(fenetre, "Escape")
    s.verifier(menu is not None, "le menu de la liste ne s'ouvre pas (infos)")
    s.verifier(demandee(), f"demande d'infos : {journal_de('IServiceInfosServeur.DemanderInfosClients')}")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
