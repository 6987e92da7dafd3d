# A data server's base-file actions in the running console: the console's application objects, made
# as the program makes them (the data servers' test executable, ConsoleFichiersBase), reach the test
# data server, whose base files lie in a folder of the scenario's, over its local pipe as this
# machine's server and over TCP as a remote one. The scenario triggers the entity's actions by their
# object names and answers every window with the mouse and the keyboard: open a base, create one
# through the timetable grid dialog, convert one (the grid dialog without its dates), save it under
# another name, archive it (on the server's machine for the local server; on this machine for the
# remote one), copy it here, prepare the next year (here, for the remote one), recover an archive and
# decipher a secured one. The server's journal holds each call in order with its arguments; the files
# written on this machine hold the bytes the server sent (SHA-256).
import hashlib
import os
import subprocess
import sys
import time
from console_e2e import Scenario, attendre_lecture

s = Scenario("fichiers_base")
tests = os.path.abspath(sys.argv[5])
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
sortie = os.path.join(s.tmp, "places.txt")
commandes = os.path.join(s.tmp, "commandes.txt")
open(commandes, "w").close()


def places():
    """What the console last wrote: {key: (x, y, text)} for places, {key: text} for the others."""
    r = {"resultat": []}
    try:
        with open(sortie, encoding="utf-8") as f:
            for ligne in f.read().splitlines():
                mots = ligne.split(" ", 3)
                if mots[0] == "resultat":
                    r["resultat"].append(ligne[9:])
                elif len(mots) >= 3 and mots[1].lstrip("-").isdigit() and mots[2].lstrip("-").isdigit():
                    r[mots[0]] = (int(mots[1]), int(mots[2]), mots[3] if len(mots) > 3 else "")
                elif mots:
                    r[mots[0]] = ligne[len(mots[0]) + 1:]
    except OSError:
        pass
    return r


def attendre(condition, delai=30):
    return attendre_lecture(places, condition, delai)


def appels():
    """The base-file calls the server received, without the refreshes: [(operation, line)]."""
    try:
        with open(journal, encoding="utf-8") as f:
            lignes = [l.strip() for l in f if l.startswith("IServiceASFichierBase.")]
    except OSError:
        return []
    return [(l.split(" ", 1)[0][22:], l) for l in lignes if not l.startswith("IServiceASFichierBase.GetInfos")]


def cliquer(lieu, fois=1):
    x, y, _ = lieu
    s.xdotool("mousemove", str(x), str(y), "click", "--repeat", str(fois), "--delay", "80", "1")


def sha(octets):
    return hashlib.sha256(octets).hexdigest()


def lire(chemin):
    try:
        with open(chemin, "rb") as f:
            return f.read()
    except OSError:
        return None


def fenetre(genre, delai=30, apres=None):
    """The window of that kind on top (another one than the window numbered `apres`): its places, or None."""
    lieux = attendre(lambda l: l.get("genre") == genre and l.get("id") != apres and ("valider" in l or "nom" in l), delai)
    return lieux if lieux.get("genre") == genre and lieux.get("id") != apres else None


def parti(numero, delai=4):
    """The window of that number is gone (another one may be on top)."""
    return attendre(lambda l: l.get("id") != numero, delai).get("id") != numero


def valider(genre, libelle, delai=30):
    """A grid dialog, an archive-place window or a message box: shown, captured, then validated (clicked
    again while it stays)."""
    lieux = fenetre(genre, delai)
    if not s.verifier(lieux is not None, f"{libelle} : fenêtre « {genre} » absente ({places()})"):
        return None
    time.sleep(0.5)
    s.capture(libelle)
    for _ in range(4):
        cliquer(lieux["valider"])
        if parti(lieux["id"]):
            break
    return lieux


def nommer(libelle, chemin, delai=30):
    """A file dialog of this machine: the full name typed over its name, then Enter; again while it stays."""
    lieux = fenetre("fichier", delai)
    if not s.verifier(lieux is not None and "nom" in lieux, f"{libelle} : dialogue de fichier absent ({places()})"):
        return None
    time.sleep(0.5)
    capture = False
    for _ in range(4):
        if places().get("id") != lieux["id"]:
            break
        cliquer(lieux["nom"])
        time.sleep(0.2)
        # through the clipboard: typed letters get lost to the dialog's completion
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"], input=chemin.encode("utf-8"),
                       env=s.env, timeout=10)
        s.xdotool("key", "--clearmodifiers", "ctrl+a")
        s.xdotool("key", "--clearmodifiers", "ctrl+v")
        if attendre(lambda l: l.get("nom", (0, 0, ""))[2] == chemin or l.get("id") != lieux["id"], 3).get("nom", (0, 0, ""))[2] != chemin:
            continue
        if not capture:
            s.capture(libelle)
            capture = True
        s.xdotool("key", "Return")
        if parti(lieux["id"]):
            break
    return lieux


