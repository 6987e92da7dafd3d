# The import of users from an LDAP directory in the running console: Debian's slapd in its own process
# with 200 people behind StartTLS (a certificate made by "openssl req", which the console trusts alone),
# the test controller in its own, the console logged in to it; in the tab "Utilisateurs du réseau",
# "Import LDAP" opens "Import de données depuis un LDAP": the URL, the root and the account typed,
# StartTLS chosen, "Se connecter", two classes chosen in "Sélection des Classes", a filter applied, the
# columns associated through their titles' menus, the dry run of 10 entries, "Importer" and its report,
# then a second import: the controller's journal holds the 200 creations with their mapped fields and
# external identifiers, and nothing more after the second import.
import os
import re
import sys
import time
from console_e2e import Scenario

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers"))
import annuaire_slapd  # noqa: E402

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
IMPORT_LDAP = (583, 853)          # the users list's "Import LDAP" (screen)
# Measured on this Xvfb layout (screen coordinates; the dialog opens centred on the main window)
URL, RACINE, LOGIN, MDP = (512, 259), (892, 259), (512, 285), (892, 285)
CHIFFREMENT, ANONYME, SE_CONNECTER = (512, 311), (632, 309), (1046, 311)
OBJET, FILTRE, APPLIQUER, IMPORTER = (413, 377), (718, 377), (881, 377), (972, 725)


# in "Sélection des Classes": the ticks of annuaireEleve and vwCompte, "Valider"
COCHES_CLASSES = [(533, 445), (533, 540)]
VALIDER_CLASSES = (777, 586)


# the titles of uid, sn, givenName and employeeNumber, and their fields' rank in the association menu:
# "Identifiant de connexion", "Nom d'utilisateur", "Prénom", "Identifiant LDAP"
ASSOCIATIONS = [((338, 406), 12), ((441, 406), 4), ((544, 406), 5), ((750, 406), 2)]


def creations():
    return len(re.findall(r"IServiceUtilisateur\.Creer", journal()))


def simulations(console):
    return re.findall(r"Simulation : (\d+) entrées, (\d+) colonnes", s.erreurs_de(console))


def attendre_simulation(console, avant, libelle):
    """The dry run that follows an action: waited for in the console's journal; its (entries, columns)."""
    s.verifier(attendre(lambda: len(simulations(console)) > avant, 60), f"{libelle} : pas de simulation")
    derniere = simulations(console)[-1:] or [("0", "0")]
    return int(derniere[0][0]), int(derniere[0][1])


def cliquer_ecran(x, y):
    s.xdotool("mousemove", str(x), str(y), "click", "1")
    time.sleep(0.4)
