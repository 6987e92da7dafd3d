# The backups and archives of a data server in the running console: the tab "Sauvegardes et
# archives" opened by a click shows the server's settings; each setting changed on the page
# reaches the server's journal once with its whole record (frequency, archive time, number of
# archives, the three content boxes, the two activation boxes, the reset of all settings), and
# the page shows the server's answer; a change the server refuses shows its error and the page
# keeps the stored value; an unreachable folder is shown red with its reset button. The list of
# 200 backups and archives arrives, and one is put back into service only after the question,
# then again after the server's question about the connected users.
# Each step waits on what the screen or the journal shows, never on a fixed delay alone: the page's
# controls are found on its screenshot (the frames of its check boxes, boxes, edits and buttons), a
# check box is clicked again until its mark changes, a button until its call comes (a click while
# the console waits on a call is lost).
import os
import time
from console_e2e import Scenario, attendre, SAUVEGARDES, serveur_x
from lecture_ecran import Zone

SERVICE = "IServiceASArchivageEtSauvegarde."
BORD = (0xB1, 0xB1, 0xB1)          # the frame of the page's check boxes, boxes and buttons
BORD_DEFAUT = (0xCC, 0xCC, 0xCC)   # the frame of a window's default button
BORD_EDITION = (0x6B, 0x6E, 0x77)  # the frame of the time's and the count's edits
SELECTION = "#0078D7"              # an edit's selected text, and a list's selected row

s = Scenario("sauvegardes")
G = s.G
onglet_actif, fenetre_titree = s.onglet_actif, s.fenetre_titree


def appels(operation):
    try:
        with open(journal, encoding="utf-8", errors="replace") as f:
            lignes = f.read().splitlines()
    except OSError as e:
        print("journal illisible :", e)
        return []
    return [l.strip() for l in lignes if l.split(" ", 1)[0] == SERVICE + operation]


def repondre(titre, touche, libelle):
    """The box of that title answered (again while it stays: a box just shown may miss the key)."""
    boite = fenetre_titree(titre, 30)
    if not s.verifier(boite is not None, f"pas de boîte « {titre} » ({libelle})"):
        return False
    time.sleep(0.5)
    s.capture(libelle)
    return s.verifier(s.repondre(boite, touche), f"la boîte « {titre} » reste ouverte ({libelle})")


