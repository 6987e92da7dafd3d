# The import of users from text in the running console: the test controller in its own process, the
# console in local mode logged in to it; in the tab "Utilisateurs du réseau", "Import texte" and a
# file chosen in the file dialog, then lines put on the clipboard and Ctrl+V in the list: the dialog
# "Import de données" shows the dry run, the columns are associated through the title's menu, the
# import runs and its report shows. Each imported user reaches the controller's users service with
# its login, name and first name (the controller's journal), and the list shows them afterwards.
# The file and the clipboard also name users the base holds, with another first name, and hold a
# line without a name: line by line, the dry run's first lines are drawn red exactly where the
# import then does something else than take the line as it is (a line refused, a value corrected),
# and plain where it creates or changes a user with the line's values. The report's text, copied
# from its box as an administrator would (a click in it, Ctrl+A, Ctrl+C), must count the users the
# controller created and changed.
import os
import re
import subprocess
import sys
import time
from console_e2e import Scenario

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
PREMIERE_LIGNE = (417, 218)       # the users list's first row
s = Scenario("import_utilisateurs", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")
os.makedirs(dossier, exist_ok=True)


def lancer_controleur():
    fichier_port = os.path.join(dossier, "port")
    p = s.lancer([CONTROLEUR, dossier, "controleur", os.path.join(dossier, "base.xi"), "tcp=" + fichier_port,
                  "version=" + s.version, "motdepasse=" + MOT_DE_PASSE, "utilisateurs=3"], stdin=subprocess.PIPE)
    ligne = p.stdout.readline().strip()
    if ligne != "pret":
        raise SystemExit(f"contrôleur d'essai non prêt : {ligne!r} {s.erreurs_de(p)}")
    with open(fichier_port) as f:
        return p, int(f.read().strip())


def parametres_controleur(suffixe, port):
    chemin = s.ecrire_parametres_console(suffixe, "")
    controleur = os.path.join(os.path.dirname(chemin), f"ParametresControleur_{suffixe}.xcfg")
    with open(controleur, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{s.version}"><PARAMETRESSERVICENT VERSION="1">'
                f"<ADRESSEIPSERVEUR>127.0.0.1</ADRESSEIPSERVEUR><PORTTCPSERVEUR>{port}</PORTTCPSERVEUR>"
                "</PARAMETRESSERVICENT></ROOT>\n")
    s.fichiers.append(controleur[: -len(".xcfg")])


def journal():
    try:
        with open(os.path.join(dossier, "controleur.journal"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def attendre(condition, delai=30):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        if condition():
            return True
        time.sleep(0.5)
    return condition()


def ouvrir_console(suffixe):
    console = s.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration", identification=True)
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        return console, None
    time.sleep(2)
    dialogue = next((f for f in s.fenetres(console.pid) if f != fenetre), None)
    if dialogue is None:
        s.cliquer(fenetre, 75, ENTREE_CONTROLEUR)
        dialogue = s.attendre_nouvelle_fenetre(console.pid, [fenetre], 30)
    if not s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        return console, None
    s.cliquer(dialogue, 150, 34)
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, "admin")
    s.touches(dialogue, "Tab")
    s.taper(dialogue, MOT_DE_PASSE)
    s.touches(dialogue, "Return")
    s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console)),
               "base des utilisateurs non chargée : " + s.erreurs_de(console)[-400:])
    time.sleep(1.5)
    s.cliquer(fenetre, *ONGLET_UTILISATEURS)
    time.sleep(3)
    return console, fenetre


