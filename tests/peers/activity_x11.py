# Xvfb and xdotool: on a real X server, keys and mouse moves sent to the window keep the activity
# controller from firing, and stillness lets it fire once its delay (1.2 s here) has elapsed.
import select
import subprocess
import sys
import time

import serveur_x

outil = sys.argv[1]
xvfb, env = serveur_x.demarrer(("xdotool",))
erreurs = []


def x(*arguments):
    subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=20)


def lignes(p, duree):
    """The lines the program prints during that many seconds."""
    vues = []
    fin = time.monotonic() + duree
    while time.monotonic() < fin:
        prets, _, _ = select.select([p.stdout], [], [], max(0.0, fin - time.monotonic()))
        if prets:
            ligne = p.stdout.readline()
            if not ligne:
                break
            vues.append(ligne.strip())
    return vues


try:
    p = subprocess.Popen([outil], env=env, stdout=subprocess.PIPE, text=True, bufsize=1)
    pret = [l for l in lignes(p, 15) if l.startswith("pret")][:1]
    if not pret:
        raise SystemExit("le programme ne s'est pas montré")
    _, cx, cy = pret[0].split()
    cx, cy = int(cx), int(cy)
    x("xdotool", "mousemove", "--sync", str(cx), str(cy))
    # 4 s of input, well beyond the delay: the controller must not fire
    vues = []
    debut = time.monotonic()
    n = 0
    # the longest time between two inputs: on a loaded machine xdotool itself may stall past the
    # delay, and the controller is then right to fire
    derniere, ecart = time.monotonic(), 0.0
    while time.monotonic() - debut < 4:
        n += 1
        if n % 2:
            x("xdotool", "mousemove", "--sync", str(cx + n % 40), str(cy + n % 30))
        else:
            x("xdotool", "key", "a")
        maintenant = time.monotonic()
        ecart, derniere = max(ecart, maintenant - derniere), maintenant
        vues += lignes(p, 0.3)
    if "inactif" in vues and ecart < 1.0:
        erreurs.append("le contrôleur a déclaré l'inactivité pendant que l'utilisateur tapait et bougeait la souris")
    elif "inactif" in vues:
        print(f"une entrée a tardé {ecart:.1f} s, plus que le délai : la première phase ne juge rien", file=sys.stderr)
    # then stillness: it fires within its delay
    if "inactif" not in lignes(p, 4):
        erreurs.append("l'immobilité n'a pas déclenché le contrôleur")
    p.terminate()
    p.wait(timeout=10)
finally:
    xvfb.terminate()
    xvfb.wait(timeout=10)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("contrôleur d'activité sous X : conforme")
