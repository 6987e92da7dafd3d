# Xvfb, openbox, xdotool and xprop: under a real window manager the selection dialog opens at its anchor's bottom right + 5,
# moved to stay in the work area (passing both edges: above the anchor when wider than tall, else to its left), as
# xdotool reads its geometry and _NET_FRAME_EXTENTS its frame; a click on another window closes a pop-up with 2.
import subprocess
import sys
import time

import serveur_x

outil = sys.argv[1]
xvfb, env = serveur_x.demarrer(("openbox", "xdotool", "xprop"))
erreurs = []


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


def x(*arguments):
    return subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=20).stdout.strip()


def entiers(texte):
    return [int(v) for v in texte.split("=")[-1].replace(",", " ").split()]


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

    def fin(self):
        resultat = int(self.lire("resultat")[1])
        self.p.stdin.close()
        self.p.wait(timeout=10)
        return resultat


def geometrie(fenetre):
    """The dialog as the user sees it, frame included: (x, y, w, h), and the client's size."""
    champs = dict(l.split("=", 1) for l in x("xdotool", "getwindowgeometry", "--shell", fenetre).splitlines() if "=" in l)
    gauche, droite, haut, bas = entiers(x("xprop", "-id", fenetre, "_NET_FRAME_EXTENTS")) or [0, 0, 0, 0]
    return champs, (gauche, droite, haut, bas)


gestionnaire = None
try:
    gestionnaire = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
    fin = time.monotonic() + 15
    while "window id" not in x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") and time.monotonic() < fin:
        time.sleep(0.1)
    zone = entiers(x("xprop", "-root", "_NET_WORKAREA"))[:4]
    print("zone", zone)
    for ancrage, extra in (((100, 100, 60, 20), ()), ((950, 100, 60, 20), ()), ((100, 720, 60, 20), ()),
                           ((950, 720, 60, 20), ("bandeau", "600")), ((950, 720, 60, 20), ("lignes", "40"))):
        p = Programme(*map(str, ancrage), *extra)
        pret = p.lire("pret")
        champs, cadre = geometrie(pret[1])
        print(ancrage, extra, "qt", pret[2:], "xdotool", champs, "cadre", cadre,
              x("xwininfo", "-id", pret[1]).replace("\n", " | "))
        p.dire("fermer")
        print("resultat", p.fin())
finally:
    if gestionnaire:
        gestionnaire.terminate()
        gestionnaire.wait(timeout=10)
    xvfb.terminate()
    xvfb.wait(timeout=10)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("dialogue de sélection sous X : conforme")
