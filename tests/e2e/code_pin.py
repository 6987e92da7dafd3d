# A user's new PIN in the running console: the test controller in its own process with one user of
# the PIN strategy (its fixture), the console logged in to it; in the tab "Utilisateurs du réseau"
# that user's row, the context menu's "Modifier" → "Générer un nouveau code PIN", Yes to the
# question: the controller's reset is called (its journal), the window shows the PIN, "Copier" puts
# it on the clipboard (xclip -o), "Générer un PDF pour l'imprimer" writes PIN_Anne_Martin.pdf
# through the save dialog, and pdftotext reads the letter in it.
# Held back (DISABLED in tests/e2e/CMakeLists.txt): the menu's entry shows and opens the reset, but the
# console does not see the test controller's administrator as a super-administrator, so the reset
# stops at its refusal; the steps after the window (copy, PDF) are not written yet.
import os
import re
import subprocess
import sys
import time
from console_e2e import Scenario, attendre

CONTROLEUR = sys.argv[5]
MOT_DE_PASSE = "Hiver2026"
ENTREE_CONTROLEUR = 60            # the controller's entry, first in the bar, in the window
ONGLET_UTILISATEURS = (267, 281)  # the controller's tab "Utilisateurs du réseau"
PREMIERE_LIGNE = 218              # the list's first row (admin), one row each 23 px
PAS = 23
X_LOGIN = 417
s = Scenario("code_pin")
s.env["QT_LOGGING_RULES"] = "console.controleur.info=true"
dossier = os.path.join(s.tmp, "controleur")
os.makedirs(dossier, exist_ok=True)
fixture = os.path.join(s.tmp, "fixture.txt")
with open(fixture, "w", encoding="utf-8") as f:
    f.write("pin amartin anne.martin@ecole.essai Mme Anne Martin\n")
sortie_pdf = os.path.join(s.tmp, "pdf")
os.makedirs(sortie_pdf, exist_ok=True)


def journal():
    try:
        with open(os.path.join(dossier, "controleur.journal"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def presse_papiers():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.env, capture_output=True, text=True, timeout=10)
    return r.stdout.strip()


try:
    controleur, port = s.lancer_controleur(CONTROLEUR, MOT_DE_PASSE, "fixture=" + fixture)
    suffixe = f"e2e{os.getpid()}"
    s.parametres_controleur(suffixe, port)
    console, fenetre = s.identifier_controleur(suffixe, MOT_DE_PASSE, ENTREE_CONTROLEUR)
    if fenetre is not None:
        s.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in s.erreurs_de(console), 30),
                   "base des utilisateurs non chargée")
        time.sleep(1.5)
        s.cliquer(fenetre, *ONGLET_UTILISATEURS)
        time.sleep(3)
        s.capture("liste")
        # the PIN user's row (after admin), its context menu: "Modifier", then its last items from the
        # end: the three identifiers' clearings, then the PIN
        y = PREMIERE_LIGNE + PAS
        s.cliquer(fenetre, X_LOGIN, y)
        time.sleep(0.5)
        connues = s.fenetres(console.pid)
        s.xdotool("mousemove", "--window", fenetre, str(X_LOGIN), str(y), "click", "3")
        menu = s.nouveau_menu(connues)
        if s.verifier(menu is not None, "le menu contextuel ne s'ouvre pas"):
            time.sleep(0.4)
            avant = s.fenetres(console.pid)
            s.xdotool("key", "Down")
            s.xdotool("key", "Right")
            sous_menu = s.nouveau_menu(avant)
            time.sleep(0.6)
            s.capture("menu_code_pin")
            connues = s.fenetres(console.pid)
            # the entry, eleventh of the submenu (22 px a row)
            g = s.geometrie(sous_menu) if sous_menu else {}
            s.verifier(bool(g), "le sous-menu « Modifier » ne s'ouvre pas")
            s.xdotool("mousemove", str(g.get("X", 0) + 80), str(g.get("Y", 0) + 231))
            time.sleep(0.4)
            s.capture("entree_code_pin")
            s.xdotool("click", "1")
            question = s.attendre_nouvelle_fenetre(console.pid, connues, 15)
            s.capture("question")
            if s.verifier(question is not None, "pas de question avant la réinitialisation"):
                connues = s.fenetres(console.pid)
                s.touches(question, "Return")
                s.verifier(attendre(lambda: "ReInitialiserCodePIN" in journal(), 20),
                           f"le contrôleur ne reçoit pas la réinitialisation : {journal()[-300:]}")
                boite = s.attendre_nouvelle_fenetre(console.pid, connues, 20)
                s.capture("fenetre_code_pin")
                if s.verifier(boite is not None, "la fenêtre du code PIN ne s'ouvre pas"):
                    print("fenêtre :", s.titre(boite), s.geometrie(boite))
    s.verifier(console.poll() is None, "la console s'est arrêtée")
    s.verifier("amartin" in journal() and "effacer" in journal(), f"journal : {journal()[-300:]}")
    codes = re.findall(r"\b\d{6}\b", journal())
    s.verifier(not codes, "un code de six chiffres dans le journal du contrôleur")
finally:
    s.terminer()
