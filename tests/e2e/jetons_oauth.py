# The OAuth 2 token of the e-mail account kept fresh by the running console with no screen open:
# the shared parameter file holds an account whose access token expires within a minute; the
# console, started as users start it, sends the refresh to an https token endpoint (authlib) that
# its certificate store trusts, and the rotated refresh token is in "config.xcfg", private to its
# owner, before the console is closed. The console runs in an instance of its own ("-instance"),
# so that the machine's shared file is not the one changed.
import glob
import os
import shutil
import stat
import subprocess
import sys
import time
import urllib.parse
from console_e2e import Scenario
from point_terminal_jetons import PointTerminalJetons

s = Scenario("jetons_oauth")
outil = os.path.abspath(sys.argv[5])
instance = f"e2e-jetons-oauth-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
fichier = os.path.join(commun, "config.xcfg")
# the product's folder of the instance, as an installation makes it
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
for d in produits:
    os.makedirs(d, exist_ok=True)


def nettoyer():
    shutil.rmtree(commun, ignore_errors=True)
    for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
        shutil.rmtree(d, ignore_errors=True)


def outil_jetons(*commandes):
    """The settings through the store, as the console keeps them (the peer check's tool)."""
    r = subprocess.run([outil, commun, point.ca], input="\n".join(commandes) + "\n", capture_output=True, text=True, timeout=60,
                       env=s.env)
    return r.stdout.splitlines()


def jeton_actualisation():
    lignes = outil_jetons("lire")
    return lignes[0].split(" ")[2] if lignes and lignes[0].startswith("jetons ") else None


point = None
try:
    os.makedirs(os.path.join(s.tmp, "point_terminal"))
    point = PointTerminalJetons(os.path.join(s.tmp, "point_terminal")).start()
    premier = point.emettre()
    # the console trusts the endpoint's authority through its user's certificate store
    racine = os.path.join(s.env["XDG_CONFIG_HOME"], "VelloriaWorks", "certificats", "ROOT")
    os.makedirs(racine, exist_ok=True)
    shutil.copy(point.ca, os.path.join(racine, "autorite-essai.pem"))
    echapper = lambda t: urllib.parse.quote(t, safe="")  # noqa: E731
    sortie = outil_jetons(f"configurer {point.url} {echapper(point.client.identifiant)} {echapper(point.client.secret)} "
                          f"{echapper(premier)} 50")
    s.verifier(sortie == ["ok"], f"compte OAuth non écrit : {sortie}")
    s.verifier(jeton_actualisation() == premier, "le fichier ne tient pas le premier jeton")

    console = s.lancer_console("-instance", instance)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        s.capture("console_demarree")
        fin = time.monotonic() + 30
        tourne = None
        while time.monotonic() < fin:
            tourne = jeton_actualisation()
            if tourne and tourne != premier:
                break
            time.sleep(0.3)
        print(f"requêtes reçues : {[(r[:6] + '…', c) for r, c in point.requetes]}")
        s.verifier(point.requetes[:1] == [(premier, 200)], f"aucune actualisation du premier jeton : {point.requetes}")
        s.verifier(tourne is not None and tourne != premier and tourne in point.valides(),
                   "le jeton tourné n'est pas dans config.xcfg avant la fermeture")
        mode = stat.S_IMODE(os.stat(fichier).st_mode) if os.path.exists(fichier) else None
        print(f"mode de config.xcfg : {oct(mode) if mode is not None else 'absent'}")
        s.verifier(mode == 0o600, f"mode de config.xcfg {oct(mode) if mode is not None else 'absent'} au lieu de 0o600")
        s.capture("jeton_actualise")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
        console.terminate()
        s.verifier(s.attendre_fin(console, 30), "la console ne s'arrête pas sur SIGTERM")
        s.verifier(len(point.requetes) == 1, f"une seule requête attendue : {point.requetes}")
        erreurs = s.erreurs_de(console)
        s.verifier("ERROR: AddressSanitizer" not in erreurs and "LeakSanitizer" not in erreurs, "rapport du sanitizer : " + erreurs[-2000:])
        for secret in [point.client.secret, premier] + point.valides():
            s.verifier(secret not in erreurs, "un secret dans la sortie d'erreur de la console")
        with open(fichier, encoding="utf-8-sig") as f:
            texte = f.read()
        for secret in [point.client.secret, premier] + point.valides():
            s.verifier(secret not in texte, "un secret en clair dans config.xcfg")
finally:
    try:
        if point:
            point.stop()
        s.terminer()
    finally:
        nettoyer()
