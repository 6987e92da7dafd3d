# Xvfb, xdotool and xclip: Ctrl+C in a list on a real X server puts exactly the UTF-8 of the exported text, CR LF included, on the clipboard that another program reads.
import select
import subprocess
import sys
import time

import serveur_x

outil = sys.argv[1]
xvfb, env = serveur_x.demarrer(("xdotool", "xclip"))

programme = subprocess.Popen([outil, "x11"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)


def lire(debut, delai=15):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        pret, _, _ = select.select([programme.stdout], [], [], max(0.0, fin - time.monotonic()))
        if not pret:
            break
        ligne = programme.stdout.readline()
        if not ligne:
            break
        if ligne.startswith(debut):
            return ligne.rstrip("\n")
    raise SystemExit(f"pas de ligne « {debut} » du programme")


erreurs = []
try:
    attendu = bytes.fromhex(lire("attendu").split()[1])
    fenetre = lire("pret").split()[1]
    # a click under the last row gives the grid the focus without selecting anything
    subprocess.run(["xdotool", "mousemove", "--sync", "200", "300", "click", "1"], env=env, timeout=20)
    subprocess.run(["xdotool", "windowfocus", "--sync", fenetre], env=env, timeout=20)
    time.sleep(0.3)
    # the list copies when C is released, Ctrl still held, as a hand on a keyboard does
    subprocess.run(["xdotool", "keydown", "ctrl", "keydown", "c", "keyup", "c", "keyup", "ctrl"], env=env, timeout=20)
    lire("copie")
    lu = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=env,
                        capture_output=True, timeout=20).stdout
    if lu != attendu:
        erreurs.append(f"xclip read {lu!r}, the list exports {attendu!r}")
    if not attendu.endswith(b"\r\n") or b"Saint-\xc3\x89tienne" not in attendu:
        erreurs.append(f"the exported text is not the list's: {attendu!r}")
    if attendu.count(b"\r\n") < 7:
        erreurs.append("every line ends with CR LF")
finally:
    programme.stdin.close()
    try:
        programme.wait(timeout=10)
    except subprocess.TimeoutExpired:
        programme.kill()
    xvfb.terminate()
    xvfb.wait(timeout=10)

for e in erreurs:
    print(e)
sys.exit(1 if erreurs else 0)
