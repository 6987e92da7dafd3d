# The administrator's own password changed in the running console: the test controller in its own
# process (its administrator's password held in his record of the base, his own change becoming the
# password of the next login, the first change refused), the console in local mode logged in to it;
# "Fichier" / "Utilitaires" / "Modifier le mot de passe..." opens "Édition du mot de passe": a wrong
# current password keeps the new fields closed, the right one opens them; the refused change shows the
# controller's message and the screen stays; the second is taken, the console locks, the former
# password is refused at the next login and the new one opens it.
import os
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
ANCIEN = "Hiver2026"
NOUVEAU = "Printemps2027"
ENTREE_CONTROLEUR = 60   # the controller's entry, first in the bar, in the window
s = Scenario("mot_de_passe", commun_propre=True)
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")


def lire(nom):
    try:
        with open(os.path.join(dossier, nom), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def logins():
    return lire("controleur.logins").splitlines()


def nouvelle_fenetre(console, connues, delai=4):
    """A window of the console not in connues (a menu, however narrow)."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        for f in s.fenetres(console.pid):
            if f not in connues and s.geometrie(f).get("HEIGHT", 0) >= 20:
                return f
        time.sleep(0.2)
    return None


def ouvrir_ecran(fenetre, console):
    """"Fichier", its "Utilitaires" (second entry) and there "Modifier le mot de passe..."; the screen, by its title."""
    for essai in range(3):
        connues = s.fenetres(console.pid)
        # "Fichier", first of the menu row, right of the bar
        s.cliquer(fenetre, 183, 13)
        menu = nouvelle_fenetre(console, connues)
        if not menu:
            s.touches(fenetre, "Escape")
            continue
        time.sleep(0.4)
        avant = s.fenetres(console.pid)
        s.xdotool("mousemove", "--window", menu, "60", "32")
        sous_menu = nouvelle_fenetre(console, avant)
        time.sleep(0.5)
        s.capture(f"menu_utilitaires_{essai}")
        if sous_menu:
            g = s.geometrie(sous_menu)
            print("sous-menu :", g)
            # its entry whose row reads "Modifier le mot de passe...", the last
            s.xdotool("mousemove", "--window", sous_menu, "60", str(g["HEIGHT"] - 12))
            time.sleep(0.4)
            s.capture(f"entree_mot_de_passe_{essai}")
            s.xdotool("click", "1")
            ecran = s.fenetre_titree("Édition du mot de passe", 10)
            if ecran:
                return ecran
        s.touches(fenetre, "Escape", "Escape", "Escape")
    return None


CADENAS = "#6F747B"   # the padlock's body in the lock picture


def verrouillee(chemin):
    return s.pixels_de_couleur(chemin, CADENAS, zone=(PAGE["x"], PAGE["y"], PAGE["l"], PAGE["h"])) > 5000


PAGE = {}


def identifier(fenetre, console, mot_de_passe, libelle, verrou=True):
    """The lock button (right of the menu row), or once disconnected the band's "Se connecter", then the
    password in the controller's "Connexion"."""
    connues = s.fenetres(console.pid)
    g = s.geometrie(fenetre)
    if verrou:
        s.xdotool("mousemove", "--window", fenetre, str(g["WIDTH"] - 21), "13")
    else:
        s.xdotool("mousemove", "--window", fenetre, str(g["WIDTH"] - 55), "65")
    time.sleep(0.8)
    s.xdotool("click", "1")
    dialogue = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
    if not s.verifier(dialogue is not None, f"l'identification ne s'ouvre pas ({libelle})"):
        return False
    time.sleep(0.8)
    # "Connexion": the login proposed, the focus on the password
    s.touches(dialogue, "ctrl+a")
    s.taper(dialogue, mot_de_passe)
    s.capture(libelle)
    s.touches(dialogue, "Return")
    return True


def saisir(ecran, ancien, nouveau=None, confirmation=None):
    """The current password typed in its field (the focus is there), then the new one and its confirmation."""
    s.touches(ecran, "ctrl+a")
    s.taper(ecran, ancien)
    if nouveau is not None:
        s.touches(ecran, "Tab")
        s.taper(ecran, nouveau)
        s.touches(ecran, "Tab")
        s.taper(ecran, confirmation if confirmation is not None else nouveau)


try:
    controleur, console, fenetre = s.connecter_controleur(CONTROLEUR, ANCIEN, "motdepasse-base=oui",
                                                          "echec-utilisateur=AffecterMotDePassePersonnalise",
                                                          entree=ENTREE_CONTROLEUR)
    if fenetre is not None:
        s.capture("connecte")
        ecran = ouvrir_ecran(fenetre, console)
        if s.verifier(ecran is not None, "l'écran « Édition du mot de passe » ne s'ouvre pas"):
            time.sleep(0.8)
            s.capture("ecran_ouvert")
            # a wrong current password: Enter says so, the screen stays
            connues = s.fenetres(console.pid)
            saisir(ecran, "mauvais")
            s.touches(ecran, "Return")
            boite = s.attendre_nouvelle_fenetre(console.pid, connues, 10)
            if s.verifier(boite is not None, "pas de message pour un mot de passe actuel faux"):
                time.sleep(0.6)
                s.capture("mot_de_passe_actuel_incorrect")
                s.verifier(s.repondre(boite, "Return"), "le message reste ouvert")
            # the right one: the new fields open, the rules are marked as the new password is checked
            saisir(ecran, ANCIEN, NOUVEAU)
            time.sleep(0.6)
            s.capture("nouveau_saisi")
            connues = s.fenetres(console.pid)
            s.touches(ecran, "Return")
            # the controller refuses the first change: its message, the screen stays
            s.verifier(attendre(lambda: "AffecterMotDePassePersonnalise" in lire("controleur.journal"), 20),
                       f"le contrôleur ne reçoit pas le changement : {lire('controleur.journal')[-300:]}")
            refus = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
            if s.verifier(refus is not None, "le refus du contrôleur n'est pas montré"):
                time.sleep(0.6)
                s.capture("changement_refuse")
                s.verifier(s.repondre(refus, "Return"), "le message du refus reste ouvert")
            s.verifier(ecran in s.fenetres(console.pid), "l'écran se ferme sur un refus")
            s.capture("ecran_apres_refus")
            # again: accepted, the screen closes, the console locks
            s.cliquer(ecran, 10, 10)
            s.touches(ecran, "shift+Tab", "shift+Tab")
            saisir(ecran, ANCIEN, NOUVEAU)
            s.touches(ecran, "Return")
            s.verifier(attendre(lambda: "mot de passe change" in logins(), 20), f"changement non accepté : {logins()[-5:]}")
            s.verifier(attendre(lambda: ecran not in s.fenetres(console.pid), 10), "l'écran ne se ferme pas")
            s.verifier(attendre(lambda: "deconnexion" in logins()[-3:] or "fermeture" in logins()[-3:], 20),
                       f"la console ne se déconnecte pas : {logins()[-5:]}")
            g = s.geometrie(fenetre)
            PAGE.update(x=g["X"] + 400, y=g["Y"] + 200, l=g["WIDTH"] - 400, h=g["HEIGHT"] - 200)
            s.verifier(s.attendre_capture("console_verrouillee", verrouillee), "la console ne se verrouille pas")
            # the former password no longer opens it
            nombre = len(logins())
            if identifier(fenetre, console, ANCIEN, "identification_ancien"):
                s.verifier(attendre(lambda: "mot de passe refuse" in logins()[nombre:], 20),
                           f"l'ancien mot de passe n'est pas refusé : {logins()[nombre:]}")
                time.sleep(1.5)
                s.capture("ancien_refuse")
                # what the refusal left open (its box, the login asked again) closed
                for _ in range(4):
                    autres = [f for f in s.fenetres(console.pid) if f != fenetre]
                    if not autres:
                        break
                    s.repondre(autres[0], "Escape")
            # the new one does (the refusal left the console disconnected)
            nombre = len(logins())
            if identifier(fenetre, console, NOUVEAU, "identification_nouveau", verrou=False):
                s.verifier(attendre(lambda: "RRL_LoginOk" in logins()[nombre:], 20),
                           f"le nouveau mot de passe n'ouvre pas la session : {logins()[nombre:]}")
                s.verifier(s.attendre_capture("reconnectee", lambda c: not verrouillee(c)), "la console reste verrouillée")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    s.terminer()
