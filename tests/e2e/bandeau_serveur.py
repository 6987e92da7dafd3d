# The band of a data server in the running console: with no base loaded it says "Aucune base associée" and its
# main button "Associer une base" opens the association's menu; a recent base reopened from it is loaded by the
# server (its journal), and the band's button becomes "Mettre en service ce planning"; a new base is created from
# the "Fichier" menu through the timetable grid and the server's file explorer and saved from it; the main button puts the planning
# into service (the band's and the bar's diodes turn green) and stops it; "Fermer la base" from "Fichier" closes it
# and the band is back without a base. Then a server whose base has no super-administrator: the console asks for the
# first one, the server refuses it once (the dialog comes back filled) and takes it the second time. Every change is
# checked in the test data server's journal; each step waits on the journal or the screen, never on a fixed delay alone.
import os
import time
from console_e2e import Scenario, attendre

s = Scenario("bandeau_serveur")
G = s.G
ROUGE, VERTE = "#D32F2F", "#2E9D3E"


def appels(service, operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.split(" ", 1)[0].strip() == f"{service}.{operation}"]
    except OSError:
        return []


def fichiers(operation):
    return appels("IServiceASFichierBase", operation)


def publication(operation):
    return appels("IServiceASPublicationServeurMD", operation)


def diode_bande(chemin, couleur):
    """The band's 24-pixel diode, at its left under the menu row, is of that colour."""
    haut, bas, fenetre = s.bande(chemin) or (28, 77, G["Y"])
    return s.pixels_de_couleur(chemin, couleur, "6%", (G["X"] + 150, fenetre + haut, 50, bas - haut)) > 120


