# Xvfb and xdotool: on a real X server the typing goes on in the smart search edit while its list is shown (the list never takes the X input focus), and a click in the list chooses its line before the list closes, and another application taking the focus closes it.
import re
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


programme = subprocess.Popen([outil], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)


def lire(debut):
    fin = time.monotonic() + 15
    while time.monotonic() < fin:
        ligne = programme.stdout.readline()
        if not ligne:
            break
        if ligne.startswith(debut):
            return ligne.rstrip("\n")
    raise SystemExit(f"pas de ligne « {debut} » du programme")


def etat():
    time.sleep(0.4)
    programme.stdin.write("etat\n")
    programme.stdin.flush()
    m = re.match(r"etat (\d) (\d+) (-?\d+) (-?\d+) (\d) \[(.*)\] \[(.*)\]$", lire("etat"))
    ouverte, liste, lx, ly, focus, texte, choisi = m.groups()
    return ouverte == "1", liste, lx, ly, focus == "1", texte, choisi


try:
    _, fenetre, ex, ey = lire("pret").split()
    x("xdotool", "mousemove", "--sync", ex, ey, "click", "1")
    x("xdotool", "windowfocus", "--sync", fenetre)
    x("xdotool", "type", "--delay", "60", "mar")
    ouverte, liste, lx, ly, focus, texte, _ = etat()
    verifier(ouverte, "la liste ne s'est pas ouverte")
    verifier(texte == "mar", f"texte après la frappe : {texte!r}")
    verifier(focus, "l'édition a perdu le focus à l'ouverture de la liste")
    verifier(x("xdotool", "getwindowfocus") == fenetre, "la liste a pris le focus X")
    # the X window under the list's second line (the program's own id may name a window Qt made again)
    sous = dict(l.split("=", 1) for l in x("xdotool", "mousemove", "--sync", lx, ly, "getmouselocation", "--shell").split())
    verifier("Override Redirect State: yes" in x("xwininfo", "-id", sous.get("WINDOW", "0")),
             "la liste n'est pas une fenêtre hors du gestionnaire de fenêtres")
    x("xdotool", "mousemove", "--sync", ex, ey)
    # typing goes on while the list is shown
    x("xdotool", "type", "--delay", "60", "ne")
    ouverte, liste, lx, ly, focus, texte, _ = etat()
    verifier(ouverte, "la liste s'est fermée pendant la frappe")
    verifier(texte == "marne", f"la frappe n'a pas continué dans l'édition : {texte!r}")
    # a click on the second line chooses it, then the list closes
    x("xdotool", "mousemove", "--sync", lx, ly, "click", "1")
    ouverte, _, _, _, focus, texte, choisi = etat()
    verifier(not ouverte, "la liste est restée ouverte après le choix")
    verifier(choisi != "" and texte == choisi, f"le clic n'a pas choisi la ligne : texte {texte!r}, choix {choisi!r}")
    verifier(focus, "l'édition n'a plus le focus après le choix")
    # another application takes the focus: the list closes
    x("xdotool", "key", "ctrl+a")
    x("xdotool", "type", "--delay", "60", "mar")
    ouverte, *_ = etat()
    verifier(ouverte, "la liste ne s'est pas rouverte")
    autre = subprocess.Popen([outil, "autre"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    id_autre = autre.stdout.readline().split()[1]
    x("xdotool", "windowfocus", "--sync", id_autre)
    ouverte, *_ = etat()
    verifier(not ouverte, "passer à une autre application n'a pas fermé la liste")
    autre.stdin.close()
    autre.wait(timeout=10)
    programme.stdin.close()
    programme.wait(timeout=10)
finally:
    if programme.poll() is None:
        programme.kill()
    xvfb.terminate()
    xvfb.wait(timeout=10)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("recherche sous X : conforme")
