# A data server's e-mail sending profiles in the running console: after the identification,
# Configuration → "Gérer les profils d'envoi d'e-mails" opens the profiles screen on the test
# server's two profiles; a profile is created on the creation line, renamed, its SMTP settings
# probed against aiosmtpd (STARTTLS, AUTH PLAIN and LOGIN: the TLS mode and the authentication are
# filled), and "Valider" sends one AjouterProfil (the server's call journal); a second opening lists
# the new profile. The console trusts aiosmtpd's authority through its user's certificate store.
import os
import shutil
import socket
import sys
import time
from console_e2e import Scenario, attendre

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"
SERVICE = "IServiceProfilsMessagerie."
TITRE = "Gestion des profils d'envoi d'e-mails"
SMTP_LOGIN, SMTP_MDP = "envoi@lycee.essai", "Smtp-Secret-9"


def fichier_options(console):
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    dossier = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom.lstrip("/").replace("/", "#"))
    return dossier, os.path.join(dossier, "Options Admin Serveur.xml")


s = Scenario("profils_messagerie")
dossier_options, options = fichier_options(s.console)
journal = os.path.join(s.tmp, "serveur", "essai.journal")
smtp = None
connexions = []
ehlo = []   # each EHLO the SMTP server got: a probe that reached it


def appels(operation=""):
    try:
        with open(journal, encoding="utf-8", errors="replace") as f:
            return [l.strip() for l in f if l.startswith(SERVICE + operation)]
    except OSError:
        return []


def fenetre_titree(debut, delai=20):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if s.titre(f).startswith(debut):
                return f
        time.sleep(0.2)
    return None


