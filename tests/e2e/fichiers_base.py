# A data server's base-file actions in the running console, chosen in the "Fichier" menu its band adds,
# against the test data server in its own process, whose base files lie in a folder of the scenario's.
# As this machine's server: open a base, create one through the timetable grid dialog, convert one (the
# grid dialog without its dates), save it under another name, archive it on the server's machine, copy it
# here, recover an archive and decipher a secured one. Then the same server over TCP as a remote one: an
# archive made on this machine and the next year's file written here. Every window is answered with the
# mouse and the keyboard; the server's journal holds each call in order with its arguments; the files
# written on this machine hold the bytes the server sent (SHA-256).
import hashlib
import os
import time
from console_e2e import Scenario, attendre

s = Scenario("fichiers_base", commun_propre=True)
FICHIER = 185   # the menu's abscissa in the menu row
# what "Fichier" shows at its top with a base loaded: this machine's server, then a remote one
LOCAL = ["Ouvrir", "Rouvrir", "Nouvelle", "Fermer", "-", "Enregistrer", "Sous", "Copie", "Annee", "Exemple", "Recuperer", "Fabriquer"]
# "Utilitaires", from the bottom (above it the system service's and the application's items come and go)
UTILITAIRES = -55
DISTANT = ["Ouvrir", "Rouvrir", "Nouvelle", "Fermer", "-", "Enregistrer", "Sous", "Copie", "Annee", "Recuperer", "Fabriquer"]
# the submenus' items, from the top
CHIFFREE, COMPRESSEE, DECHIFFRER = 11, 33, 55   # "Récupérer une archive"
ARCHIVE_COMPRESSEE = 11                          # "Fabriquer une archive"
CONVERTIR = 11                                   # "Utilitaires"
GRILLE = "Paramétrage de la grille horaire"
bases = os.path.join(s.tmp, "bases")
ici = os.path.join(s.tmp, "ici")
os.makedirs(bases)
os.makedirs(ici)
BASE = "base du lycée\n".encode()
with open(os.path.join(bases, "lycee.mrl"), "wb") as f:
    f.write(BASE)
with open(os.path.join(bases, "autre.mrl"), "wb") as f:
    f.write(b"autre base\n")
with open(os.path.join(bases, "secret.archs"), "wb") as f:
    f.write(b"archive 2\nsecret\n")


def appels():
    """The base-file calls the server received, without the refreshes: [(operation, line)]."""
    try:
        with open(journal, encoding="utf-8") as f:
            lignes = [l.strip() for l in f if l.startswith("IServiceASFichierBase.")]
    except OSError:
        return []
    return [(l.split(" ", 1)[0][22:], l) for l in lignes if not l.startswith("IServiceASFichierBase.GetInfos")]


def operations(liste):
    return [o for o, _ in liste]


def sha(octets):
    return hashlib.sha256(octets or b"").hexdigest()


def lire(chemin):
    try:
        with open(chemin, "rb") as f:
            return f.read()
    except OSError:
        return None


trouvee = {}


def titree(titre):
    """A condition: the console shows a window whose title starts so (kept in trouvee)."""
    def ouverte():
        trouvee[titre] = s.fenetre_titree(titre, 1)
        return trouvee[titre] is not None
    return ouverte


def commande(lignes, libelle, titre, capture, sous_y=None):
    """The item of "Fichier" of that label among lignes, or at that height (or of its submenu) chosen until the window of that title opens (any other
    window without a title); its window."""
    trouvee[titre] = None
    if titre is None:
        def ouverte():
            trouvee[None] = next((f for f in s.fenetres(console.pid) if f != fenetre), None)
            return trouvee[None] is not None
    else:
        ouverte = titree(titre)
    y = libelle if isinstance(libelle, int) else s.hauteur_item(lignes, libelle)
    s.commande_menu(fenetre, FICHIER, y, ouverte, "menu_" + capture, sous_y=sous_y)
    s.verifier(trouvee[titre] is not None, f"{capture} : fenêtre « {titre} » absente")
    return trouvee[titre]


def nommer(titre, chemin, capture, delai=30):
    """This machine's file dialog of that title: the name given."""
    dialogue = trouvee.get(titre) or s.fenetre_titree(titre, delai)
    trouvee[titre] = None
    if s.verifier(dialogue is not None, f"{capture} : dialogue « {titre} » absent"):
        time.sleep(0.8)
        s.verifier(s.nommer_fichier(dialogue, chemin, capture), f"{capture} : le dialogue reste ouvert")


def propose(titre, delai=30):
    """The name a file dialog of that title proposes."""
    dialogue = s.fenetre_titree(titre, delai)
    if dialogue is None:
        return None
    time.sleep(0.8)
    return s.lire_champ(dialogue)


