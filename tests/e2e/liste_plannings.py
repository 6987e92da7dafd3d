# The list of plannings in the running console: the test controller in its own process holds four
# plannings (one last run on this machine, its name in capitals, one on no machine, one on another
# machine, one whose deletion the controller refuses, "refus-planning="); the console in local mode
# logs in to it and the tab "Liste des plannings" comes forward with them grouped by machine. Then a
# planning typed on the creation line, one renamed in its cell, one duplicated with its users (the
# box's check box left checked), the copy deleted, and the refused deletion, which keeps its planning
# and says so in its own box: that planning has a unit (its file among the units, a scenario's
# systemctl and pkexec first on PATH), which stays in place. After each step the controller's data-servers table (its dump,
# "controleur.plannings") and the list's copy (Ctrl+Shift+C, read with xclip) agree; Ctrl+C copies
# the chosen row. The "Administrateur" column is hidden through the columns chooser. Last, the name's
# column is widened by its title's edge and the console restarted: the list shows it as wide again,
# and the hidden column still hidden. Keys are typed only once the screen shows the editor or the
# box that takes them.
import os
import socket
import subprocess
import sys
import time
import zlib
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60   # the controller's entry, first in the bar, in the window
CADRE_EDITEUR = "#737373"
COULEUR_SEPARATEUR = "#D8D8D8"   # the line between two titles
s = Scenario("liste_plannings", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def nom_de_ce_poste():
    """This machine's name as the console finds it: the resolver's canonical name of the host name, else the
    host name itself. `hostname -f` fails where /etc/hosts does not name the machine (a fresh root): a
    stand-in name there put "this machine's" planning under another machine's, whose menu has no "Dupliquer"."""
    nom = socket.gethostname()
    try:
        return socket.getaddrinfo(nom, None, socket.AF_UNSPEC, socket.SOCK_STREAM, 0, socket.AI_CANONNAME)[0][3] or nom
    except OSError:
        return nom


MACHINE = nom_de_ce_poste()

# the planning whose deletion the controller refuses, with its unit: the service's name is the data
# server's prefix, the console's major and minor version and the CRC of the planning's GUID (UTF-16)
GUID_ARCHIVES = "{5B0F2C8A-3D41-4E7B-9C16-0A2E4F6B8D13}"
UNITES = "/etc/systemd/system"
majeure, mineure = s.version.split(".")[:2]
UNITE_ARCHIVES = "SERVEURMD%s%sService%X" % (majeure, mineure, ~zlib.crc32(GUID_ARCHIVES.encode("utf-16-le"), 0xFFFFFFFF) & 0xFFFFFFFF)
FICHIER_UNITE = os.path.join(UNITES, UNITE_ARCHIVES + ".service")
OUTILS = os.path.join(s.tmp, "outils")

# window coordinates measured on this Xvfb layout: the creation line, the rows under it (one each
# 23 px), the name column
LIGNE_NOUVEAU = 218
TITRE = 190   # the titles' row
PAS = 23
X_NOM = 420
CASE_UTILISATEURS = (45, 80)   # the check box of the duplication's box, in the box
BOUTON_CLE = (17, 202)   # the columns chooser's key button: from the window's right edge, and down
# in the columns chooser: the "Administrateur" line of the shown columns, the button that hides the
# chosen ones, "Valider"
AFFICHEE_ADMINISTRATEUR = (309, 105)
CACHER_COLONNES = (234, 187)
VALIDER_COLONNES = (430, 413)
GROUPES = ["Plannings associés à ce poste", "Plannings associés à aucun poste", "Plannings associés à d'autres postes"]


class Interruption(Exception):
    """The scenario cannot go on: what failed is already told."""


def lire(nom):
    try:
        with open(os.path.join(dossier, nom), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def journal():
    return lire("controleur.journal")


def appels(outil):
    """The calls the console made of the scenario's systemctl or pkexec, one a line."""
    try:
        with open(os.path.join(OUTILS, outil + ".journal"), encoding="utf-8") as f:
            return f.read().splitlines()
    except OSError:
        return []


def ecrire_outil(nom, corps):
    chemin = os.path.join(OUTILS, nom)
    with open(chemin, "w") as f:
        f.write("#!/bin/sh\n" + corps)
    os.chmod(chemin, 0o755)


def preparer_unite():
    """The unit of the refused planning, stopped: its file where the console lists units, a systemctl
    that knows it alone, and a pkexec that only notes what it is asked (nothing is run as root)."""
    os.makedirs(OUTILS, exist_ok=True)
    ecrire_outil("systemctl", 'echo "$@" >> "$0.journal"\n'
                              f'case "$*" in *show*{UNITE_ARCHIVES}.service*) printf "LoadState=loaded\\nActiveState=inactive\\n'
                              'SubState=dead\\nExecMainCode=0\\nExecMainStatus=0\\nUnitFileState=enabled\\n";;\n'
                              '*show*) printf "LoadState=not-found\\nActiveState=inactive\\nSubState=dead\\n";; esac\nexit 0\n')
    ecrire_outil("pkexec", 'echo "$@" >> "$0.journal"\nexit 127\n')
    s.env["PATH"] = OUTILS + ":" + s.env["PATH"]
    if not os.path.isdir(UNITES):
        return False
    s.fichiers.append(FICHIER_UNITE)
    with open(FICHIER_UNITE, "w") as f:
        f.write("[Unit]\nDescription=Serveur MERIDAL d'essai e2e (Archives)\n\n[Service]\n"
                f'ExecStart="/opt/vw/bin/serveur" -Serveur "{GUID_ARCHIVES}"\n')
    return True


def plannings():
    """The controller's data-servers table: system names in number order."""
    return [l.split("\t")[1] for l in lire("controleur.plannings").splitlines() if l.count("\t") >= 2]


def presse_papiers():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
    return r.stdout


def marquer_presse_papiers():
    """A marker in the clipboard, so that a copy equal to the last one is seen to come."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=s.env, input="-", text=True, timeout=10)
    attendre(lambda: presse_papiers() == "-", 5)


def copie_liste():
    """The list as the console shows it, its names column in row order (group rows included)."""
    marquer_presse_papiers()
    s.touches(fenetre, "ctrl+shift+c")
    attendre(lambda: presse_papiers() not in ("-", ""), 10)
    lignes = presse_papiers().splitlines()[1:]
    return [l.split("\t")[0].strip('"') for l in lignes]


def titres():
    """The titles of the list's shown columns, as its copy (Ctrl+Shift+C) gives them."""
    marquer_presse_papiers()
    s.touches(fenetre, "ctrl+shift+c")
    attendre(lambda: presse_papiers() not in ("-", ""), 10)
    lignes = presse_papiers().splitlines()
    return [t.strip('"') for t in lignes[0].split("\t")] if lignes else []


def noms_plannings(copie):
    return sorted(n for n in copie if n and n not in GROUPES)


def separateur_du_nom(chemin):
    """The screen x of the line that ends the name's title on that screenshot (its right edge), else None."""
    x0, y = O[0] + X_NOM - 60, O[1] + TITRE
    r = subprocess.run(["convert", chemin, "-crop", f"600x1+{x0}+{y}", "+repage", "txt:-"], capture_output=True, text=True, env=s.env)
    for l in r.stdout.splitlines()[1:]:
        position, _, reste = l.partition(":")
        if position.split(",")[0].isdigit() and int(position.split(",")[0]) > 60 and COULEUR_SEPARATEUR in reste:
            return x0 + int(position.split(",")[0])
    return None


def ligne(rang):
    """The window height of the rang-th row under the creation line (0: the first group row)."""
    return LIGNE_NOUVEAU + PAS * (rang + 1)


def origine(f):
    s.xdotool("mousemove", "--window", f, "0", "0")
    sortie = s.xdotool("getmouselocation", "--shell") or ""
    valeurs = dict(l.split("=", 1) for l in sortie.splitlines() if "=" in l)
    return int(valeurs.get("X", 0)), int(valeurs.get("Y", 0))


def editeur_ouvert(libelle, x, y, delai=6):
    zone = (O[0] + x - 40, O[1] + y - 12, 80, 24)
    return s.attendre_capture(libelle, lambda c: s.pixels_de_couleur(c, CADRE_EDITEUR, "3%", zone) > 150, delai)


def ouvrir_editeur(libelle, x, y, double=False):
    for _ in range(3):
        s.xdotool("mousemove", "--window", fenetre, str(x), str(y), "click", *(["--repeat", "2"] if double else []), "1")
        if editeur_ouvert(libelle, x, y):
            return True
        s.xdotool("key", "Escape")
        time.sleep(0.5)
    return s.verifier(False, f"l'éditeur ne s'ouvre pas ({libelle})")


def rang_de(nom):
    """The rang of a planning's row in the list's copy."""
    copie = copie_liste()
    return copie.index(nom) if nom in copie else -1


def choisir(nom):
    r = rang_de(nom)
    if not s.verifier(r >= 0, f"« {nom} » absent de la liste"):
        return False
    s.cliquer(fenetre, X_NOM + 250, ligne(r))
    time.sleep(0.5)
    return True


def menu_contexte(*touches):
    connues = s.fenetres(console.pid)
    s.xdotool("key", "shift+F10")
    menu = s.nouveau_menu(connues)
    if not s.verifier(menu is not None, "le menu contextuel ne s'ouvre pas"):
        return False
    time.sleep(0.4)
    s.capture("menu_" + "_".join(touches).lower())
    for t in touches:
        s.xdotool("key", t)
        time.sleep(0.3)
    return True


def boite(connues, libelle, touche="Return"):
    f = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
    if not s.verifier(f is not None, f"pas de boîte ({libelle})"):
        return None
    time.sleep(0.7)
    s.capture(libelle)
    titre = s.titre(f)
    s.verifier(s.repondre(f, touche), f"la boîte reste ouverte ({libelle})")
    return titre


def d_accord(libelle):
    """The list's copy names the controller's plannings, no more, no less."""
    attendu = sorted(plannings())
    vus = []

    def lu():
        nonlocal vus
        vus = noms_plannings(copie_liste())
        return vus == attendu
    attendre(lu, 15)
    s.verifier(vus == attendu, f"{libelle} : la liste {vus} et le contrôleur {attendu} diffèrent")


try:
    os.makedirs(dossier, exist_ok=True)
    avec_unite = preparer_unite()
    s.verifier(avec_unite, f"{UNITES} absent : le planning refusé n'a pas d'unité")
    fixture = os.path.join(dossier, "fixture.txt")
    with open(fixture, "w", encoding="utf-8") as f:
        f.write(f"utilisateur alice Durand\nplanning LyceeHugo {MACHINE.upper()}\nplanning CollegeZola -\n"
                f"planning EcoleCurie poste-b.academie.fr\nplanning Archives - {GUID_ARCHIVES}\n")
    controleur, console, fenetre = s.connecter_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + fixture,
                                                          "refus-planning=Archives", entree=ENTREE_CONTROLEUR)
    if fenetre is not None:
        O = origine(fenetre)
        s.capture("liste_des_plannings")
        # the list takes the keys once a row is clicked
        s.cliquer(fenetre, X_NOM + 250, ligne(1))
        copie = copie_liste()
        print("liste :", copie)
        groupes = [s.verifier(copie[:1] == [GROUPES[0]] and "LyceeHugo" in copie[1:2],
                              f"le planning de ce poste (nom en capitales) n'est pas sous « {GROUPES[0]} » : {copie}"),
                   s.verifier(GROUPES[1] in copie and copie.index("CollegeZola") > copie.index(GROUPES[1]), f"groupes : {copie}"),
                   s.verifier(GROUPES[2] in copie and copie[-1] == "EcoleCurie", f"autre poste : {copie}")]
        # the steps below choose menu entries by their rank, which the planning's group decides (a planning of
        # another machine has no "Dupliquer"): on other groups they would open boxes that take every key after
        if not all(groupes):
            raise Interruption()
        d_accord("au départ")

        # 1. a planning typed on the creation line
        if ouvrir_editeur("ligne_de_creation", X_NOM, LIGNE_NOUVEAU):
            s.xdotool("type", "--delay", "60", "LyceeMoliere")
            s.capture("saisie_creation")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "IServiceServeurDonnees.Creer LyceeMoliere" in journal(), 15),
                   f"le contrôleur n'a pas reçu la création : {journal()[-400:]}")
        s.xdotool("key", "Escape")
        time.sleep(1)
        s.capture("planning_cree")
        d_accord("après la création")

        # 2. renamed in its cell
        r = rang_de("CollegeZola")
        if s.verifier(r >= 0, "CollegeZola absent") and ouvrir_editeur("cellule_en_saisie", X_NOM, ligne(r), double=True):
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "60", "CollegeVerne")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "CollegeVerne" in plannings(), 15), f"le nom n'est pas envoyé : {journal()[-400:]}")
        time.sleep(1)
        s.capture("planning_renomme")
        d_accord("après le renommage")

        # 3. duplicated with its users: "Dupliquer", the first entry shown, then the box's Yes
        if choisir("LyceeHugo"):
            connues = s.fenetres(console.pid)
            if menu_contexte("Down", "Return"):
                boite(connues, "confirmation_duplication")
        s.verifier(attendre(lambda: "IServiceServeurDonnees.Dupliquer LyceeHugo avec" in journal(), 15),
                   f"pas de duplication avec les utilisateurs : {journal()[-400:]}")
        time.sleep(1)
        s.capture("planning_duplique")
        d_accord("après la duplication")

        # 4. the copy deleted: "Supprimer le planning sélectionné", then Yes
        if choisir("LyceeHugo (copie)"):
            connues = s.fenetres(console.pid)
            if menu_contexte("Down", "Down", "Return"):
                boite(connues, "confirmation_suppression")
        s.verifier(attendre(lambda: "LyceeHugo (copie)" not in plannings(), 15), f"copie non supprimée : {journal()[-400:]}")
        time.sleep(1)
        s.capture("copie_supprimee")
        d_accord("après la suppression")

        # 5. duplicated without its users: the box's check box clicked off first
        if choisir("LyceeMoliere"):
            connues = s.fenetres(console.pid)
            if menu_contexte("Down", "Return"):
                b = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
                if s.verifier(b is not None, "pas de boîte (duplication sans utilisateurs)"):
                    time.sleep(0.7)
                    s.cliquer(b, *CASE_UTILISATEURS)
                    time.sleep(0.5)
                    s.capture("case_decochee")
                    s.verifier(s.repondre(b, "Return"), "la boîte reste ouverte (duplication sans utilisateurs)")
        s.verifier(attendre(lambda: "IServiceServeurDonnees.Dupliquer LyceeMoliere sans" in journal(), 15),
                   f"pas de duplication sans les utilisateurs : {journal()[-400:]}")
        d_accord("après la duplication sans les utilisateurs")

        # 6. a deletion the controller refuses, of a planning with a unit: the planning and its unit stay,
        # its own box says so (the question names the service: the console saw the unit, its state asked)
        if choisir("Archives"):
            connues = s.fenetres(console.pid)
            if menu_contexte("Down", "Down", "Return"):
                boite(connues, "confirmation_suppression_refusee")
                titre = boite(connues, "suppression_refusee")
                s.verifier(titre is not None, "pas de message pour la suppression refusée")
        s.verifier("IServiceServeurDonnees.Supprimer Archives" in journal(), "la suppression n'est pas demandée")
        s.verifier("Archives" in plannings(), "le planning refusé a disparu du contrôleur")
        if avec_unite:
            sur_unite = [a for a in appels("systemctl") if UNITE_ARCHIVES in a]
            s.verifier(any("show" in a for a in sur_unite), f"l'état de l'unité du planning n'est pas demandé : {sur_unite}")
            s.verifier(os.path.exists(FICHIER_UNITE), "l'unité du planning refusé a disparu")
            s.verifier(all("show" in a for a in sur_unite) and appels("pkexec") == [],
                       f"l'unité du planning refusé est touchée : {sur_unite} {appels('pkexec')}")
        d_accord("après le refus")

        # 7. a click on the name's title sorts, a next one reverses: the plannings of a group only,
        # the groups staying in place
        def sans_poste(c):
            return c[c.index(GROUPES[1]) + 1:c.index(GROUPES[2])] if GROUPES[1] in c and GROUPES[2] in c else []
        attendu = sorted(sans_poste(copie_liste()), key=str.lower, reverse=True)
        inverse = False
        for clic in range(3):
            s.cliquer(fenetre, X_NOM, TITRE)
            time.sleep(1)
            c = copie_liste()
            if sans_poste(c) == attendu and [g for g in c if g in GROUPES] == GROUPES and c[0] == GROUPES[0]:
                inverse = True
                break
        s.capture("tri_par_nom")
        s.verifier(inverse, f"le tri par le titre « Nom » n'inverse pas les plannings d'un groupe : {copie_liste()}")

        # 8. Ctrl+C copies the chosen row
        if choisir("EcoleCurie"):
            marquer_presse_papiers()
            s.touches(fenetre, "ctrl+c")
            attendre(lambda: presse_papiers() not in ("-", ""), 10)
            s.verifier("EcoleCurie" in presse_papiers() and "LyceeHugo" not in presse_papiers(),
                       f"Ctrl+C ne copie pas la ligne choisie : {presse_papiers()!r}")
        s.capture("fin")
        s.verifier(console.poll() is None, "la console s'est arrêtée")

        # 9. the "Administrateur" column hidden through the list's columns chooser (its key button,
        # right of the titles): chosen among the shown ones, moved over, validated
        s.verifier("Administrateur" in titres(), f"la colonne « Administrateur » n'est pas affichée au départ : {titres()}")
        G = s.geometrie(fenetre)
        s.cliquer(fenetre, G["WIDTH"] - BOUTON_CLE[0], BOUTON_CLE[1])
        choix = s.attendre_fenetre_titree(console.pid, "^Personnalisation", 15)
        if s.verifier(choix is not None, "le choix des colonnes ne s'ouvre pas"):
            time.sleep(1)
            print("choix des colonnes :", origine(choix), s.geometrie(choix))
            s.capture("choix_des_colonnes")
            s.cliquer(choix, *AFFICHEE_ADMINISTRATEUR)
            time.sleep(0.3)
            s.capture("administrateur_choisi")
            s.cliquer(choix, *CACHER_COLONNES)
            time.sleep(0.5)
            s.capture("administrateur_deplace")
            s.cliquer(choix, *VALIDER_COLONNES)
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Personnalisation", 0.3) is None, 10),
                       "le choix des colonnes reste ouvert")
            O = origine(fenetre)
            time.sleep(1)
        vus = titres()
        s.capture("administrateur_cache")
        s.verifier("Administrateur" not in vus and "Nom" in vus, f"la colonne « Administrateur » n'est pas cachée : {vus}")

        # 10. the name's column widened by its title's edge, found again after a restart with the hidden
        # column still hidden
        avant = separateur_du_nom(s.capture("avant_elargissement"))
        if s.verifier(avant is not None, "bord du titre « Nom » introuvable"):
            s.xdotool("mousemove", str(avant), str(O[1] + TITRE), "mousedown", "1")
            for pas in range(1, 7):
                s.xdotool("mousemove", str(avant + 20 * pas), str(O[1] + TITRE))
                time.sleep(0.1)
            s.xdotool("mouseup", "1")
            time.sleep(0.5)
            elargi = separateur_du_nom(s.capture("nom_elargi"))
            s.verifier(elargi is not None and elargi - avant >= 80, f"le titre « Nom » n'est pas élargi : {avant} puis {elargi}")
            s.touches(fenetre, "alt+F4")
            s.verifier(s.attendre_fin(console, 30), "la console ne se ferme pas")
            console, fenetre = s.identifier_controleur(s.suffixe_controleur, MOT_DE_PASSE, ENTREE_CONTROLEUR)
            if fenetre is not None:
                s.verifier(attendre(lambda: s.erreurs_de(console).count("Base des utilisateurs du contrôleur chargée") >= 1, 30),
                           "base des utilisateurs non chargée après le redémarrage")
                O = origine(fenetre)
                time.sleep(1.5)
                retrouve = separateur_du_nom(s.capture("apres_redemarrage"))
                s.verifier(elargi is not None and retrouve is not None and abs(retrouve - elargi) <= 3,
                           f"la largeur du nom n'est pas retrouvée : {elargi} avant, {retrouve} après le redémarrage")
                s.cliquer(fenetre, X_NOM + 250, ligne(1))
                vus = titres()
                s.verifier("Administrateur" not in vus and "Nom" in vus,
                           f"la colonne « Administrateur » est de nouveau affichée après le redémarrage : {vus}")
except Interruption:
    s.capture("interrompu")
finally:
    s.terminer()
