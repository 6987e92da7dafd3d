# A data server's base screens in the running console: the console's application objects, made as
# the program makes them (the data servers' test executable, ConsoleBaseFichiers), reach the test
# data server over TCP as a remote entity and open the screens as the data server's band will:
# the window about the loaded base (its identity card and operations from the server's answers),
# then the hosting files, the number typed with blanks around, the folder chosen in the server's
# own explorer, the statistics shown (the server's journal holds the trimmed number). Then the
# same server over its local pipe as this machine's server: the base search walks a folder of the
# scenario's, finds the backup and opens it as the base (ChargerBase in the journal).
import os
import subprocess
import sys
import time
from console_e2e import Scenario, attendre_lecture

s = Scenario("base_fichiers")
tests = os.path.abspath(sys.argv[5])
racine = os.path.join(s.tmp, "disque")
os.makedirs(os.path.join(racine, "Sauvegardes"))
os.makedirs(os.path.join(racine, ".cache"))
for nom in ("lycee.mrl", os.path.join("Sauvegardes", "semaine.sauv"), os.path.join(".cache", "cachee.sauv")):
    with open(os.path.join(racine, nom), "w") as f:
        f.write("base")
sortie = os.path.join(s.tmp, "places.txt")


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


def appels(operation):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip() == operation or l.startswith(operation + " ")]
    except OSError:
        return []


def cliquer(lieu, fois=1):
    x, y, _ = lieu
    s.xdotool("mousemove", str(x), str(y), "click", "--repeat", str(fois), "--delay", "80", "1")


def taper(cle, texte, lire, sans_completion=False):
    """Typed in the edit at that place, all its text replaced, again until the console reports it;
    a combo's completion of what was typed is taken off when asked."""
    for _ in range(3):
        lieux = places()
        if cle not in lieux:
            time.sleep(0.5)
            continue
        cliquer(lieux[cle])
        time.sleep(0.3)
        s.xdotool("key", "--clearmodifiers", "ctrl+a")
        s.xdotool("type", "--delay", "50", texte)
        if sans_completion:
            s.xdotool("key", "Delete")
        if attendre(lambda l: lire(l) == texte, 3) and lire(places()) == texte:
            return True
    return False


try:
    serveur, port = s.lancer_serveur("essai", "fichiers=" + racine, "bases=" + racine)
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    env = dict(s.env, VW_E2E_BASES_PORT=str(port), VW_E2E_BASES_SOCKETS=os.path.join(s.tmp, "serveur"),
               VW_E2E_BASES_NOM="essai", VW_E2E_BASES_SORTIE=sortie, QT_QPA_PLATFORM="xcb")
    journal_console = os.path.join(s.captures, "console.stderr")
    with open(journal_console, "w") as erreurs:
        p = subprocess.Popen([tests, "--gtest_also_run_disabled_tests",
                              "--gtest_filter=ConsoleBaseFichiers.DISABLED_TheBaseScreensInTheRunningConsole"],
                             env=env, stdout=erreurs, stderr=subprocess.STDOUT, text=True)
    p.journal = journal_console
    s.processus.append(p)

    # about the base
    lieux = attendre(lambda l: l.get("fenetre") == "Informations sur lycee.mrl" and "fermer" in l, 60)
    if not s.verifier("fermer" in lieux, "fenêtre « Informations sur lycee.mrl » absente : " + str(lieux)):
        raise SystemExit(1)
    s.verifier(lieux.get("operations") == "4", "opérations affichées : " + str(lieux.get("operations")))
    s.verifier(len(appels("IServiceASFichierBase.GetIdentiteBase")) == 1, "carte d'identité non demandée au serveur")
    time.sleep(1)
    s.capture("a_propos_de_la_base")
    cliquer(lieux["fermer"])

    # the hosting files: the number with blanks, the box unticked for the statistics
    lieux = attendre(lambda l: l.get("etape") == "hebergement" and "numero" in l, 30)
    if not s.verifier("numero" in lieux, "fenêtre d'hébergement absente : " + str(lieux)):
        raise SystemExit(1)
    time.sleep(0.8)
    s.verifier(taper("numero", "  H-77 ", lambda l: l.get("texte")), "numéro non saisi : " + str(places().get("texte")))
    cliquer(places()["case"])
    attendre(lambda l: l.get("coche") == "false", 5)
    time.sleep(0.3)
    s.capture("hebergement_saisi")
    cliquer(places()["valider"])
    lieux = attendre(lambda l: "choix_valider" in l, 30)
    if s.verifier("choix_valider" in lieux, "choix du dossier sur le serveur absent : " + str(lieux)):
        time.sleep(1)
        s.capture("dossier_sur_le_serveur")
        cliquer(lieux["choix_valider"])
    # the statistics' box, once the generation is over
    boite = s.attendre_fenetre_titree(p.pid, "^Information", 30)
    s.verifier(boite is not None, "statistiques non affichées")
    time.sleep(0.8)
    s.capture("statistiques_hebergement")
    generes = appels("IServiceASGestionHebergement.GenererFichiers")
    s.verifier(len(generes) == 1 and 'ANumeroHebergement="H-77"' in generes[0], "génération : " + str(generes))
    s.verifier(os.path.exists(os.path.join(racine, "lycee.HPhotos")), "fichiers d'hébergement absents du dossier choisi")
    if boite:
        s.touches(boite, "Return")

    # the search on this machine's server
    lieux = attendre(lambda l: l.get("fenetre") == "Rechercher une base" and "comborech" in l, 40)
    if not s.verifier("comborech" in lieux, "recherche absente : " + str(lieux)):
        raise SystemExit(1)
    time.sleep(0.8)
    s.verifier(taper("comborech", "*.sauv", lambda l: l.get("kinds"), True), "genre non saisi : " + str(places().get("kinds")))
    s.verifier(taper("combopath", racine, lambda l: l.get("racine"), True), "dossier non saisi : " + str(places().get("racine")))
    lieux = attendre(lambda l: l.get("rechercher", (0, 0, ""))[2] == "actif", 10)
    s.capture("recherche_prete")
    cliquer(lieux["rechercher"])
    lieux = attendre(lambda l: "ligne" in l and "dossiers parcourus." in l.get("statut", ""), 30)
    s.verifier(lieux.get("ligne", (0, 0, ""))[2] == os.path.join(racine, "Sauvegardes", "semaine.sauv"),
               "fichier trouvé : " + str(lieux.get("ligne")))
    s.verifier(lieux.get("statut") == "1 fichier(s) trouvé(s) sur 2 dossiers parcourus.", "statut : " + str(lieux.get("statut")))
    time.sleep(0.5)
    s.capture("recherche_resultat")
    if "ligne" in lieux:
        cliquer(lieux["ligne"], 2)
    fin = time.monotonic() + 20
    while time.monotonic() < fin and not appels("IServiceASFichierBase.ChargerBase"):
        time.sleep(0.3)
    charges = appels("IServiceASFichierBase.ChargerBase")
    s.verifier(len(charges) == 1 and "semaine.sauv" in charges[0], "base ouverte : " + str(charges))
    s.capture("base_ouverte")
    s.verifier(s.attendre_fin(p, 30), "la console ne s'est pas arrêtée")
    s.verifier("recherche finie" in places()["resultat"], "résultats : " + str(places()["resultat"]))
finally:
    s.terminer()
