# The "Assistance" button of a data server's band: shown once the server is chosen and unlocked; a
# click opens the support window with its sections; "Base de connaissances" opens its page address
# through the desktop (an xdg-open recorder first in PATH receives it: produit, page, version of
# four numbers, distrib, lg "fr", flag "ServiceAssistance"); the window closes.
import os
import stat
import time
import urllib.parse
from console_e2e import Scenario

LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("assistance")


def adresses(journal):
    try:
        with open(journal, encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip()]
    except OSError:
        return []


try:
    # the desktop's opener: records its argument instead of starting a browser
    outils = os.path.join(s.tmp, "outils")
    os.makedirs(outils)
    journal = os.path.join(s.tmp, "xdg-open.journal")
    enregistreur = os.path.join(outils, "xdg-open")
    with open(enregistreur, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{journal}'\n")
    os.chmod(enregistreur, stat.S_IRWXU)
    s.env["PATH"] = outils + os.pathsep + s.env.get("PATH", "")

    # a slow machine must not reach the console's inactivity lock in the middle of the scenario
    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, '<ControleurActiviteUtilisateur VERSION="1"><Delai>900</Delai>'
                                         "</ControleurActiviteUtilisateur>")
    serveur, port = s.lancer_serveur("essai")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port),
                               "-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if not s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        raise SystemExit(1)
    time.sleep(1)
    for autre in s.fenetres(console.pid):
        if autre != fenetre:
            s.touches(autre, "Escape")
            time.sleep(0.5)
    g = s.geometrie(fenetre)
    s.capture("serveur_choisi")
    # unlocked through the lock button, right of the menu row
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, g["WIDTH"] - 21, 13)
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
        time.sleep(0.8)
        s.cliquer(dialogue, 150, 34)
        s.touches(dialogue, "ctrl+a")
        s.taper(dialogue, LOGIN)
        s.touches(dialogue, "Tab")
        s.coller(dialogue, MOT_DE_PASSE)
        s.touches(dialogue, "Return")
        time.sleep(3)
    s.capture("deverrouille_bouton_assistance")

    # the button, left of the lock button
    connues = s.fenetres(console.pid)
    s.cliquer(fenetre, g["WIDTH"] - 93, 13)
    # a loaded machine takes its time to build the window under the sanitizers
    fiche = s.attendre_nouvelle_fenetre(console.pid, connues, delai=30)
    if s.verifier(fiche is not None, "la fenêtre d'assistance ne s'ouvre pas"):
        time.sleep(1)
        s.capture("fenetre_assistance")
        gf = s.geometrie(fiche)
        # "Base de connaissances": the second button of the answers' row
        for essai in range(2):
            s.cliquer(fiche, int(gf["WIDTH"] * 0.245), int(gf["HEIGHT"] * 0.36))
            debut = time.monotonic()
            while not adresses(journal) and time.monotonic() - debut < 8:
                time.sleep(0.3)
            if adresses(journal):
                break
        s.capture("base_de_connaissances")
        recues = adresses(journal)
        if s.verifier(len(recues) == 1, f"adresses reçues par xdg-open : {recues}"):
            q = urllib.parse.parse_qs(urllib.parse.urlsplit(recues[0]).query)
            s.verifier(urllib.parse.urlsplit(recues[0]).scheme == "https", f"adresse : {recues[0]}")
            s.verifier(q.get("page") == ["AssistanceAideEnLigne"], f"page : {q}")
            s.verifier(q.get("lg") == ["fr"] and q.get("flag") == ["ServiceAssistance"], f"lg, flag : {q}")
            s.verifier(len(q.get("version", [""])[0].split(".")) == 4, f"version : {q}")
            s.verifier(bool(q.get("produit")) and bool(q.get("distrib")), f"produit, distrib : {q}")
        s.touches(fiche, "Escape")
        time.sleep(1)
        if fiche in s.fenetres(console.pid):
            s.cliquer(fiche, gf["WIDTH"] - 20, 20)
            time.sleep(1)
        s.verifier(fiche not in s.fenetres(console.pid), "la fenêtre d'assistance ne se ferme pas")
        s.capture("fenetre_fermee")
    if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
        print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
