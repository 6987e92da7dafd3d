# Xvfb, openbox, xdotool, xprop and xwininfo: under a real window manager, the selection dialog, frame included, opens at its anchor's bottom right + 5 and moves to stay inside the work area (_NET_WORKAREA, here narrowed by the manager's margins); passing both edges it goes above the anchor when wider than tall, else to its left; a click on another window closes a pop-up with 2.
import os
import queue
import subprocess
import sys
import tempfile
import threading
import time

import serveur_x

outil = sys.argv[1]
xvfb, env = serveur_x.demarrer(("openbox", "xdotool", "xprop", "xwininfo"))
erreurs = []


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


def x(*arguments):
    return subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=20).stdout.strip()


class Echec(Exception):
    pass


def entiers(texte):
    return [int(v) for v in texte.split("=")[-1].replace(",", " ").split()] if "=" in texte else []


class Programme:
    def __init__(self, *arguments):
        self.p = subprocess.Popen([outil, *map(str, arguments)], env=env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, bufsize=1)
        # lines are read as they come: two lines written at once may arrive in one read
        self.lignes = queue.Queue()
        threading.Thread(target=self.recevoir, daemon=True).start()

    def recevoir(self):
        for ligne in self.p.stdout:
            self.lignes.put(ligne)
        self.lignes.put(None)

    def lire(self, debut, delai=15, obligatoire=True):
        fin = time.monotonic() + delai
        while True:
            try:
                ligne = self.lignes.get(timeout=max(0.0, fin - time.monotonic()))
            except queue.Empty:
                break
            if ligne is None:
                self.lignes.put(None)
                break
            if ligne.startswith(debut):
                return ligne.split()
        if obligatoire:
            raise Echec(f"pas de ligne « {debut} » du programme")
        return None

    def dire(self, ordre):
        self.p.stdin.write(ordre + "\n")
        self.p.stdin.flush()

    def fin(self):
        self.p.stdin.close()
        try:
            self.p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.p.kill()


def cadre_x(fenetre):
    """The dialog's rectangle as the X server shows it, frame included: (left, top, right, bottom), right and
    bottom excluded. xdotool gives the client's size; its position adds the client's offset in the frame a
    second time (it translates that offset to the root), so the client's position is read with xwininfo."""
    champs = dict(l.split("=", 1) for l in x("xdotool", "getwindowgeometry", "--shell", fenetre).splitlines()
                  if "=" in l)
    info = dict(l.strip().split(":", 1) for l in x("xwininfo", "-id", fenetre).splitlines() if ":" in l)
    cx, cy = int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])
    rx, ry = int(info["Relative upper-left X"]), int(info["Relative upper-left Y"])
    verifier((int(champs["X"]), int(champs["Y"])) in ((cx, cy), (cx + rx, cy + ry)),
             f"xdotool place la fenêtre en {champs['X']},{champs['Y']}, xwininfo en {cx},{cy}")
    g, d, h, b = entiers(x("xprop", "-id", fenetre, "_NET_FRAME_EXTENTS")) or [0, 0, 0, 0]
    return cx - g, cy - h, cx + int(champs["WIDTH"]) + d, cy + int(champs["HEIGHT"]) + b


# a work area narrower than the screen (1024 x 768): what the dialog must stay in
config = tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False)
config.write('<?xml version="1.0"?><openbox_config xmlns="http://openbox.org/3.4/rc">'
             "<margins><top>10</top><bottom>40</bottom><left>0</left><right>30</right></margins>"
             "<focus><focusNew>yes</focusNew></focus></openbox_config>")
