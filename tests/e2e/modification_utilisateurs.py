# Changing users in the running console: the test controller in its own process with 2,000
# generated users (three of them refused by the controller, "refus="; two holding a personal
# password, "motdepasse-personnel=") and two cities, the console in local mode logged in to it; in
# the tab "Utilisateurs du réseau" a user typed on the creation line; cells edited in place: a name,
# an e-mail, a civility, the check column keeping a user from connecting, a status through its
# choice, a password, a CAS identifier (the same one refused on the next row, where the entry goes
# on), WS-Federation and SAML identifiers (the WS-Federation one emptied again: deleted, none
# created); the hidden columns of the mobile phone and the first address line shown through the
# columns chooser, the phone typed in the phone editor (its empty prefix corrected, the correction
# told), the address typed in its cell; a login refused as already held, then changed, a first name;
# every column shown ("Toutes"), a heading ticked in the families dialog of a family cell, a country,
# a region and a city through their choosers, the postal code and address lines 2 to 4 typed, the
# landline through the phone editor (its buttons whole in its window), each cell found from the list's
# header and the lines between its columns; then from the context menu on chosen users: a postal code and
# a mobile prefix given to 20 users (2 refusals reported each time), their CAS identifiers cleared
# after the question, a city given to three users through the cities chooser, a heading given to two
# users through the headings dialog, a region, a country, a status and passwords, the PIN on two
# rows, the WS-Federation and SAML clearings, the forced password change (sent for the two holding a
# personal password only); then 50 chosen users deleted (the 3 refused ones reported and kept). Each
# effect is read back in the controller's journals of calls and in the list's copy (Ctrl+Shift+C,
# read with xclip). Keys are typed only once the screen shows the in-place editor (its frame, in a
# screenshot) or the dialog that takes them.
import os
import re
import subprocess
import sys
import time
from console_e2e import Scenario, attendre
from lecture_ecran import Zone, groupes

