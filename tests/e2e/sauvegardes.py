# The backups and archives of a data server in the running console: the tab "Sauvegardes et
# archives" opened by a click shows the server's settings; each setting changed on the page
# reaches the server's journal once with its whole record (frequency, archive time, number of
# archives, the three content boxes, the two activation boxes, the reset of all settings), and
# the page shows the server's answer; a change the server refuses shows its error and the page
# keeps the stored value; an unreachable folder is shown red with its reset button. The list of
# 200 backups and archives arrives, and one is put back into service only after the question,
# then again after the server's question about the connected users.
# Each step waits on what the screen or the journal shows, never on a fixed delay alone.
import os
import time
from console_e2e import Scenario, attendre, SAUVEGARDES

SERVICE = "IServiceASArchivageEtSauvegarde."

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
    # the page's controls, from the frame's top left corner (right of the tabs, under the band)
    # (on the screen: the window's geometry and the screenshots agree, the window-relative pointer of
    # xdotool does not always count the decorations)
    FX, FY = 341, 63

    def ecran(x, y):
        s.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.4)

    def page(x, y):
        ecran(G["X"] + FX + x, G["Y"] + FY + y)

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

    calme()
    time.sleep(5)
    s.capture("page")

    def choisir_frequence():
        """The item above the current one, chosen in the box's list (the keys go to the open list)."""
        s.xdotool("windowactivate", "--sync", fenetre)
        page(285, 73)
        time.sleep(1)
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
    page(230, 197)
    time.sleep(1)
    s.capture("editeur_heure")
    s.taper(fenetre, "06:30")
    s.touches(fenetre, "Return")
    une_fois("ModifierParametresArchivage", "HeureArchivage=", avant=n)
    time.sleep(0.8)
    s.capture("heure_0630")
    # number of archives kept: 25 (an editor that Return opened on the next value is left first)
    n = len(appels("ModifierParametresArchivage"))
    s.xdotool("key", "Escape")
    calme()
    page(230, 225)
    time.sleep(1.5)
    s.capture("editeur_nombre")
    s.xdotool("key", "ctrl+a")
    s.xdotool("type", "25")
    s.xdotool("key", "Return")
    une_fois("ModifierParametresArchivage", "NombreArchivesMax=25", avant=n)
    time.sleep(0.8)
    s.capture("archives_25")
    # the three content boxes and the two activation boxes, one call each
    for libelle, x, y, champ, operation in (("photos", 120, 315, "AvecPhoto=False", "ModifierParametresArchivage"),
                                            ("courriers", 215, 315, "AvecLettreEnvoyee=True", "ModifierParametresArchivage"),
                                            ("documents", 380, 315, "AvecDocJoint=True", "ModifierParametresArchivage"),
                                            ("archivage", 26, 169, "ArchivageActif=False", "ModifierParametresArchivage"),
                                            ("sauvegarde", 60, 46, "SauvegardeActive=False", "ModifierParametresSauvegarde")):
        n = len(appels(operation))
        page(x, y)
        une_fois(operation, champ, avant=n)
    time.sleep(0.8)
    s.capture("cases")
    # the unreachable archive folder: red, with its reset button
    n = len(appels("InitialiserArchivage"))
    page(485, 277)
    une_fois("InitialiserArchivage", "ARAJDateArchivage=1", avant=n)
    # all the settings reset
    n = len(appels("Initialiser"))
    page(120, 366)
    une_fois("Initialiser", "ARAJDateArchivage=1", avant=n)
    time.sleep(1)
    s.capture("parametres_reinitialises")

    # the list of the 200 backups and archives
    page(360, 366)
    liste = fenetre_titree("Liste de sauvegardes", 15)
    if liste is None:
        # a click while the console still waited on a call is lost: once more (the list, once open,
        # covers the button)
        page(360, 366)
        liste = fenetre_titree("Liste de sauvegardes", 20)
    if s.verifier(liste is not None, "la liste des sauvegardes ne s'ouvre pas"):
        s.verifier(len(appels("GetListe")) == 1, f"GetListe : {appels('GetListe')}")
        time.sleep(1.5)
        s.capture("liste")
        L = s.geometrie(liste)
        print("liste :", L)
        # the third data row, under the two title rows
        s.xdotool("windowactivate", "--sync", liste)
        time.sleep(0.5)
        ecran(L["X"] + 160, L["Y"] + 89)
        time.sleep(0.5)
        s.capture("liste_selection")
        # "Ouvrir", at the left of the bottom panel
        ecran(L["X"] + 70, L["Y"] + L["HEIGHT"] - 46)
        # the question's window is titled "Confirmation", its text opens with "Mise en service d'une base"
        if fenetre_titree("Confirmation", 10) is None:
            ecran(L["X"] + 70, L["Y"] + L["HEIGHT"] - 46)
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
