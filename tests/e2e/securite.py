# A data server's security page in the running console, against the test data server in its own
# process (its security settings kept between calls, bit 1 and bit 8 of the forbidden applications
# set, six connected addresses of which three suspended): the level's track bar moved, a privileged
# block added through the IP dialog, the filter and a forbidden-application box ticked, each write
# reaching the server's journal as the four setter calls with bit 1 kept; a refusal scripted on the
# third setter shows its message and the page reads the server again; "Voir les connexions" and
# "Débloquer les IP suspendues"; the security journal. Each step waits on the server's journal or
# on what the screen shows: a click waits first for the console's calls to end (a click while it
# waits on a call is lost) and is made again while its call does not come.
import os
import time
from console_e2e import Scenario, attendre, PUBLICATION
from lecture_ecran import Zone

s = Scenario("securite")
G = s.G
SECURITE = 5   # the tab's rank (a remote server)
FX, FY = 341, 63   # the page's top left corner, right of the tabs and under the band
ETAPE = os.environ.get("E2E_SECURITE_ETAPE", "")


def appels(prefixe):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.startswith(prefixe)]
    except OSError:
        return []


def calme(duree=1.2):
    """The console's calls ended: the server's journal unchanged for a while."""
    fin = time.monotonic() + 15
    taille, depuis = -1, time.monotonic()
    while time.monotonic() < fin:
        t = os.path.getsize(journal) if journal and os.path.exists(journal) else 0
        if t != taille:
            taille, depuis = t, time.monotonic()
        elif time.monotonic() - depuis >= duree:
            return
        time.sleep(0.1)


def page(x, y, bouton="1", double=False):
    s.xdotool("mousemove", str(G["X"] + FX + x), str(G["Y"] + FY + y))
    if double:
        s.xdotool("click", "--repeat", "2", "--delay", "80", bouton)
    else:
        s.xdotool("click", bouton)
    time.sleep(0.4)


def ecritures(avant):
    """The complete writes (the four setters' lines, from SetPlagesIpBlacklistage) since the rank avant."""
    l = appels("IServiceSecuriteServeurTCP.Set")[avant:]
    return [l[i:i + 4] for i in range(len(l) - 3) if "SetPlagesIpBlacklistage" in l[i]]


def ecriture(action, message, attendu=None, essais=3):
    """The action, again while the server has not received a new write (a click lost under load);
    the last write received after the action."""
    # counted once: a write that comes late after a first click is still this action's
    avant = len(appels("IServiceSecuriteServeurTCP.Set"))
    for _ in range(essais):
        calme()
        action()
        if attendre(lambda: any(attendu is None or any(attendu in x for x in e) for e in ecritures(avant)), 12):
            time.sleep(0.5)
            return [e for e in ecritures(avant) if attendu is None or any(attendu in x for x in e)][-1]
    s.verifier(False, message + " : " + repr(appels("IServiceSecuriteServeurTCP.Set")[-4:]))
    return []


def valeur(lignes):
    """The forbidden-applications value a write sent; 0 when none."""
    for l in lignes:
        if "SetInterdictionApplication" in l and "FValeur=" in l:
            try:
                return int(l.split("FValeur=")[1].split("}")[0].split(",")[0])
            except ValueError:
                return 0
    return 0


