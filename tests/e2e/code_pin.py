# A user's new PIN in the running console: the test controller in its own process with one user of
# the PIN strategy (its fixture), the console logged in to it as the controller's super-administrator,
# this workstation's e-mail settings pointing at aiosmtpd on 127.0.0.1 (STARTTLS, an authority the
# console trusts). In the tab "Utilisateurs du réseau" that user's row, the context menu's "Modifier" →
# "Générer un nouveau code PIN", Yes to the question: the controller's reset is called (its journal,
# never with the PIN), the window shows the PIN the controller drew, "Copier" puts it on the clipboard
# (xclip -o), the mail button sends the letter that aiosmtpd receives (once: the button is then
# disabled, and a click on it neither sends nor moves the window), then "Générer un PDF pour
# l'imprimer" writes PIN_Anne_Martin.pdf through the save dialog (opened in the user's documents,
# not on "/"), and pdftotext reads the letter in it. Each step waits on the screen, the journal or
# the files.
import glob
import os
import shutil
import socket
import subprocess
import sys
import time
from email import message_from_bytes, policy
from console_e2e import Scenario, attendre
from lecture_ecran import Zone

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
PREMIERE_LIGNE = 218              # the list's first row (admin), one row each 23 px
PAS = 23
X_LOGIN = 417
EXPEDITEUR = ("Vie scolaire", "vie.scolaire@ecole.essai")
DESTINATAIRE = "anne.martin@ecole.essai"
OBJET = "Le code PIN a bien été réinitialisé"
BORD_BOUTON = (0xC5, 0xC5, 0xC5)  # the border of the window's flat buttons

s = Scenario("code_pin", ("pdftotext",), commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
# the console's own workstation settings: an instance of its own, so that the machine's shared
# e-mail settings are neither read nor changed
instance = f"e2e-code-pin-{os.getpid()}"
commun = f"{s.donnees_communes}/VelloriaWorks/Commun/{instance}"
lancer_console = s.lancer_console
s.lancer_console = lambda *arguments: lancer_console(*arguments, "-instance", instance)
dossier = os.path.join(s.tmp, "controleur")
os.makedirs(dossier, exist_ok=True)
fixture = os.path.join(s.tmp, "fixture.txt")
with open(fixture, "w", encoding="utf-8") as f:
    f.write(f"pin amartin {DESTINATAIRE} Mme Anne Martin\n")
fichier_code = os.path.join(s.tmp, "code_pin.txt")
sortie_pdf = os.path.join(s.tmp, "pdf")
os.makedirs(sortie_pdf, exist_ok=True)
# the user's documents folder, where the save dialog must open
s.env["XDG_DOCUMENTS_DIR"] = sortie_pdf
courriers = []
smtp = None
crees = [commun]
# the instance's folder under each product's, made beforehand as an installation would
for d in glob.glob(f"{s.donnees_communes}/VelloriaWorks/*/"):
    if os.path.basename(d[:-1]) not in ("Commun", "_Interne") and not os.path.exists(os.path.join(d, instance)):
        os.makedirs(os.path.join(d, instance))
        crees.append(os.path.join(d, instance))

# the desktop's opener of the written PDF, recorded instead of started
ouvertures = os.path.join(s.tmp, "ouvertures.txt")
bin_essai = os.path.join(s.tmp, "bin")
os.makedirs(bin_essai)
with open(os.path.join(bin_essai, "xdg-open"), "w") as f:
    f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{ouvertures}"\n')
os.chmod(os.path.join(bin_essai, "xdg-open"), 0o755)
s.env["PATH"] = bin_essai + os.pathsep + s.env.get("PATH", os.environ.get("PATH", ""))


def journal():
    try:
        with open(os.path.join(dossier, "controleur.journal"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def code_du_controleur():
    try:
        with open(fichier_code) as f:
            return f.read().strip()
    except OSError:
        return ""


def presse_papiers():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
    return r.stdout.strip()


def smtp_starttls():
    """aiosmtpd requiring STARTTLS, its authority trusted through the console's certificate store."""
    tls = s.tls_localhost_de_confiance("smtp")

    class Reception:
        async def handle_DATA(self, server, session, envelope):
            courriers.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.original_content))
            return "250 OK"

    with socket.socket() as t:
        t.bind(("127.0.0.1", 0))
        port = t.getsockname()[1]
    c = Controller(Reception(), hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=True,
                   server_hostname="localhost")
    c.start()
    return c, port


def parametres_messagerie(port):
    """This instance's shared e-mail settings, as the workstation's form writes them."""
    os.makedirs(commun, exist_ok=True)
    chemin = os.path.join(commun, "config.xcfg")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="1">'
                f'<InfoExpediteur VERSION="1"><NomExpediteur>{EXPEDITEUR[0]}</NomExpediteur>'
                f"<AdresseExpediteur>{EXPEDITEUR[1]}</AdresseExpediteur></InfoExpediteur>"
                f'<ConfigSMTP VERSION="1"><NomServeur>localhost</NomServeur><PortIpServeur>{port}</PortIpServeur>'
                "<TimeOut>20000</TimeOut></ConfigSMTP></ROOT>\n")
    os.chmod(chemin, 0o600)