CONTROLEUR = sys.argv[5]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "modification_utilisateurs_e2e.txt")
MOT_DE_PASSE = "Hiver2026"
NOMBRE = 2000
# refused by the controller: two among the 20 users given a postal code, a third among the 50 deleted
REFUSES = ["eleve00004", "eleve00009", "eleve00030"]
# holding a personal password at the controller, for the forced change
PERSONNELS = (41, 43)
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
CADRE_EDITEUR = "#737373"         # the frame of the list's in-place editor
s = Scenario("modification_utilisateurs", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def lire(nom):
    try:
        with open(os.path.join(dossier, nom), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def journal():
    """The controller's calls of the users service, one line per user of an array call."""
    return lire("controleur.journal")


def familles():
    """The controller's calls of the families services and what its base holds after the last one."""
    return lire("controleur.familles")


def relations(texte):
    """The count of relations to headings the families journal gives ("relations N")."""
    m = re.search(r"^relations (\d+)$", texte, re.M)
    return int(m.group(1)) if m else -1


def presse_papiers():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
    return r.stdout


def copie(fenetre):
    """The whole list as the console shows it: its header, then one dict per row."""
    # the list takes the keys once a row is clicked (admin's, the first)
    s.cliquer(fenetre, X_LOGIN, ligne(0))
    time.sleep(0.3)
    avant = presse_papiers()
    s.touches(fenetre, "ctrl+shift+c")
    attendre(lambda: presse_papiers() != avant and len(presse_papiers().splitlines()) > 2, 20)
    lignes = presse_papiers().splitlines()
    if not lignes:
        return []
    # the export quotes a value holding a blank
    def champs(l):
        return [c[1:-1] if len(c) >= 2 and c[0] == c[-1] == '"' else c for c in l.split("\t")]
    entete = champs(lignes[0])
    return [dict(zip(entete, champs(l))) for l in lignes[1:]]


def rangee(lignes, login):
    return next((l for l in lignes if l.get("Identifiant de connexion") == login), {})


# window coordinates measured on this Xvfb layout: the creation line, the first user's row (admin,
# then eleve00001... one row each 23 px), the login and name columns
LIGNE_NOUVEAU = 198
PREMIERE_LIGNE = 218
PAS = 23
X_LOGIN = 417
X_NOM = 520
X_PRENOM = 620
X_DESACTIVE = 355
X_CIVILITE = 663
X_STATUT = 700
X_MOT_DE_PASSE = 762
X_EMAIL = 850
X_CAS = 1033
X_WSFED = 1123
X_SAML = 1213
# in the cities chooser: the line of Brest (after the special line), the button "Valider"
LIGNE_BREST = (40, 84)
VALIDER_VILLE = (119, 149)
# in the status choice: the row "Administrateur de base" (the second) and "Valider"
LIGNE_ADMINISTRATEUR_DE_BASE = (76, 33)
VALIDER_STATUT = (55, 98)
# the cities chooser's size, from which the other choosers' "Valider" is placed
LARGEUR_VILLES, HAUTEUR_VILLES = 227, 160
# in the columns chooser: the hidden "Adresse1" and "Téléphone portable", ">>", "Valider"
CACHEE_ADRESSE1 = (25, 30)
CACHEE_PORTABLE = (50, 258)
AFFICHER_COLONNES = (233, 163)
VALIDER_COLONNES = (430, 414)
# the list's horizontal bar: its right arrow (from the window's right edge) and its left arrow; the
# list scrolled to its end with those columns shown, the mobile phone and the first address line
DEFILER_A_DROITE = (34, 761)
DEFILER_A_GAUCHE = (405, 761)
X_PORTABLE_DEFILE = 485
X_ADRESSE1_DEFILE = 1190
# in the headings dialog of "Options": the check box of "Latin", its last heading, and "Valider"
CASE_LATIN = (12, 157)
VALIDER_RUBRIQUES = (136, 203)
# in the families dialog of a family cell (every family, that of the cell open): the check box of
# the second heading of "Classes", the first family; "Valider" from the bottom right
CASE_DEUXIEME_RUBRIQUE = (12, 102)
VALIDER_FAMILLES = (117, 24)
VALIDER_FAMILLES_DEFAUT = (126, 242)
# the list's vertical bar, at its right
LARGEUR_BARRE = 30
# in the columns chooser: "Toutes", under ">>"
TOUTES_COLONNES = (233, 211)
# the list's left edge in the window, the lines between its columns
BORD_LISTE = 343
LIGNE_COLONNES = (0xD8, 0xD8, 0xD8)
# the frames of a window's buttons and of its default one
BORD_BOUTON = (0xB1, 0xB1, 0xB1)
BORD_BOUTON_DEFAUT = (0x47, 0xA6, 0xF9)


def valider_lieu(g):
    """The chooser's "Valider", from its bottom right as in the cities' (their width may differ)."""
    if not g.get("WIDTH") or not g.get("HEIGHT") or LARGEUR_VILLES is None:
        return VALIDER_VILLE
    return (g["WIDTH"] - (LARGEUR_VILLES - VALIDER_VILLE[0]), g["HEIGHT"] - (HAUTEUR_VILLES - VALIDER_VILLE[1]))


def ligne(rang):
    """The window height of the rang-th row under the creation line (0: admin)."""
    return PREMIERE_LIGNE + PAS * rang


def origine(f):
    """The screen position of the window's (0, 0), through the pointer: the geometry xdotool gives
    counts the window manager's frame in."""
    s.xdotool("mousemove", "--window", f, "0", "0")
    sortie = s.xdotool("getmouselocation", "--shell") or ""
    valeurs = dict(l.split("=", 1) for l in sortie.splitlines() if "=" in l)
    return int(valeurs.get("X", 0)), int(valeurs.get("Y", 0))


def page_utilisateurs(chemin):
    """The entry "Utilisateurs du réseau" is the selected one (black behind its caption)."""
    return s.pixels_de_couleur(chemin, "#000000", "3%", (O[0] + 162, O[1] + 263, 170, 40)) > 3000


def editeur_ouvert(libelle, x, y, delai=6):
    """The in-place editor shows over the cell at (x, y) of the window: its frame in a screenshot."""
    zone = (O[0] + x - 40, O[1] + y - 12, 80, 24)
    return s.attendre_capture(libelle, lambda c: s.pixels_de_couleur(c, CADRE_EDITEUR, "3%", zone) > 150, delai)


def ouvrir_editeur(libelle, x, y, double=False):
    """The cell clicked (double-clicked) until its editor shows; under load a click may reach the
    list before it takes it."""
    for _ in range(3):
        s.xdotool("mousemove", "--window", fenetre, str(x), str(y), "click", *(["--repeat", "2"] if double else []), "1")
        if editeur_ouvert(libelle, x, y):
            return True
        s.xdotool("key", "Escape")
        time.sleep(0.5)
    return s.verifier(False, f"l'éditeur ne s'ouvre pas ({libelle})")


def boites(connues, libelle, delai=15):
    """Every box that opens until none comes for a few seconds: captured and closed; their titles."""
    titres = []
    f = s.attendre_nouvelle_fenetre(console.pid, connues, delai)
    while f is not None:
        time.sleep(0.7)
        s.capture(f"{libelle}_{len(titres) + 1}")
        titres.append(s.titre(f))
        if not s.verifier(s.repondre(f, "Return"), f"la boîte reste ouverte ({libelle})"):
            break
        f = s.attendre_nouvelle_fenetre(console.pid, connues, 3)
    return titres


def boite(connues, libelle, touche="Return"):
    """The box that opened: captured, its title read, answered."""
    pid = console.pid
    f = s.attendre_nouvelle_fenetre(pid, connues, 15)
    if not s.verifier(f is not None, f"pas de boîte ({libelle})"):
        return None
    time.sleep(0.7)
    s.capture(libelle)
    titre = s.titre(f)
    s.verifier(s.repondre(f, touche), f"la boîte reste ouverte ({libelle})")
    return titre


def menu_contexte(*touches):
    """The list's context menu on the chosen rows (Shift+F10: a right click would choose its row
    alone), walked with the keyboard."""
    connues = s.fenetres(console.pid)
    s.xdotool("key", "shift+F10")
    menu = s.nouveau_menu(connues)
    if not s.verifier(menu is not None, "le menu contextuel ne s'ouvre pas"):
        return False
    time.sleep(0.4)
    for t in touches:
        s.xdotool("key", t)
        time.sleep(0.3)
    return True


def choisir(premier, nombre):
    """nombre rows chosen from the rang premier down, with the keyboard from the list's top (the
    list may have scrolled)."""
    s.cliquer(fenetre, X_LOGIN, ligne(0))
    time.sleep(0.3)
    s.xdotool("key", "ctrl+Home")
    for _ in range(premier):
        s.xdotool("key", "Down")
    for _ in range(nombre - 1):
        s.xdotool("key", "shift+Down")
    time.sleep(0.5)


def dialogue_du_menu(libelle, titre, *touches):
    """The context menu walked to an entry that opens a dialog of that title; the dialog, captured."""
    if not menu_contexte(*touches):
        return None
    d = s.attendre_fenetre_titree(console.pid, titre, 15)
    if s.verifier(d is not None, f"« {titre} » ne s'ouvre pas ({libelle})"):
        time.sleep(0.7)
        s.capture(libelle)
    return d


try:
    controleur, console, fenetre = s.connecter_controleur(
        CONTROLEUR, MOT_DE_PASSE, f"utilisateurs={NOMBRE}", "refus=" + ",".join(REFUSES),
        "motdepasse-personnel=" + ",".join(f"eleve{n:05d}" for n in PERSONNELS), "fixture=" + FIXTURE, entree=ENTREE_CONTROLEUR)
    if fenetre is not None:
        O = origine(fenetre)
        print("fenêtre :", O)
        # under load the page strip may take a click before it is ready: clicked again until it shows
        for _ in range(4):
            s.cliquer(fenetre, *ONGLET_UTILISATEURS)
            if s.attendre_capture("liste", page_utilisateurs, 8):
                break
        s.verifier(attendre(lambda: page_utilisateurs(s.capture("liste_affichee")), 10), "la page des utilisateurs ne s'affiche pas")

        # 1. a user typed on the creation line: login, name, first name, each typed once its editor shows
        if ouvrir_editeur("ligne_de_creation", X_LOGIN, LIGNE_NOUVEAU):
            for x, texte in ((X_LOGIN, "dupontj"), (X_NOM, "Dupont"), (X_PRENOM, "Jean")):
                if x != X_LOGIN and not s.verifier(editeur_ouvert("editeur_" + texte, x, LIGNE_NOUVEAU, 10),
                                                    f"la ligne de création ne passe pas à la colonne de « {texte} »"):
                    break
                s.xdotool("type", "--delay", "60", texte)
                time.sleep(0.3)
                s.capture("saisie_" + texte)
                s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "Creer dupontj" in journal(), 15), f"le contrôleur n'a pas reçu la création : {journal()[-400:]}")
        time.sleep(1)
        # the creation line may go on with a new user: left
        s.xdotool("key", "Escape")
        time.sleep(0.5)
        s.capture("utilisateur_cree")
        cree = rangee(copie(fenetre), "dupontj")
        s.verifier(cree.get("Nom") == "Dupont" and cree.get("Prénom") == "Jean", f"la liste ne montre pas dupontj : {cree}")

        # 2. a name edited in its cell (eleve00001 is rang 2, after admin and dupontj); the editor
        # opens with its text selected
        if ouvrir_editeur("cellule_en_saisie", X_NOM, ligne(2), double=True):
            s.xdotool("type", "--delay", "60", "Martinez")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "ModifierNom eleve00001" in journal(), 15), f"le nom n'est pas envoyé : {journal()[-400:]}")
        time.sleep(1)
        s.capture("nom_modifie")
        s.verifier(rangee(copie(fenetre), "eleve00001").get("Nom") == "Martinez", "la liste ne montre pas le nouveau nom")

        # 2b. the same user's e-mail edited in its cell
        if ouvrir_editeur("email_en_saisie", X_EMAIL, ligne(2), double=True):
            s.xdotool("type", "--delay", "60", "lea.martinez@ecole.essai")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "ModifierEmail eleve00001" in journal(), 15), f"l'e-mail n'est pas envoyé : {journal()[-400:]}")
        time.sleep(1)
        s.capture("email_modifie")
        s.verifier(rangee(copie(fenetre), "eleve00001").get("Email") == "lea.martinez@ecole.essai",
                   "la liste ne montre pas le nouvel e-mail")

        # 2c. eleve00001's civility typed in its cell
        if ouvrir_editeur("civilite_en_saisie", X_CIVILITE, ligne(2), double=True):
            s.xdotool("type", "--delay", "60", "Mlle")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "ModifierCivilite eleve00001 Mlle" in journal(), 15), f"la civilité n'est pas envoyée : {journal()[-400:]}")
        time.sleep(1)
        s.capture("civilite_modifiee")
        s.verifier(rangee(copie(fenetre), "eleve00001").get("Civilité") == "Mlle", "la liste ne montre pas la nouvelle civilité")

        # 2d. a CAS identifier typed for eleve00001; the entry goes on in the same column of the next
        # row, where the same identifier is refused (another user holds it) and nothing is sent
        if ouvrir_editeur("cas_en_saisie", X_CAS, ligne(2), double=True):
            s.xdotool("type", "--delay", "60", "lea.cas")
            connues = s.fenetres(console.pid)
            s.xdotool("key", "Return")
            s.verifier(attendre(lambda: "ModifierIdentifiantCAS eleve00001 lea.cas" in journal(), 15),
                       f"l'identifiant CAS n'est pas envoyé : {journal()[-400:]}")
            if s.verifier(editeur_ouvert("cas_ligne_suivante", X_CAS, ligne(3), 10), "la saisie ne passe pas à la ligne suivante (CAS)"):
                s.xdotool("type", "--delay", "60", "lea.cas")
                s.xdotool("key", "Return")
                # the box "Modification impossible !" / "L'identifiant est déjà affecté à un autre utilisateur."
                s.verifier(len(boites(connues, "cas_deja_affecte", 10)) >= 1, "pas de refus de l'identifiant déjà affecté")
            time.sleep(0.5)
            s.xdotool("key", "Escape")
            time.sleep(0.5)
        s.verifier("ModifierIdentifiantCAS eleve00002" not in journal(), "l'identifiant d'un autre utilisateur est envoyé")
        lignes = copie(fenetre)
        s.verifier(rangee(lignes, "eleve00001").get("Identifiant CAS") == "lea.cas" and not rangee(lignes, "eleve00002").get("Identifiant CAS"),
                   f"la liste ne montre pas les identifiants CAS : {rangee(lignes, 'eleve00001')} / {rangee(lignes, 'eleve00002')}")

        # the window made as wide as the screen: the WS-Federation and SAML columns come into view
        G = s.geometrie(fenetre)
        avant = O
        s.xdotool("windowsize", fenetre, "1366", str(G.get("HEIGHT", 800)))
        s.xdotool("windowmove", fenetre, "0", str(G.get("Y", 0)))
        time.sleep(1)
        # the move counts the window manager's frame in: moved again by what the window went down
        O = origine(fenetre)
        if O[1] != avant[1]:
            s.xdotool("windowmove", fenetre, "0", str(max(0, G.get("Y", 0) - (O[1] - avant[1]))))
        time.sleep(1)
        O = origine(fenetre)
        G = s.geometrie(fenetre)
        print("fenêtre élargie :", O, G)
        s.capture("fenetre_elargie")

        # 2e. eleve00002's WS-Federation and SAML identifiers typed, then the WS-Federation one emptied:
        # deleted at the controller, none created in its place
        for x, texte, source in ((X_WSFED, "hugo.wsfed", "SI_WsFed"), (X_SAML, "hugo.saml", "SI_Saml")):
            if ouvrir_editeur("saisie_" + source, x, ligne(3), double=True):
                s.xdotool("type", "--delay", "60", texte)
                s.xdotool("key", "Return")
                s.verifier(attendre(lambda: f"IServiceIdSourceIdentifiant.Modifier eleve00002 {source} {texte}" in journal(), 15),
                           f"l'identifiant {source} n'est pas envoyé : {journal()[-400:]}")
                time.sleep(0.5)
                s.xdotool("key", "Escape")
                time.sleep(0.5)
        modifications = journal().count("IServiceIdSourceIdentifiant.Modifier eleve00002 SI_WsFed")
        if ouvrir_editeur("wsfed_a_vider", X_WSFED, ligne(3), double=True):
            s.xdotool("key", "ctrl+a", "BackSpace")
            time.sleep(0.3)
            s.capture("wsfed_vide")
            s.xdotool("key", "Return")
            s.verifier(attendre(lambda: "IServiceIdSourceIdentifiant.Supprimer eleve00002 SI_WsFed" in journal(), 15),
                       f"l'identifiant WS-Federation n'est pas supprimé : {journal()[-400:]}")
            time.sleep(0.5)
            s.xdotool("key", "Escape")
            time.sleep(0.5)
        s.verifier(journal().count("IServiceIdSourceIdentifiant.Modifier eleve00002 SI_WsFed") == modifications,
                   "un identifiant WS-Federation vide est créé")
        hugo = rangee(copie(fenetre), "eleve00002")
        s.capture("identifiants_modifies")
        s.verifier(hugo.get("Identifiant Saml") == "hugo.saml" and not hugo.get("Identifiant Ws-Federation"),
                   f"la liste ne montre pas les identifiants d'eleve00002 : {hugo}")

        # 2e'. eleve00005's cells that open no text: kept from connecting (its check column), its status
        # through the status choice, then a password typed in its cell (an initial one: not the operator's)
        s.xdotool("mousemove", "--window", fenetre, str(X_DESACTIVE), str(ligne(6)), "click", "--repeat", "2", "1")
        s.verifier(attendre(lambda: "GererDesactivation eleve00005" in journal(), 15), f"la désactivation n'est pas envoyée : {journal()[-400:]}")
        time.sleep(1.5)
        s.verifier(journal().count("GererDesactivation eleve00005") == 1, "la désactivation est envoyée deux fois")
        s.capture("utilisateur_desactive")
        connues = s.fenetres(console.pid)
        s.xdotool("mousemove", "--window", fenetre, str(X_STATUT), str(ligne(6)), "click", "--repeat", "2", "1")
        statut = s.attendre_fenetre_titree(console.pid, "^Statut de l'utilisateur$", 15)
        if s.verifier(statut is not None, "le choix du statut ne s'ouvre pas depuis sa cellule"):
            time.sleep(0.7)
            s.cliquer(statut, *LIGNE_ADMINISTRATEUR_DE_BASE)
            time.sleep(0.4)
            s.capture("statut_de_la_cellule")
            s.cliquer(statut, *VALIDER_STATUT)
            s.verifier(attendre(lambda: "ModifierFonctions eleve00005" in journal(), 15), f"le statut n'est pas envoyé : {journal()[-400:]}")
            boites(connues + [statut], "apres_statut_cellule", 3)
        if ouvrir_editeur("mot_de_passe_en_saisie", X_MOT_DE_PASSE, ligne(6), double=True):
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "60", "Soleil-2027-vert")
            s.xdotool("key", "Return")
            s.verifier(attendre(lambda: "AffecterMotDePasseInitial eleve00005" in journal(), 15),
                       f"le mot de passe n'est pas envoyé : {journal()[-400:]}")
            boites(s.fenetres(console.pid), "apres_mot_de_passe_cellule", 3)
        time.sleep(1)
        s.capture("cellules_d_eleve00005")

        # 2f. the hidden columns "Adresse1" and "Téléphone portable" shown through the list's columns
        # chooser (its key button): chosen among the hidden ones, moved over, validated
        s.cliquer(fenetre, G["WIDTH"] - 15, 184)
        choix = s.attendre_fenetre_titree(console.pid, "^Personnalisation de la liste$", 15)
        if s.verifier(choix is not None, "le choix des colonnes ne s'ouvre pas"):
            time.sleep(1)
            print("choix des colonnes :", origine(choix), s.geometrie(choix))
            s.cliquer(choix, *CACHEE_ADRESSE1)
            time.sleep(0.3)
            s.xdotool("mousemove", "--window", choix, str(CACHEE_PORTABLE[0]), str(CACHEE_PORTABLE[1]), "keydown", "ctrl", "click", "1",
                      "keyup", "ctrl")
            time.sleep(0.5)
            s.capture("colonnes_choisies")
            s.cliquer(choix, *AFFICHER_COLONNES)
            time.sleep(0.5)
            s.capture("colonnes_deplacees")
            s.cliquer(choix, *VALIDER_COLONNES)
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Personnalisation de la liste$", 0.3) is None, 10),
                       "le choix des colonnes reste ouvert")
            time.sleep(1)
            # the list scrolled right to its end, a column a click: the mobile phone after the e-mail,
            # the first address line after the families
            for _ in range(30):
                s.cliquer(fenetre, G["WIDTH"] - DEFILER_A_DROITE[0], DEFILER_A_DROITE[1])
                time.sleep(0.05)
            time.sleep(1)
            s.capture("colonnes_affichees")

            # 2g. eleve00001's mobile phone through the phone editor (its prefix corrected to fit the
            # number, the correction's report shown)
            connues = s.fenetres(console.pid)
            s.xdotool("mousemove", "--window", fenetre, str(X_PORTABLE_DEFILE), str(ligne(2)), "click", "--repeat", "2", "1")
            tel = s.attendre_fenetre_titree(console.pid, "^Téléphone portable$", 15)
            if s.verifier(tel is not None, "l'éditeur du téléphone ne s'ouvre pas"):
                time.sleep(0.7)
                s.touches(tel, "ctrl+a")
                s.xdotool("type", "--delay", "60", "0611223344")
                time.sleep(0.3)
                s.capture("telephone_saisi")
                s.touches(tel, "Return")
                # the empty prefix corrected to the default one, told before the number goes
                s.verifier(attendre(lambda: "ModifierIndicatifTelephonePortable eleve00001 33" in journal(), 15),
                           f"l'indicatif corrigé n'est pas envoyé : {journal()[-400:]}")
                s.verifier(len(boites(connues + [tel], "rapport_telephone", 6)) >= 1, "pas de rapport de la correction de l'indicatif")
                s.verifier(attendre(lambda: re.search(r"ModifierNumeroTelephonePortable eleve00001 [0 ]*6 ?11 ?22 ?33 ?44", journal()), 15),
                           f"le téléphone n'est pas envoyé : {journal()[-400:]}")
                time.sleep(1)
                portable = rangee(copie(fenetre), "eleve00001").get("Téléphone portable", "")
                s.verifier(portable.replace(" ", "").endswith("611223344"), f"la liste ne montre pas le nouveau téléphone : {portable!r}")

            # 2h. eleve00001's first address line typed in its cell
            if ouvrir_editeur("adresse_en_saisie", X_ADRESSE1_DEFILE, ligne(2), double=True):
                s.xdotool("key", "ctrl+a")
                s.xdotool("type", "--delay", "60", "12 rue des Lilas")
                s.xdotool("key", "Return")
            s.verifier(attendre(lambda: "ModifierAdresse1 eleve00001 12 rue des Lilas" in journal(), 15),
                       f"l'adresse n'est pas envoyée : {journal()[-400:]}")
            time.sleep(1)
            s.capture("adresse_modifiee")
            s.verifier(rangee(copie(fenetre), "eleve00001").get("Adresse1") == "12 rue des Lilas", "la liste ne montre pas la nouvelle adresse")

            # the list back to its left end
            for _ in range(30):
                s.cliquer(fenetre, *DEFILER_A_GAUCHE)
                time.sleep(0.05)
            time.sleep(1)
            s.capture("liste_a_gauche")

        # 2i. dupontj's login in its cell: a login another user holds is refused ("Identifiant déjà
        # existant", nothing sent), then a free one goes
        connues = s.fenetres(console.pid)
        if ouvrir_editeur("login_en_saisie", X_LOGIN, ligne(1), double=True):
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "60", "eleve00003")
            s.xdotool("key", "Return")
            s.verifier(len(boites(connues, "login_deja_pris", 10)) >= 1, "pas de refus du login déjà pris")
            time.sleep(0.5)
            s.xdotool("key", "Escape")
            s.verifier("ModifierLogin" not in journal(), "un login déjà pris est envoyé")
        if ouvrir_editeur("login_libre", X_LOGIN, ligne(1), double=True):
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "60", "dupont.jean")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "ModifierLogin dupontj dupont.jean" in journal(), 15), f"le login n'est pas envoyé : {journal()[-400:]}")

        # 2j. eleve00001's first name in its cell, outside the creation line
        if ouvrir_editeur("prenom_en_saisie", X_PRENOM, ligne(2), double=True):
            s.xdotool("key", "ctrl+a")
            s.xdotool("type", "--delay", "60", "Maelle")
            s.xdotool("key", "Return")
        s.verifier(attendre(lambda: "ModifierPrenom eleve00001 Maelle" in journal(), 15), f"le prénom n'est pas envoyé : {journal()[-400:]}")
        time.sleep(1)
        s.capture("login_et_prenom_modifies")
        lignes = copie(fenetre)
        s.verifier(rangee(lignes, "dupont.jean").get("Nom") == "Dupont" and not rangee(lignes, "dupontj"),
                   f"la liste ne montre pas le nouveau login : {rangee(lignes, 'dupont.jean')}")
        s.verifier(rangee(lignes, "eleve00001").get("Prénom") == "Maelle", f"la liste ne montre pas le prénom : {rangee(lignes, 'eleve00001')}")

        # 2k. every hidden column shown ("Toutes" in the columns chooser); the cells of eleve00001
        # found from the list's header (its copy) and the lines between the columns on the screen
        s.cliquer(fenetre, G["WIDTH"] - 15, 184)
        choix = s.attendre_fenetre_titree(console.pid, "^Personnalisation de la liste$", 15)
        entete = []
        if s.verifier(choix is not None, "le choix des colonnes ne s'ouvre pas (toutes)"):
            time.sleep(1)
            s.cliquer(choix, TOUTES_COLONNES[0], TOUTES_COLONNES[1])
            time.sleep(0.5)
            s.capture("toutes_les_colonnes")
            s.cliquer(choix, *VALIDER_COLONNES)
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Personnalisation de la liste$", 0.3) is None, 10),
                       "le choix des colonnes reste ouvert (toutes)")
            time.sleep(1)
            copie(fenetre)
            entete = [c[1:-1] if len(c) >= 2 and c[0] == c[-1] == '"' else c for c in presse_papiers().splitlines()[0].split("\t")]
            print("colonnes :", entete)
        # scrolled to the right end: the last columns of the header are the ones on the screen
        s.xdotool("mousemove", "--window", fenetre, str(G["WIDTH"] - DEFILER_A_DROITE[0]), str(DEFILER_A_DROITE[1]),
                  "click", "--repeat", "60", "--delay", "40", "1")
        time.sleep(1)
        # the header's index of the first column on the screen: at the right end the last columns
        # show, then one less a click to the left
        premiere = [None]

        def colonnes_a_l_ecran(libelle):
            """The columns on the screen, (x0, x1) in the window, from the list's left edge."""
            chemin = s.capture(libelle)
            # the rows' area only: the vertical bar at the right draws lines of its own
            z = Zone(chemin, (O[0] + 340, O[1] + ligne(2), G["WIDTH"] - 340 - LARGEUR_BARRE, PAS * 8), s.env)
            bords = [g[0] - O[0] for g in groupes(z.colonnes(LIGNE_COLONNES, PAS * 6, 3))]
            return list(zip([BORD_LISTE] + bords, bords))

        def cellule(*noms):
            """The window x of the column of that header (the first of the names it holds) on
            eleve00001's row, the list scrolled back to the left until it shows; None without it."""
            nom = next((n for n in noms if n in entete), None)
            if nom is None:
                s.verifier(False, f"pas de colonne « {noms[0]} » : {entete}")
                return None
            for _ in range(2):
                vues = colonnes_a_l_ecran("colonnes_" + re.sub(r"\W+", "_", nom))
                if premiere[0] is None:
                    premiere[0] = len(entete) - len(vues)
                i = entete.index(nom) - premiere[0]
                if 0 <= i < len(vues):
                    return (vues[i][0] + vues[i][1]) // 2
                # scrolled a column a click to the left until it is the first one shown
                pas = premiere[0] - entete.index(nom)
                if pas <= 0:
                    break
                s.xdotool("mousemove", "--window", fenetre, str(DEFILER_A_GAUCHE[0]), str(DEFILER_A_GAUCHE[1]),
                          "click", "--repeat", str(pas), "--delay", "60", "1")
                premiere[0] -= pas
                time.sleep(1)
            s.verifier(False, f"la colonne « {nom} » ne se montre pas")
            return None

        def texte_en_place(noms, texte, appel):
            """A text cell (its header, or the first of the headers it may have) typed in place."""
            noms = (noms,) if isinstance(noms, str) else noms
            x = cellule(*noms)
            if x is not None and ouvrir_editeur(re.sub(r"\W+", "_", noms[0]) + "_en_saisie", x, ligne(2), double=True):
                s.xdotool("key", "ctrl+a")
                s.xdotool("type", "--delay", "60", texte)
                s.xdotool("key", "Return")
            s.verifier(attendre(lambda: appel in journal(), 15), f"{noms[0]} n'est pas envoyé : {journal()[-400:]}")

        def lieu_en_place(nom, titre, operation):
            """A place cell: its chooser, the first place after the special line, sent once."""
            n = journal().count(operation + " eleve00001")
            x = cellule(nom)
            if x is None:
                return
            s.xdotool("mousemove", "--window", fenetre, str(x), str(ligne(2)), "click", "--repeat", "2", "1")
            lieux = s.attendre_fenetre_titree(console.pid, titre, 15)
            if not s.verifier(lieux is not None, f"le choix de « {nom} » ne s'ouvre pas depuis sa cellule"):
                return
            time.sleep(0.7)
            L = s.geometrie(lieux)
            s.cliquer(lieux, *LIGNE_BREST)
            time.sleep(0.5)
            s.capture(re.sub(r"\W+", "_", nom) + "_choisi")
            s.cliquer(lieux, *valider_lieu(L))
            s.verifier(attendre(lambda: journal().count(operation + " eleve00001") == n + 1, 15),
                       f"{operation} n'est pas envoyé pour eleve00001 : {journal()[-400:]}")

        if entete:
            # the family column of "Classes" (at the right end): its headings dialog, the second heading ticked
            x = cellule("Classes (Familles)", "Classes")
            if x is not None:
                avant = familles()
                s.xdotool("mousemove", "--window", fenetre, str(x), str(ligne(2)), "click", "--repeat", "2", "1")
                rubriques = s.attendre_fenetre_titree(console.pid, "^Familles", 15)
                if s.verifier(rubriques is not None, "le choix des rubriques ne s'ouvre pas depuis sa cellule"):
                    time.sleep(0.7)
                    R = s.geometrie(rubriques)
                    print("rubriques :", R, origine(rubriques))
                    s.cliquer(rubriques, *CASE_DEUXIEME_RUBRIQUE)
                    time.sleep(0.5)
                    s.capture("rubrique_de_la_cellule")
                    s.cliquer(rubriques, *((R["WIDTH"] - VALIDER_FAMILLES[0], R["HEIGHT"] - VALIDER_FAMILLES[1])
                                           if R.get("WIDTH") and R.get("HEIGHT") else VALIDER_FAMILLES_DEFAUT))
                    s.verifier(attendre(lambda: familles().count("Relation.Creer") > avant.count("Relation.Creer"), 15),
                               f"la rubrique n'est pas envoyée : {familles()[-600:]}")
                    s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Familles", 0.3) is None, 10),
                               "le choix des rubriques reste ouvert (cellule)")
            lieu_en_place("Pays", "^Pays$", "ModifierTableauPays[]")
            lieu_en_place("Etat/Province/Région", "^Régions$", "ModifierTableauRegion[]")
            lieu_en_place("Ville", "^Villes$", "ModifierTableauVille[]")
            texte_en_place(("CP", "Code postal"), "29200", "ModifierTableauCodePostal[] eleve00001 29200")
            for i, texte in ((4, "BP 42"), (3, "Escalier 3"), (2, "Batiment B")):
                texte_en_place(f"Adresse{i}", texte, f"ModifierAdresse{i} eleve00001 {texte}")
            time.sleep(1)
            s.capture("adresse_et_lieux_modifies")
            eleve = rangee(copie(fenetre), "eleve00001")
            s.verifier(eleve.get("Ville") == "Brest" and (eleve.get("CP") or eleve.get("Code postal")) == "29200" and eleve.get("Adresse2") == "Batiment B"
                       and eleve.get("Adresse3") == "Escalier 3" and eleve.get("Adresse4") == "BP 42"
                       and eleve.get("Pays") and eleve.get("Etat/Province/Région"), f"la liste ne montre pas l'adresse d'eleve00001 : {eleve}")

            # 2l. the landline through the phone editor: its buttons whole within its window
            x = cellule("Téléphone fixe")
            if x is not None:
                s.xdotool("mousemove", "--window", fenetre, str(x), str(ligne(2)), "click", "--repeat", "2", "1")
                tel = s.attendre_fenetre_titree(console.pid, "^Téléphone fixe$", 15)
                if s.verifier(tel is not None, "l'éditeur du téléphone fixe ne s'ouvre pas"):
                    time.sleep(0.7)
                    s.touches(tel, "ctrl+a")
                    s.xdotool("type", "--delay", "60", "0298765432")
                    time.sleep(0.3)
                    chemin = s.capture("telephone_fixe_saisi")
                    T, OT = s.geometrie(tel), origine(tel)
                    z = Zone(chemin, (OT[0], OT[1], T.get("WIDTH", 300), T.get("HEIGHT", 120)), s.env)
                    cadres = [r for c in (BORD_BOUTON, BORD_BOUTON_DEFAUT) for r in z.rectangles(c, 6, (60, 90), (18, 26))]
                    print("boutons du téléphone :", cadres, T, OT)
                    # Annuler and Valider, each framed on its four sides: none cut by the window's edge
                    s.verifier(len(cadres) >= 2 and all(r[2] < OT[0] + T.get("WIDTH", 300) - 2 for r in cadres),
                               f"les boutons de l'éditeur du téléphone sont coupés : {cadres}")
                    s.touches(tel, "Return")
                    s.verifier(attendre(lambda: re.search(r"ModifierNumeroTelephoneFixe eleve00001 [0 ]*2 ?98 ?76 ?54 ?32", journal()), 15),
                               f"le téléphone fixe n'est pas envoyé : {journal()[-400:]}")
                    time.sleep(1)
                    fixe = rangee(copie(fenetre), "eleve00001").get("Téléphone fixe", "")
                    s.verifier(fixe.replace(" ", "").endswith("298765432"), f"la liste ne montre pas le téléphone fixe : {fixe!r}")
                    s.capture("telephone_fixe_modifie")

        # the list back to its left end
        s.xdotool("mousemove", "--window", fenetre, str(DEFILER_A_GAUCHE[0]), str(DEFILER_A_GAUCHE[1]),
                  "click", "--repeat", "60", "--delay", "40", "1")
        time.sleep(1)
        s.capture("liste_a_gauche_toutes")

        # 3. a postal code given to 20 chosen users (eleve00001 to eleve00020, two of them refused)
        choisir(2, 20)
        s.capture("vingt_choisis")
        connues = s.fenetres(console.pid)
        # "Modifier", its submenu, "Familles", then "Code postal"
        if menu_contexte("Down", "Right", "Down", "Return"):
            saisie = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
            if s.verifier(saisie is not None, "la saisie du code postal ne s'ouvre pas"):
                time.sleep(0.7)
                s.capture("saisie_code_postal")
                s.xdotool("type", "--delay", "60", "75005")
                s.xdotool("key", "Return")
                s.verifier(attendre(lambda: "ModifierTableauCodePostal" in journal(), 15),
                           f"le code postal n'est pas envoyé : {journal()[-400:]}")
                titre = boite(connues + [saisie], "rapport_code_postal")
                s.verifier(titre is not None, "pas de rapport des refus")

        # 3b. the mobile phone prefix "33" given to the same 20 users: one call each, the refused two reported
        choisir(2, 20)
        connues = s.fenetres(console.pid)
        # "Modifier", its submenu, down to "Indicatif téléphonique", its submenu, "Portable..."
        if menu_contexte("Down", "Right", "Down", "Down", "Down", "Down", "Down", "Right", "Down", "Return"):
            saisie = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
            if s.verifier(saisie is not None, "la saisie de l'indicatif ne s'ouvre pas"):
                time.sleep(0.7)
                s.capture("saisie_indicatif_portable")
                s.touches(saisie, "ctrl+a")
                s.xdotool("type", "--delay", "60", "33")
                s.xdotool("key", "Return")
                s.verifier(attendre(lambda: journal().count("ModifierIndicatifTelephonePortable eleve000") >= 18, 20),
                           f"l'indicatif n'est pas envoyé : {journal()[-400:]}")
                s.verifier(len(boites(connues + [saisie], "rapport_indicatif")) >= 1, "pas de rapport des refus (indicatif)")

        # 3c. the CAS identifiers of the same 20 users cleared, after the question
        choisir(2, 20)
        connues = s.fenetres(console.pid)
        # the last three entries of "Modifier": CAS, WS-Federation, SAML
        if menu_contexte("Down", "Right", "Up", "Up", "Up", "Return"):
            s.verifier(boite(connues, "question_identifiants_cas", "Return") is not None, "pas de question avant d'effacer les identifiants CAS")
            s.verifier(attendre(lambda: "EffacerIdentifiantCASTableau" in journal(), 15),
                       f"les identifiants CAS ne sont pas effacés : {journal()[-400:]}")
            boites(connues, "apres_identifiants_cas", 3)

        # 4. a city given to three chosen users (eleve00021 to eleve00023) through the cities chooser:
        # its special line "Aucune", then Brest and Quimper
        choisir(22, 3)
        villes = dialogue_du_menu("choix_de_la_ville", "^Villes$", "Down", "Right", "Down", "Down", "Return")
        if villes:
            print("villes :", origine(villes), s.geometrie(villes))
            s.cliquer(villes, *LIGNE_BREST)
            time.sleep(0.5)
            s.capture("ville_choisie")
            s.cliquer(villes, *VALIDER_VILLE)
            # the list's copy holds the visible columns only: the city is read in the controller's journal
            s.verifier(attendre(lambda: all(f"ModifierTableauVille[] eleve{n:05d}" in journal() for n in (21, 22, 23)), 15),
                       f"la ville n'est pas envoyée : {journal()[-400:]}")
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Villes$", 0.3) is None, 10),
                       "le choix des villes reste ouvert")
            time.sleep(1)
            s.capture("ville_affectee")

        # 5. a heading of the family "Options" given to two chosen users (eleve00025, eleve00026)
        # through the headings dialog ("Modifier", "Familles", its second family): "Latin" ticked
        choisir(26, 2)
        avant = familles()
        rubriques = dialogue_du_menu("choix_des_rubriques", "^Options$", "Down", "Right", "Right", "Down", "Down", "Return")
        if rubriques:
            s.cliquer(rubriques, *CASE_LATIN)
            time.sleep(0.5)
            s.capture("latin_coche")
            s.cliquer(rubriques, *VALIDER_RUBRIQUES)
            # the two users related to "Latin": two relations more in the controller's base
            s.verifier(attendre(lambda: familles().count("Relation.Creer") >= 2 and relations(avant) in (-1, relations(familles()) - 2), 15),
                       f"les rubriques ne sont pas envoyées : {familles()[-600:]}")
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, "^Options$", 0.3) is None, 10),
                       "le choix des rubriques reste ouvert")
            time.sleep(1)
            s.capture("rubrique_affectee")

        # 5b. a region, then a country, given to the 20 users through their choosers (the first place
        # after the special line); the two refused reported
        for libelle, titre, touches, operation in (
                ("choix_de_la_region", "^Régions$", ("Down", "Right", "Down", "Down", "Down", "Return"), "ModifierTableauRegion[]"),
                ("choix_du_pays", "^Pays$", ("Down", "Right", "Down", "Down", "Down", "Down", "Return"), "ModifierTableauPays[]")):
            choisir(2, 20)
            connues = s.fenetres(console.pid)
            lieux = dialogue_du_menu(libelle, titre, *touches)
            if not lieux:
                continue
            L = s.geometrie(lieux)
            print(libelle, ":", L, origine(lieux))
            s.cliquer(lieux, *LIGNE_BREST)
            time.sleep(0.5)
            s.capture(libelle + "_ligne")
            s.cliquer(lieux, *valider_lieu(L))
            s.verifier(attendre(lambda: all(f"{operation} eleve{n:05d}" in journal() for n in range(1, 21)), 15),
                       f"{operation} n'est pas envoyé pour les 20 : {journal()[-400:]}")
            s.verifier(len(boites(connues + [lieux], "rapport_" + libelle)) >= 1, f"pas de rapport des refus ({libelle})")
            s.verifier(attendre(lambda: s.attendre_fenetre_titree(console.pid, titre, 0.3) is None, 10), f"{titre} reste ouvert")

        # 5c. the status "Administrateur de planning" for the 20 users: the status choice (one row up
        # from the plain user's), the question, both array calls, the refusals reported
        choisir(2, 20)
        connues = s.fenetres(console.pid)
        statut = dialogue_du_menu("choix_du_statut", "^Statut de l'utilisateur$", "Down", "Right", *(["Down"] * 6), "Return")
        if statut:
            print("statut :", origine(statut), s.geometrie(statut))
            s.cliquer(statut, *LIGNE_ADMINISTRATEUR_DE_BASE)
            time.sleep(0.4)
            s.capture("statut_choisi")
            s.cliquer(statut, *VALIDER_STATUT)
            s.verifier(boite(connues + [statut], "question_statut", "Return") is not None, "pas de question avant le statut")
            s.verifier(attendre(lambda: all(f"ModifierTableauAdminPotentiel[] eleve{n:05d}" in journal() for n in range(1, 21)), 15),
                       f"le statut n'est pas envoyé : {journal()[-400:]}")
            s.verifier(len(boites(connues + [statut], "rapport_statut", 6)) >= 1, "pas de rapport des refus (statut)")

        # 5d. new passwords generated for the 20 users, after the question that counts them
        choisir(2, 20)
        connues = s.fenetres(console.pid)
        if menu_contexte("Down", "Right", *(["Down"] * 7), "Return"):
            s.verifier(boite(connues, "question_mots_de_passe", "Return") is not None, "pas de question avant les mots de passe")
            s.verifier(attendre(lambda: all(f"GenererAutomatiquementMotDePasseTableau[] eleve{n:05d}" in journal() for n in range(1, 21)), 15),
                       f"les mots de passe ne sont pas générés : {journal()[-400:]}")
            boites(connues, "rapport_mots_de_passe", 4)

        # 5e. one password given to the 20 users through the password entry (its rules beside it): a
        # short one keeps Valider off, a good one goes
        choisir(2, 20)
        connues = s.fenetres(console.pid)
        saisie = dialogue_du_menu("saisie_mot_de_passe", "^Mot de passe$", "Down", "Right", *(["Down"] * 8), "Return")
        if saisie:
            s.coller(saisie, "abc")
            time.sleep(0.8)
            s.capture("mot_de_passe_refuse")
            s.touches(saisie, "Return")
            time.sleep(1)
            s.verifier("AffecterMotDePasseInitialTableau" not in journal(), "un mot de passe refusé par les règles est envoyé")
            s.touches(saisie, "ctrl+a")
            s.coller(saisie, "Soleil-2027-bleu")
            time.sleep(0.8)
            s.capture("mot_de_passe_accepte")
            s.touches(saisie, "Return")
            s.verifier(attendre(lambda: all(f"AffecterMotDePasseInitialTableau[] eleve{n:05d}" in journal() for n in range(1, 21)), 15),
                       f"le mot de passe n'est pas envoyé : {journal()[-400:]}")
            boites(connues + [saisie], "rapport_mot_de_passe", 4)

        # 5f. "Générer un nouveau code PIN" on two rows: the multiselection message, nothing sent
        choisir(2, 2)
        connues = s.fenetres(console.pid)
        if menu_contexte("Down", "Right", "Up", "Up", "Up", "Up", "Return"):
            s.verifier(boite(connues, "code_pin_multiselection") is not None, "pas de message en multisélection (code PIN)")
            time.sleep(1)
            s.verifier("ReInitialiserCodePIN" not in journal(), "un code PIN est réinitialisé en multisélection")

        # 5g. the WS-Federation, then the SAML identifiers of the 20 users cleared, each after its question
        for libelle, touches, source in (("identifiants_wsfed", ("Up", "Up"), "SI_WsFed"), ("identifiants_saml", ("Up",), "SI_Saml")):
            choisir(2, 20)
            connues = s.fenetres(console.pid)
            if menu_contexte("Down", "Right", *touches, "Return"):
                s.verifier(boite(connues, "question_" + libelle, "Return") is not None, f"pas de question ({libelle})")
                s.verifier(attendre(lambda: all(f"SupprimerIDSourceIdentifiantDesUtilisateurs[{source}] eleve{n:05d}" in journal()
                                                for n in range(1, 21)), 15),
                           f"les identifiants {source} ne sont pas effacés : {journal()[-400:]}")
                boites(connues, "apres_" + libelle, 3)

        # 5h. "Forcer le changement de mot de passe" on eleve00040 to eleve00044: only the two holding a
        # personal password (eleve00041, eleve00043) are sent, after the question
        choisir(41, 5)
        connues = s.fenetres(console.pid)
        if menu_contexte("Down", "Right", *(["Up"] * 5), "Return"):
            s.verifier(boite(connues, "question_forcer_changement", "Return") is not None, "pas de question avant de forcer le changement")
            s.verifier(attendre(lambda: all(f"ForcerChangementMotPasseTableau[] eleve{n:05d}" in journal() for n in PERSONNELS), 15),
                       f"le changement n'est pas forcé : {journal()[-400:]}")
            s.verifier(not any(f"ForcerChangementMotPasseTableau[] eleve{n:05d}" in journal() for n in (40, 42, 44)),
                       "un utilisateur sans mot de passe personnel est envoyé")
            boites(connues, "apres_forcer_changement", 3)

        # 6. fifty chosen users deleted (eleve00001 to eleve00050, three of them refused)
        avant = len({l.get("Identifiant de connexion") for l in copie(fenetre)})
        choisir(2, 50)
        connues = s.fenetres(console.pid)
        s.xdotool("key", "Delete")
        question = boite(connues, "question_suppression", "Return")
        s.verifier(question is not None, "pas de question avant la suppression")
        s.verifier(attendre(lambda: "SupprimerTableau" in journal(), 15), f"la suppression n'est pas envoyée : {journal()[-400:]}")
        s.verifier(boite(connues, "rapport_suppression") is not None, "pas de rapport des refus (suppression)")
        time.sleep(1)
        s.capture("apres_suppression")
        restants = {l.get("Identifiant de connexion") for l in copie(fenetre)}
        s.verifier(all(l in restants for l in REFUSES), "un utilisateur refusé a disparu de la liste")
        s.verifier(not any(f"eleve{n:05d}" in restants for n in range(1, 51) if f"eleve{n:05d}" not in REFUSES),
                   "un utilisateur supprimé est encore dans la liste")
        s.verifier(f"eleve{51:05d}" in restants and len(restants) == avant - 47,
                   f"la liste ne compte pas {avant - 47} utilisateurs : {len(restants)}")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
    if s.erreurs:
        print("journal du contrôleur :\n" + journal()[-3000:])
        print("familles :\n" + familles()[-2000:])
finally:
    s.terminer()
