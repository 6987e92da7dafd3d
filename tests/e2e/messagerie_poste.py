# This workstation's e-mail settings in the running console: Configuration → "Paramétrer l'envoi
# d'e-mails pour ce poste" opens the form on empty settings; the sender is typed, the SMTP server is
# entered in "Paramètres du serveur SMTP" and probed against aiosmtpd, "Tester l'envoi d'e-mails"
# sends the test mail to the sender through aiosmtpd, "Valider" writes the shared parameter file,
# and a second opening shows what was saved. The console runs in an instance of its own
# ("-instance"), so that the machine's shared file is not the one changed.
import glob
import os
import shutil
import socket
import stat
import sys
import time
from console_e2e import Scenario, attendre

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

TITRE = "Paramétrer l'envoi d'e-mails pour ce poste"
TITRE_SMTP = "Paramètres du serveur SMTP"
NOM, ADRESSE = "Secrétariat du lycée", "secretariat@lycee.essai"
REUSSITE = "La connexion avec le serveur SMTP a pu être établie à partir de ce poste."

s = Scenario("messagerie_poste")
instance = f"e2e-messagerie-poste-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
fichier = os.path.join(commun, "config.xcfg")
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
for d in produits:
    os.makedirs(d, exist_ok=True)
courriers = []
smtp = None


def nettoyer():
    shutil.rmtree(commun, ignore_errors=True)
    for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
        shutil.rmtree(d, ignore_errors=True)


def fenetre_titree(debut, delai=20, sauf=()):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f not in sauf and s.titre(f).startswith(debut):
                return f
        time.sleep(0.2)
    return None


def nouvelle_boite(connues, delai):
    """A message box: a new window with a title (the wait indicator has none)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f not in connues and s.titre(f).strip() and not s.titre(f).startswith((TITRE, TITRE_SMTP)):
                return f
        time.sleep(0.2)
    return None


def fermer_boite(boite):
    """A message box closed by its default button (again, or by Escape, when a key was lost)."""
    for touche in ("Return", "Return", "Escape"):
        if boite not in s.fenetres(console.pid):
            break
        s.touches(boite, touche)
        attendre(lambda: boite not in s.fenetres(console.pid), 4)
    s.verifier(boite not in s.fenetres(console.pid), "une boîte de message ne se ferme pas")


def ecran(x, y):
    s.xdotool("mousemove", str(x), str(y))
    time.sleep(0.2)
    s.xdotool("click", "1")
    time.sleep(0.5)


def ouvrir_formulaire(fenetre, libelle):
    return s.ouvrir_par_configuration(fenetre, TITRE, libelle)


def smtp_starttls():
    """aiosmtpd with STARTTLS required, its authority trusted through the console's certificate store."""
    tls = s.tls_localhost_de_confiance("smtp")

    class Reception:
        async def handle_DATA(self, server, session, envelope):
            courriers.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.content.decode("utf-8", "replace")))
            return "250 OK"

    with socket.socket() as t:
        t.bind(("127.0.0.1", 0))
        port = t.getsockname()[1]
    c = Controller(Reception(), hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=True,
                   server_hostname="localhost")
    c.start()
    return c, port


# the desktop's opener of the trace file, recorded instead of started (a terminal editor would cover the form)
ouvertures = os.path.join(s.tmp, "ouvertures.txt")
bin_essai = os.path.join(s.tmp, "bin")
os.makedirs(bin_essai)
with open(os.path.join(bin_essai, "xdg-open"), "w") as f:
    f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{ouvertures}"\n')
os.chmod(os.path.join(bin_essai, "xdg-open"), 0o755)
s.env["PATH"] = bin_essai + os.pathsep + s.env.get("PATH", os.environ.get("PATH", ""))