s = Scenario("import_ldap", ("slapd", "ldapsearch", "openssl"), commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true\nconsole.import.ldap.info=true"


def journal():
    try:
        with open(os.path.join(s.tmp, "controleur", "controleur.journal"), encoding="utf-8") as f:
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


annuaire = None
try:
    annuaire = annuaire_slapd.Annuaire(os.path.join(s.tmp, "annuaire"),
                                       os.path.join(annuaire_slapd.FIXTURES, "import_ldap.ldif"))
    s.env["LDAPTLS_CACERT"] = annuaire.certificat
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "utilisateurs=3")
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE)
    s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console)),
               "base des utilisateurs non chargée : " + s.erreurs_de(console)[-400:])
    time.sleep(1.5)
    if fenetre is not None:
        s.cliquer(fenetre, *ONGLET_UTILISATEURS)
        time.sleep(3)
        s.capture("liste_des_utilisateurs")
        dialogue = None
        for essai in range(4):
            if essai:
                s.cliquer(fenetre, *ONGLET_UTILISATEURS)
                time.sleep(3)
            s.xdotool("mousemove", str(IMPORT_LDAP[0]), str(IMPORT_LDAP[1]), "click", "1")
            dialogue = s.attendre_fenetre_titree(console.pid, "^Import de données depuis un LDAP$", 10)
            if dialogue is not None:
                break
        s.capture("dialogue_deconnecte")
        if s.verifier(dialogue is not None, "« Import LDAP » n'ouvre pas le dialogue"):
            # the address without its scheme, completed on connection; the account (its edits are enabled
            # once "Connexion anonyme" is unticked); StartTLS
            cliquer_ecran(*ANONYME)
            for champ, texte in ((URL, f"127.0.0.1:{annuaire.port}"), (RACINE, annuaire_slapd.BASE),
                                 (LOGIN, annuaire_slapd.ADMIN)):
                cliquer_ecran(*champ)
                s.touches(dialogue, "ctrl+a")
                s.taper(dialogue, texte)
            cliquer_ecran(*MDP)
            s.taper(dialogue, annuaire_slapd.MOT_DE_PASSE)
            cliquer_ecran(*CHIFFREMENT)
            time.sleep(0.8)
            s.touches(dialogue, "Down", "Return")
            time.sleep(0.5)
            s.capture("saisie_connexion")
            cliquer_ecran(*SE_CONNECTER)
            s.verifier(attendre(lambda: "Annuaire connecté : 6 classes" in s.erreurs_de(console), 60),
                       "pas de connexion à l'annuaire : " + s.erreurs_de(console)[-400:])
            time.sleep(1)
            s.capture("connecte")
            connues = s.fenetres(console.pid)
            cliquer_ecran(*OBJET)
            time.sleep(0.8)
            s.touches(dialogue, "Home", "Return")
            choix = s.attendre_fenetre_titree(console.pid, "Sélection des Classes", 10)
            s.capture("choix_des_classes")
            if s.verifier(choix is not None, "« -- Sélection multiple -- » n'ouvre pas « Sélection des Classes »"):
                for case in COCHES_CLASSES:
                    cliquer_ecran(*case)
                s.capture("classes_cochees")
                avant = len(simulations(console))
                cliquer_ecran(*VALIDER_CLASSES)
                entrees, colonnes = attendre_simulation(console, avant, "classes choisies")
                # annuaireEleve then vwCompte: uid, sn, givenName, objectClass, employeeNumber, mail, then vwActif...
                s.verifier(colonnes == 11, f"{colonnes} colonnes au lieu des 11 des deux classes")
                s.verifier(entrees == 10, f"simulation de {entrees} entrées au lieu de 10")
            time.sleep(1)
            s.capture("colonnes_des_classes")
            cliquer_ecran(*FILTRE)
            s.taper(dialogue, "objectClass=annuaireEleve")
            avant = len(simulations(console))
            cliquer_ecran(*APPLIQUER)
            entrees, _ = attendre_simulation(console, avant, "filtre")
            s.verifier(entrees == 10, f"simulation filtrée de {entrees} entrées au lieu de 10")
            time.sleep(1)
            s.capture("filtre_applique")
            # the columns associated through their titles' menus (counted from the menu's top with Down)
            for rang, (titre, descentes) in enumerate(ASSOCIATIONS):
                cliquer_ecran(*titre)
                time.sleep(0.8)
                if rang == 0:
                    s.capture("menu_association")
                s.xdotool("key", *(["Down"] * descentes), "Return")
                time.sleep(1.5)
            s.capture("colonnes_associees")
            recues, identifiants = [], []
            for passage in ("premier_import", "second_import"):
                avant = creations()
                avant_identifiants = journal().count("IServiceUtilisateur.ModifierIdentifiantLDAP ")
                cliquer_ecran(*IMPORTER)
                # the wait window "Lecture des données du LDAP..." comes first, the report's box once all is sent
                boite = s.attendre_fenetre_titree(console.pid, "^Information", 300)
                s.capture(passage + "_rapport")
                s.verifier(boite is not None, f"{passage} : pas de rapport d'import")
                recues.append(creations() - avant)
                identifiants.append(journal().count("IServiceUtilisateur.ModifierIdentifiantLDAP ") - avant_identifiants)
                print(f"{passage} : créations reçues par le contrôleur : {recues[-1]}, identifiants LDAP : {identifiants[-1]}")
                if boite is not None:
                    s.touches(boite, "Return")
                    time.sleep(1.5)
            # every entry created with its mapped fields and its external identifier, the second import
            # changing nothing
            s.verifier(recues == [200, 0], f"créations reçues : {recues} au lieu de [200, 0]")
            s.verifier(identifiants == [200, 0], f"identifiants LDAP reçus : {identifiants} au lieu de [200, 0]")
            s.verifier("IServiceUtilisateur.Creer ldap000 Lefèvre 000 Gaëlle" in journal(),
                       "champs associés absents du journal : " + journal()[-400:])
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    if annuaire is not None:
        annuaire.arreter()
    s.terminer()