journal = ""
try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # the archive folder unreachable; the second change of the backups refused; the first putting
        # into service meets three connected users
        f.write("valeur IServiceASArchivageEtSauvegarde.RepertoireArchivageOK False\n"
                "erreur IServiceASArchivageEtSauvegarde.ModifierParametresSauvegarde 2 EExceptionSerialisable "
                "\"message=Modification refusée par le serveur.\"\n"
                "erreur IServiceASArchivageEtSauvegarde.MettreEnServiceBase 1 EErreurArretMiseEnServiceClientsConnectes "
                "serveur=Lycée clients=3\n")
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sauvegardes=200", "script=" + script)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)
    s.verifier(s.attendre_capture("onglets_pret", lambda c: onglet_actif(c, SAUVEGARDES), 25), "l'onglet des sauvegardes reste inactif")

    # the tab, by a click on its picture
    s.cliquer(fenetre, 178, 134 + 45 * SAUVEGARDES + 12)
    s.verifier(attendre(lambda: len(appels("GetInfos")) >= 1, 15), "la page ne lit pas les paramètres du serveur")
    print("fenêtre :", G)
    def ecran(x, y):
        s.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.4)

    def calme(duree=1.2):
        """The console's calls ended: the journal unchanged for a while (a call in progress keeps the
        window disabled, and a click then is lost)."""
        fin = time.monotonic() + 15
        taille, depuis = -1, time.monotonic()
        while time.monotonic() < fin:
            t = os.path.getsize(journal) if os.path.exists(journal) else 0
            if t != taille:
                taille, depuis = t, time.monotonic()
            elif time.monotonic() - depuis >= duree:
                return
            time.sleep(0.1)

    def une_fois(operation, *contenus, avant=0):
        """The call reached the journal once more, its record holding each text."""
        ok = attendre(lambda: len(appels(operation)) >= avant + 1, 40)
        calme()
        dernier = appels(operation)[-1] if appels(operation) else ""
        return s.verifier(ok and all(c in dernier for c in contenus), f"{operation} : {appels(operation)[avant:]}")

    P = {}

    def lire_page(chemin):
        """The page's controls found on the screenshot, right of the tabs: the five check boxes (the two
        activations, then the three contents), the frequency's box, the time's and the count's edits,
        the unreachable folder's reset and the two lower buttons; False while they are not all drawn."""
        z = Zone(chemin, (G["X"] + 330, G["Y"] + 60, G["WIDTH"] - 340, 460), s.env)
        gris = z.rectangles(BORD, 3, (9, 500), (9, 40))
        sombres = z.rectangles(BORD_EDITION, 3, (30, 120), (14, 30))
        cases = sorted((r for r in gris if r[2] - r[0] <= 14 and r[3] - r[1] <= 14), key=lambda r: (r[1], r[0]))
        if len(cases) != 5 or len(sombres) < 2:
            return False
        basses = sorted((r for r in gris if r[2] - r[0] > 150 and r[1] > cases[4][3]), key=lambda r: r[0])
        combo = [r for r in gris if 120 <= r[2] - r[0] <= 260 and r[3] - r[1] <= 26 and r[1] < cases[1][1]]
        reinit = [r for r in gris if 70 <= r[2] - r[0] <= 150 and cases[1][1] < r[1] < cases[2][1]]
        if len(basses) != 2 or len(combo) != 1:
            return False
        editeurs = sorted(sombres, key=lambda r: r[1])
        P.clear()
        P.update(sauvegarde=cases[0], archivage=cases[1], photos=cases[2], courriers=cases[3], documents=cases[4],
                 frequence=combo[0], heure=editeurs[0], nombre=editeurs[1], reinitialiser_dossier=reinit[0] if reinit else None,
                 reinitialiser=basses[0], liste=basses[1])
        return True

    def milieu(r):
        return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2

    def cochee(chemin, r):
        """A check box's mark: dark pixels inside its frame."""
        z = Zone(chemin, (r[0] + 2, r[1] + 2, r[2] - r[0] - 3, r[3] - r[1] - 3), s.env)
        return sum(1 for y in range(z.y, z.y + z.hauteur) for x in range(z.x, z.x + z.largeur)
                   if max(z.pixel(x, y)) < 0x60) >= 4

    def photo():
        chemin = os.path.join(s.tmp, "etat.png")
        serveur_x.capturer(s.env, chemin)
        return chemin

    def basculer(nom, operation, champ):
        """A check box clicked until its mark changes on the screen (a click while a call runs is lost),
        then its call in the journal, once."""
        calme()
        n = len(appels(operation))
        avant = cochee(photo(), P[nom])
        for _ in range(3):
            ecran(*milieu(P[nom]))
            if attendre(lambda: cochee(photo(), P[nom]) != avant, 6):
                break
            calme()
        s.verifier(cochee(photo(), P[nom]) != avant, f"la case « {nom} » ne change pas")
        une_fois(operation, champ, avant=n)

    def bouton(nom, operation, *contenus):
        """A button clicked, again when its call does not come (a click while a call runs is lost)."""
        calme()
        n = len(appels(operation))
        for _ in range(3):
            ecran(*milieu(P[nom]))
            if attendre(lambda: len(appels(operation)) > n, 12):
                break
            calme()
        une_fois(operation, *contenus, avant=n)

    def editer(nom, libelle):
        """The in-place editor opened on an edit: its text shown selected (the selection's blue)."""
        calme()
        for _ in range(3):
            ecran(*milieu(P[nom]))
            r = P[nom]
            if s.attendre_capture(libelle, lambda c: s.pixels_de_couleur(c, SELECTION, "12%", (r[0], r[1], r[2] - r[0], r[3] - r[1])) > 30, 5):
                return True
            s.xdotool("key", "Escape")
            calme()
        return s.verifier(False, f"l'éditeur « {nom} » ne s'ouvre pas")

    calme()
    s.verifier(s.attendre_capture("page", lire_page, 30), "les contrôles de la page ne se trouvent pas sur l'écran")
    print("page :", P)

    def choisir_frequence():
        """The item above the current one, chosen in the box's list (the keys go to the open list)."""
        calme()
        for _ in range(3):
            connues = s.fenetres(console.pid)
            s.xdotool("windowactivate", "--sync", fenetre)
            ecran(*milieu(P["frequence"]))
            if s.nouveau_menu(connues, 5) or s.attendre_nouvelle_fenetre(console.pid, connues, 1):
                break
            calme()
        time.sleep(0.6)
        s.capture("liste_frequences")
        # the list closed, the box keeps the focus and takes the arrow as the user's choice
        for touche in ("Escape", "Up"):
            s.xdotool("key", touche)
            time.sleep(0.6)

    # frequency: every 2 hours (12 a day), chosen in the box's list
    choisir_frequence()
    une_fois("ModifierParametresSauvegarde", "FrequenceSauvegarde=12", "SauvegardeActive=True")
    time.sleep(0.8)
    s.capture("frequence_12")
    # every hour: the server refuses it, the error is shown and the page keeps every 2 hours
    choisir_frequence()
    une_fois("ModifierParametresSauvegarde", "FrequenceSauvegarde=24", avant=1)
    refus = None
    fin = time.monotonic() + 10
    while refus is None and time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f != fenetre and s.geometrie(f).get("WIDTH", 0) > 150:
                refus = f
        time.sleep(0.2)
    if s.verifier(refus is not None, "le refus du serveur n'est pas montré"):
        time.sleep(0.5)
        s.capture("refus")
        s.repondre(refus, "Return")
    time.sleep(1)
    s.capture("refus_valeur_gardee")

    # archive time 06:30 in the in-place editor
    n = len(appels("ModifierParametresArchivage"))
    if editer("heure", "editeur_heure"):
        s.taper(fenetre, "06:30")
        s.touches(fenetre, "Return")
    une_fois("ModifierParametresArchivage", "HeureArchivage=", avant=n)
    time.sleep(0.8)
    s.capture("heure_0630")
    # number of archives kept: 25 (an editor that Return opened on the next value is left first)
    s.xdotool("key", "Escape")
    n = len(appels("ModifierParametresArchivage"))
    if editer("nombre", "editeur_nombre"):
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "25")
        s.xdotool("key", "Return")
    une_fois("ModifierParametresArchivage", "NombreArchivesMax=25", avant=n)
    s.xdotool("key", "Escape")
    time.sleep(0.8)
    s.capture("archives_25")
    # the three content boxes and the two activation boxes, one call each
    for nom, champ, operation in (("photos", "AvecPhoto=False", "ModifierParametresArchivage"),
                                  ("courriers", "AvecLettreEnvoyee=True", "ModifierParametresArchivage"),
                                  ("documents", "AvecDocJoint=True", "ModifierParametresArchivage"),
                                  ("archivage", "ArchivageActif=False", "ModifierParametresArchivage"),
                                  ("sauvegarde", "SauvegardeActive=False", "ModifierParametresSauvegarde")):
        basculer(nom, operation, champ)
    time.sleep(0.8)
    s.capture("cases")
    # the unreachable archive folder: red, with its reset button
    if s.verifier(P["reinitialiser_dossier"] is not None, "pas de « Réinitialiser » pour le dossier inaccessible"):
        bouton("reinitialiser_dossier", "InitialiserArchivage", "ARAJDateArchivage=1")
    # all the settings reset
    bouton("reinitialiser", "Initialiser", "ARAJDateArchivage=1")
    time.sleep(1)
    s.capture("parametres_reinitialises")

    # the list of the 200 backups and archives
    calme()
    liste = None
    for _ in range(3):
        ecran(*milieu(P["liste"]))
        liste = fenetre_titree("Liste de sauvegardes", 15)
        if liste:
            break
        # a click while the console still waited on a call is lost: once more (the list, once open,
        # covers the button)
        calme()
    if s.verifier(liste is not None, "la liste des sauvegardes ne s'ouvre pas"):
        s.verifier(len(appels("GetListe")) == 1, f"GetListe : {appels('GetListe')}")
        L = s.geometrie(liste)
        print("liste :", L)
        boutons = []

        def lire_liste(chemin):
            """The list's two buttons under its rows: "Ouvrir" at the left, "Fermer"."""
            z = Zone(chemin, (L["X"], L["Y"] + L["HEIGHT"] - 90, min(L["WIDTH"], 500), 88), s.env)
            # the default button ("Ouvrir") is framed lighter
            boutons[:] = sorted(z.rectangles(BORD, 3, (40, 200), (16, 34)) + z.rectangles(BORD_DEFAUT, 3, (40, 200), (16, 34)),
                                key=lambda r: r[0])
            return len(boutons) == 2
        s.verifier(s.attendre_capture("liste", lire_liste, 20), f"les boutons de la liste ne se trouvent pas : {boutons}")
        # the third data row: clicked until it shows selected (the selection's blue across the row)
        s.xdotool("windowactivate", "--sync", liste)
        time.sleep(0.5)
        x, y = L["X"] + 160, L["Y"] + 89
        for _ in range(3):
            ecran(x, y)
            if s.attendre_capture("liste_selection", lambda c: s.pixels_de_couleur(c, SELECTION, "8%", (L["X"] + 20, y - 4, 500, 8)) > 1500, 5):
                break
        # "Ouvrir": the question's window is titled "Confirmation", its text opens with "Mise en service d'une base"
        ouvrir = milieu(boutons[0]) if boutons else (L["X"] + 70, L["Y"] + L["HEIGHT"] - 46)
        for _ in range(3):
            ecran(*ouvrir)
            if fenetre_titree("Confirmation", 10) is not None:
                break
        if repondre("Confirmation", "Return", "question_mise_en_service"):
            # three users connected: asked again, Yes calls again without the check
            repondre("Confirmation", "Return", "question_utilisateurs")
            s.verifier(attendre(lambda: len(appels("MettreEnServiceBase")) == 2, 10),
                       f"mises en service : {appels('MettreEnServiceBase')}")
            mises = appels("MettreEnServiceBase")
            s.verifier(len(mises) == 2 and "VerifierClients=True" in mises[0] and "VerifierClients=False" in mises[1]
                       and "sauvegarde" in mises[1], f"mises en service : {mises}")
        s.verifier(attendre(lambda: liste not in s.fenetres(console.pid), 10), "la liste reste ouverte")
    time.sleep(1)
    s.capture("apres_mise_en_service")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    if s.erreurs and os.path.exists(journal):
        with open(journal, encoding="utf-8") as f:
            print("journal :", "".join(l[:160] + "\n" for l in f if "Archivage" in l and "GetInfos" not in l)[-3000:])
    s.terminer()
