# The OAuth 2 tokens of a data server's e-mail sending profile obtained from the running console,
# against a local provider (authlib on https) that also stands in for the product's browser gateway:
# after the identification, Configuration → "Gérer les profils d'envoi d'e-mails" → a profile → its
# SMTP settings (on the provider's server: OAuth authentication chosen) → the OAuth button opens the OAuth
# configuration on the predefined application its settings name; the code grant is completed by the
# "browser" (an xdg-open first on PATH that fetches the address with curl, so the gateway sees the
# callback), the dialog closes; the tokens reach the server at once, over the server's copy of the profile
# (ModifierProfil in the server's journal, no token in clear there), and the profile, validated, once more
# with the OAuth authentication chosen. Then the same profile with
# Shift+Ctrl on the OAuth button offers the device grant: its code, address and QR code (read back
# from the screenshot with zbarimg), completed once the code is approved, after a slow_down; its tokens
# reach the server at once, and "Valider" has nothing more to send. Last, this
# workstation's own account (a console in an instance of its own, whose "config.xcfg" holds the
# provider's account without tokens): Configuration → "Paramétrer l'envoi d'e-mails pour ce poste" →
# the SMTP server's button → the OAuth button → the code grant: the tokens are in "config.xcfg" at once,
# private to its owner and not in clear, and stay there when the SMTP dialog and the form are cancelled.
import glob
import os
import shutil
import subprocess
import stat
import sys
import time
from console_e2e import Scenario, attendre, LOGIN, MOT_DE_PASSE
from point_terminal_jetons import PointTerminalJetons

s = Scenario("obtention_jetons_oauth", programmes=("zbarimg", "curl"))
programme = os.path.abspath(s.console) + ".bin"
if not os.path.exists(programme):
    programme = os.path.abspath(s.console)
base = os.path.splitext(programme)[0] if programme.endswith(".bin") else programme
options = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", base.lstrip("/").replace("/", "#").replace(":", ""))
SERVEUR_SMTP = "smtp.lycee.exemple"   # the first profile's server, the one the settings name as the provider's
SERVICE = "IServiceProfilsMessagerie."
TITRE_PROFILS = "Gestion des profils d'envoi d'e-mails"
journal = os.path.join(s.tmp, "serveur", "essai.journal")
# the workstation's settings: the store's tool, and the console's instance of its own
outil = os.path.abspath(sys.argv[5])
instance = f"e2e-obtention-jetons-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
fichier_poste = os.path.join(commun, "config.xcfg")
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
TITRE_POSTE, TITRE_SMTP = "Paramétrer l'envoi d'e-mails pour ce poste", "Paramètres du serveur SMTP"


def appels(operation=""):
    try:
        with open(journal, encoding="utf-8", errors="replace") as f:
            return [l.strip() for l in f if l.startswith(SERVICE + operation)]
    except OSError:
        return []


def fenetre_nommee(nom, delai):
    """A visible window of that exact title (xdotool's search would take any window of the pid)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        sortie = s.xdotool("search", "--onlyvisible", "--name", f"^{nom}$")
        if sortie:
            return sortie.split()[0]
        time.sleep(0.2)
    return None


def ecran(x, y, fois=1, touches=()):
    """A click at a place of the screen, with modifier keys held when given."""
    s.xdotool("mousemove", str(x), str(y))
    time.sleep(0.2)
    for t in touches:
        s.xdotool("keydown", t)
    s.xdotool("click", "--repeat", str(fois), "--delay", "60", "1")
    for t in reversed(touches):
        s.xdotool("keyup", t)
    time.sleep(0.5)


def identifier(fenetre):
    """The identification, from the padlock at the band's right (again when the first one was lost)."""
    for _ in range(2):
        s.identifier(console, fenetre, LOGIN, MOT_DE_PASSE, pause=0.8)
        if attendre(lambda: "connecté" in s.titre(fenetre), 10):
            return True
    return False


def ouvrir_profils(fenetre):
    """Configuration, whose first item is the profiles screen (again when a key was lost)."""
    G = s.geometrie(fenetre)
    for essai in range(4):
        if essai % 2 == 0:
            s.touches(fenetre, "alt+f")
            s.touches(fenetre, "Right")
        else:
            # keys lost on a loaded machine: the title "Configuration" clicked in the menu bar
            s.cliquer(fenetre, G["WIDTH"] - 850, 14)
            s.touches(fenetre, "Down")
        time.sleep(0.8)
        if essai < 2:
            s.capture("menu_configuration")
        s.touches(fenetre, "Return")
        profils = s.fenetre_titree(TITRE_PROFILS, 10)
        if profils:
            return profils
        s.touches(fenetre, "Escape", "Escape")
    return None