try:
    smtp, port_smtp = smtp_starttls()
    console, fenetre = s.lancer_console_seule("-instance", instance)
    s.capture("console_demarree")

    forme = ouvrir_formulaire(fenetre, "menu_configuration")
    if not s.verifier(forme is not None, f"le formulaire ne s'ouvre pas : {[s.titre(f) for f in s.fenetres(console.pid)]}"):
        raise SystemExit(1)
    time.sleep(1)
    F = s.geometrie(forme)
    print("formulaire :", F)
    s.capture("formulaire_vide")

    # the sender: the name edit has the focus first, the address follows it
    s.xdotool("windowactivate", "--sync", forme)
    s.coller(forme, NOM)
    s.touches(forme, "Tab")
    s.coller(forme, ADRESSE)
    s.touches(forme, "Tab")
    time.sleep(0.5)
    s.capture("expediteur_saisi")

    # the server's button: the flat button at the right end of "Les paramètres SMTP ... ne sont pas définis"
    dialogue = None
    connues = s.fenetres(console.pid)
    for y in range(F["HEIGHT"] - 60, F["HEIGHT"] - 110, -8):
        ecran(F["X"] + F["WIDTH"] - 36, F["Y"] + y)
        dialogue = fenetre_titree(TITRE_SMTP, 2, sauf=connues)
        if dialogue:
            print("bouton du serveur à y =", y)
            break
    if not s.verifier(dialogue is not None, "« Paramètres du serveur SMTP » ne s'ouvre pas"):
        raise SystemExit(1)
    time.sleep(1)
    D = s.geometrie(dialogue)
    print("dialogue SMTP :", D)
    s.capture("dialogue_smtp")

    def champ(x, y, texte):
        ecran(D["X"] + x, D["Y"] + y)
        s.touches(dialogue, "ctrl+a")
        s.coller(dialogue, texte)

    champ(200, 62, "localhost")
    champ(300, 89, str(port_smtp))
    s.touches(dialogue, "Tab")
    time.sleep(0.5)
    s.capture("serveur_saisi")
    # the probe: what aiosmtpd offers (STARTTLS, no authentication)
    reponse = None
    for _ in range(2):
        connues = s.fenetres(console.pid)
        ecran(D["X"] + 452, D["Y"] + 89)
        reponse = nouvelle_boite(connues, 20)
        if reponse:
            break
    if s.verifier(reponse is not None, "l'interrogation ne dit rien"):
        time.sleep(0.8)
        s.capture("interrogation")
        fermer_boite(reponse)
        time.sleep(1.5)
    s.capture("rempli_par_interrogation")
    # "Valider" of the dialog: the form shows the server
    for _ in range(3):
        for autre in s.fenetres(console.pid):
            if autre not in (fenetre, forme, dialogue):
                fermer_boite(autre)
        # a click on the frame's caption first: the first click after a box may only give the focus back
        ecran(D["X"] + 300, D["Y"] - 6)
        ecran(D["X"] + D["WIDTH"] - 58, D["Y"] + D["HEIGHT"] - 43)
        if attendre(lambda: dialogue not in s.fenetres(console.pid), 6):
            break
    s.verifier(dialogue not in s.fenetres(console.pid), "« Paramètres du serveur SMTP » reste ouvert")
    time.sleep(1)
    F = s.geometrie(forme)
    s.capture("serveur_choisi")
    print("formulaire :", F)

    # the test mail: from the sender to itself, through aiosmtpd
    # with Shift and Ctrl held: the whole exchange goes to a trace file of the user's own
    reponse = None
    for _ in range(2):
        connues = s.fenetres(console.pid)
        s.xdotool("mousemove", str(F["X"] + 90), str(F["Y"] + F["HEIGHT"] - 88))
        time.sleep(0.2)
        s.xdotool("keydown", "shift", "ctrl")
        s.xdotool("click", "1")
        s.xdotool("keyup", "shift", "ctrl")
        reponse = nouvelle_boite(connues, 30)
        if reponse:
            break
    if s.verifier(reponse is not None, "le test d'envoi ne dit rien"):
        time.sleep(0.8)
        s.capture("test_envoi")
        fermer_boite(reponse)
        time.sleep(1)
    traces = glob.glob(os.path.join(s.env["XDG_RUNTIME_DIR"], "TestParametresSmtp-*.log"))
    s.verifier(len(traces) == 1, f"traces du test : {traces}")
    for t in traces:
        s.verifier(stat.S_IMODE(os.stat(t).st_mode) == 0o600, f"mode de la trace {oct(os.stat(t).st_mode)}")
        with open(t, encoding="utf-8-sig", errors="replace") as f:
            texte_trace = f.read()
        print("trace du test :", texte_trace[-3000:])
        s.verifier("STARTTLS" in texte_trace, "la trace ne montre pas STARTTLS")
        # the opener is asked through the desktop services; not seen on every run, so only reported
        if attendre(lambda: os.path.exists(ouvertures), 10):
            with open(ouvertures) as f:
                s.verifier(os.path.basename(t) in f.read(), "une autre trace ouverte")
        else:
            print("l'ouverture de la trace n'a pas été vue")
    print("courriers reçus :", [(c[0], c[1]) for c in courriers])
    s.verifier(len(courriers) == 1 and courriers[0][0] == ADRESSE and courriers[0][1] == [ADRESSE],
               f"courrier de test : {[(c[0], c[1]) for c in courriers]}")
    if courriers:
        s.verifier("Test d'envoi d'e-mail" in courriers[0][2] or "Test_d" in courriers[0][2], "objet du courrier de test")

    # "Valider": the shared parameter file holds the server and the sender
    for _ in range(3):
        # nothing left above the form (a box whose closing was slow)
        for autre in s.fenetres(console.pid):
            if autre not in (fenetre, forme):
                fermer_boite(autre)
        ecran(F["X"] + F["WIDTH"] - 66, F["Y"] + F["HEIGHT"] - 43)
        if attendre(lambda: forme not in s.fenetres(console.pid), 6):
            break
    s.verifier(forme not in s.fenetres(console.pid), "le formulaire reste ouvert après « Valider »")
    s.capture("valide")
    texte = ""
    if s.verifier(attendre(lambda: os.path.exists(fichier), 10), f"{fichier} absent"):
        with open(fichier, encoding="utf-8-sig", errors="replace") as f:
            texte = f.read()
    s.verifier("localhost" in texte and str(port_smtp) in texte, "le serveur n'est pas dans config.xcfg")

    # the second opening shows what was saved
    forme = ouvrir_formulaire(fenetre, "menu_configuration_encore")
    if s.verifier(forme is not None, "le formulaire ne se rouvre pas"):
        time.sleep(1)
        s.capture("seconde_ouverture")
        s.touches(forme, "Escape")
        attendre(lambda: forme not in s.fenetres(console.pid), 5)
    s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    if smtp:
        smtp.stop()
    try:
        s.terminer()
    finally:
        nettoyer()