# Measured on this Xvfb layout (screen coordinates): the users list's "Import texte", and in the
# dialog "Import de données" (client coordinates, without the file's band: the clipboard) the
# separator "Point virgule", the title cells of the first three columns, "Importer"; the file's band
# moves the middle of the dialog down by BANDE_FICHIER.
IMPORT_TEXTE = (510, 853)
POINT_VIRGULE = (210, 56)
TITRES = [(30, 113), (160, 113), (260, 113)]
IMPORTER = (730, 462)
BANDE_FICHIER = 24
# the association menu's items counted from its top with Down: "A associer", then (the separator
# skipped) "Identifiant LDAP", "Civilité", "Nom d'utilisateur", "Prénom", ..., "Identifiant de connexion"
CHAMPS = {"Nom": 4, "Prénom": 5, "Identifiant": 12}
# the dry run's cells (client coordinates, without the file's band): the first data line's top
# (the file's heading is the line above it), a line's height, the first-name column's left and
# width (a refused line is red across); the dry run shows the heading and 9 data lines
PREMIERE_LIGNE_SIMULEE = 132
HAUTEUR_LIGNE = 23
PRENOMS = (114, 90)
LIGNES_SIMULEES = 9
# in the report's box (client coordinates): a point of its text, between the title and the counts
TEXTE_RAPPORT = (60, 62)


def associer(dialogue, libelle, decalage):
    for rang, champ in enumerate(["Nom", "Prénom", "Identifiant"]):
        s.cliquer(dialogue, TITRES[rang][0], TITRES[rang][1] + decalage)
        time.sleep(0.8)
        if rang == 0:
            s.capture(libelle + "_menu_association")
        s.xdotool("key", *(["Down"] * CHAMPS[champ]), "Return")
        time.sleep(1.2)
    s.capture(libelle + "_colonnes_associees")


def creations():
    """The users the controller created, as "login nom prénom" lines, in the order they came."""
    return re.findall(r"^IServiceUtilisateur\.Creer (.*)$", journal(), re.M)


def modifications():
    """The controller's changes of existing users, as "Operation login value" lines."""
    return re.findall(r"^IServiceUtilisateur\.(Modifier\w+ .*)$", journal(), re.M)