def parametres_instance(suffixe, port):
    """The console's and the controller's parameter files, in the instance's folder."""
    s.parametres_controleur(suffixe, port)
    for chemin in list(s.fichiers):
        for c in glob.glob(chemin + "*.xcfg"):
            cible = os.path.join(os.path.dirname(c), instance)
            os.makedirs(cible, exist_ok=True)
            shutil.copy(c, cible)
            crees.append(cible)


def boutons_du_bas(chemin, boite):
    """The window's own buttons under its text, from the screenshot: each one's grey border drawn as a
    line across the box, top and bottom; their middles (x, y) on the screen, from the top."""
    haut = 120   # under the PIN and the instructions
    z = Zone(chemin, (boite["X"] + 4, boite["Y"] + haut, boite["WIDTH"] - 8, boite["HEIGHT"] - haut - 40), s.env)
    lignes = z.lignes(BORD_BOUTON, (boite["WIDTH"] - 8) * 2 // 3, 8)
    boutons = []
    for y0, y1 in zip(lignes[0::2], lignes[1::2]):
        if y1 - y0 < 12:
            return []   # not a button's height: drawn half way
        x0, x1 = max(z.segments(y0, BORD_BOUTON, 8), key=lambda t: t[1] - t[0])
        boutons.append(((x0 + x1) // 2, (y0 + y1) // 2))
    return boutons


try:
    smtp, port_smtp = smtp_starttls()
    parametres_messagerie(port_smtp)
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + fixture, "codes_pin=" + fichier_code)
    suffixe = f"e2e{os.getpid()}"
    parametres_instance(suffixe, port)
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    boite = None
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 40),
                   "base des utilisateurs non chargée")
        time.sleep(1.5)
        # the tab, clicked again while it does not show as the current one (drawn black) with its list
        G = s.geometrie(fenetre)
        for _ in range(3):
            s.cliquer(fenetre, *ONGLET_UTILISATEURS)
            if s.attendre_capture("liste", lambda c: s.pixels_de_couleur(c, "#000000", "2%", (G["X"] + 165, G["Y"] + 262, 170, 36)) > 3000
                                  and s.pixels_de_couleur(c, "#FFFFFF", "1%", (G["X"] + 345, G["Y"] + 210, 700, 80)) > 20000, 10):
                break
        time.sleep(1)
        y = PREMIERE_LIGNE + PAS
        menu = sous_menu = None
        for essai in range(3):
            s.cliquer(fenetre, X_LOGIN, y)
            time.sleep(0.5)
            connues = s.fenetres(console.pid)
            s.xdotool("mousemove", "--window", fenetre, str(X_LOGIN), str(y), "click", "3")
            menu = s.nouveau_menu(connues)
            if menu is None:
                continue
            time.sleep(0.4)
            avant = s.fenetres(console.pid)
            s.xdotool("key", "Down")
            s.xdotool("key", "Right")
            sous_menu = s.nouveau_menu(avant)
            if sous_menu:
                break
            s.xdotool("key", "Escape")
            s.xdotool("key", "Escape")
        s.verifier(menu is not None, "le menu contextuel ne s'ouvre pas")
        if s.verifier(sous_menu is not None, "le sous-menu « Modifier » ne s'ouvre pas"):
            time.sleep(0.6)
            s.capture("menu_code_pin")
            connues = s.fenetres(console.pid)
            # the entry, eleventh of the submenu (22 px a row)
            g = s.geometrie(sous_menu)
            s.xdotool("mousemove", str(g.get("X", 0) + 80), str(g.get("Y", 0) + 231))
            time.sleep(0.4)
            s.capture("entree_code_pin")
            s.xdotool("click", "1")
            question = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
            time.sleep(0.5)
            s.capture("question")
            if s.verifier(question is not None, "pas de question avant la réinitialisation"):
                connues = s.fenetres(console.pid)
                s.verifier(s.repondre(question, "Return"), "la question reste ouverte")
                s.verifier(attendre(lambda: "ReInitialiserCodePIN" in journal(), 20),
                           f"le contrôleur ne reçoit pas la réinitialisation : {journal()[-300:]}")
                boite = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
    code = code_du_controleur()
    s.verifier(len(code) == 6 and code.isdigit(), f"le contrôleur n'a pas tiré de code : {code!r}")
    if s.verifier(boite is not None, "la fenêtre du code PIN ne s'ouvre pas"):
        B = s.geometrie(boite)
        print("fenêtre :", s.titre(boite), B)
        # drawn once its text and buttons are laid out: two buttons, the mail's over the PDF's
        boutons = []
        s.attendre_capture("fenetre_code_pin",
                           lambda c: boutons.clear() or boutons.extend(boutons_du_bas(c, B)) or len(boutons) == 2, 15)
        print("boutons :", boutons)

        # "Copier", right of the PIN in the window's text: its row is the PIN's, found from the top
        # of the text (the title, a blank line, the PIN's line)
        for _ in range(4):
            s.xdotool("mousemove", str(B["X"] + 150), str(B["Y"] + 85), "click", "1")
            if attendre(lambda: presse_papiers() == code, 3):
                break
        s.verifier(presse_papiers() == code, f"presse-papiers {presse_papiers()!r} au lieu du code du contrôleur")

        s.verifier(len(boutons) == 2, f"deux boutons attendus (e-mail, PDF) : {boutons}")
        if len(boutons) == 2:
            mail, pdf = boutons
            # the mail: sent once through aiosmtpd, the button then disabled
            connues = s.fenetres(console.pid)
            s.xdotool("mousemove", str(mail[0]), str(mail[1]), "click", "1")
            s.verifier(attendre(lambda: len(courriers) >= 1, 40), "aiosmtpd ne reçoit pas la lettre")
            resultat = s.attendre_nouvelle_fenetre(console.pid, connues + [boite], 15)
            time.sleep(0.5)
            s.capture("envoi_mail")
            if resultat:
                print("après l'envoi :", s.titre(resultat))
                s.repondre(resultat, "Return")
            # the button, now off: its click neither sends again nor starts moving the window
            avant = s.geometrie(boite)
            s.xdotool("mousemove", str(mail[0]), str(mail[1]), "click", "1")
            time.sleep(1)
            s.xdotool("mousemove", str(mail[0] + 60), str(mail[1] + 40))
            time.sleep(2)
            s.capture("bouton_mail_desactive")
            apres = s.geometrie(boite)
            s.verifier((apres.get("X"), apres.get("Y")) == (avant.get("X"), avant.get("Y")),
                       f"la fenêtre bouge après le clic sur le bouton désactivé : {avant} → {apres}")
            s.xdotool("mousemove", str(mail[0]), str(mail[1]))
            s.verifier(len(courriers) == 1, f"{len(courriers)} courriers reçus")
            for de, a, contenu in courriers[:1]:
                m = message_from_bytes(contenu, policy=policy.default)
                s.verifier(de == EXPEDITEUR[1] and a == [DESTINATAIRE], f"enveloppe {de} → {a}")
                adresses = m["To"].addresses if m["To"] else ()
                s.verifier(len(adresses) == 1 and adresses[0].display_name == "Martin Anne"
                           and adresses[0].addr_spec == DESTINATAIRE, f"To : {m['To']!r}")
                s.verifier(m["Subject"] == OBJET, f"objet : {m['Subject']!r}")
                html = m.get_body(("html",))
                corps = html.get_content() if html else ""
                s.verifier(f"<strong>{code}</strong>" in corps, f"le code n'est pas dans la lettre : {corps[:400]!r}")

            # the PDF through the save dialog, first click: opened in the documents folder, so the
            # proposed name alone writes the file there
            nom_pdf = os.path.join(sortie_pdf, "PIN_Anne_Martin.pdf")
            connues = s.fenetres(console.pid)
            s.xdotool("mousemove", str(pdf[0]), str(pdf[1]), "click", "1")
            dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
            if not s.verifier(dialogue is not None, "le dialogue d'enregistrement ne s'ouvre pas"):
                print("fenêtres :", [(f, s.titre(f), s.geometrie(f)) for f in s.fenetres(console.pid)])
            else:
                time.sleep(1)
                s.capture("enregistrer_pdf")
                print("dialogue :", s.titre(dialogue))
                proposé = ""
                for _ in range(3):
                    s.xdotool("windowactivate", "--sync", dialogue)
                    s.xdotool("key", "--clearmodifiers", "ctrl+a")
                    s.xdotool("key", "--clearmodifiers", "ctrl+c")
                    time.sleep(0.3)
                    proposé = presse_papiers()
                    s.coller(dialogue, os.path.basename(proposé) or "PIN_Anne_Martin.pdf")
                    time.sleep(0.3)
                    s.touches(dialogue, "Return")
                    if attendre(lambda: dialogue not in s.fenetres(console.pid), 5):
                        break
                print("nom proposé :", proposé)
                s.verifier(os.path.basename(proposé) in ("PIN_Anne_Martin.pdf", "PIN_Anne_Martin"),
                           f"nom proposé {proposé!r}")
            s.verifier(attendre(lambda: os.path.exists(nom_pdf) and os.path.getsize(nom_pdf) > 0, 20),
                       f"PDF absent du dossier des documents : {os.listdir(sortie_pdf)}")
            for ailleurs in ("/PIN_Anne_Martin.pdf", os.path.join(s.env["HOME"], "PIN_Anne_Martin.pdf")):
                if s.verifier(not os.path.exists(ailleurs), f"PDF écrit dans {ailleurs}") is False:
                    os.remove(ailleurs)
            time.sleep(1)
            s.capture("pdf_ecrit")
            if os.path.exists(nom_pdf):
                texte = subprocess.run(["pdftotext", "-layout", nom_pdf, "-"], capture_output=True, text=True).stdout
                for morceau in ("Mme Anne Martin,", f"Votre nouveau code PIN est {code}.", "Votre administrateur."):
                    s.verifier(morceau in " ".join(texte.split()), f"pdftotext ne lit pas {morceau!r} : {texte[:400]!r}")
        # the window closed by its button
        s.verifier(s.repondre(boite, "Escape"), "la fenêtre du code PIN reste ouverte")
    s.verifier(console.poll() is None, "la console s'est arrêtée")
    s.verifier("ReInitialiserCodePIN amartin effacer" in journal(), f"journal : {journal()[-300:]}")
    s.verifier(not code or code not in journal(), "le code dans le journal du contrôleur")
finally:
    if smtp:
        smtp.stop()
    try:
        s.terminer()
    finally:
        for c in crees:
            shutil.rmtree(c, ignore_errors=True)
