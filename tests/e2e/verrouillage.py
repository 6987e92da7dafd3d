# The console lock: a server starts locked, its picture over the page area; the lock button opens
# the identification, a wrong password is refused and leaves it locked, the test password unlocks
# it; the button locks it again; after the inactivity delay (shortened by the console's parameter
# file of this scenario) the console locks itself.
import os
import time
from console_e2e import Scenario

CADENAS = "#6F747B"   # the padlock's body in the lock picture
DELAI = 6             # seconds without a key or a mouse event
LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"

s = Scenario("verrouillage")
PAGE = {}   # the page area, right of the bar, whose grey is close to the padlock's


def verrouillee(chemin):
    return s.pixels_de_couleur(chemin, CADENAS, zone=(PAGE["x"], PAGE["y"], PAGE["l"], PAGE["h"])) > 5000


def deverrouillee(chemin):
    return not verrouillee(chemin)


def bouton_verrou(fenetre):
    # right of the menu row
    g = s.geometrie(fenetre)
    s.xdotool("mousemove", "--window", fenetre, str(g["WIDTH"] - 21), "13")
    time.sleep(0.8)
    s.xdotool("click", "1")
    time.sleep(0.4)


def identification(console, connues, libelle):
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues)
    if s.verifier(dialogue is not None, f"l'identification ne s'ouvre pas ({libelle})"):
        time.sleep(0.8)
        s.capture(libelle)
    return dialogue


try:
    suffixe = f"e2e{os.getpid()}"
    s.ecrire_parametres_console(suffixe, f'<ControleurActiviteUtilisateur VERSION="1"><Delai>{DELAI}</Delai>'
                                         "</ControleurActiviteUtilisateur>")
    serveur, port = s.lancer_serveur("essai")
    console = s.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port),
                               "-ForcerSuffixeXFCGApp", suffixe)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration", identification=True)
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        g = s.geometrie(fenetre)
        PAGE.update(x=g["X"] + 200, y=g["Y"] + 100, l=g["WIDTH"] - 200, h=g["HEIGHT"] - 100)
        # connected before the console showed, the server chosen locked asks its identification at once
        connues = [fenetre]
        dialogue = s.attendre_fenetre(console.pid, "^Identification$", 4)
        if dialogue:
            s.capture("identification_au_demarrage")
            s.touches(dialogue, "Escape")
            time.sleep(0.5)
        # locked, the picture covers the page area
        s.verifier(s.attendre_capture("serveur_verrouille", verrouillee), "pas d'image de verrouillage")
        bouton_verrou(fenetre)
        dialogue = identification(console, connues, "identification")
        if dialogue:
            s.taper(dialogue, LOGIN)
            s.touches(dialogue, "Tab")
            s.taper(dialogue, "mauvais")
            s.touches(dialogue, "Return")
            refus = s.attendre_nouvelle_fenetre(console.pid, connues + [dialogue])
            if s.verifier(refus is not None, "le mauvais mot de passe n'est pas signalé"):
                time.sleep(0.8)
                s.capture("mot_de_passe_refuse")
                # "&Fermer"
                s.touches(refus, "alt+f")
                time.sleep(0.5)
                s.verifier(refus not in s.fenetres(console.pid), "le message ne se ferme pas")
            # asked again, the login proposed: the test password
            dialogue = identification(console, connues + ([refus] if refus else []), "identification_de_nouveau")
            if dialogue:
                s.coller(dialogue, MOT_DE_PASSE)
                s.touches(dialogue, "Return")
                s.verifier(s.attendre_capture("deverrouille", deverrouillee), "le bon mot de passe ne déverrouille pas")
        # the button locks it at once
        bouton_verrou(fenetre)
        s.verifier(s.attendre_capture("verrouille_par_le_bouton", verrouillee, 10), "le bouton ne verrouille pas")
        bouton_verrou(fenetre)
        dialogue = identification(console, connues, "identification_pour_le_delai")
        if dialogue:
            s.coller(dialogue, MOT_DE_PASSE)
            s.touches(dialogue, "Return")
            s.verifier(s.attendre_capture("deverrouille_de_nouveau", deverrouillee), "pas déverrouillé")
            # no key, no mouse: still unlocked a little before the delay, locked after it
            debut = time.monotonic()
            time.sleep(DELAI - 2)
            s.verifier(deverrouillee(s.capture("avant_le_delai")), "verrouillée avant le délai")
            ok = s.attendre_capture("verrouille_apres_le_delai", verrouillee, DELAI + 15)
            s.verifier(ok, "la console ne se verrouille pas après le délai")
            if ok:
                print(f"verrouillée après {time.monotonic() - debut:.1f} s")
        if not s.verifier(console.poll() is None, "la console s'est arrêtée"):
            print(s.erreurs_de(console)[-4000:])
finally:
    s.terminer()