def boite_information(connues, delai):
    """The message box the probe ends with (its wait indicator is a window too, without that title)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f not in connues and s.titre(f).startswith("Information"):
                return f
        time.sleep(0.2)
    return None


def ecran(x, y, bouton="1", fois=1):
    s.xdotool("mousemove", str(x), str(y))
    time.sleep(0.2)
    s.xdotool("click", "--repeat", str(fois), "--delay", "60", bouton)
    time.sleep(0.5)


def ouvrir_profils(fenetre):
    """Configuration, whose first item is the profiles screen (again when a key was lost)."""
    for essai in range(3):
        s.touches(fenetre, "alt+f")
        s.touches(fenetre, "Right")
        time.sleep(0.8)
        if essai == 0:
            s.capture("menu_configuration")
        s.touches(fenetre, "Return")
        profils = fenetre_titree(TITRE, 10)
        if profils:
            return profils
        s.touches(fenetre, "Escape", "Escape")
    return None


def smtp_starttls():
    tls = s.tls_localhost_de_confiance("smtp")

    class Reception:
        async def handle_DATA(self, server, session, envelope):
            return "250 OK"

        async def handle_EHLO(self, server, session, envelope, hostname, responses):
            ehlo.append(hostname)
            session.host_name = hostname   # what the server does itself when no hook answers EHLO
            return responses

    def verifier(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == SMTP_LOGIN.encode() and auth_data.password == SMTP_MDP.encode()
        connexions.append(ok)
        return AuthResult(success=True) if ok else AuthResult(success=False, handled=False, message="535 5.7.8 Refus")

    with socket.socket() as t:
        t.bind(("127.0.0.1", 0))
        port = t.getsockname()[1]
    c = Controller(Reception(), hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=True, auth_require_tls=True,
                   authenticator=verifier, server_hostname="localhost")
    c.start()
    return c, port


try:
    smtp, port_smtp = smtp_starttls()
    serveur, port = s.lancer_serveur("essai", "baseutilisateurs")
    os.makedirs(dossier_options, exist_ok=True)
    with open(options, "w", encoding="utf-8") as f:
        f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
    console, fenetre = s.lancer_console_seule("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    # the identification, from the padlock at the band's right (again when the first one was lost)
    s.verifier(s.identifier(console, fenetre, LOGIN, MOT_DE_PASSE), "l'identification ne s'ouvre pas")
    if not attendre(lambda: "connecté" in s.titre(fenetre), 10):
        s.identifier(console, fenetre, LOGIN, MOT_DE_PASSE, pause=0.8)
    s.verifier(attendre(lambda: "connecté" in s.titre(fenetre), 10), f"non identifié : {s.titre(fenetre)}")
    time.sleep(1)
    s.capture("identifie")

    profils = ouvrir_profils(fenetre)
    if not s.verifier(profils is not None, f"l'écran des profils ne s'ouvre pas : {[s.titre(f) for f in s.fenetres(console.pid)]}"):
        raise SystemExit(1)
    time.sleep(1)
    P = s.geometrie(profils)
    print("écran des profils :", P)
    s.capture("profils_du_serveur")
    s.verifier(len(appels("RecupererListe")) == 1, f"liste des profils : {appels()}")

    # the list's rows, from the dialog's top left corner: titles, the creation line, then a row each
    LIGNE = lambda n: P["Y"] + 31 + 23 * n   # noqa: E731
    COLONNE = P["X"] + 60
    ecran(COLONNE, LIGNE(0))
    time.sleep(0.8)
    s.capture("ligne_de_creation")
    s.coller(profils, "Examens")
    s.capture("nom_en_saisie")
    s.touches(profils, "Return")
    time.sleep(1)
    s.capture("profil_cree")
    # renamed: "Examens" comes first of the three, a double click edits it
    ecran(COLONNE, LIGNE(2))
    time.sleep(0.8)
    ecran(COLONNE, LIGNE(1))
    time.sleep(1)
    ecran(COLONNE, LIGNE(1), fois=2)
    time.sleep(0.8)
    s.capture("nom_a_renommer")
    # the editor opens with the whole name selected
    s.coller(profils, "Examens du bac")
    s.touches(profils, "Return")
    time.sleep(1)
    s.capture("profil_renomme")
    # the SMTP settings of the selected profile: the server and its port, the account, then the probe
    def champ(x, y, texte):
        # twice: the first click after an in-place edit may only end that edit
        ecran(P["X"] + x, P["Y"] + y)
        ecran(P["X"] + x, P["Y"] + y)
        # emptied key by key: a Ctrl+A that comes before the focus selects nothing, and the text
        # pasted then joins what the field held (a port of 587 followed by the pasted digits)
        s.touches(profils, "ctrl+a", "End")
        s.xdotool("key", "--clearmodifiers", "--repeat", "40", "--delay", "15", "BackSpace")
        s.coller(profils, texte)

    def interroger(libelle):
        connues = s.fenetres(console.pid)
        # a click on the frame's caption first: the first click after typing may only move the focus
        reponse = None
        for _ in range(2):
            ecran(P["X"] + 400, P["Y"] + 3)
            ecran(P["X"] + 675, P["Y"] + 90)
            reponse = boite_information(connues, 20)
            if reponse:
                break
        if not s.verifier(reponse is not None, f"l'interrogation ne dit rien ({libelle})"):
            return
        time.sleep(0.8)
        s.capture(libelle)
        s.touches(reponse, "Return")
        attendre(lambda: reponse not in s.fenetres(console.pid), 5)
        # the dialog gets its focus back once the box has gone: only then the next field
        time.sleep(2)

    # what the server offers: STARTTLS and AUTH PLAIN/LOGIN, so the identifier and password part;
    # typed again while the probe has not reached the SMTP server (a field's text lost on a loaded machine)
    for essai in range(3):
        champ(500, 64, "localhost")
        champ(546, 90, str(port_smtp))
        s.touches(profils, "Tab")
        time.sleep(0.5)
        if essai == 0:
            s.capture("serveur_saisi")
        interroger("interrogation" if essai == 0 else f"interrogation_{essai + 1}")
        if ehlo:
            break
    s.verifier(bool(ehlo), "l'interrogation n'atteint pas le serveur SMTP")
    s.capture("rempli_par_interrogation")
    # the account, then a second probe that logs in with it
    for essai in range(2):
        champ(480, 290, SMTP_LOGIN)
        champ(577, 335, SMTP_MDP)
        if essai == 0:
            s.capture("compte_saisi")
        interroger("connexion_verifiee" if essai == 0 else "connexion_verifiee_encore")
        # a paste lost on a loaded machine leaves the identifier empty: no login was tried
        if connexions:
            break
    s.verifier(connexions == [True], f"connexions du serveur SMTP : {connexions}")
    # "Valider": the new profile sent once
    for _ in range(2):
        ecran(P["X"] + 735, P["Y"] + 469)
        if attendre(lambda: profils not in s.fenetres(console.pid), 8):
            break
    s.verifier(profils not in s.fenetres(console.pid), "l'écran des profils reste ouvert")
    s.verifier(attendre(lambda: len(appels("AjouterProfil")) == 1, 10), f"appels : {appels()}")
    time.sleep(1)
    envoi = appels("AjouterProfil")[:1]
    print("envoyé :", envoi)
    s.verifier(all(a.split(" ", 1)[0] != SERVICE + "ModifierProfil" and a.split(" ", 1)[0] != SERVICE + "SupprimerProfil"
                   for a in appels()), f"d'autres appels que la création : {appels()}")
    if envoi:
        s.verifier("Nom=Examens du bac," in envoi[0] and "NomServeur=localhost," in envoi[0]
                   and f"PortTcpServeur={port_smtp}," in envoi[0] and "AvecAuthentification=True" in envoi[0]
                   and "SansChiffrement=False" in envoi[0] and "TLSImplicite=False" in envoi[0], f"profil envoyé : {envoi[0]}")
        s.verifier(SMTP_MDP not in envoi[0], "le mot de passe en clair dans le journal")
    s.capture("valide")
    # the second opening lists the new profile
    profils = ouvrir_profils(fenetre)
    if s.verifier(profils is not None, "l'écran des profils ne se rouvre pas"):
        time.sleep(1)
        s.capture("seconde_ouverture")
        s.verifier(len(appels("RecupererListe")) == 2, f"seconde lecture : {appels('RecupererListe')}")
        s.touches(profils, "Escape")
        attendre(lambda: profils not in s.fenetres(console.pid), 5)
    s.verifier(len(appels("AjouterProfil")) == 1, "« Annuler » a envoyé quelque chose")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    if smtp:
        smtp.stop()
    if os.path.abspath(s.console).startswith(s.tmp):
        shutil.rmtree(dossier_options, ignore_errors=True)
    elif os.path.exists(options):
        os.remove(options)
    s.terminer()
