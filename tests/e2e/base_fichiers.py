# A data server's base screens in the running console, reached from the menus its band adds, against
# the test data server in its own process. Over TCP, as a remote server: "A propos de lycee.mrl" at the end
# of Configuration shows the base's identity card and operations from the server's answers; the hosting
# files from Fichier's hosting submenu, the number typed with blanks around, the box unticked, the folder
# chosen in the server's own explorer, the statistics shown (the server's journal holds the trimmed
# number); a recent base of the server reopened from "Rouvrir une base". Then a server of this machine:
# "Rechercher une base" in Utilitaires walks a folder of the scenario's, finds the backup (not the one in
# a hidden folder) and opens it as the base (ChargerBase in the journal); "Ouvrir la base exemple" reads
# the sample bases beside the console, leaves out the one whose file is missing and opens the other
# through a copy named in this machine's file dialog.
import os
import subprocess
import time
from console_e2e import Scenario, attendre

s = Scenario("base_fichiers", commun_propre=True)
FICHIER, CONFIGURATION = 185, 255   # the menus' abscissas in the menu row
# what "Fichier" shows at its top with a base file loaded (a remote server, then one of this machine)
DISTANT = ["Ouvrir", "Rouvrir", "Nouvelle", "Fermer", "-", "Enregistrer", "Sous", "Copie", "Annee", "Recuperer", "Fabriquer"]
LOCAL = ["Ouvrir", "Rouvrir", "Nouvelle", "Fermer", "-", "Enregistrer", "Sous", "Copie", "Annee", "Exemple", "Recuperer", "Fabriquer"]
# the last items, from the bottom (above them the system service's and the application's come and go)
UTILITAIRES, HEBERGEMENT = -55, -33
racine = os.path.join(s.tmp, "disque")
os.makedirs(os.path.join(racine, "Sauvegardes"))
os.makedirs(os.path.join(racine, ".cache"))
for nom in ("lycee.mrl", "college.mrl", os.path.join("Sauvegardes", "semaine.sauv"), os.path.join(".cache", "cachee.sauv")):
    with open(os.path.join(racine, nom), "w") as f:
        f.write("base")


def appels(operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip() == operation or l.startswith(operation + " ")]
    except OSError:
        return []


def nouvelle(connues, titre=None, delai=30):
    """The console's window that opened (of that title when given)."""
    if titre:
        return s.fenetre_titree(titre, delai)
    return s.attendre_nouvelle_fenetre(console.pid, connues, delai)