def action(cible, nom):
    """The action of that entity triggered by its object name."""
    global compte
    with open(commandes, "a") as f:
        f.write(f"{cible} {nom}\n")
    compte += 1
    return f"fini {cible} {nom}"


def fini(cle, delai=30):
    ok = attendre(lambda l: cle in l["resultat"], delai)
    return s.verifier(cle in ok["resultat"], f"« {cle} » non terminé : {ok}")


def nouveaux(avant):
    return appels()[avant:]


def operations(liste):
    return [o for o, _ in liste]


compte = 0
try:
    serveur, port = s.lancer_serveur("essai", "fichiersbase=" + bases)
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    env = dict(s.env, VW_E2E_FB_PORT=str(port), VW_E2E_FB_SOCKETS=os.path.join(s.tmp, "serveur"), VW_E2E_FB_NOM="essai",
               VW_E2E_FB_COMMANDES=commandes, VW_E2E_FB_SORTIE=sortie, QT_QPA_PLATFORM="xcb")
    journal_console = os.path.join(s.captures, "console.stderr")
    with open(journal_console, "w") as erreurs:
        p = subprocess.Popen([tests, "--gtest_also_run_disabled_tests",
                              "--gtest_filter=ConsoleFichiersBase.DISABLED_TheBaseFileActionsInTheRunningConsole"],
                             env=env, stdout=erreurs, stderr=subprocess.STDOUT, text=True)
    p.journal = journal_console
    s.processus.append(p)
    if not s.verifier("pret" in attendre(lambda l: "pret" in l["resultat"], 60)["resultat"], "console non prête : " + str(places())):
        raise SystemExit(1)
    s.attendre_fenetre(p.pid, "Console|Administration", 10)
    time.sleep(1)
    s.capture("console")

    # open another base of the server's folder
    n = len(appels())
    fin = action("local", "ActionOuvrirBase")
    nommer("ouvrir_une_base", os.path.join(bases, "autre.mrl"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["ChargerBase"] and f'ANomFichier="{os.path.join(bases, "autre.mrl")}"' in a[0][1]
               and "AModeConversionForcee=0" in a[0][1], "ouverture : " + str(a))

    # a new base through the timetable grid dialog: the server's grid (9 sequences) shown
    n = len(appels())
    fin = action("local", "ActionNouvelleBase")
    g = valider("grille", "grille_nouvelle_base")
    s.verifier(g is not None and g.get("sequences") == "9" and g.get("dates") == "visibles", "grille de création : " + str(g))
    nommer("creer_une_base", os.path.join(bases, "nouvelle.mrl"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["GetParametresGrilleNouvelleBase", "CreerEtChangerDeBaseEnService"], "création : " + str(a))
    s.verifier(lire(os.path.join(bases, "nouvelle.mrl")) == b"base\ngrille 45537 12345-- 1 9 44 55\n",
               "base créée : " + str(lire(os.path.join(bases, "nouvelle.mrl"))))

    # a conversion of lycee.mrl: closed first, its grid asked, the dialog without its dates
    n = len(appels())
    fin = action("local", "ActionConvertirUneBase")
    nommer("convertir_choix_base", os.path.join(bases, "lycee.mrl"))
    g = valider("grille", "grille_conversion")
    s.verifier(g is not None and g.get("dates") == "cachees", "grille de conversion : " + str(g))
    nommer("convertir_enregistrer_sous", os.path.join(bases, "convertie.mrl"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["FermerBase", "GetParametresGrilleBase", "FermerBase", "ConvertirEtChangerDeBaseEnService"],
               "conversion : " + str(operations(a)))
    s.verifier(bool(a) and f'ANomFichierOrigine="{os.path.join(bases, "lycee.mrl")}"' in a[-1][1]
               and f'ANomFichierDestinataire="{os.path.join(bases, "convertie.mrl")}"' in a[-1][1], "conversion : " + str(a[-1:]))

    # saved under another name (the loaded base is now the converted one)
    n = len(appels())
    fin = action("local", "ActionEnregistrerSous")
    nommer("enregistrer_sous", os.path.join(bases, "sous.mrl"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["EnregistrerBaseSous"] and os.path.join(bases, "sous.mrl") in a[0][1], "enregistrer sous : " + str(a))
    charge = lire(os.path.join(bases, "sous.mrl"))

    # an archive of this machine's server: written by the server under the chosen name
    n = len(appels())
    fin = action("local", "ActionFabriquerArchiveBaseCompressee")
    nommer("archive_serveur_local", os.path.join(bases, "archive.zip"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["FabriquerArchiveBase"] and f'ANomFichierArchive="{os.path.join(bases, "archive.zip")}"' in a[0][1]
               and "AFormatFichierArchiveSouhaite=1" in a[0][1], "archive : " + str(a))
    s.verifier(lire(os.path.join(bases, "archive.zip")) == b"archive 1\n" + (charge or b""), "archive écrite par le serveur")

    # a copy, always on this machine: the bytes the server sent
    n = len(appels())
    fin = action("local", "ActionCreerUneCopieDeLaBase")
    nommer("copie_ici", os.path.join(ici, "copie.mrl"))
    fini(fin)
    s.verifier(operations(nouveaux(n)) == ["CreerCopieDeLaBase"], "copie : " + str(nouveaux(n)))
    s.verifier(charge is not None and sha(lire(os.path.join(ici, "copie.mrl")) or b"") == sha(charge), "copie : SHA-256 différent")

    # the archive recovered: chosen, decompressed under the proposed name, opened
    n = len(appels())
    fin = action("local", "ActionRecupererBaseCompactee")
    nommer("recuperer_archive", os.path.join(bases, "archive.zip"))
    lieux = fenetre("fichier")
    s.verifier(lieux is not None and lieux.get("nom", (0, 0, ""))[2].endswith("archive_Archive.mrl"),
               "nom proposé pour la base décompactée : " + str(lieux and lieux.get("nom")))
    nommer("recuperer_base_decompactee", os.path.join(bases, "archive_Archive.mrl"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["DecompacterArchiveBase", "ChargerBase"], "récupération : " + str(a))
    s.verifier(lire(os.path.join(bases, "archive_Archive.mrl")) == charge, "base décompactée")

    # a secured archive deciphered into another file, not opened
    n = len(appels())
    fin = action("local", "ActionDechiffrerSeulement")
    nommer("dechiffrer_archive", os.path.join(bases, "secret.archs"))
    nommer("dechiffrer_destination", os.path.join(bases, "dechiffree.zip"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["DechiffrerArchiveBase"] and os.path.join(bases, "dechiffree.zip") in a[0][1], "déchiffrement : " + str(a))

    # the remote entity: an archive made on this machine (no name sent, the bytes written here)
    n = len(appels())
    fin = action("distant", "ActionFabriquerArchiveBaseCompressee")
    valider("emplacement", "archive_emplacement")
    nommer("archive_ici", os.path.join(ici, "distante.zip"))
    fini(fin)
    a = nouveaux(n)
    s.verifier(operations(a) == ["FabriquerArchiveBase"] and 'ANomFichierArchive=""' in a[0][1], "archive ici : " + str(a))
    chargee = lire(os.path.join(bases, "archive_Archive.mrl")) or b""
    s.verifier(sha(lire(os.path.join(ici, "distante.zip")) or b"") == sha(b"archive 1\n" + chargee), "archive ici : SHA-256 différent")

    # the next year's file of the remote entity, here
    n = len(appels())
    fin = action("distant", "ActionPreparerAnneeSuivante")
    valider("boite", "annee_suivante_avertissement")
    valider("emplacement", "annee_suivante_emplacement")
    lieux = fenetre("fichier")
    s.verifier(lieux is not None and lieux.get("nom", (0, 0, ""))[2].endswith("archive_Archive_PréparerLAnneeSuivante.zip"),
               "nom proposé pour l'année suivante : " + str(lieux and lieux.get("nom")))
    nommer("annee_suivante_ici", os.path.join(ici, "suivante.zip"))
    fini(fin)
    s.verifier(operations(nouveaux(n)) == ["RecupererFichierPreparerAnneeSuivante"], "année suivante : " + str(nouveaux(n)))
    s.verifier(sha(lire(os.path.join(ici, "suivante.zip")) or b"") == sha(b"annee suivante\n" + chargee), "année suivante : SHA-256 différent")

    with open(commandes, "a") as f:
        f.write("fin\n")
    s.verifier(s.attendre_fin(p, 30), "la console ne s'est pas arrêtée")
finally:
    s.terminer()
