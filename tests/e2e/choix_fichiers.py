# The file chooser of a data server in the running console: the console's application objects,
# made as the program makes them (the file-choosers' test executable, ConsoleChoixFichiers), reach
# the test data server over TCP as a remote entity, whose file system lies over a folder of the
# scenario's own; the entity's chooser is opened as the base-file screens open it. With xdotool a
# folder is created, then renamed, from the tree's pop-up menu (each in the server's journal and
# in the tree, on the disk), a share is declared and its declaration withdrawn (the service has no
# folder deletion), and a file is chosen by a double click and returned to the caller.
# The same chooser forced local is this machine's dialog.
import os
import subprocess
import sys
import time
from console_e2e import Scenario, attendre_lecture

s = Scenario("choix_fichiers")
tests = os.path.abspath(sys.argv[5])
racine = os.path.join(s.tmp, "disque")
os.makedirs(os.path.join(racine, "Bases", "Anciennes"))
os.makedirs(os.path.join(racine, "Sauvegardes"))
for nom in ("lycee.txt", "college.xml"):
    with open(os.path.join(racine, "Bases", nom), "w") as f:
        f.write("planning")
sortie = os.path.join(s.tmp, "places.txt")


def places():
    """What the console last wrote: {key: (x, y, caption)}, and its other lines by their first word."""
    r = {}
    try:
        with open(sortie, encoding="utf-8") as f:
            for ligne in f.read().splitlines():
                mots = ligne.split(" ", 3)
                if len(mots) >= 3 and mots[1].lstrip("-").isdigit() and mots[2].lstrip("-").isdigit():
                    r[mots[0]] = (int(mots[1]), int(mots[2]), mots[3] if len(mots) > 3 else "")
                elif mots:
                    r[mots[0]] = ligne[len(mots[0]) + 1:]
    except OSError:
        pass
    return r


def attendre(condition, delai=30):
    return attendre_lecture(places, condition, delai)


def appels(operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith("IServiceNotifSystemeFichierADistance." + operation + " ")]
    except OSError:
        return []


def console_choix(mode):
    env = dict(s.env, VW_E2E_FICHIERS_PORT=str(port), VW_E2E_FICHIERS_DOSSIER=racine, VW_E2E_FICHIERS_SORTIE=sortie,
               VW_E2E_FICHIERS_MODE=mode, QT_QPA_PLATFORM="xcb")
    if os.path.exists(sortie):
        os.remove(sortie)
    journal_console = os.path.join(s.captures, f"{len(s.processus):02d}_console_{mode}.stderr")
    with open(journal_console, "w") as erreurs:
        p = subprocess.Popen([tests, "--gtest_also_run_disabled_tests",
                              "--gtest_filter=ConsoleChoixFichiers.DISABLED_TheEntitysChooserInTheRunningConsole"],
                             env=env, stdout=erreurs, stderr=subprocess.STDOUT, text=True)
    p.journal = journal_console
    s.processus.append(p)
    return p


def menu(x, y, libelle):
    """The tree's pop-up menu at a node: shown once its window is there (a second right click when not)."""
    for _ in range(3):
        avant = s.fenetres(p.pid)
        s.xdotool("mousemove", str(x), str(y), "click", "3")
        if s.attendre_nouvelle_fenetre(p.pid, avant, 4):
            time.sleep(0.5)
            s.capture(libelle)
            return True
    return s.verifier(False, "menu de l'arbre non affiché")


def saisir(titre, texte):
    """The input query of the explorer, answered: all its text replaced, typed in its edit."""
    lieux = attendre(lambda l: l.get("saisie", (0, 0, ""))[2] == titre, 10)
    if not s.verifier("saisie" in lieux, "saisie « " + titre + " » non affichée"):
        return
    time.sleep(0.8)
    x, y, _ = lieux["saisie"]
    # typed again while the window manager had not given it the keyboard yet
    for _ in range(3):
        s.xdotool("mousemove", str(x), str(y), "click", "--repeat", "3", "--delay", "60", "1")
        time.sleep(0.3)
        s.xdotool("key", "--clearmodifiers", "ctrl+a")
        s.xdotool("type", "--delay", "60", texte)
        lieux = attendre(lambda l: l.get("texte") == texte, 3)
        if lieux.get("texte") == texte:
            break
    s.verifier(lieux.get("texte") == texte, "texte saisi : " + str(lieux.get("texte")))
    time.sleep(0.3)
    s.capture("saisie_" + "".join(c if c.isalnum() else "_" for c in texte).strip("_"))
    s.xdotool("key", "Return")


