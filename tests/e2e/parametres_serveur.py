# A data server's settings pages in the running console, against the test data server in its own
# process: "Paramètres d'envoi des e-mails" shows the server's sending settings and a new sender
# name reaches the server; "Mise à jour automatique" shows the server machine's update settings and
# a new hour reaches the server; "Journal des opérations" pages forward and back through 800
# events of two journals written by the generator; "Paramètres de sécurité" reads the server's security settings. Each step waits on the server's journal or on
# what the screen shows.
import os
import subprocess
import sys
import time
from console_e2e import Scenario, attendre, PUBLICATION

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
    # the sending delegated to the server: the sender's name can be typed
    page(28, 61)
    s.verifier(attendre(lambda: appels("IServiceConfigurationSMTPServeur.SetEnvoiServeurPossible"), 10),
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
        s.taper(fenetre, "04:30")
        s.touches(fenetre, "Return")
        if attendre(lambda: any("HeureMaj=270" in l for l in appels("IServiceASConfigMaj.SetParam")), 6):
            heure = True
            break
    s.verifier(heure, f"l'heure n'atteint pas le serveur : {appels('IServiceASConfigMaj.SetParam')}")
    time.sleep(0.5)
    s.capture("mise_a_jour_0430")
    # the update service's journal, in the journal window
    connues = s.fenetres(console.pid)
    page(116, 47)
    boite = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
    if s.verifier(boite is not None and s.titre(boite) == "Journal des événements",
                  f"la fenêtre du journal ne s'ouvre pas : {boite and s.titre(boite)!r}"):
        time.sleep(1)
        s.capture("mise_a_jour_journal")
        s.touches(boite, "Escape")
        s.verifier(attendre(lambda: boite not in s.fenetres(console.pid), 5), "la fenêtre du journal ne se ferme pas")

    # the journal: 400 events a page, forward and back
    s.verifier(onglet(fenetre, JOURNAL, "IServiceFournisseurJournalEvenements.GetJournal"), "le journal n'est pas lu")
    time.sleep(1)
    s.capture("journal_page_1")
    def bouton_journal(x, libelle, message):
        """A paging button, clicked again while the page has not been read again (a lost click)."""
        avant = len(appels("IServiceFournisseurJournalEvenements.GetJournal"))
        lu = False
        for _ in range(3):
            page(x, 698)
            if attendre(lambda: len(appels("IServiceFournisseurJournalEvenements.GetJournal")) > avant, 6):
                lu = True
                break
        s.verifier(lu, message)
        time.sleep(1)
        s.capture(libelle)

    bouton_journal(437, "journal_page_2", "« Suivants » ne lit pas la page suivante")
    bouton_journal(374, "journal_retour_page_1", "« Précédents » ne relit pas la première page")

    # the security settings: read from the server through its security service
    s.verifier(onglet(fenetre, SECURITE, "IServiceSecuriteServeurTCP.GetParametres"), "la page de sécurité ne lit pas le serveur")
    time.sleep(1.5)
    s.capture("securite")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