def ouvrir_config_oauth(P, touches=()):
    """The frame's OAuth button, right of the OAuth authentication's text (clicked again when the first
    click only ended an edit)."""
    for _ in range(3):
        ecran(P["X"] + BOUTON_OAUTH[0], P["Y"] + BOUTON_OAUTH[1], touches=touches)
        config = fenetre_nommee("Configuration OAuth", 8)
        if config:
            return config
    print("fenêtres visibles :", [s.titre(w) for w in s.fenetres(console.pid)])
    s.capture("sans_configuration")
    return None


def demander_jetons(fenetre):
    """The first button of the bottom row, "Demander des jetons OAuth", clicked again while no wait dialog
    shows (a click on a dialog just mapped may only activate it); gives the wait dialog."""
    g = s.geometrie(fenetre)
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.cliquer(fenetre, 60, g["HEIGHT"] - 22)
        attente = fenetre_nommee("Demande d'autorisation", 25)
        if attente:
            return attente
    return None


def valider_config(config):
    """ "Valider", clicked again while the dialog stays (the message box just closed may keep the click)."""
    g = s.geometrie(config)
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", config)
        s.cliquer(config, g["WIDTH"] - 40, g["HEIGHT"] - 22)
        if attendre(lambda: config not in s.fenetres(console.pid), 4):
            break
    s.verifier(config not in s.fenetres(console.pid), "le dialogue reste ouvert après Valider")


def valider_profils(profils, modifications):
    """The profiles screen's "Valider": the server has then had that many ModifierProfil in all."""
    for _ in range(2):
        ecran(P["X"] + 735, P["Y"] + 469)
        if attendre(lambda: profils not in s.fenetres(console.pid), 8):
            break
    s.verifier(profils not in s.fenetres(console.pid), "l'écran des profils reste ouvert")
    s.verifier(attendre(lambda: len(appels("ModifierProfil")) == modifications, 10), f"appels : {appels()}")


def verifier_profil_envoye(acces, actualisation, oauth_choisi=True):
    """The last ModifierProfil: the profile's OAuth account with its tokens, none of them in clear."""
    envoi = appels("ModifierProfil")[-1:]
    print("envoyé :", [e[:160] + "…" for e in envoi])
    if s.verifier(envoi != [], "le profil n'est pas envoyé"):
        s.verifier(("ConfigSmtp.GenreAuthentification=gasOAuth," in envoi[0]) == oauth_choisi
                   and "ConfigSmtp.ConfigOAuth.AvecJetons=True," in envoi[0]
                   and f"ConfigSmtp.NomServeur={SERVEUR_SMTP}," in envoi[0], "le profil envoyé n'a pas ses jetons OAuth")
        s.verifier(bool(acces) and acces not in envoi[0] and actualisation not in envoi[0], "un jeton en clair dans le journal")


def outil_jetons(*commandes):
    """The workstation's settings through the store, as the console keeps them."""
    r = subprocess.run([outil, commun, point.ca], input="\n".join(commandes) + "\n", capture_output=True, text=True, timeout=60,
                       env=s.env)
    return r.stdout.splitlines()


def jetons_du_poste():
    """(access, refresh, mode of the file) as the store reads them."""
    lignes = outil_jetons("lire")
    champs = lignes[0].split(" ") if lignes and lignes[0].startswith("jetons ") else []
    return (champs[1], champs[2], champs[4]) if len(champs) == 5 else ("", "", "")


def ouvrir_formulaire_poste(fenetre):
    return s.ouvrir_par_configuration(fenetre, TITRE_POSTE)


def fermer_par_echap(fenetre, libelle):
    """A dialog cancelled by Escape (again when the key was lost)."""
    for _ in range(3):
        s.xdotool("windowactivate", "--sync", fenetre)
        s.touches(fenetre, "Escape")
        if attendre(lambda: fenetre not in s.fenetres(console.pid), 4):
            return True
    return s.verifier(False, f"{libelle} reste ouvert après Échap")


LIGNE = lambda P, n: P["Y"] + 31 + 23 * n   # noqa: E731  the list's rows: titles, the creation line, a row each
# from the profiles screen's top left corner: the OAuth authentication's radio button and the
# frame's OAuth button under it
RADIO_OAUTH, BOUTON_OAUTH = (420, 354), (752, 379)
# from the SMTP settings dialog's top left corner: the same frame's OAuth button
BOUTON_OAUTH_SMTP = (522, 379)

