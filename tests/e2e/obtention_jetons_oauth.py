# The OAuth 2 tokens of the e-mail account obtained from the running console, against a local
# provider (authlib on https) that also stands in for the product's browser gateway: the console's
# OAuth configuration opens on the predefined application its settings name, the code grant is
# completed by the "browser" (an xdg-open first on PATH that fetches the address with curl, so the
# gateway sees the callback), and the tokens are in "config.xcfg" (0600) at once; then the device
# grant shows its code, address and QR code (read back from the screenshot with zbarimg) and
# completes once the code is approved, after a slow_down. The settings' test entry opens the
# dialog (the SMTP settings screens that open it in the product do not exist yet).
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

s = Scenario("obtention_jetons_oauth", programmes=("zbarimg", "curl"))
outil = os.path.abspath(sys.argv[5])
instance = f"e2e-obtention-oauth-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
fichier = os.path.join(commun, "config.xcfg")
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
for d in produits:
    os.makedirs(d, exist_ok=True)
programme = os.path.abspath(s.console) + ".bin"
if not os.path.exists(programme):
    programme = os.path.abspath(s.console)
base = os.path.splitext(programme)[0] if programme.endswith(".bin") else programme
options = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", base.lstrip("/").replace("/", "#").replace(":", ""))
SERVEUR_SMTP = "smtp.exemple.fr"   # the account's server, the one the settings name as the provider's
echapper = lambda t: urllib.parse.quote(t, safe="")  # noqa: E731


def nettoyer():
    shutil.rmtree(commun, ignore_errors=True)
    shutil.rmtree(options, ignore_errors=True)
    for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
        shutil.rmtree(d, ignore_errors=True)


def outil_jetons(*commandes):
    r = subprocess.run([outil, commun, point.ca], input="\n".join(commandes) + "\n", capture_output=True, text=True, timeout=60,
                       env=s.env)
    return r.stdout.splitlines()


def jetons():
    lignes = outil_jetons("lire")
    return lignes[0].split(" ")[1:] if lignes and lignes[0].startswith("jetons ") else None