try:
    serveur, port = s.lancer_serveur("essai", "fichiers=" + racine)
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    p = console_choix("distant")
    lieux = attendre(lambda l: "bases" in l and "fichier" in l, 60)
    if not s.verifier("bases" in lieux, "explorateur distant non affiché : " + str(lieux)):
        raise SystemExit(1)
    fiche = s.attendre_fenetre_titree(p.pid, "^Ouvrir une base$")
    s.verifier(fiche is not None, "fenêtre « Ouvrir une base » absente")
    time.sleep(1)
    s.capture("explorateur_distant")

    # a folder created under "Bases" from the tree's pop-up menu
    x, y, _ = lieux["bases"]
    s.xdotool("mousemove", str(x), str(y), "click", "1")
    lieux = attendre(lambda l: l.get("selection", (0, 0, ""))[2] == "Bases", 10)
    if menu(x, y, "menu_dossier"):
        s.xdotool("key", "Down", "Return")
    saisir("Créer un nouveau dossier", "Nouveau")
    lieux = attendre(lambda l: l.get("selection", (0, 0, ""))[2] == "Nouveau", 20)
    s.verifier(len(appels("CreerDossierAsync")) == 1, "création absente du journal")
    s.verifier(os.path.isdir(os.path.join(racine, "Bases", "Nouveau")), "dossier « Nouveau » absent du disque")
    s.verifier(lieux.get("selection", (0, 0, ""))[2] == "Nouveau", "dossier créé non sélectionné dans l'arbre")
    time.sleep(0.5)
    s.capture("dossier_cree")

    # renamed from the same menu, on the new node
    x, y, _ = lieux.get("selection", (0, 0, ""))
    if menu(x, y, "menu_renommer"):
        s.xdotool("key", "Down", "Down", "Return")
    saisir("Renommer un dossier", "Renomme")
    lieux = attendre(lambda l: l.get("selection", (0, 0, ""))[2] == "Renomme", 20)
    s.verifier(len(appels("RenommerDossierAsync")) == 1, "renommage absent du journal")
    s.verifier(os.path.isdir(os.path.join(racine, "Bases", "Renomme")) and
               not os.path.exists(os.path.join(racine, "Bases", "Nouveau")), "dossier non renommé sur le disque")
    s.verifier(lieux.get("selection", (0, 0, ""))[2] == "Renomme", "dossier renommé absent de l'arbre")
    time.sleep(0.5)
    s.capture("dossier_renomme")

    # a share declared from the menu of "Autres partages", then its declaration withdrawn
    x, y, _ = lieux["autres"]
    s.xdotool("mousemove", str(x), str(y), "click", "1")
    lieux = attendre(lambda l: l.get("selection", (0, 0, ""))[2] == "Autres partages", 10)
    if menu(x, y, "menu_autres_partages"):
        # its one item, under the pointer's corner
        s.xdotool("mousemove", str(x + 60), str(y + 11), "click", "1")
    saisir("Ajouter un partage", "\\\\nas\\bases")
    lieux = attendre(lambda l: l.get("partages") == "1" and l.get("selection", (0, 0, ""))[2] == "\\\\nas\\bases", 20)
    s.verifier(len(appels("DeclarerPartageAsync")) == 1, "déclaration du partage absente du journal")
    s.verifier(lieux.get("partages") == "1", "partage absent de l'arbre")
    time.sleep(0.5)
    s.capture("partage_declare")
    x, y, _ = lieux.get("selection", (0, 0, ""))
    if menu(x, y, "menu_partage"):
        s.xdotool("key", "Down", "Down", "Return")
    lieux = attendre(lambda l: l.get("partages") == "0", 20)
    s.verifier(len(appels("SupprimerDeclarationPartageAsync")) == 1, "retrait du partage absent du journal")
    s.verifier(lieux.get("partages") == "0", "partage encore dans l'arbre")
    time.sleep(0.5)
    s.capture("partage_retire")

    # "Bases" again, and a file chosen by a double click: the caller receives it
    x, y, _ = lieux["bases"]
    s.xdotool("mousemove", str(x), str(y), "click", "1")
    lieux = attendre(lambda l: "fichier" in l, 20)
    time.sleep(0.8)
    s.capture("fichiers_de_bases")
    if s.verifier("fichier" in lieux, "lycee.txt absent de la liste"):
        x, y, _ = lieux["fichier"]
        s.xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
    fin = attendre(lambda l: "resultat" in l, 20)
    s.verifier(fin.get("resultat") == "choisi " + os.path.join(racine, "Bases", "lycee.txt"),
               "fichier rendu : " + str(fin.get("resultat")))
    s.verifier(s.attendre_fin(p, 20), "la console ne s'est pas arrêtée")
    s.capture("choix_rendu")

    # the same chooser forced local: this machine's own dialog
    p = console_choix("local")
    lieux = attendre(lambda l: "local" in l, 60)
    s.verifier(lieux.get("local") == "Ouvrir une base", "dialogue local non affiché : " + str(lieux))
    time.sleep(1)
    s.capture("dialogue_local")
    dialogue = s.attendre_fenetre_titree(p.pid, "^Ouvrir une base$")
    if dialogue:
        s.touches(dialogue, "Escape")
    fin = attendre(lambda l: "resultat" in l, 20)
    s.verifier(fin.get("resultat") == "annule", "dialogue local : " + str(fin.get("resultat")))
    s.verifier(s.attendre_fin(p, 20), "la console ne s'est pas arrêtée")
finally:
    s.terminer()