config.close()
gestionnaire = None
try:
    gestionnaire = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config.name], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    fin = time.monotonic() + 15
    zone = []
    while time.monotonic() < fin:
        zone = entiers(x("xprop", "-root", "_NET_WORKAREA"))[:4]
        if zone and "window id" in x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
            break
        time.sleep(0.1)
    if zone != [0, 10, 994, 718]:
        raise Echec(f"zone de travail de openbox : {zone}")
    zg, zh, zd, zb = zone[0], zone[1], zone[0] + zone[2], zone[1] + zone[3]

    # (case, anchor (x, y, w, h), arguments, expected edges of the frame: left, top, right, bottom or None)
    cas = (
        ("place libre", (100, 100, 60, 20), (), (165, 125, None, None)),
        ("coin haut droit", (900, 100, 60, 20), (), (None, 125, zd, None)),
        ("coin bas gauche", (100, 660, 60, 20), (), (165, None, None, zb)),
        ("coin bas droit, plus large que haut : au-dessus", (900, 660, 60, 20), ("bandeau", 600),
         (None, None, zd, 660 - 5)),
        ("coin bas droit, plus haut que large : à gauche", (900, 660, 60, 20), ("lignes", 40),
         (None, None, 900 - 5, zb)),
    )
    for nom, (ax, ay, aw, ah), arguments, attendu in cas:
        programme = Programme(ax, ay, aw, ah, *arguments)
        try:
            pret = programme.lire("pret")
            fenetre = pret[1]
            time.sleep(0.3)
            g, h, d, b = cadre_x(fenetre)
            qt = [int(v) for v in pret[6:10]]
            verifier([g, h, d - g, b - h] == qt,
                     f"{nom} : le cadre lu par X {g},{h} {d - g}x{b - h} n'est pas celui que le programme a placé "
                     f"{qt}")
            verifier(zg <= g and zh <= h and d <= zd and b <= zb,
                     f"{nom} : le dialogue {g},{h} → {d},{b} sort de la zone de travail {zone}")
            verifier(d <= ax or g >= ax + aw or b <= ay or h >= ay + ah,
                     f"{nom} : le dialogue {g},{h} → {d},{b} couvre le contrôle d'ancrage")
            for libelle, lu, voulu in zip(("gauche", "haut", "droite", "bas"), (g, h, d, b), attendu):
                verifier(voulu is None or lu == voulu, f"{nom} : bord {libelle} en {lu}, attendu {voulu}")
            if arguments and arguments[0] == "bandeau":
                verifier(d - g > b - h, f"{nom} : le dialogue n'est pas plus large que haut")
            if arguments and arguments[0] == "lignes":
                verifier(b - h >= d - g, f"{nom} : le dialogue n'est pas plus haut que large")
            programme.dire("fermer")
            verifier(programme.lire("resultat")[1] == "2", f"{nom} : fermé par le programme, la réponse n'est pas 2")
        finally:
            programme.fin()

    # a pop-up: a click in it keeps it, a click on another window (its host) closes it with 2
    programme = Programme(600, 300, 60, 20, "popup")
    try:
        fenetre = programme.lire("pret")[1]
        _, hx, hy = programme.lire("ailleurs")
        time.sleep(0.3)
        g, h, d, b = cadre_x(fenetre)
        x("xdotool", "mousemove", "--sync", str((g + d) // 2), str((h + b) // 2), "click", "1")
        verifier(programme.lire("resultat", delai=1, obligatoire=False) is None,
                 "un clic dans le dialogue l'a fermé")
        x("xdotool", "mousemove", "--sync", hx, hy, "click", "1")
        resultat = programme.lire("resultat", delai=10, obligatoire=False)
        verifier(resultat is not None and resultat[1] == "2",
                 f"un clic sur une autre fenêtre ne ferme pas le dialogue avec 2 : {resultat}")
    finally:
        programme.fin()
except Echec as e:
    erreurs.append(str(e))
finally:
    if gestionnaire:
        gestionnaire.terminate()
        gestionnaire.wait(timeout=10)
    xvfb.terminate()
    xvfb.wait(timeout=10)
    os.unlink(config.name)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("dialogue de sélection sous un gestionnaire de fenêtres : conforme")
