# A data server's settings pages in the running console, against the test data server in its own
# process: "Paramètres d'envoi des e-mails" shows the server's sending settings and a new sender
# name reaches the server; "Mise à jour automatique" shows the server machine's update settings and
# a new hour reaches the server; the server's own SMTP server is set in "Paramètres du serveur SMTP" and its
# test mail, sent by the test data server, reaches aiosmtpd and the server's call back shows success; with
# aiosmtpd stopped the server's failure shows at once; "Journal des opérations" pages forward and back through 800
# events of two journals written by the generator; "Paramètres de sécurité" reads the server's security settings. Each step waits on the server's journal or on
# what the screen shows.
import email
import email.policy
import os
import socket
import subprocess
import sys
import time
from console_e2e import Scenario, attendre, PUBLICATION

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

s = Scenario("parametres_serveur")
G = s.G
SECURITE, EMAILS, MISEAJOUR, JOURNAL = 5, 6, 7, 8   # the tabs' ranks (a remote server)
ICI = os.path.dirname(os.path.abspath(__file__))


def appels(prefixe):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith(prefixe)]
    except OSError:
        return []


def onglet(fenetre, rang, appel):
    """The tab by a click on its picture, clicked again while the page has not asked the server (a click
    lost while the console was busy)."""
    avant = len(appels(appel))
    for _ in range(3):
        s.cliquer(fenetre, 178, 134 + 45 * rang + 12)
        if attendre(lambda: len(appels(appel)) > avant, 8):
            return True
    return False


# the page's controls, from the frame's top left corner (right of the tabs, under the band)
FX, FY = 341, 63


def page(x, y, bouton="1"):
    s.xdotool("mousemove", str(G["X"] + FX + x), str(G["Y"] + FY + y), "click", bouton)
    time.sleep(0.4)


def fenetre_titree(debut, delai, sauf=()):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f not in sauf and s.titre(f).startswith(debut):
                return f
        time.sleep(0.2)
    return None


def nouvelle_boite(connues, delai, sauf_titres=()):
    """A new message box: its caption is "<kind> - <product>" (the wait indicator's window is another)."""
    fin = time.monotonic() + delai
    vues = set()
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            t = s.titre(f).strip()
            if f in connues or not t or t.startswith(sauf_titres):
                continue
            if " - " in t:
                return f
            if f not in vues:
                vues.add(f)
                print("fenêtre passée :", repr(t))
        time.sleep(0.2)
    return None


def fermer(boite):
    """A box closed by its default button (again, or by Escape, when a key was lost)."""
    for touche in ("Return", "Return", "Escape"):
        if boite not in s.fenetres(console.pid):
            break
        s.touches(boite, touche)
        attendre(lambda: boite not in s.fenetres(console.pid), 4)
    s.verifier(boite not in s.fenetres(console.pid), "une boîte ne se ferme pas")


def ecran(x, y):
    s.xdotool("mousemove", str(x), str(y))
    time.sleep(0.2)
    s.xdotool("click", "1")
    time.sleep(0.5)


TITRE_SMTP = "Paramètres du serveur SMTP"
TITRE_TEST = "Tester l'envoi d'e-mails"
ADRESSE = "secretariat@lycee-hugo.essai"
ROUGE_ADRESSE = "#DC001E"   # the colour of an address the page warns about
courriers = []
smtp = None


def smtp_starttls():
    """aiosmtpd with STARTTLS required, its authority trusted through the user's certificate store (the test data
    server's too: the same user's)."""
    tls = s.tls_localhost_de_confiance("smtp")

    class Reception:
        async def handle_DATA(self, server, session, envelope):
            courriers.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.content))
            return "250 OK"

    with socket.socket() as t:
        t.bind(("127.0.0.1", 0))
        port = t.getsockname()[1]
    c = Controller(Reception(), hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=True,
                   server_hostname="localhost")
    c.start()
    return c, port