def valider(titre, capture, delai=30, touche=None):
    """A dialog of that title: shown, captured, then validated ("Valider" at its bottom right, or a key), again
    while it stays; its geometry."""
    dialogue = trouvee.get(titre) or s.fenetre_titree(titre, delai)
    trouvee[titre] = None
    if not s.verifier(dialogue is not None, f"{capture} : fenêtre « {titre} » absente"):
        return None
    time.sleep(0.8)
    s.capture(capture)
    g = s.geometrie(dialogue)
    for _ in range(4):
        if touche:
            s.touches(dialogue, touche)
        else:
            s.cliquer(dialogue, g["WIDTH"] - 53, g["HEIGHT"] - 24)
        if attendre(lambda: dialogue not in s.fenetres(console.pid), 4):
            break
    return g


def fait(n, attendues, delai=20):
    """The calls after the n-th reached the server, in that order (waited for)."""
    attendre(lambda: operations(appels()[n:]) == attendues, delai)
    return appels()[n:]


try:
    local = s.lancer_serveur_local("essai", "Lycée Victor Hugo", "tcp", "base=dossier", "fichiersbase=" + bases)
    journal = s.journal_local("essai")
    console = s.lancer_console()
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(2)
    s.G.update(s.geometrie(fenetre))
    attendre(lambda: s.fenetres(console.pid) == [fenetre], 5)
    s.verifier(s.identifier(console, fenetre, capture="identification"), "l'identification ne s'ouvre pas")
    time.sleep(2)
    s.capture("console")

    # open another base of the server's folder
    n = len(appels())
    commande(LOCAL, "Ouvrir", "Ouvrir", "ouvrir")
    nommer("Ouvrir", os.path.join(bases, "autre.mrl"), "ouvrir_une_base")
    a = fait(n, ["ChargerBase"])
    s.verifier(operations(a) == ["ChargerBase"] and f'ANomFichier="{os.path.join(bases, "autre.mrl")}"' in a[0][1]
               and "AModeConversionForcee=0" in a[0][1], "ouverture : " + str(a))

    # a new base through the timetable grid dialog (the server's grid: 9 sequences), then its name
    n = len(appels())
    commande(LOCAL, "Nouvelle", GRILLE, "nouvelle_base")
    creation = valider(GRILLE, "grille_nouvelle_base")
    nommer("Créer une base", os.path.join(bases, "nouvelle.mrl"), "creer_une_base")
    a = fait(n, ["GetParametresGrilleNouvelleBase", "CreerEtChangerDeBaseEnService"])
    s.verifier(operations(a) == ["GetParametresGrilleNouvelleBase", "CreerEtChangerDeBaseEnService"], "création : " + str(a))
    s.verifier(attendre(lambda: lire(os.path.join(bases, "nouvelle.mrl")) == b"base\ngrille 45537 12345-- 1 9 44 55\n", 5),
               "base créée : " + str(lire(os.path.join(bases, "nouvelle.mrl"))))

    # a conversion of lycee.mrl: the base chosen, its grid asked, the dialog without its dates (lower), the new name
    n = len(appels())
    commande(LOCAL, UTILITAIRES, "Ouvrir", "convertir", sous_y=CONVERTIR)
    nommer("Ouvrir", os.path.join(bases, "lycee.mrl"), "convertir_choix_base")
    conversion = valider(GRILLE, "grille_conversion")
    s.verifier(creation is not None and conversion is not None and conversion["HEIGHT"] < creation["HEIGHT"],
               f"grille de conversion avec ses dates : {conversion} / {creation}")
    nommer("Enregistrer la base sous", os.path.join(bases, "convertie.mrl"), "convertir_enregistrer_sous")
    a = fait(n, ["FermerBase", "GetParametresGrilleBase", "FermerBase", "ConvertirEtChangerDeBaseEnService"])
    s.verifier(operations(a) == ["FermerBase", "GetParametresGrilleBase", "FermerBase", "ConvertirEtChangerDeBaseEnService"],
               "conversion : " + str(operations(a)))
    s.verifier(bool(a) and f'ANomFichierOrigine="{os.path.join(bases, "lycee.mrl")}"' in a[-1][1]
               and f'ANomFichierDestinataire="{os.path.join(bases, "convertie.mrl")}"' in a[-1][1], "conversion : " + str(a[-1:]))

    # saved under another name (the loaded base is now the converted one)
    n = len(appels())
    commande(LOCAL, "Sous", "Enregistrer sous", "enregistrer_sous")
    nommer("Enregistrer sous", os.path.join(bases, "sous.mrl"), "enregistrer_sous_nom")
    a = fait(n, ["EnregistrerBaseSous"])
    s.verifier(operations(a) == ["EnregistrerBaseSous"] and os.path.join(bases, "sous.mrl") in a[0][1], "enregistrer sous : " + str(a))
    charge = lire(os.path.join(bases, "sous.mrl"))

    # an archive of this machine's server: written by the server under the chosen name
    n = len(appels())
    commande(LOCAL, "Fabriquer", "Enregistrer sous", "archive_serveur", sous_y=ARCHIVE_COMPRESSEE)
    nommer("Enregistrer sous", os.path.join(bases, "archive.zip"), "archive_serveur_local")
    a = fait(n, ["FabriquerArchiveBase"])
    s.verifier(operations(a) == ["FabriquerArchiveBase"] and f'ANomFichierArchive="{os.path.join(bases, "archive.zip")}"' in a[0][1]
               and "AFormatFichierArchiveSouhaite=1" in a[0][1], "archive : " + str(a))
    s.verifier(lire(os.path.join(bases, "archive.zip")) == b"archive 1\n" + (charge or b""), "archive écrite par le serveur")

    # a copy, always on this machine: the bytes the server sent
    n = len(appels())
    commande(LOCAL, "Copie", "Enregistrer sous", "copie")
    nommer("Enregistrer sous", os.path.join(ici, "copie.mrl"), "copie_ici")
    s.verifier(operations(fait(n, ["CreerCopieDeLaBase"])) == ["CreerCopieDeLaBase"], "copie : " + str(appels()[n:]))
    s.verifier(charge is not None and attendre(lambda: sha(lire(os.path.join(ici, "copie.mrl"))) == sha(charge), 5),
               "copie : SHA-256 différent")

    # the archive recovered: chosen, decompressed under the proposed name, opened
    n = len(appels())
    commande(LOCAL, "Recuperer", "Choix d'une archive à récupérer", "recuperer", sous_y=COMPRESSEE)
    nommer("Choix d'une archive à récupérer", os.path.join(bases, "archive.zip"), "recuperer_archive")
    nom = propose("Enregistrer sous")
    s.verifier(nom is not None and nom.endswith("archive_Archive.mrl"), f"nom proposé pour la base décompactée : {nom!r}")
    nommer("Enregistrer sous", os.path.join(bases, "archive_Archive.mrl"), "recuperer_base_decompactee")
    a = fait(n, ["DecompacterArchiveBase", "ChargerBase"])
    s.verifier(operations(a) == ["DecompacterArchiveBase", "ChargerBase"], "récupération : " + str(a))
    s.verifier(lire(os.path.join(bases, "archive_Archive.mrl")) == charge, "base décompactée")

    # a secured archive deciphered into another file, not opened
    n = len(appels())
    commande(LOCAL, "Recuperer", "Déchiffrer", "dechiffrer", sous_y=DECHIFFRER)
    nommer("Déchiffrer", os.path.join(bases, "secret.archs"), "dechiffrer_archive")
    nommer("Enregistrer sous", os.path.join(bases, "dechiffree.zip"), "dechiffrer_destination")
    a = fait(n, ["DechiffrerArchiveBase"])
    s.verifier(operations(a) == ["DechiffrerArchiveBase"] and os.path.join(bases, "dechiffree.zip") in a[0][1], "déchiffrement : " + str(a))

    # the same server as a remote one, over TCP
    console.terminate()
    console.wait(timeout=20)
    with open(os.path.join(os.path.dirname(journal), "essai.port")) as f:
        port = int(f.read().strip())
    console, fenetre = s.ouvrir_serveur_distant(port)
    time.sleep(2)
    chargee = lire(os.path.join(bases, "archive_Archive.mrl")) or b""

    # an archive made on this machine: the place asked, no name sent, the bytes written here
    n = len(appels())
    commande(DISTANT, "Fabriquer", "Archiver et compacter une base", "archive_distante", sous_y=ARCHIVE_COMPRESSEE)
    valider("Archiver et compacter une base", "archive_emplacement")
    nommer("Enregistrer sous", os.path.join(ici, "distante.zip"), "archive_ici")
    a = fait(n, ["FabriquerArchiveBase"])
    s.verifier(operations(a) == ["FabriquerArchiveBase"] and 'ANomFichierArchive=""' in a[0][1], "archive ici : " + str(a))
    s.verifier(attendre(lambda: sha(lire(os.path.join(ici, "distante.zip"))) == sha(b"archive 1\n" + chargee), 5),
               "archive ici : SHA-256 différent")

    # the next year's file, here: the warning, the place, the proposed name
    n = len(appels())
    boite = commande(DISTANT, "Annee", None, "annee_suivante")
    if s.verifier(boite is not None, "avertissement de l'année suivante absent"):
        time.sleep(0.8)
        s.capture("annee_suivante_avertissement")
        s.repondre(boite, "Return")
    valider("Préparer l'année suivante", "annee_suivante_emplacement")
    nom = propose("Enregistrer sous")
    s.verifier(nom is not None and nom.endswith("archive_Archive_PréparerLAnneeSuivante.zip"), f"nom proposé pour l'année suivante : {nom!r}")
    nommer("Enregistrer sous", os.path.join(ici, "suivante.zip"), "annee_suivante_ici")
    s.verifier(operations(fait(n, ["RecupererFichierPreparerAnneeSuivante"])) == ["RecupererFichierPreparerAnneeSuivante"],
               "année suivante : " + str(appels()[n:]))
    s.verifier(attendre(lambda: sha(lire(os.path.join(ici, "suivante.zip"))) == sha(b"annee suivante\n" + chargee), 5),
               "année suivante : SHA-256 différent")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