def bouton_principal(fenetre):
    # the main button floats at the band's right edge, half-way down the band
    haut, bas, _ = s.bande() or (28, 77, 0)
    s.cliquer(fenetre, G["WIDTH"] - 60, (haut + bas) // 2)


def menu_ouvert(fenetre, ouvrir, libelle):
    """A pop-up opened by ouvrir() (again when none shows); its window."""
    pid = s.processus_console.pid
    for _ in range(3):
        connues = s.fenetres(pid)
        ouvrir()
        menu = s.nouveau_menu(connues)
        if menu:
            time.sleep(0.4)
            s.capture(libelle)
            return menu
        s.touches(fenetre, "Escape")
    s.verifier(False, f"le menu ne s'ouvre pas ({libelle})")
    return None


def commande(fenetre, ouvrir, libelle, choix, faite, delai=15):
    """A menu opened, an item chosen in it, until faite() holds (a key or a click lost on a loaded machine is
    given again); True once done."""
    for _ in range(3):
        menu = menu_ouvert(fenetre, ouvrir, libelle)
        if menu:
            choix(menu)
            if attendre(faite, delai):
                return True
        for f in s.fenetres(s.processus_console.pid):
            if f != fenetre:
                s.touches(f, "Escape")
    return False


def cliquer_jusqua(clic, fait, delai=10):
    """A click given again while it has no effect (at most three times)."""
    for _ in range(3):
        clic()
        if attendre(fait, delai):
            return True
    return False


def item(menu, y):
    """The item at that height of an open menu clicked (one item every 22 pixels from 11)."""
    s.xdotool("mousemove", "--window", menu, "60", str(y), "click", "1")
    attendre(lambda: menu not in s.fenetres(s.processus_console.pid), 5)


def choisir(menu, *touches):
    """Keys typed in an open menu (Down to an item, Right into its submenu, Return to choose)."""
    for t in touches:
        s.xdotool("key", "--clearmodifiers", t)
        time.sleep(0.25)
    attendre(lambda: menu not in s.fenetres(s.processus_console.pid), 5)


try:
    bases = os.path.join(s.tmp, "bases")
    os.makedirs(bases)
    college = os.path.join(bases, "college.mrl")
    with open(college, "wb") as f:
        f.write(b"base\n")
    # its new bases have no super-administrator: the first one is asked at the console's next login to it
    serveur, port = s.lancer_serveur("essai", "baseutilisateurs", "fichiersbase=" + bases, "fichiers=" + bases, "modifiee",
                                   "base=dossier", "recentes=" + college, "premier-superadmin-nouvelle-base",
                                   "premier-superadmin-refus=Cet identifiant est déjà utilisé.")
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)

    # no base: the band's red diode, "Aucune base associée" and "Associer une base"
    s.verifier(s.attendre_capture("aucune_base", lambda c: diode_bande(c, ROUGE), 25), "la bande n'affiche pas son état")
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 15), f"titre : {s.titre(fenetre)!r}")

    # the association's menu: its second item, the recent bases, and the first of them
    s.verifier(commande(fenetre, lambda: bouton_principal(fenetre), "menu_associer",
                        lambda m: choisir(m, "Down", "Down", "Right", "Return"),
                        lambda: any(f'ANomFichier="{college}"' in l for l in fichiers("ChargerBase"))),
               f"réouverture non reçue : {fichiers('ChargerBase')}")
    s.attendre_capture("base_rouverte", lambda c: diode_bande(c, ROUGE), 10)

    # a new base from "Fichier" (its third item): the grid, then its name in the server's explorer
    nouvelle = os.path.join(bases, "nouvelle.mrl")
    grille = None

    def grille_ouverte():
        global grille
        grille = s.fenetre_titree("Paramétrage de la grille horaire", 1)
        return grille is not None

    commande(fenetre, lambda: s.cliquer(fenetre, 185, 13), "menu_fichier", lambda m: item(m, 55), grille_ouverte, 10)
    if s.verifier(grille is not None, "la grille de la nouvelle base ne s'ouvre pas"):
        time.sleep(0.5)
        s.capture("grille")
        g = s.geometrie(grille)
        # "Valider", the last button at the bottom right; again while the dialog stays
        for _ in range(3):
            s.cliquer(grille, g["WIDTH"] - 53, g["HEIGHT"] - 24)
            if attendre(lambda: grille not in s.fenetres(console.pid), 4):
                break
    # the server's explorer, in the loaded base's folder: the new base's name, then Enter
    explorateur = s.fenetre_titree("Créer une base", 30)
    if s.verifier(explorateur is not None, "l'explorateur du serveur ne s'ouvre pas"):
        time.sleep(1.5)
        s.capture("explorateur")
        e = s.geometrie(explorateur)
        # "Nom du fichier" along the bottom, "Enregistrer" at the bottom right
        s.cliquer(explorateur, e["WIDTH"] // 2, e["HEIGHT"] - 68)
        s.touches(explorateur, "ctrl+a")
        s.taper(explorateur, "nouvelle.mrl")
        s.capture("explorateur_nom")
        for _ in range(3):
            s.cliquer(explorateur, e["WIDTH"] - 57, e["HEIGHT"] - 31)
            if attendre(lambda: explorateur not in s.fenetres(console.pid), 5):
                break
    s.verifier(attendre(lambda: any(nouvelle in l for l in fichiers("CreerEtChangerDeBaseEnService")), 20),
               f"création non reçue : {fichiers('CreerEtChangerDeBaseEnService')}")
    s.verifier(attendre(lambda: os.path.exists(nouvelle), 5), "la nouvelle base n'est pas écrite")
    s.attendre_capture("nouvelle_base", lambda c: diode_bande(c, ROUGE), 10)
    for f in s.fenetres(console.pid):
        if f != fenetre:
            s.touches(f, "Escape")

    # The new base has no super-administrator: the server's user base starts again with it, and so do its
    # links with the consoles; the console, connected again, is locked, and its next login meets the base:
    # the first super-administrator is asked then, before any command goes on (the server refuses the first
    # creation: its message, the dialog back with what was typed; it takes the second).
    def apres_coupure(service, operation):
        try:
            with open(journal, encoding="utf-8") as f:
                lignes = [l.strip() for l in f]
        except OSError:
            return []
        debut = next((i for i, l in enumerate(lignes) if l == "Canal.Coupure"), None)
        return [] if debut is None else [l for l in lignes[debut + 1:] if l.split(" ", 1)[0] == f"{service}.{operation}"]

    def creations():
        return appels("IServiceASGestionUtilisateurs", "CreerPremierSuperAdministrateur")

    TITRE_CREATION = "^Création d'un superadministrateur$"
    s.verifier(attendre(lambda: appels("Canal", "Coupure"), 10), "le serveur ne repart pas avec la nouvelle base")
    # connected again: the console reads the server's base files once more
    s.verifier(attendre(lambda: apres_coupure("IServiceASFichierBase", "GetInfos"), 30), "la console ne se reconnecte pas")
    creation = s.attendre_fenetre_titree(console.pid, TITRE_CREATION, 12)
    if creation is None:
        # not asked by itself: the main button's command logs in first ("Mettre en service ce planning")
        s.attendre_capture("reconnectee", lambda c: diode_bande(c, ROUGE), 15)
        for _ in range(2):
            bouton_principal(fenetre)
            creation = s.attendre_fenetre_titree(console.pid, TITRE_CREATION, 12)
            if creation:
                break
    if s.verifier(creation is not None, "la création du premier superadministrateur ne s'ouvre pas après la nouvelle base"):
        time.sleep(0.8)
        s.capture("nouvelle_base_premier_superadmin")
        for texte in ("Durand", "Anne", "Anne.Durand", "Rentree2027"):
            s.taper(creation, texte)
            s.touches(creation, "Tab")
        s.taper(creation, "Rentree2027")
        s.capture("nouvelle_base_premier_superadmin_rempli")
        s.touches(creation, "Return")
        s.verifier(attendre(lambda: len(creations()) == 1, 15), f"création non reçue : {creations()}")
        refus = s.attendre_nouvelle_fenetre(console.pid, [fenetre, creation], 15)
        if s.verifier(refus is not None, "le refus du serveur n'est pas affiché (nouvelle base)"):
            time.sleep(0.5)
            s.capture("nouvelle_base_premier_superadmin_refus")
            s.touches(refus, "Return")
        creation = s.attendre_fenetre_titree(console.pid, TITRE_CREATION, 15)
        if s.verifier(creation is not None, "la création ne revient pas après le refus (nouvelle base)"):
            time.sleep(0.8)
            s.capture("nouvelle_base_premier_superadmin_repris")
            for _ in range(3):
                s.touches(creation, "Return")
                if attendre(lambda: len(creations()) == 2, 8):
                    break
            s.verifier(creations() == ["IServiceASGestionUtilisateurs.CreerPremierSuperAdministrateur Durand Anne Anne.Durand"] * 2,
                       f"créations : {creations()}")
            s.verifier(attendre(lambda: creation not in s.fenetres(console.pid), 15), "la création reste ouverte (nouvelle base)")
    # unlocked as the new administrator: no dialog left (the commands below need the unlock)
    s.verifier(attendre(lambda: s.fenetres(console.pid) == [fenetre], 15),
               f"fenêtres restantes : {[s.titre(f) for f in s.fenetres(console.pid)]}")
    s.attendre_capture("nouvelle_base_superadmin_cree", lambda c: diode_bande(c, ROUGE), 10)

    # into service from the main button (unless its command, which asked for the super-administrator, did
    # it): both diodes green; then stopped from the same button
    if not publication("MettreEnService"):
        s.verifier(cliquer_jusqua(lambda: bouton_principal(fenetre), lambda: len(publication("MettreEnService")) == 1),
                   f"mise en service : {publication('MettreEnService')}")
    s.verifier(attendre(lambda: len(publication("MettreEnService")) == 1, 15), f"mise en service : {publication('MettreEnService')}")
    s.verifier(s.attendre_capture("en_service", lambda c: diode_bande(c, VERTE) and s.verte(c), 25), "les diodes ne passent pas au vert")
    s.verifier(cliquer_jusqua(lambda: bouton_principal(fenetre), lambda: len(publication("ArreterMiseEnService")) == 1),
               f"arrêt : {publication('ArreterMiseEnService')}")
    s.verifier(s.attendre_capture("arrete", lambda c: diode_bande(c, ROUGE) and not s.verte(c), 25), "la bande ne revient pas au rouge")

    # "Enregistrer", the fifth item of "Fichier" (after its separator): the server saves the base
    s.verifier(commande(fenetre, lambda: s.cliquer(fenetre, 185, 13), "menu_fichier_enregistrer", lambda m: item(m, 104),
                        lambda: len(fichiers("EnregistrerBase")) >= 1), f"enregistrement : {fichiers('EnregistrerBase')}")

    # "Fermer la base", the fourth item of "Fichier": no base again
    s.verifier(commande(fenetre, lambda: s.cliquer(fenetre, 185, 13), "menu_fichier_fermer", lambda m: item(m, 77),
                        lambda: len(fichiers("FermerBase")) >= 1), f"fermeture : {fichiers('FermerBase')}")
    s.attendre_capture("fermee", lambda c: diode_bande(c, ROUGE), 10)
    menu = menu_ouvert(fenetre, lambda: bouton_principal(fenetre), "associer_apres_fermeture")
    if menu:
        s.touches(menu, "Escape")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])

    # a server whose base has no super-administrator yet: its silent login asks for the first one; the server
    # refuses the first creation (its message shown, the dialog back with what was typed), takes the second,
    # and the console logs in as him
    console.terminate()
    console.wait(timeout=20)
    neuf, port_neuf = s.lancer_serveur("neuf", "premier-superadmin",
                                       "premier-superadmin-refus=Cet identifiant est déjà utilisé.")
    journal = os.path.join(s.tmp, "serveur", "neuf.journal")

    def creations():
        return appels("IServiceASGestionUtilisateurs", "CreerPremierSuperAdministrateur")

    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port_neuf))
    fenetre = s.attendre_fenetre_titree(console.pid, "Console|Administration")
    TITRE_CREATION = "^Création d'un superadministrateur$"
    creation = None
    if s.verifier(fenetre is not None, "fenêtre principale non affichée (base sans superadministrateur)"):
        G.update(s.geometrie(fenetre))
        # chosen at its connection, the server unlocks by itself; else through the lock button
        creation = s.attendre_fenetre_titree(console.pid, TITRE_CREATION, 15)
        for _ in range(2):
            if creation:
                break
            s.cliquer(fenetre, G["WIDTH"] - 21, 13)
            creation = s.attendre_fenetre_titree(console.pid, TITRE_CREATION, 15)
    if s.verifier(creation is not None, "la création du premier superadministrateur ne s'ouvre pas"):
        time.sleep(0.8)
        s.capture("premier_superadmin")
        # the focus is on the name: name, first name, login, password and its confirmation, then Valider
        for texte in ("Durand", "Anne", "Anne.Durand", "Rentree2027"):
            s.taper(creation, texte)
            s.touches(creation, "Tab")
        s.taper(creation, "Rentree2027")
        s.capture("premier_superadmin_rempli")
        s.touches(creation, "Return")
        s.verifier(attendre(lambda: len(creations()) == 1, 15), f"création non reçue : {creations()}")
        s.verifier(creations()[:1] == ["IServiceASGestionUtilisateurs.CreerPremierSuperAdministrateur Durand Anne Anne.Durand"],
                   f"création : {creations()}")
        # the refusal's message, then the dialog again, filled
        refus = s.attendre_nouvelle_fenetre(console.pid, [fenetre, creation], 15)
        if s.verifier(refus is not None, "le refus du serveur n'est pas affiché"):
            time.sleep(0.5)
            s.capture("premier_superadmin_refus")
            s.touches(refus, "Return")
        creation = s.attendre_fenetre_titree(console.pid, TITRE_CREATION, 15)
        if s.verifier(creation is not None, "la création ne revient pas après le refus"):
            time.sleep(0.8)
            s.capture("premier_superadmin_repris")
            # every field kept: Valider at once
            for _ in range(3):
                s.touches(creation, "Return")
                if attendre(lambda: len(creations()) == 2, 8):
                    break
            s.verifier(len(creations()) == 2, f"seconde création non reçue : {creations()}")
            s.verifier(attendre(lambda: creation not in s.fenetres(console.pid), 15), "la création reste ouverte")
        # unlocked as the new administrator: no dialog left, the lock open
        s.verifier(attendre(lambda: s.fenetres(console.pid) == [fenetre], 15),
                   f"fenêtres restantes : {[s.titre(f) for f in s.fenetres(console.pid)]}")
        s.capture("premier_superadmin_connecte")
    if not s.verifier(console.poll() is None, "la console s'est arrêtée (base sans superadministrateur)"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
