# The incorrect addresses a data server found, asked from its "Paramètres d'envoi des e-mails" page in the
# running console, against the test data server in its own process: a server offering the maker's hosted
# sending service shows its two choices and "Demander les adresses e-mails incorrectes"; the server answers
# no address at all ("Félicitations, ..."), then fails (its error is shown, no list opens). Each step waits
# on the server's journal or on a window's title.
import os
import time
from console_e2e import Scenario, attendre, PUBLICATION

s = Scenario("adresses_incorrectes")
G = s.G
EMAILS = 6   # the tab's rank (a remote server)
APPEL = "IServiceConfigurationSMTPServeur.GetAdressesIncorrectes"
# the page's controls, from the frame's top left corner (right of the tabs, under the band)
FX, FY = 341, 63


def appels(prefixe):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith(prefixe)]
    except OSError:
        return []


def page(x, y):
    s.xdotool("mousemove", str(G["X"] + FX + x), str(G["Y"] + FY + y), "click", "1")
    time.sleep(0.4)


def nouvelle_boite(connues, delai):
    """A new message box: its caption is "<kind> - <product>" (the wait indicator's window is another)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f not in connues and " - " in s.titre(f):
                return f
        time.sleep(0.2)
    print("fenêtres :", [s.titre(f) for f in s.fenetres(console.pid)])
    return None


def fermer(boite):
    for touche in ("Return", "Return", "Escape"):
        if boite not in s.fenetres(console.pid):
            break
        s.touches(boite, touche)
        attendre(lambda: boite not in s.fenetres(console.pid), 4)
    s.verifier(boite not in s.fenetres(console.pid), "une boîte ne se ferme pas")


def demander(libelle):
    """"Demander les adresses e-mails incorrectes": the server asked once more, then the box that answers."""
    avant = len(appels(APPEL))
    connues = s.fenetres(console.pid)
    for _ in range(3):
        page(int(os.environ.get("E2E_INCORRECTES_X", "145")), int(os.environ.get("E2E_INCORRECTES_Y", "274")))
        if attendre(lambda: len(appels(APPEL)) > avant, 6):
            break
    s.verifier(len(appels(APPEL)) > avant, f"le serveur n'est pas interrogé : {appels('IServiceConfigurationSMTPServeur')}")
    boite = nouvelle_boite(connues, 15)
    if s.verifier(boite is not None, f"aucune boîte après « {libelle} »"):
        time.sleep(0.8)
        s.capture(libelle)
    return boite


journal = ""
try:
    script = os.path.join(s.tmp, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # the second question fails on the server
        f.write(f"erreur {APPEL} 2 EExceptionSerialisable \"message=Liste des adresses indisponible\"\n")
    # the maker's hosted sending offered and chosen; sessions: the interlocutor through which the page is reached
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sessions", "emailhebergement",
                                   "script=" + script)
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 15), f"titre : {s.titre(fenetre)!r}")
    s.verifier(s.attendre_capture("pret", lambda c: s.onglet_actif(c, PUBLICATION), 25), "le serveur ne devient pas prêt")

    lu = False
    avant = len(appels("IServiceConfigurationSMTPServeur.GetInfosEnvoiMailServeur"))
    for _ in range(3):
        s.cliquer(fenetre, 178, 134 + 45 * EMAILS + 12)
        if attendre(lambda: len(appels("IServiceConfigurationSMTPServeur.GetInfosEnvoiMailServeur")) > avant, 8):
            lu = True
            break
    s.verifier(lu, "la page des e-mails ne lit pas le serveur")
    time.sleep(1)
    s.capture("emails_service_hebergement")

    boite = demander("aucune_adresse_incorrecte")
    if boite:
        s.verifier(s.titre(boite).startswith("Information"), f"titre : {s.titre(boite)!r}")
        fermer(boite)
    boite = demander("erreur_du_serveur")
    if boite:
        fermer(boite)
    # no list window came: the page's window and nothing else
    time.sleep(0.5)
    s.verifier(s.fenetres(console.pid) == [fenetre], f"fenêtres : {[s.titre(f) for f in s.fenetres(console.pid)]}")
    s.verifier(len(appels(APPEL)) == 2, f"questions : {appels(APPEL)}")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