point = None
console = None
try:
    os.makedirs(os.path.join(s.tmp, "fournisseur"))
    point = PointTerminalJetons(os.path.join(s.tmp, "fournisseur")).start()
    racine = os.path.join(s.env["XDG_CONFIG_HOME"], "VelloriaWorks", "certificats", "ROOT")
    os.makedirs(racine, exist_ok=True)
    with open(point.ca) as source, open(os.path.join(racine, "autorite-essai.pem"), "w") as f:
        f.write(source.read())
    os.makedirs(options, exist_ok=True)
    with open(os.path.join(options, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options><Boolean nom=\'VerifRegistreMenuVelloria\' val=\'0\'/>'
                f"<String nom='UrlPasserelleNavigateur'>{point.base}/passerelle</String></Options>\n")
    with open(os.path.join(options, "Options OAuth SMTP.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options>'
                f"<String nom='NomServeurSmtpFournisseur'>{SERVEUR_SMTP}</String>"
                f"<String nom='UrlPlateformeIdentite'>{point.base}</String>"
                "<String nom='RessourceEnvoiSmtp'>https://smtp.essai</String>"
                f"<String nom='IdClientVelloria'>{point.public.identifiant}</String></Options>\n")
    with open(os.path.join(options, "Options Admin Serveur.xml"), "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    # the browser: records the address and fetches it as a browser would, redirections followed
    bin_ = os.path.join(s.tmp, "bin")
    os.makedirs(bin_)
    ouvertures = os.path.join(s.tmp, "ouvertures")
    with open(os.path.join(bin_, "xdg-open"), "w") as f:
        f.write(f'#!/bin/sh\necho "$1" >> {ouvertures}\n'
                f'exec curl -sS -L --cacert {point.ca} -o {s.tmp}/page_navigateur "$1" >> {s.tmp}/curl.log 2>&1\n')
    os.chmod(os.path.join(bin_, "xdg-open"), 0o755)
    s.env["PATH"] = bin_ + ":" + s.env["PATH"]

    serveur, port = s.lancer_serveur("essai", "baseutilisateurs")
    # no lock for inactivity while the scenario waits on the provider
    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, '<ControleurActiviteUtilisateur VERSION="1"><Delai>3600</Delai>'
                                         "</ControleurActiviteUtilisateur>")
    console, fenetre = s.lancer_console_seule("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port),
                                              "-ForcerSuffixeXFCGApp", suffixe)
    s.verifier(identifier(fenetre), f"non identifié : {s.titre(fenetre)}")
    time.sleep(1)
    s.capture("identifie")

    # 1. the code grant: the first profile's SMTP settings moved to the provider's server and OAuth
    profils = ouvrir_profils(fenetre)
    if not s.verifier(profils is not None, f"l'écran des profils ne s'ouvre pas : {[s.titre(f) for f in s.fenetres(console.pid)]}"):
        raise SystemExit(1)
    time.sleep(1)
    P = s.geometrie(profils)
    print("écran des profils :", P)
    ecran(P["X"] + 60, LIGNE(P, 1))
    time.sleep(0.8)
    s.capture("profil_choisi")
    # twice, on its text: the first click after a selection may only move the focus
    for _ in range(2):
        ecran(P["X"] + RADIO_OAUTH[0], P["Y"] + RADIO_OAUTH[1])
    s.capture("parametres_smtp_oauth")
    config = ouvrir_config_oauth(P)
    if s.verifier(config is not None, "la configuration OAuth ne s'ouvre pas depuis le bouton OAuth du profil"):
        time.sleep(1)
        print(f"configuration OAuth : {s.geometrie(config)}")
        s.capture("configuration_application_predefinie")
        attente = demander_jetons(config)
        if s.verifier(attente is not None, "le dialogue d'attente ne s'est pas ouvert"):
            time.sleep(1)
            s.capture("attente_code_grant")
            s.touches(attente, "Return")   # "Faire la demande depuis mon navigateur", the default button
            if not attendre(lambda: os.path.exists(ouvertures), 10):
                # the key lost on a loaded machine: the button itself, under "Authentification depuis ce poste"
                s.cliquer(attente, s.geometrie(attente)["WIDTH"] // 2, 169)
                attendre(lambda: os.path.exists(ouvertures), 20)
            adresse = open(ouvertures).read().strip() if os.path.exists(ouvertures) else ""
            print(f"adresse ouverte : {adresse}")
            s.verifier(adresse.startswith(point.base + "/passerelle?code=GW-"), f"adresse ouverte inattendue : {adresse}")
            message = fenetre_nommee("Information - .*", 40)
            if s.verifier(message is not None, "pas de message de fin de la demande"):
                time.sleep(0.5)
                s.capture("jetons_obtenus_code_grant")
                print(f"requêtes de jeton : {point.journal}")
                emis = [j for j in point.journal if j[0] == "authorization_code"]
                s.verifier(emis == [("authorization_code", 200, "")], f"échange du code inattendu : {point.journal}")
                # at once, before any "Valider": the server's copy of the profile (its authentication
                # still the password) with the new tokens
                s.verifier(attendre(lambda: len(appels("ModifierProfil")) == 1, 10), f"jetons non envoyés aussitôt : {appels()}")
                jetons = list(point.jetons.values())
                verifier_profil_envoye(jetons[-1].acces if jetons else "", jetons[-1].actualisation if jetons else "", False)
                s.touches(message, "Return")
                time.sleep(0.5)
                valider_config(config)
                s.capture("jetons_dans_le_profil")
    valider_profils(profils, 2)
    jetons = list(point.jetons.values())
    verifier_profil_envoye(jetons[-1].acces if jetons else "", jetons[-1].actualisation if jetons else "")
    s.capture("profil_valide")

    # 2. the device grant: the scenario chosen in the OAuth configuration (Shift+Ctrl on the button)
    point.ralentir = 1
    profils = ouvrir_profils(fenetre)
    if s.verifier(profils is not None, "l'écran des profils ne se rouvre pas"):
        time.sleep(1)
        P = s.geometrie(profils)
        ecran(P["X"] + 60, LIGNE(P, 1))
        time.sleep(0.8)
        s.capture("profil_rouvert")
        config = ouvrir_config_oauth(P, touches=("shift", "ctrl"))
        if s.verifier(config is not None, "la configuration OAuth ne se rouvre pas"):
            time.sleep(1)
            s.capture("choix_du_scenario")
            s.cliquer(config, 150, 67)   # "Périphérique à entrée limitée (Device Authorization Grant)"
            time.sleep(0.8)
            s.capture("configuration_device_grant")
            attente = demander_jetons(config)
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
                message = fenetre_nommee("Information - .*", 40)
                if s.verifier(message is not None, "pas de message de fin de la demande d'appareil"):
                    time.sleep(0.5)
                    s.capture("jetons_obtenus_device_grant")
                    subventions = [j for j in point.journal if j[0].endswith("device_code")]
                    print(f"interrogations de l'appareil : {subventions}")
                    s.verifier(("urn:ietf:params:oauth:grant-type:device_code", 400, "slow_down") in subventions,
                               "pas de slow_down avant l'approbation")
                    s.verifier(subventions[-1:] == [("urn:ietf:params:oauth:grant-type:device_code", 200, "")], "jetons non émis")
                    s.verifier(attendre(lambda: len(appels("ModifierProfil")) == 3, 10), f"jetons non envoyés aussitôt : {appels()}")
                    s.touches(message, "Return")
                    time.sleep(0.5)
                    valider_config(config)
        valider_profils(profils, 3)   # nothing left to send: the tokens are the profile's only change
        jetons = list(point.jetons.values())
        verifier_profil_envoye(jetons[-1].acces if jetons else "", jetons[-1].actualisation if jetons else "")
        s.capture("profil_valide_device_grant")
    console.terminate()
    s.verifier(s.attendre_fin(console, 30), "la console ne s'arrête pas sur SIGTERM")
    erreurs = s.erreurs_de(console)
    s.verifier("ERROR: AddressSanitizer" not in erreurs and "LeakSanitizer" not in erreurs, "rapport du sanitizer : " + erreurs[-2000:])
    for j in point.jetons.values():
        s.verifier(j.acces not in erreurs and j.actualisation not in erreurs, "un jeton dans la sortie d'erreur de la console")

    # 3. this workstation's account, in config.xcfg: the provider's server, the code grant, no tokens yet
    for d in produits:
        os.makedirs(d, exist_ok=True)
    sortie = outil_jetons("compte code -", f"serveur {SERVEUR_SMTP}")
    s.verifier(sortie == ["ok", "ok"], f"compte du poste non écrit : {sortie}")
    console, fenetre = s.lancer_console_seule("-instance", instance)
    forme = ouvrir_formulaire_poste(fenetre)
    if not s.verifier(forme is not None, f"le formulaire du poste ne s'ouvre pas : {[s.titre(f) for f in s.fenetres(console.pid)]}"):
        raise SystemExit(1)
    time.sleep(1)
    F = s.geometrie(forme)
    print("formulaire du poste :", F)
    s.capture("formulaire_poste")
    # the server's button: the flat button at the right end of the SMTP settings' line
    dialogue = None
    connues = s.fenetres(console.pid)
    for y in range(F["HEIGHT"] - 60, F["HEIGHT"] - 110, -8):
        ecran(F["X"] + F["WIDTH"] - 36, F["Y"] + y)
        dialogue = s.fenetre_titree(TITRE_SMTP, 2)
        if dialogue and dialogue not in connues:
            print("bouton du serveur à y =", y)
            break
        dialogue = None
    if not s.verifier(dialogue is not None, f"« {TITRE_SMTP} » ne s'ouvre pas"):
        raise SystemExit(1)
    time.sleep(1)
    D = s.geometrie(dialogue)
    print("dialogue SMTP :", D)
    s.capture("dialogue_smtp_poste")
    config = None
    for _ in range(3):
        ecran(D["X"] + BOUTON_OAUTH_SMTP[0], D["Y"] + BOUTON_OAUTH_SMTP[1])
        config = fenetre_nommee("Configuration OAuth", 8)
        if config:
            break
    if s.verifier(config is not None, "la configuration OAuth ne s'ouvre pas depuis le dialogue SMTP du poste"):
        time.sleep(1)
        s.capture("configuration_oauth_poste")
        if os.path.exists(ouvertures):
            os.remove(ouvertures)   # the browser's addresses of this grant alone
        emis_avant = len(point.jetons)
        attente = demander_jetons(config)
        if s.verifier(attente is not None, "le dialogue d'attente du poste ne s'est pas ouvert"):
            time.sleep(1)
            s.capture("attente_code_grant_poste")
            s.touches(attente, "Return")
            if not attendre(lambda: os.path.exists(ouvertures), 10):
                s.cliquer(attente, s.geometrie(attente)["WIDTH"] // 2, 169)
                attendre(lambda: os.path.exists(ouvertures), 20)
            message = fenetre_nommee("Information - .*", 40)
            if s.verifier(message is not None, "pas de message de fin de la demande du poste"):
                time.sleep(0.5)
                s.capture("jetons_obtenus_poste")
                jetons = list(point.jetons.values())[emis_avant:]
                s.verifier(len(jetons) == 1, f"jetons émis pour le poste : {len(jetons)}")
                emis = jetons[-1] if jetons else None
                # at once, before any "Valider"
                acces, actualisation, mode = jetons_du_poste()
                s.verifier(emis is not None and (acces, actualisation) == (emis.acces, emis.actualisation),
                           "les jetons ne sont pas dans config.xcfg dès leur obtention")
                s.touches(message, "Return")
                time.sleep(0.5)
                valider_config(config)
                s.capture("jetons_dans_le_dialogue_smtp")
    # the SMTP dialog and the form cancelled: the tokens stay
    fermer_par_echap(dialogue, f"« {TITRE_SMTP} »")
    fermer_par_echap(forme, "le formulaire du poste")
    s.capture("poste_annule")
    acces, actualisation, mode = jetons_du_poste()
    derniers = list(point.jetons.values())[-1:]
    s.verifier(derniers != [] and (acces, actualisation) == (derniers[0].acces, derniers[0].actualisation),
               f"les jetons ne restent pas dans config.xcfg : {acces[:6]}… {actualisation[:6]}…")
    s.verifier(mode == "600", f"mode de config.xcfg : {mode}")
    if os.path.exists(fichier_poste):
        with open(fichier_poste, encoding="utf-8-sig", errors="replace") as f:
            texte = f.read()
        for j in point.jetons.values():
            s.verifier(j.acces not in texte and j.actualisation not in texte, "un jeton en clair dans config.xcfg")
        s.verifier(stat.S_IMODE(os.stat(fichier_poste).st_mode) == 0o600, "config.xcfg lisible par d'autres")
    console.terminate()
    s.verifier(s.attendre_fin(console, 30), "la console du poste ne s'arrête pas sur SIGTERM")
    erreurs = s.erreurs_de(console)
    s.verifier("ERROR: AddressSanitizer" not in erreurs and "LeakSanitizer" not in erreurs, "rapport du sanitizer : " + erreurs[-2000:])
finally:
    try:
        if point:
            point.stop()
        s.terminer()
    finally:
        shutil.rmtree(options, ignore_errors=True)
        shutil.rmtree(commun, ignore_errors=True)
        for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
            shutil.rmtree(d, ignore_errors=True)