try:
    serveur, port = s.lancer_serveur("essai", "fichiers=" + racine, "bases=" + racine,
                                     "recentes=" + os.path.join(racine, "college.mrl"))
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)
    time.sleep(2)

    # about the base: the last item of Configuration
    apropos = None

    def apropos_ouvert():
        global apropos
        apropos = s.fenetre_titree("Informations sur lycee.mrl", 1)
        return apropos is not None

    for essai in range(3):
        connues = s.fenetres(console.pid)
        s.cliquer(fenetre, CONFIGURATION, 13)
        menu = s.nouveau_menu(connues)
        if menu:
            time.sleep(0.3)
            if essai == 0:
                s.capture("menu_configuration")
            s.xdotool("mousemove", "--window", menu, "60", str(s.geometrie(menu)["HEIGHT"] - 11), "click", "1")
            if attendre(apropos_ouvert, 20):
                break
        s.touches(fenetre, "Escape")
    if not s.verifier(apropos is not None, "fenêtre « Informations sur lycee.mrl » absente"):
        raise SystemExit(1)
    time.sleep(1.5)
    s.capture("a_propos_de_la_base")
    s.verifier(len(appels("IServiceASFichierBase.GetIdentiteBase")) == 1, "carte d'identité non demandée au serveur")
    # its three operations and its import reports, each asked of the server (two imports are listed:
    # those before or at the base's creation are not)
    s.verifier(len(appels("IServiceASFichierBase.GetAffOperationBase")) == 3,
               "opérations demandées : " + str(appels("IServiceASFichierBase.GetAffOperationBase")))
    s.verifier(len(appels("IServiceASRapportImport.GetRapportDImportNumero")) == 4,
               "imports demandés : " + str(appels("IServiceASRapportImport.GetRapportDImportNumero")))
    s.verifier(s.repondre(apropos, "Escape"), "la fenêtre sur la base ne se ferme pas")

    # the hosting files: Fichier, its hosting submenu, its one item
    hebergement = None

    def hebergement_ouvert():
        global hebergement
        hebergement = s.fenetre_titree("Générer le fichier lycee.HMRL", 1)
        return hebergement is not None

    s.commande_menu(fenetre, FICHIER, HEBERGEMENT, hebergement_ouvert, "menu_hebergement", sous_y=11)
    if not s.verifier(hebergement is not None, "fenêtre d'hébergement absente"):
        raise SystemExit(1)
    time.sleep(1)
    # the focus is on the number: typed with blanks around, read back
    numero = ""
    for _ in range(3):
        s.touches(hebergement, "ctrl+a")
        s.taper(hebergement, "  H-77 ")
        numero = s.lire_champ(hebergement)
        if numero == "  H-77 ":
            break
    s.verifier(numero == "  H-77 ", f"numéro saisi : {numero!r}")
    # then the box "Ouvrir le dossier à l'issue de la génération" (ticked at first), unticked for the
    # statistics: its label clicked until the box shows no tick
    s.xdotool("mousemove", "--window", hebergement, "0", "0")
    souris = dict(l.split("=", 1) for l in (s.xdotool("getmouselocation", "--shell") or "").splitlines() if "=" in l)
    origine = (int(souris.get("X", 0)), int(souris.get("Y", 0)))

    def cochee(chemin):
        # the tick's dark pixels in the box, left of its label
        r = subprocess.run(["convert", chemin, "-crop", f"10x10+{origine[0] + 10}+{origine[1] + 107}", "+repage", "-colorspace", "Gray",
                            "-threshold", "35%", "-negate", "-format", "%[fx:int(mean*w*h+0.5)]", "info:"],
                           capture_output=True, text=True, env=s.env)
        return int(r.stdout.strip() or 0) > 6

    decochee = False
    for _ in range(3):
        s.cliquer(hebergement, 100, 112)
        if s.attendre_capture("hebergement_saisi", lambda c: not cochee(c), 3):
            decochee = True
            break
    s.verifier(decochee, "la case « Ouvrir le dossier à l'issue de la génération » reste cochée")
    connues = s.fenetres(console.pid)
    s.touches(hebergement, "Return")
    choix = s.attendre_nouvelle_fenetre(console.pid, connues, 30)
    if s.verifier(choix is not None, "choix du dossier sur le serveur absent"):
        time.sleep(1.5)
        s.capture("dossier_sur_le_serveur")
        s.touches(choix, "Return")
    # the statistics' box, once the generation is over
    boite = s.attendre_fenetre_titree(console.pid, "^Information", 30)
    s.verifier(boite is not None, "statistiques non affichées")
    time.sleep(0.8)
    s.capture("statistiques_hebergement")
    generes = appels("IServiceASGestionHebergement.GenererFichiers")
    s.verifier(len(generes) == 1 and 'ANumeroHebergement="H-77"' in generes[0], "génération : " + str(generes))
    s.verifier(os.path.exists(os.path.join(racine, "lycee.HPhotos")), "fichiers d'hébergement absents du dossier choisi")
    if boite:
        s.repondre(boite, "Return")

    # a recent base of the server: its path as the server gave it, reopened
    s.verifier(s.commande_menu(fenetre, FICHIER, s.hauteur_item(DISTANT, "Rouvrir"),
                               lambda: any("college.mrl" in l for l in appels("IServiceASFichierBase.ChargerBase")),
                               "menu_rouvrir", sous_y=11),
               "base récente non rouverte : " + str(appels("IServiceASFichierBase.ChargerBase")))
    s.capture("base_recente_rouverte")
    console.terminate()
    console.wait(timeout=20)

    # this machine's server: the base search, then the sample base
    exemples = os.path.join(os.path.dirname(s.console), "Exemples")
    os.makedirs(exemples)
    with open(os.path.join(exemples, "exemple.mrl"), "w") as f:
        f.write("base exemple")
    with open(os.path.join(exemples, "ExConfig.ini"), "w", encoding="utf-8") as f:
        f.write("[Base_Absente]\nChemin=absente.mrl\nArchive=0\n\n[Base_Lycee]\nChemin=exemple.mrl\nArchive=0\n")
    local = s.lancer_serveur_local("local", "Lycée local", "fichiers=" + racine, "bases=" + racine)
    journal = s.journal_local("local")
    console = s.lancer_console()
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée (serveur de ce poste)"):
        raise SystemExit(1)
    time.sleep(2)
    s.G.update(s.geometrie(fenetre))
    attendre(lambda: s.fenetres(console.pid) == [fenetre], 5)
    s.verifier(s.identifier(console, fenetre, capture="identification_locale"), "l'identification ne s'ouvre pas (serveur de ce poste)")
    time.sleep(2)

    recherche = None

    def recherche_ouverte():
        global recherche
        recherche = s.fenetre_titree("Rechercher une base", 1)
        return recherche is not None

    s.commande_menu(fenetre, FICHIER, UTILITAIRES, recherche_ouverte, "menu_utilitaires", sous_y=33)
    if not s.verifier(recherche is not None, "recherche absente"):
        raise SystemExit(1)
    time.sleep(1)
    # the folder, then the kinds: each edit clicked, its text replaced and read back, the inline completion
    # taken off (a click while a completion's pop-up shows only closes it: given again)
    def saisir(x, y, texte):
        for _ in range(3):
            s.cliquer(recherche, x, y)
            s.touches(recherche, "ctrl+a")
            s.coller(recherche, texte)
            s.touches(recherche, "Delete")
            time.sleep(0.5)
            if s.lire_champ(recherche) == texte:
                return True
        return False

    dossier = saisir(303, 74, racine)
    genres = saisir(318, 47, "*.sauv")
    s.capture("recherche_prete")
    if not s.verifier(genres and dossier, f"recherche mal saisie : {genres} {dossier}"):
        raise SystemExit(1)   # never a walk of another folder
    # "Rechercher", the top button at the right (its first click may only close a completion's pop-up),
    # the walk of a few folders, then the first result, under the list's header, chosen and "Ouvrir le
    # fichier sélectionné" at the bottom (or the row double-clicked): the file opens once the window closed
    # a click beside the edits first closes a completion's pop-up, which would take the next click
    s.cliquer(recherche, 40, 12)
    time.sleep(0.7)
    for essai in range(3):
        s.cliquer(recherche, 666, 22)
        time.sleep(3)
        s.capture("recherche_resultat" if essai == 0 else "recherche_resultat_%d" % essai)
        s.cliquer(recherche, 120, 162)
        time.sleep(1)
        s.capture("recherche_choisi" if essai == 0 else "recherche_choisi_%d" % essai)
        s.cliquer(recherche, 517, 462)
        if attendre(lambda: appels("IServiceASFichierBase.ChargerBase"), 8):
            break
        if recherche in s.fenetres(console.pid):
            s.xdotool("mousemove", "--window", recherche, "120", "162", "click", "--repeat", "2", "--delay", "80", "1")
            if attendre(lambda: appels("IServiceASFichierBase.ChargerBase"), 8):
                break
    charges = appels("IServiceASFichierBase.ChargerBase")
    s.verifier(len(charges) == 1 and os.path.join(racine, "Sauvegardes", "semaine.sauv") in charges[0], "base ouverte : " + str(charges))
    s.capture("base_ouverte")

    # the sample base: one of the two sections has its file, so no choice is asked; its copy named here
    dialogue = None

    def copie_demandee():
        global dialogue
        dialogue = s.fenetre_titree("Personnalisez la base exemple", 1)
        return dialogue is not None

    s.commande_menu(fenetre, FICHIER, s.hauteur_item(LOCAL, "Exemple"), copie_demandee, "menu_base_exemple")
    copie = os.path.join(racine, "copie_exemple.mrl")
    if s.verifier(dialogue is not None, "la copie de la base exemple n'est pas demandée"):
        time.sleep(1)
        s.verifier(s.nommer_fichier(dialogue, copie, "copie_base_exemple"), "le dialogue de la copie reste ouvert")
    def exemples_ouverts():
        return [l for l in appels("IServiceASFichierBase.ChargerBase") if "exemple.mrl" in l]

    s.verifier(attendre(exemples_ouverts, 15), "base exemple non ouverte")
    exemple = exemples_ouverts()
    s.verifier(bool(exemple) and os.path.join(exemples, "exemple.mrl") in exemple[0] and copie in exemple[0]
               and "AContexteBaseExemple=1" in exemple[0], "base exemple : " + str(exemple))
    s.capture("base_exemple_ouverte")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