def lignes_rouges(chemin, zone, hauteur, nombre):
    """For each of the dry run's first lines (zone: the screen's rectangle of one column's cells
    from the first line's top), whether its cell holds the red of a verdict."""
    x, y, largeur, _ = zone
    r = subprocess.run(["convert", chemin, "-crop", f"{largeur}x{hauteur * nombre}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                       capture_output=True, text=True, env=s.env)
    rouges = [0] * nombre
    for ligne in r.stdout.splitlines()[1:]:
        m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", ligne)
        if not m:
            continue
        py, rouge, vert, bleu = (int(v) for v in m.groups()[1:])
        if rouge > 120 and rouge > 2 * vert + 20 and rouge > 2 * bleu + 20 and py // hauteur < nombre:
            rouges[py // hauteur] += 1
    print("pixels rouges par ligne :", rouges)
    return [n >= 4 for n in rouges]


def texte_du_rapport(boite):
    """The report's text as the administrator copies it: a click in the box's text, Ctrl+A, Ctrl+C; the
    clipboard emptied first, so that an earlier content is never taken for the report."""
    subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"], input=b"", env=s.env, timeout=10)
    for essai in range(3):
        s.cliquer(boite, *TEXTE_RAPPORT)
        s.touches(boite, "ctrl+a", "ctrl+c")
        time.sleep(0.5)
        r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
        if "Rapport" in r.stdout:
            return r.stdout
    return r.stdout


def comptes_du_rapport(texte):
    """(added, changed) as the report's lines say them: "%d utilisateurs ont été ajoutés" or "Un utilisateur
    a été ajouté", the same for "modifiés"; a count the report does not give is 0."""
    def compte(pluriel, singulier):
        m = re.search(r"(\d+) " + pluriel, texte)
        return int(m.group(1)) if m else (1 if singulier in texte else 0)
    return (compte("utilisateurs ont été ajoutés", "Un utilisateur a été ajouté"),
            compte("utilisateurs ont été modifiés", "Un utilisateur a été modifié"))


def importer(console, dialogue, libelle, attendues, lignes, changees, decalage):
    """The dry run's verdicts read on the screen, "Importer", then the report's box (a message box
    over the dialog); the controller must have received exactly the expected creations, each with
    its login, and the expected changes; the dry run's first lines drawn red exactly where the
    import took another course than the line's values. lignes: the data lines' (name, first name,
    login) in order; changees: "ModifierPrenom login value" lines."""
    avant, avant_modifications = len(creations()), len(modifications())
    g = s.geometrie(dialogue)
    chemin = s.capture(libelle + "_simulation")
    print(f"{libelle} : dialogue en {g}")
    zone = (g.get("X", 0) + PRENOMS[0], g.get("Y", 0) + PREMIERE_LIGNE_SIMULEE + decalage, PRENOMS[1], 0)
    rouges = lignes_rouges(chemin, zone, HAUTEUR_LIGNE, LIGNES_SIMULEES)
    connues = s.fenetres(console.pid)
    s.cliquer(dialogue, *IMPORTER)
    boite = s.attendre_nouvelle_fenetre(console.pid, connues, 180)
    s.capture(libelle + "_rapport")
    s.verifier(boite is not None, f"{libelle} : pas de rapport d'import")
    recues = creations()[avant:]
    changements = modifications()[avant_modifications:]
    print(f"{libelle} : créations reçues par le contrôleur : {len(recues)} sur {len(attendues)}, "
          f"modifications : {changements}")
    s.verifier(recues == attendues, f"{libelle} : créations reçues {recues[:3]}... au lieu de {attendues[:3]}...")
    s.verifier(changements == changees, f"{libelle} : modifications reçues {changements} au lieu de {changees}")
    if boite is not None:
        rapport = texte_du_rapport(boite)
        print(f"{libelle} : rapport copié {rapport!r}")
        compte = comptes_du_rapport(rapport)
        s.verifier(compte == (len(recues), len(changements)),
                   f"{libelle} : le rapport compte {compte} (ajoutés, modifiés), le contrôleur a reçu "
                   f"{len(recues)} créations et {len(changements)} modifications : {rapport!r}")
    # what the import did with each line: its values taken as they are, corrected, or refused
    creees = {c.split(" ", 1)[0]: c for c in recues}
    modifiees = {c.split(" ")[1]: c.split(" ", 2)[2] for c in changements}
    faits = []
    for nom, prenom, login in lignes[:LIGNES_SIMULEES]:
        if login in modifiees:
            faits.append("modifié" if modifiees[login] == prenom else "modifié corrigé")
        elif login in creees:
            faits.append("créé" if creees[login] == f"{login} {nom} {prenom}" else "créé corrigé")
        else:
            faits.append("refusé")
    verdicts = ["rouge" if r else "normal" for r in rouges]
    print(f"{libelle} : simulation {verdicts}, import {faits}")
    s.verifier(all(r == (f not in ("créé", "modifié")) for r, f in zip(rouges, faits)),
               f"{libelle} : la simulation {verdicts} ne dit pas ce que l'import a fait {faits}")
    if boite is not None:
        s.touches(boite, "Return")
        time.sleep(1)


# The base's users (the controller's "utilisateurs=3"): eleve00001 Martin Léa, eleve00002 Durand
# Gabriel, eleve00003 Garcia Anaïs. Within the dry run's first lines (counted from 0), the file's
# lines 2 and 6 and the clipboard's line 3 name them with another first name, the file's line 4
# and the clipboard's line 7 have no name (the line is refused: code 4).
SPECIALES_FICHIER = {2: ("Durand", "Gabrielle", "eleve00002"), 4: ("", "Prénom4", "import004"),
                     6: ("Garcia", "Anaëlle", "eleve00003")}
SPECIALES_PRESSE_PAPIERS = {3: ("Martin", "Léane", "eleve00001"), 7: ("", "Anne7", "copie07")}
EXISTANTS = {"eleve00001", "eleve00002", "eleve00003"}


def lignes_de(nombre, speciales, ordinaire):
    return [speciales.get(i, ordinaire(i)) for i in range(nombre)]


def creations_attendues(lignes):
    return [f"{l} {n} {p}" for n, p, l in lignes if n and l not in EXISTANTS]


def changements_attendus(lignes):
    return [f"ModifierPrenom {l} {p}" for n, p, l in lignes if l in EXISTANTS]


# a heading, then 500 users whose names hold the separator inside quotes
LIGNES_FICHIER = lignes_de(500, SPECIALES_FICHIER, lambda i: (f"Élève; {i:03d}", f"Prénom{i}", f"import{i:03d}"))
FICHIER = os.path.join(s.tmp, "eleves.csv")
with open(FICHIER, "w", encoding="utf-8-sig", newline="") as f:
    f.write("Nom;Prénom;Identifiant\r\n" + "".join(f'"{n}";{p};{l}\r\n' if ";" in n else f"{n};{p};{l}\r\n"
                                                    for n, p, l in LIGNES_FICHIER))
# the clipboard: 20 other users, tab-separated as a spreadsheet copies them
LIGNES_PRESSE_PAPIERS = lignes_de(20, SPECIALES_PRESSE_PAPIERS, lambda i: (f"Copie {i:02d}", f"Anne{i}", f"copie{i:02d}"))
PRESSE_PAPIERS = "Nom\tPrénom\tIdentifiant\n" + "".join(f"{n}\t{p}\t{l}\n" for n, p, l in LIGNES_PRESSE_PAPIERS)

try:
    controleur, port = lancer_controleur()
    suffixe = f"e2e{os.getpid()}"
    parametres_controleur(suffixe, port)
    console, fenetre = ouvrir_console(suffixe)
    s.capture("liste_des_utilisateurs")
    if fenetre is not None:
        # "Import texte": the file dialog, the file's path typed (under load the page may come late:
        # the tab is clicked again until the button answers)
        choix = None
        for essai in range(4):
            if essai:
                s.cliquer(fenetre, *ONGLET_UTILISATEURS)
                time.sleep(3)
            s.xdotool("mousemove", str(IMPORT_TEXTE[0]), str(IMPORT_TEXTE[1]), "click", "1")
            choix = s.attendre_fenetre_titree(console.pid, "^Choisissez le fichier à importer$", 10)
            if choix is not None:
                break
        s.capture("dialogue_fichier")
        if s.verifier(choix is not None, "« Import texte » n'ouvre pas le choix du fichier"):
            s.taper(choix, FICHIER)
            s.touches(choix, "Return")
        dialogue = s.attendre_fenetre_titree(console.pid, "^Import de données$", 30)
        s.capture("import_fichier")
        if s.verifier(dialogue is not None, "le fichier choisi n'ouvre pas « Import de données »"):
            s.cliquer(dialogue, POINT_VIRGULE[0], POINT_VIRGULE[1] + BANDE_FICHIER)
            time.sleep(1.5)
            associer(dialogue, "fichier", BANDE_FICHIER)
            importer(console, dialogue, "fichier", creations_attendues(LIGNES_FICHIER), LIGNES_FICHIER,
                     changements_attendus(LIGNES_FICHIER), BANDE_FICHIER)
            s.touches(dialogue, "Escape")
            time.sleep(1)
        # the clipboard's lines and Ctrl+V in the list
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"], input=PRESSE_PAPIERS.encode("utf-8"),
                       env=s.env, timeout=10)
        s.cliquer(fenetre, *PREMIERE_LIGNE)
        s.touches(fenetre, "ctrl+v")
        dialogue = s.attendre_fenetre_titree(console.pid, "^Import de données$", 20)
        s.capture("import_presse_papiers")
        if s.verifier(dialogue is not None, "Ctrl+V n'ouvre pas « Import de données »"):
            associer(dialogue, "presse_papiers", 0)
            importer(console, dialogue, "presse_papiers", creations_attendues(LIGNES_PRESSE_PAPIERS), LIGNES_PRESSE_PAPIERS,
                     changements_attendus(LIGNES_PRESSE_PAPIERS), 0)
            s.touches(dialogue, "Escape")
            time.sleep(1)
        s.capture("liste_apres_import")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
