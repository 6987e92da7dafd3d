# Xvfb, xdotool, xprop and xwininfo: on a real X server, a click outside closes the drop-down list, a click
# in the reference cell keeps it open, giving the focus to another application closes it, and
# the list never takes the X input focus from its window (nor asks a window manager to).
import subprocess
import sys
import time

import serveur_x

outil = sys.argv[1]
xvfb, env = serveur_x.demarrer(("xdotool", "xprop", "xwininfo"))
erreurs = []


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


def x(*arguments):
    return subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=20).stdout.strip()


class Programme:
    def __init__(self, *arguments):
        self.p = subprocess.Popen([outil, *arguments], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  text=True, bufsize=1)

    def lire(self, debut):
        fin = time.monotonic() + 15
        while time.monotonic() < fin:
            ligne = self.p.stdout.readline()
            if not ligne:
                break
            if ligne.startswith(debut):
                return ligne.split()
        raise SystemExit(f"pas de ligne « {debut} » du programme")

    def dire(self, ordre):
        self.p.stdin.write(ordre + "\n")
        self.p.stdin.flush()

    def etat(self):
        time.sleep(0.3)
        self.dire("etat")
        _, ouverte, active = self.lire("etat")
        return ouverte == "1", active == "1"

    def fin(self):
        self.p.stdin.close()
        self.p.wait(timeout=10)


try:
    hote = Programme()
    _, fenetre, cx, cy, ax, ay = hote.lire("pret")
    focus_avant = x("xdotool", "getwindowfocus")

    hote.dire("ouvrir")
    _, liste = hote.lire("ouverte")
    ouverte, active = hote.etat()
    verifier(ouverte, "la liste ne s'est pas ouverte")
    verifier(active, "la fenêtre hôte n'est plus la fenêtre active une fois la liste ouverte")
    verifier(x("xdotool", "getwindowfocus") == focus_avant, "la liste a pris le focus X de sa fenêtre")
    type_fenetre = x("xprop", "-id", liste, "_NET_WM_WINDOW_TYPE")
    verifier(any(t in type_fenetre for t in ("WINDOW_TYPE_OVERRIDE", "POPUP_MENU", "DROPDOWN_MENU", "COMBO")),
             f"type de fenêtre de la liste : {type_fenetre}")
    # placed by the program itself, never handed to a window manager that would activate it
    verifier("Override Redirect State: yes" in x("xwininfo", "-id", liste),
             "la liste n'est pas une fenêtre hors du gestionnaire de fenêtres")
    verifier(x("xprop", "-root", "_NET_ACTIVE_WINDOW").find(liste) < 0, "la liste est la fenêtre active")

    x("xdotool", "mousemove", "--sync", cx, cy, "click", "1")
    ouverte, active = hote.etat()
    verifier(ouverte, "un clic dans la cellule de référence a fermé la liste")

    x("xdotool", "mousemove", "--sync", ax, ay, "click", "1")
    hote.lire("fermee")
    ouverte, _ = hote.etat()
    verifier(not ouverte, "un clic ailleurs n'a pas fermé la liste")

    # another application takes the focus
    hote.dire("ouvrir")
    hote.lire("ouverte")
    autre = Programme("autre")
    _, id_autre = autre.lire("pret")
    x("xdotool", "windowfocus", "--sync", id_autre)
    ouverte, active = hote.etat()
    verifier(not ouverte, "passer à une autre application n'a pas fermé la liste")
    autre.fin()
    hote.fin()
finally:
    xvfb.terminate()
    xvfb.wait(timeout=10)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("liste déroulante sous X : conforme")