journal = ""
try:
    script = os.path.join(s.tmp, "securite.script")
    with open(script, "w", encoding="utf-8") as f:
        # the fourth write's options refused: the third setter of that write
        f.write('erreur IServiceSecuriteServeurTCP.SetOptionsSecurite 4 EExceptionSerialisable message="Mode refusé par le serveur"\n')
    serveur, port = s.lancer_serveur("essai", "base=chargee", "baseutilisateurs", "sessions", "script=" + script)
    journal = os.path.join(s.tmp, "serveur", "essai.journal")
    console, fenetre = s.ouvrir_serveur_distant(port)
    s.verifier(attendre(lambda: s.titre(fenetre).endswith("Dupont connecté"), 15), f"titre : {s.titre(fenetre)!r}")
    s.verifier(s.attendre_capture("pret", lambda c: s.onglet_actif(c, PUBLICATION), 25), "le serveur ne devient pas prêt")

    # the page reads the server's settings through its security service
    lu = False
    for _ in range(3):
        s.cliquer(fenetre, 178, 134 + 45 * SECURITE + 12)
        if attendre(lambda: appels("IServiceSecuriteServeurTCP.GetParametres"), 8):
            lu = True
            break
    s.verifier(lu, "la page de sécurité ne lit pas le serveur")
    # drawn with the server's level: the red "Désactivé" of level 1 under the track bar
    s.verifier(s.attendre_capture("securite_niveau_1", lambda c: s.pixels_de_couleur(c, "#FF0000", "8%", (485, 305, 90, 24)) > 40, 25),
               "la page ne montre pas le niveau du serveur")
    calme()

    def fenetre_point(x, y, double=False):
        """A click at a point of the screen, as the 1366 x 900 screenshots show it."""
        if double:
            s.xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "90", "1")
        else:
            s.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.4)

    # the filter of the applications, then a box of a list: bit 1 and bit 8 kept beside the new one
    lignes = ecriture(lambda: fenetre_point(490, 414), "le filtrage n'atteint pas le serveur",
                      "SetOptionsSecurite AFiltrageDesApplications=1")
    s.verifier(any("FValeur=258" in l for l in lignes), f"les bits sans case ne sont pas gardés : {lignes}")
    time.sleep(0.6)
    lignes = ecriture(lambda: fenetre_point(502, 583), "la case n'atteint pas le serveur")
    interdiction = [l for l in lignes if "SetInterdictionApplication" in l]
    s.verifier(interdiction and "FValeur=258" not in interdiction[0], f"la case ne change pas la valeur : {interdiction}")
    s.verifier(valeur(lignes) & 2 and valeur(lignes) & 256, f"les bits 1 et 8 ne sont pas gardés : {interdiction}")
    time.sleep(0.6)
    s.capture("filtrage_et_case")

    # the level: a click on the track bar's second mark
    lignes = ecriture(lambda: fenetre_point(563, 246), "le niveau n'atteint pas le serveur", "SetNiveauSecurite ANiveauSecurite=2")
    s.verifier(valeur(lignes) & 2 and valeur(lignes) & 256, f"les bits 1 et 8 ne sont pas gardés : {lignes}")
    time.sleep(0.8)
    s.capture("securite_niveau_2")

    # the third setter of the next write refused: the server's message, then the server's values again
    lues = len(appels("IServiceSecuriteServeurTCP.GetParametres"))
    refus = None
    for _ in range(3):
        calme()
        connues = s.fenetres(console.pid)
        ecrites = len(appels("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage"))
        fenetre_point(623, 246)
        # the click lost: no write began
        if not attendre(lambda: len(appels("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage")) > ecrites, 10):
            continue
        refus = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
        break
    s.verifier(refus is not None, "le refus du serveur ne s'affiche pas")
    time.sleep(0.8)
    s.capture("refus_du_serveur")
    if refus is not None:
        s.verifier(s.repondre(refus, "Return"), "le message du refus ne se ferme pas")
    s.verifier(attendre(lambda: len(appels("IServiceSecuriteServeurTCP.GetParametres")) > lues, 10),
               "la page ne relit pas le serveur après le refus")
    calme()
    s.capture("valeurs_du_serveur")

    # the connections seen by the server, then the security journal
    for _ in range(3):
        calme()
        fenetre_point(696, 189)
        if attendre(lambda: appels("IServiceSecuriteServeurTCP.GetListePostesConnectes"), 8):
            break
    s.verifier(appels("IServiceSecuriteServeurTCP.GetListePostesConnectes"), "les connexions ne sont pas lues")
    calme()
    s.capture("voir_les_connexions")
    # the suspended addresses freed on the server, then the list read again from it
    listes = len(appels("IServiceSecuriteServeurTCP.GetListePostesConnectes"))
    for _ in range(3):
        calme()
        fenetre_point(1131, 838)
        if attendre(lambda: appels("IServiceSecuriteServeurTCP.EffacerBlackList"), 8):
            break
    s.verifier(appels("IServiceSecuriteServeurTCP.EffacerBlackList"), "« Débloquer les IP suspendues » n'atteint pas le serveur")
    s.verifier(attendre(lambda: len(appels("IServiceSecuriteServeurTCP.GetListePostesConnectes")) > listes, 10),
               "les connexions ne sont pas relues après le déblocage")
    calme()
    time.sleep(0.5)
    s.capture("connexions_debloquees")
    for _ in range(3):
        calme()
        fenetre_point(887, 189)
        if attendre(lambda: appels("IServiceFournisseurJournalEvenements.GetJournal"), 8):
            break
    s.verifier(appels("IServiceFournisseurJournalEvenements.GetJournal"), "le journal de sécurité n'est pas lu")
    calme()
    time.sleep(0.5)
    s.capture("journal_securite")

    # a privileged block through the IP dialog, from the list's creation line
    def valider_actif(chemin):
        """The dialog's "Valider" is enabled: its caption drawn dark, not grey."""
        return s.pixels_de_couleur(chemin, "#000000", "20%", (825, 606, 56, 18)) > 25

    boite = None
    for _ in range(3):
        calme()
        fenetre_point(552, 189)
        time.sleep(0.8)
        connues = s.fenetres(console.pid)
        fenetre_point(747, 567, double=True)
        boite = s.attendre_nouvelle_fenetre(console.pid, connues, 8)
        if boite:
            break
    s.verifier(boite is not None, "le dialogue des adresses IP ne s'ouvre pas")
    time.sleep(1)
    s.capture("dialogue_bloc_ip")
    # the block's first address, typed in the field's in-place entry (opened by a click), then Return:
    # the dialog enables "Valider" once the address reads
    saisi = False
    for _ in range(3 if boite else 0):
        autres = [f for f in s.fenetres(console.pid) if f not in connues and f != boite]
        for f in autres:   # an address the dialog refused: its box answered
            s.repondre(f, "Return")
        fenetre_point(755, 387)
        time.sleep(1)
        s.taper(boite, "192.168.10.0")
        s.touches(boite, "Return")
        if s.attendre_capture("dialogue_bloc_ip_saisi", valider_actif, 6):
            saisi = True
            break
    s.verifier(saisi, "l'adresse du bloc ne se saisit pas")
    # "Valider": the page writes the four values again, the block among the privileged ranges
    avant_bloc = len(appels("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage"))
    for _ in range(3 if saisi else 0):
        fenetre_point(853, 616)
        if attendre(lambda: boite not in s.fenetres(console.pid), 6):
            break
    s.verifier(attendre(lambda: len(appels("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage")) > avant_bloc, 12),
               "le bloc n'atteint pas le serveur")
    # the privileged list is the second of the nine: "[[], [192.168.10.0-192.168.10.0], ..."
    bloc = appels("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage")[avant_bloc:]
    s.verifier(any('="[[], [192.168.10.0-192.168.10.0]' in l for l in bloc), f"le bloc écrit n'est pas le bloc saisi : {bloc}")
    calme()
    s.capture("bloc_ajoute")

    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