def tester_envoi(fenetre, delai):
    """"Tester l'envoi d'e-mails", the address typed in its dialog; gives the box that tells the outcome."""
    connues = s.fenetres(console.pid)
    for _ in range(3):
        # a dialog opened late by the click before is taken too
        saisie = fenetre_titree(TITRE_TEST, 0.5, sauf=connues)
        if not saisie:
            page(664, 263)
            saisie = fenetre_titree(TITRE_TEST, 6, sauf=connues)
        if not saisie:
            continue
        s.xdotool("windowactivate", "--sync", saisie)
        s.coller(saisie, ADRESSE)
        time.sleep(0.3)
        s.capture("emails_adresse_de_test")
        s.touches(saisie, "Return")
        attendre(lambda: saisie not in s.fenetres(console.pid), 5)
        connues = connues + [saisie]
        # the paste lost under load: the empty address is asked again, typed again
        if fenetre_titree(TITRE_TEST, 1.5, sauf=connues):
            continue
        return nouvelle_boite(connues, delai, (TITRE_TEST,))
    return None


journal = ""
try:
    journaux = os.path.join(s.tmp, "journaux")
    subprocess.run([sys.executable, os.path.join(ICI, "..", "programmes", "generer_journaux.py"), journaux, "400", "400"], check=True)
    # sessions: the interlocutor of mask 2, through which the security service is reached
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sessions", "journaux=" + journaux)
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 15), f"titre : {s.titre(fenetre)!r}")
    # ready: the publication's page active
    s.verifier(s.attendre_capture("pret", lambda c: s.onglet_actif(c, PUBLICATION), 25), "le serveur ne devient pas prêt")

    # the e-mail settings: read from the server, a new sender name sent when the edit is left
    s.verifier(onglet(fenetre, EMAILS, "IServiceConfigurationSMTPServeur.GetInfosEnvoiMailServeur"),
               "la page des e-mails ne lit pas le serveur")
    time.sleep(1)
    s.capture("emails")
    # the sending delegated to the server: the sender's name can be typed (clicked again when the click was lost)
    for _ in range(3):
        page(28, 61)
        if attendre(lambda: appels("IServiceConfigurationSMTPServeur.SetEnvoiServeurPossible"), 8):
            break
    s.verifier(appels("IServiceConfigurationSMTPServeur.SetEnvoiServeurPossible"),
               f"la délégation n'atteint pas le serveur : {appels('IServiceConfigurationSMTPServeur.Set')}")
    time.sleep(0.5)
    s.capture("emails_delegation")
    # the name typed, then the edit left; again when a click or the paste was lost under load
    nom = False
    for _ in range(3):
        page(int(os.environ.get("E2E_NOM_X", "460")), int(os.environ.get("E2E_NOM_Y", "108")))
        s.touches(fenetre, "ctrl+a")
        # pasted: typed accents remap the keyboard, which the edit may see as a focus loss
        s.coller(fenetre, "Lycée Victor Hugo")
        s.touches(fenetre, "Tab")
        if attendre(lambda: any("Lycée Victor Hugo" in l for l in appels("IServiceConfigurationSMTPServeur.SetNomExpediteur")), 8):
            nom = True
            break
    s.verifier(nom, f"le nom de l'expéditeur n'atteint pas le serveur : {appels('IServiceConfigurationSMTPServeur.Set')}")
    s.capture("emails_nom_expediteur")

    # the server's own SMTP server: its sender address, then the server's settings typed in the SMTP dialog
    smtp, port_smtp = smtp_starttls()
    adresse = False
    for _ in range(3):
        page(464, 187)
        s.touches(fenetre, "ctrl+a")
        s.coller(fenetre, ADRESSE)
        s.touches(fenetre, "Tab")
        if attendre(lambda: any(ADRESSE in l for l in appels("IServiceConfigurationSMTPServeur.SetAdresseExpediteurSmtp")), 8):
            adresse = True
            break
    s.verifier(adresse, f"l'adresse d'expédition n'atteint pas le serveur : {appels('IServiceConfigurationSMTPServeur.Set')}")
    # outside the SMTP server's domain and the allowed ones: its label and its text in red, the advice as
    # their hint (shown with the pointer over the edit)
    s.xdotool("mousemove", str(G["X"] + FX + 560), str(G["Y"] + FY + 187))
    time.sleep(2)
    hors = s.capture("emails_adresse_hors_domaines")
    rouges = s.pixels_de_couleur(hors, ROUGE_ADRESSE, "8%", (G["X"] + FX + 40, G["Y"] + FY + 177, 420, 22))
    print("pixels rouges de l'adresse :", rouges)
    s.verifier(rouges > 60, f"l'adresse hors des domaines autorisés n'est pas en rouge ({rouges} pixels)")
    dialogue = None
    for _ in range(3):
        connues = s.fenetres(console.pid)
        page(722, 161)
        dialogue = fenetre_titree(TITRE_SMTP, 6, sauf=connues)
        if dialogue:
            break
    if s.verifier(dialogue is not None, "« Paramètres du serveur SMTP » ne s'ouvre pas"):
        time.sleep(1)
        D = s.geometrie(dialogue)

        def champ(x, y, texte):
            ecran(D["X"] + x, D["Y"] + y)
            s.touches(dialogue, "ctrl+a")
            s.coller(dialogue, texte)

        champ(200, 62, "localhost")
        champ(300, 89, str(port_smtp))
        s.touches(dialogue, "Tab")
        time.sleep(0.5)
        s.capture("emails_serveur_smtp")
        avant = len(appels("IServiceConfigurationSMTPServeur.SetConfiguration"))
        for _ in range(3):
            for autre in s.fenetres(console.pid):
                if autre not in (fenetre, dialogue):
                    fermer(autre)
            # the caption first: the first click after a box may only give the focus back
            ecran(D["X"] + 300, D["Y"] - 6)
            ecran(D["X"] + D["WIDTH"] - 58, D["Y"] + D["HEIGHT"] - 43)
            if attendre(lambda: dialogue not in s.fenetres(console.pid), 6):
                break
        s.verifier(attendre(lambda: len(appels("IServiceConfigurationSMTPServeur.SetConfiguration")) > avant, 8),
                   "les paramètres SMTP n'atteignent pas le serveur")
        time.sleep(1)
        s.capture("emails_smtp_choisi")

        # the test mail: sent by the server through aiosmtpd, then its call back
        boite = tester_envoi(fenetre, 60)
        if s.verifier(boite is not None, "le test d'envoi ne dit rien"):
            time.sleep(0.8)
            s.capture("emails_test_reussi")
            fermer(boite)
        s.verifier(attendre(lambda: courriers, 10), "aiosmtpd ne reçoit pas le courrier de test")
        if courriers:
            de, a, contenu = courriers[0]
            m = email.message_from_bytes(contenu, policy=email.policy.default)
            s.verifier(de == ADRESSE and a == [ADRESSE], f"enveloppe : {de!r} → {a!r}")
            s.verifier("Lycée Victor Hugo" in str(m["From"]) and ADRESSE in str(m["From"]), f"From : {m['From']!r}")
            s.verifier(str(m["Subject"]).startswith("Test d'envoi d'e-mail ("), f"Subject : {m['Subject']!r}")
        rappels = appels("ICallbackEMail.SurFinEnvoi")
        s.verifier(rappels and "succes" in rappels[-1], f"le serveur ne rappelle pas la console : {rappels}")

        # aiosmtpd stopped: the server's failure, long before the three minutes of a server that never calls back
        smtp.stop()
        smtp = None
        debut = time.monotonic()
        boite = tester_envoi(fenetre, 60)
        if s.verifier(boite is not None, "le test d'envoi sans serveur SMTP ne dit rien"):
            s.verifier(time.monotonic() - debut < 60, "l'échec attend le délai")
            time.sleep(0.8)
            s.capture("emails_test_echoue")
            fermer(boite)
        rappels = appels("ICallbackEMail.SurFinEnvoi")
        s.verifier(len(rappels) >= 2 and "erreur" in rappels[-1], f"l'échec n'est pas rappelé : {rappels}")

    # the update settings: the server's, a new hour sent
    s.verifier(onglet(fenetre, MISEAJOUR, "IServiceASConfigMaj.GetInformations"), "la page de mise à jour ne lit pas le serveur")
    # the frame built: its last question at creation is whether the service reaches the internet
    attendre(lambda: appels("IServiceASConfigMaj.ServiceTelechargementAccessible"), 10)
    time.sleep(1)
    s.capture("mise_a_jour")
    # the in-place time editor over the hour; clicked again when the click was lost under load
    heure = False
    for essai in range(3):
        page(int(os.environ.get("E2E_HEURE_X", "262")), int(os.environ.get("E2E_HEURE_Y", "15")))
        time.sleep(1.5)
        if essai == 0:
            s.capture("mise_a_jour_editeur_heure")
        if essai == 0:
            s.taper(fenetre, "04:30")
        else:
            # slower when a key was lost under load (the server got "4" once)
            s.xdotool("windowactivate", "--sync", fenetre)
            s.xdotool("type", "--delay", "250", "04:30")
            time.sleep(0.8)
        s.touches(fenetre, "Return")
        if attendre(lambda: any("HeureMaj=270" in l for l in appels("IServiceASConfigMaj.SetParam")), 6):
            heure = True
            break
    s.verifier(heure, f"l'heure n'atteint pas le serveur : {appels('IServiceASConfigMaj.SetParam')}")
    time.sleep(0.5)
    s.capture("mise_a_jour_0430")
    # the update service's journal, in the journal window
    # clicked again while no window of that title came (a click lost under load)
    connues = s.fenetres(console.pid)
    boite = None
    for _ in range(3):
        boite = fenetre_titree("Journal des événements", 0.5, sauf=connues)
        if not boite:
            page(116, 47)
            boite = fenetre_titree("Journal des événements", 10, sauf=connues)
        if boite:
            break
    if s.verifier(boite is not None, f"la fenêtre du journal ne s'ouvre pas : {[s.titre(f) for f in s.fenetres(console.pid)]}"):
        time.sleep(1)
        s.capture("mise_a_jour_journal")
        s.touches(boite, "Escape")
        s.verifier(attendre(lambda: boite not in s.fenetres(console.pid), 5), "la fenêtre du journal ne se ferme pas")

    # the journal: 400 events a page, forward and back
    s.verifier(onglet(fenetre, JOURNAL, "IServiceFournisseurJournalEvenements.GetJournal"), "le journal n'est pas lu")
    time.sleep(1)
    s.capture("journal_page_1")
    def bouton_journal(x, libelle, message, indice):
        """A paging button, clicked again while the page has not been read again (a lost click); the page
        read starts at the server's journal AIndice."""
        # the page's own refresh also reads the journal it shows: only a read of the page asked counts
        avant = len(appels("IServiceFournisseurJournalEvenements.GetJournal"))
        attendu = "AIndiceJournal=%d" % indice
        def lue():
            return any(a.endswith(attendu) for a in appels("IServiceFournisseurJournalEvenements.GetJournal")[avant:])
        lu = False
        for _ in range(3):
            page(x, 698)
            if attendre(lue, 6):
                lu = True
                break
        time.sleep(1)
        s.verifier(lu, f"{message} : {appels('IServiceFournisseurJournalEvenements.GetJournal')[avant:]}")
        s.capture(libelle)

    # 400 events a journal: the first page is the first journal, the second page starts at the second
    bouton_journal(437, "journal_page_2", "« Suivants » ne lit pas la page suivante", 1)
    bouton_journal(374, "journal_retour_page_1", "« Précédents » ne relit pas la première page", 0)

    # the security settings: read from the server through its security service
    s.verifier(onglet(fenetre, SECURITE, "IServiceSecuriteServeurTCP.GetParametres"), "la page de sécurité ne lit pas le serveur")
    time.sleep(1.5)
    s.capture("securite")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    if smtp:
        smtp.stop()
    s.terminer()
