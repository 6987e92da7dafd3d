# The backups and archives of a data server in the running console: the tab "Sauvegardes et
# archives" opened by a click shows the server's settings; each setting changed on the page
# reaches the server's journal once with its whole record (frequency, archive time, number of
# archives, the three content boxes, the two activation boxes, the reset of all settings), and
# the page shows the server's answer; a change the server refuses shows its error and the page
# keeps the stored value; an unreachable folder is shown red with its reset button. The list of
# 200 backups and archives arrives under the wait indicator (the server answers slowly), newest
# first though the server sends its archives before its backups; the Down key chooses a row as a
# click does and "Ouvrir" then asks about it; a double click on a row asks
# before anything (No keeps the base), and the row chosen is put back into service only after the
# question, then again after the server's question about the connected users.
# Each step waits on what the screen or the journal shows, never on a fixed delay alone: the page's
# controls are found on its screenshot (the frames of its check boxes, boxes, edits and buttons), a
# check box is clicked again until its mark changes, a button until its call comes (a click while
# the console waits on a call is lost).
import os
import time
from console_e2e import Scenario, attendre, SAUVEGARDES, serveur_x
from lecture_ecran import Zone, groupes

SERVICE = "IServiceASArchivageEtSauvegarde."
BORD = (0xB1, 0xB1, 0xB1)          # the frame of the page's check boxes, boxes and buttons
BORD_DEFAUT = (0xCC, 0xCC, 0xCC)   # the frame of a window's default button
BORD_EDITION = (0x6B, 0x6E, 0x77)  # the frame of the time's and the count's edits
BORD_ACTIF = (0x47, 0xA6, 0xF9)    # the frame of the default button of the active window
SELECTION = "#0078D7"              # an edit's selected text, and a list's selected row
BLEU_SELECTION = (0x00, 0x78, 0xD7)
LIGNE_TITRES = (0xC5, 0xC5, 0xC5)   # the list's line under its title rows
LIGNE_RANGEES = (0xD8, 0xD8, 0xD8)  # the list's lines between its rows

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
                "serveur=Lycée clients=3\n"
                # the list takes a while: the wait indicator shows meanwhile
                "delai IServiceASArchivageEtSauvegarde.GetListe 2500\n")
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sauvegardes=200", "script=" + script)
    dossier_serveur = os.path.join(s.tmp, "serveur")
    journal = os.path.join(dossier_serveur, "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)
    s.verifier(s.attendre_capture("onglets_pret", lambda c: onglet_actif(c, SAUVEGARDES), 25), "l'onglet des sauvegardes reste inactif")

    def onglets(chemin):
        """The tabs from the top, read on the screenshot: the middle (x, y) of each one's caption (one
        or two lines of dark text, the current tab's caption on its dark block), in the captions'
        column right of the pictures, under the page's logo."""
        z = Zone(chemin, (G["X"] + 195, G["Y"] + 118, 150, G["HEIGHT"] - 140), s.env)
        if not z.largeur:
            return []

        def sombre(c):
            return len(c) == 3 and max(c) < 0x90
        rangs = [y for y in range(z.y, z.y + z.hauteur) if sum(1 for x in range(z.x, z.x + z.largeur) if sombre(z.pixel(x, y))) >= 3]
        places = []
        for y0, y1 in groupes(rangs, 8):
            if y1 - y0 < 6:
                continue
            xs = [x for x in range(z.x, z.x + z.largeur) if any(sombre(z.pixel(x, y)) for y in range(y0, y1 + 1, 2))]
            places.append(((min(xs) + max(xs)) // 2, (y0 + y1) // 2))
        return places

    # the tab, by a click on its caption found on the screen
    images = []

    def lire_onglets(chemin):
        images[:] = onglets(chemin)
        return len(images) > SAUVEGARDES
    s.verifier(s.attendre_capture("onglets", lire_onglets, 10), f"les images des onglets ne se trouvent pas : {images}")
    print("onglets :", images)
    for _ in range(3):
        if images:
            s.xdotool("mousemove", *map(str, images[min(SAUVEGARDES, len(images) - 1)]), "click", "1")
        if attendre(lambda: len(appels("GetInfos")) >= 1, 8):
            break
    s.verifier(len(appels("GetInfos")) >= 1, "la page ne lit pas les paramètres du serveur")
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
        """A check box clicked until its call comes (a click while a call runs is lost; the journal,
        not the mark, says whether the click was taken), then its mark changed on the screen."""
        calme()
        n = len(appels(operation))
        avant = cochee(photo(), P[nom])
        for _ in range(3):
            ecran(*milieu(P[nom]))
            if attendre(lambda: len(appels(operation)) > n, 12):
                break
            calme()
            # a mark already changed waits for its call rather than being clicked back
            if cochee(photo(), P[nom]) != avant and attendre(lambda: len(appels(operation)) > n, 15):
                break
        une_fois(operation, champ, avant=n)
        s.verifier(attendre(lambda: cochee(photo(), P[nom]) != avant, 6), f"la case « {nom} » ne change pas")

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
        """The item above the current one, chosen in the box's list (the keys go to the open list),
        again when its call does not come (a key lost under load leaves the setting as it was)."""
        n = len(appels("ModifierParametresSauvegarde"))
        for _ in range(3):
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
            if attendre(lambda: len(appels("ModifierParametresSauvegarde")) > n, 15):
                return
            s.xdotool("key", "Escape")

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
    for _ in range(3):
        # typed again when its call does not come (keys lost while the editor was not yet focused)
        if editer("nombre", "editeur_nombre"):
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "120", "25")
            s.xdotool("key", "Return")
        if attendre(lambda: len(appels("ModifierParametresArchivage")) > n, 12):
            break
        s.xdotool("key", "Escape")
        calme()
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

    # the list of the 200 backups and archives, asked for under the wait indicator: the server
    # answers 2.5 s later, meanwhile a window of the console that is not the list yet
    calme()
    liste = attente = None
    for _ in range(3):
        connues = s.fenetres(console.pid)
        n = len(appels("GetListe"))
        ecran(*milieu(P["liste"]))
        if not attendre(lambda: len(appels("GetListe")) > n, 8):
            # a click while the console still waited on a call is lost: once more
            calme()
            continue
        fin = time.monotonic() + 2.2
        while attente is None and time.monotonic() < fin:
            for f in s.fenetres(console.pid):
                if f not in connues and not s.titre(f).startswith("Liste de sauvegardes"):
                    attente = f
            time.sleep(0.1)
        if attente is not None:
            time.sleep(0.3)
            s.capture("chargement")
        liste = fenetre_titree("Liste de sauvegardes", 15)
        break
    s.verifier(attente is not None, "pas d'indicateur pendant le chargement de la liste")
    if s.verifier(liste is not None, "la liste des sauvegardes ne s'ouvre pas"):
        s.verifier(len(appels("GetListe")) == 1, f"GetListe : {appels('GetListe')}")
        s.verifier(attente is None or attendre(lambda: attente not in s.fenetres(console.pid), 10), "l'indicateur reste après le chargement")
        L = s.geometrie(liste)
        print("liste :", L)
        boutons = []

        def lire_liste(chemin):
            """The list's two buttons under its rows: "Ouvrir" at the left, "Fermer"."""
            z = Zone(chemin, (L["X"], L["Y"] + L["HEIGHT"] - 90, min(L["WIDTH"], 500), 88), s.env)
            # the default button ("Ouvrir") is framed lighter, in blue once the window is active
            boutons[:] = sorted(sum((z.rectangles(b, 3, (40, 200), (16, 34)) for b in (BORD, BORD_DEFAUT, BORD_ACTIF)), []),
                                key=lambda r: r[0])
            return len(boutons) == 2
        s.verifier(s.attendre_capture("liste", lire_liste, 20), f"les boutons de la liste ne se trouvent pas : {boutons}")

        def bande(chemin):
            """The selected row's band on the screen, (y0, y1), read from the selection's blue across
            the rows; None without one."""
            z = Zone(chemin, (L["X"] + 10, L["Y"] + 30, min(L["WIDTH"], 600) - 20, L["HEIGHT"] - 120), s.env)
            g = [r for r in groupes(z.lignes(BLEU_SELECTION, 200, 24)) if r[1] - r[0] >= 8]
            return max(g, key=lambda r: r[1] - r[0]) if g else None

        def rangees(chemin):
            """The data rows on the screen, from the top, as (y0, y1): between the line under the
            title rows and the lines between rows, each drawn across the whole grid."""
            z = Zone(chemin, (L["X"], L["Y"] + 20, L["WIDTH"], L["HEIGHT"] - 120), s.env)
            large = max(300, L["WIDTH"] // 2)
            titres = groupes(z.lignes(LIGNE_TITRES, large, 4))
            lignes = groupes(z.lignes(LIGNE_RANGEES, large, 4))
            if not titres:
                return []
            bords = [titres[0][1]] + [g[1] for g in lignes if g[0] > titres[0][1]]
            return [(a + 1, b[0] - 1) for a, b in zip(bords, [g for g in lignes if g[0] > titres[0][1]])]

        def choisir(rang, libelle):
            """The data row of that rank (from 1) clicked until it shows selected; its band."""
            for _ in range(3):
                r = rangees(photo())
                if len(r) < rang:
                    time.sleep(0.5)
                    continue
                y0, y1 = r[rang - 1]
                ecran(L["X"] + L["WIDTH"] // 3, (y0 + y1) // 2)
                vue = []
                if s.attendre_capture(libelle, lambda c: vue.append(bande(c)) or (vue[-1] is not None and abs(vue[-1][0] - y0) <= 2), 5):
                    return y0, y1
            s.verifier(False, f"la ligne {rang} ne se choisit pas ({libelle})")
            return None

        # the keys choose as a click does: nothing chosen when the list opens, Down chooses a row and
        # "Ouvrir" then asks about it (No keeps the base)
        s.xdotool("windowactivate", "--sync", liste)
        s.verifier(bande(photo()) is None, "une ligne est choisie à l'ouverture de la liste")
        s.xdotool("key", "Down")
        vue = []

        def ouvrir_actif(chemin):
            """"Ouvrir" framed in the active window's default blue: enabled."""
            x0, y0, x1, y1 = boutons[0]
            z = Zone(chemin, (x0 - 2, y0 - 2, x1 - x0 + 5, y1 - y0 + 5), s.env)
            return sum(z.compte_ligne(y, BORD_ACTIF, 24) for y in range(z.y, z.y + z.hauteur)) >= 60
        au_clavier = s.attendre_capture("ligne_au_clavier", lambda c: vue.append(bande(c)) or (vue[-1] is not None and bool(boutons)
                                                                                             and ouvrir_actif(c)), 8)
        s.verifier(au_clavier, f"la flèche ne choisit aucune ligne (bande {vue[-1] if vue else None}, « Ouvrir » inactif)")
        if au_clavier and boutons:
            n = len(appels("MettreEnServiceBase"))
            for _ in range(3):
                calme()
                ecran(*milieu(boutons[0]))
                if fenetre_titree("Confirmation", 10) is not None:
                    break
            s.verifier(repondre("Confirmation", "Escape", "question_ouvrir_au_clavier"), "« Ouvrir » ne demande rien après la flèche")
            time.sleep(1)
            s.verifier(len(appels("MettreEnServiceBase")) == n, f"mise en service sans accord : {appels('MettreEnServiceBase')}")

        # rows as shown: newest first, though the server sent its archives first
        s.xdotool("windowactivate", "--sync", liste)
        deuxieme = choisir(2, "ligne_2")
        print("lignes :", rangees(photo())[:4])
        n = len(appels("MettreEnServiceBase"))
        if deuxieme:
            # a double click on the second row asks first; No keeps the base in service and the list
            x, y = L["X"] + L["WIDTH"] // 3, (deuxieme[0] + deuxieme[1]) // 2
            for _ in range(3):
                calme()
                s.xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "90", "1")
                if fenetre_titree("Confirmation", 10) is not None:
                    break
            repondre("Confirmation", "Escape", "question_double_clic")
            time.sleep(1)
            s.verifier(len(appels("MettreEnServiceBase")) == n, f"mise en service sans accord : {appels('MettreEnServiceBase')}")
            s.verifier(liste in s.fenetres(console.pid), "la liste se ferme après Non")
        troisieme = choisir(3, "ligne_3")
        # "Ouvrir": the question's window is titled "Confirmation", its text opens with "Mise en service d'une base"
        # the buttons read again: "Ouvrir", disabled until a row is chosen, is framed otherwise now
        s.verifier(attendre(lambda: lire_liste(photo()), 10), f"les boutons de la liste ne se trouvent pas : {boutons}")
        print("boutons :", boutons)
        if boutons:
            for essai in range(3):
                # a click while the console waits on a call (the page's refresh) is lost
                calme()
                ecran(*milieu(boutons[0]))
                if fenetre_titree("Confirmation", 10) is not None:
                    break
                s.capture(f"ouvrir_sans_question_{essai + 1}")
        if repondre("Confirmation", "Return", "question_mise_en_service"):
            # three users connected: asked again, Yes calls again without the check
            repondre("Confirmation", "Return", "question_utilisateurs")
            s.verifier(attendre(lambda: len(appels("MettreEnServiceBase")) == n + 2, 10),
                       f"mises en service : {appels('MettreEnServiceBase')}")
            mises = appels("MettreEnServiceBase")[n:]
            # the third row shown is the third newest backup; the server's third row is an archive
            s.verifier(len(mises) == 2 and "VerifierClients=True" in mises[0] and "VerifierClients=False" in mises[1]
                       and "sauvegarde003" in mises[1], f"mises en service : {mises}")
        s.verifier(troisieme is not None, "la troisième ligne n'est pas choisie")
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