def fenetre_nommee(nom, delai):
    """A visible window of that exact title (xdotool's search would take any window of the pid)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        sortie = s.xdotool("search", "--onlyvisible", "--name", f"^{nom}$")
        if sortie:
            return sortie.split()[0]
        time.sleep(0.2)
    return None


def fenetre_config(console):
    f = fenetre_nommee("Configuration OAuth", 40)
    if f is None:
        print("fenêtres visibles :", [s.titre(w) for w in s.fenetres(console.pid)])
        s.capture("sans_configuration")
    return f


def demander_jetons(fenetre):
    """The first button of the bottom row, "Demander des jetons OAuth"."""
    g = s.geometrie(fenetre)
    s.xdotool("windowactivate", "--sync", fenetre)
    s.cliquer(fenetre, 60, g["HEIGHT"] - 22)


def attendre_message(console, delai=60):
    """The information box that ends a request ("Information - <product>")."""
    return fenetre_nommee("Information - .*", delai)


def verifier_fichier(acces):
    j = jetons()
    print(f"jetons dans config.xcfg : {[t[:6] + '…' for t in (j or [])[:2]]}")
    s.verifier(j is not None and j[0] == acces, "le jeton d'accès obtenu n'est pas dans config.xcfg")
    mode = stat.S_IMODE(os.stat(fichier).st_mode) if os.path.exists(fichier) else None
    s.verifier(mode == 0o600, f"mode de config.xcfg {oct(mode) if mode is not None else 'absent'} au lieu de 0o600")
    return j


point = None
try:
    os.makedirs(os.path.join(s.tmp, "fournisseur"))
    point = PointTerminalJetons(os.path.join(s.tmp, "fournisseur")).start()
    racine = os.path.join(s.env["XDG_CONFIG_HOME"], "VelloriaWorks", "certificats", "ROOT")
    os.makedirs(racine, exist_ok=True)
    shutil.copy(point.ca, os.path.join(racine, "autorite-essai.pem"))
    os.makedirs(options, exist_ok=True)
    with open(os.path.join(options, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options><Boolean nom=\'VerifRegistreMenuVelloria\' val=\'0\'/>'
                f"<String nom='UrlPasserelleNavigateur'>{point.base}/passerelle</String></Options>\n")
    with open(os.path.join(options, "Options OAuth SMTP.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options>'
                f"<String nom='NomServeurSmtpFournisseur'>{SERVEUR_SMTP}</String>"
                f"<String nom='UrlPlateformeIdentite'>{point.base}</String>"
                "<String nom='RessourceEnvoiSmtp'>https://smtp.essai</String>"
                f"<String nom='IdClientVelloria'>{point.public.identifiant}</String>"
                "<Boolean nom='OuvrirConfigurationAuDemarrage' val='-1'/></Options>\n")
    # the browser: records the address and fetches it as a browser would, redirections followed
    bin_ = os.path.join(s.tmp, "bin")
    os.makedirs(bin_)
    ouvertures = os.path.join(s.tmp, "ouvertures")
    with open(os.path.join(bin_, "xdg-open"), "w") as f:
        f.write(f'#!/bin/sh\necho "$1" >> {ouvertures}\n'
                f'exec curl -sS -L --cacert {point.ca} -o {s.tmp}/page_navigateur "$1" >> {s.tmp}/curl.log 2>&1\n')
    os.chmod(os.path.join(bin_, "xdg-open"), 0o755)
    s.env["PATH"] = bin_ + ":" + s.env["PATH"]

    # 1. the code grant through the gateway
    s.verifier(outil_jetons("compte code -") == ["ok"], "compte non écrit")
    console = s.lancer_console("-instance", instance)
    s.verifier(s.attendre_fenetre(console.pid, "Console|Administration") is not None, "fenêtre principale non affichée")
    config = fenetre_config(console)
    if s.verifier(config is not None, "la configuration OAuth ne s'est pas ouverte"):
        time.sleep(1)
        print(f"configuration OAuth : {s.geometrie(config)}")
        s.capture("configuration_application_predefinie")
        demander_jetons(config)
        attente = fenetre_nommee("Demande d'autorisation", 30)
        if s.verifier(attente is not None, "le dialogue d'attente ne s'est pas ouvert"):
            time.sleep(1)
            s.capture("attente_code_grant")
            s.touches(attente, "Return")   # "Faire la demande depuis mon navigateur"
            fin = time.monotonic() + 20
            while time.monotonic() < fin and not os.path.exists(ouvertures):
                time.sleep(0.2)
            adresse = open(ouvertures).read().strip() if os.path.exists(ouvertures) else ""
            print(f"adresse ouverte : {adresse}")
            s.verifier(adresse.startswith(point.base + "/passerelle?code=GW-"), f"adresse ouverte inattendue : {adresse}")
            message = attendre_message(console, 40)
            if s.verifier(message is not None, "pas de message de fin de la demande"):
                time.sleep(0.5)
                s.capture("jetons_obtenus_code_grant")
                emis = [j for j in point.journal if j[0] == "authorization_code"]
                print(f"requêtes de jeton : {point.journal}")
                s.verifier(emis == [("authorization_code", 200, "")], f"échange du code inattendu : {point.journal}")
                acces = [j.acces for j in point.jetons.values()]
                # written at once, before the dialog is validated
                verifier_fichier(acces[-1] if acces else None)
                s.touches(message, "Return")
                time.sleep(0.5)
                g = s.geometrie(config)
                s.cliquer(config, g["WIDTH"] - 40, g["HEIGHT"] - 22)   # "Valider"
                time.sleep(1)
                s.verifier(fenetre_nommee("Configuration OAuth", 2) is None, "le dialogue reste ouvert après Valider")
                s.capture("configuration_validee")
    console.terminate()
    s.verifier(s.attendre_fin(console, 30), "la console ne s'arrête pas sur SIGTERM")
    erreurs = s.erreurs_de(console)
    s.verifier("ERROR: AddressSanitizer" not in erreurs and "LeakSanitizer" not in erreurs, "rapport du sanitizer : " + erreurs[-2000:])

    # 2. the device grant: its code, its address, its QR code, a slow_down, then the approval
    point.ralentir = 1
    peripherique = point.base + "/common/oauth2/v2.0/devicecode"
    s.verifier(outil_jetons(f"compte appareil {point.public.identifiant} {peripherique} {point.base}/common/oauth2/v2.0/token "
                            f"{echapper('https://smtp.essai/SMTP.Send offline_access')}") == ["ok"], "compte non écrit")
    console = s.lancer_console("-instance", instance)
    s.verifier(s.attendre_fenetre(console.pid, "Console|Administration") is not None, "fenêtre principale non affichée")
    config = fenetre_config(console)
    if s.verifier(config is not None, "la configuration OAuth ne s'est pas rouverte"):
        time.sleep(1)
        s.capture("configuration_device_grant")
        demander_jetons(config)
        attente = fenetre_nommee("Demande d'autorisation", 30)
        if s.verifier(attente is not None, "le dialogue d'attente ne s'est pas ouvert"):
            time.sleep(1.5)
            capture = s.capture("attente_device_grant")
            appareils = list(point.appareils.values())
            s.verifier(len(appareils) == 1, f"demandes d'appareil : {len(appareils)}")
            complete = appareils[-1]["verification_uri_complete"] if appareils else ""
            r = subprocess.run(["zbarimg", "--quiet", "--raw", capture], capture_output=True, text=True, env=s.env)
            lus = r.stdout.split()
            print(f"QR codes lus : {lus}")
            s.verifier(lus == [complete], f"le QR code ne donne pas {complete} : {lus}")
            time.sleep(2)
            if appareils:
                point.approuver(appareils[-1]["user_code"])
            message = attendre_message(console, 40)
            if s.verifier(message is not None, "pas de message de fin de la demande d'appareil"):
                time.sleep(0.5)
                s.capture("jetons_obtenus_device_grant")
                subventions = [j for j in point.journal if j[0].endswith("device_code")]
                print(f"interrogations de l'appareil : {subventions}")
                s.verifier(("urn:ietf:params:oauth:grant-type:device_code", 400, "slow_down") in subventions,
                           "pas de slow_down avant l'approbation")
                s.verifier(subventions[-1:] == [("urn:ietf:params:oauth:grant-type:device_code", 200, "")], "jetons non émis")
                acces = [j.acces for j in point.jetons.values()]
                verifier_fichier(acces[-1] if acces else None)
                s.touches(message, "Return")
    console.terminate()
    s.verifier(s.attendre_fin(console, 30), "la console ne s'arrête pas sur SIGTERM")
    erreurs = s.erreurs_de(console)
    s.verifier("ERROR: AddressSanitizer" not in erreurs and "LeakSanitizer" not in erreurs, "rapport du sanitizer : " + erreurs[-2000:])
    for j in point.jetons.values():
        s.verifier(j.acces not in erreurs and j.actualisation not in erreurs, "un jeton dans la sortie d'erreur de la console")
        with open(fichier, encoding="utf-8-sig") as f:
            s.verifier(j.actualisation not in f.read(), "un jeton en clair dans config.xcfg")
finally:
    try:
        if point:
            point.stop()
        s.terminer()
    finally:
        nettoyer()
