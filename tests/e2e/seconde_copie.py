# A second console of the same user and mode: it ends with exit code 0 without mapping a window, and the
# first, which it asks forward, leaves its minimised state and becomes the active window; once the first is
# killed (kill -9) its slot is free and a new console starts with its window.
import subprocess
import time
from console_e2e import FENETRE_PRINCIPALE, Scenario

s = Scenario("seconde_copie", ("xwininfo", "xprop"))


def fenetres_affichees(pid):
    """The mapped windows of the process among those of `xwininfo -root -tree`, found by their _NET_WM_PID."""
    arbre = subprocess.run(["xwininfo", "-root", "-tree"], env=s.env, capture_output=True, text=True, timeout=20).stdout
    trouvees = []
    for ligne in arbre.splitlines():
        mot = ligne.strip().split(" ", 1)[0]
        if not mot.startswith("0x"):
            continue
        propriete = subprocess.run(["xprop", "-id", mot, "_NET_WM_PID"], env=s.env, capture_output=True, text=True,
                                   timeout=20).stdout
        if not propriete.strip().endswith(f"= {pid}"):
            continue
        etat = subprocess.run(["xwininfo", "-id", mot], env=s.env, capture_output=True, text=True, timeout=20).stdout
        if "IsViewable" in etat:
            trouvees.append(mot)
    return trouvees


try:
    serveur, port = s.lancer_serveur()
    cible = ("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    premiere = s.lancer_console(*cible)
    fenetre = s.attendre_fenetre(premiere.pid, FENETRE_PRINCIPALE)
    if s.verifier(fenetre is not None, "fenêtre principale de la première console non affichée"):
        time.sleep(1)
        s.capture("premiere_console")
        s.xdotool("windowminimize", "--sync", fenetre)
        time.sleep(1)
        s.capture("premiere_reduite")
        s.verifier(fenetre not in s.fenetres(premiere.pid), "la première console n'est pas réduite")

        seconde = s.lancer_console(*cible)
        vues = set()
        while seconde.poll() is None:
            vues.update(fenetres_affichees(seconde.pid))
            time.sleep(0.2)
            if len(vues) > 0:
                break
        s.verifier(s.attendre_fin(seconde, 30), "la seconde console ne s'est pas arrêtée")
        s.verifier(seconde.returncode == 0, f"la seconde console s'est arrêtée avec le code {seconde.returncode}")
        s.verifier(not vues, f"la seconde console a créé des fenêtres : {sorted(vues)}")

        # the first, told by the second, comes back and to the front
        fin = time.monotonic() + 20
        active = None
        while time.monotonic() < fin:
            active = s.xdotool("getactivewindow")
            if fenetre in s.fenetres(premiere.pid) and active == fenetre:
                break
            time.sleep(0.3)
        s.capture("premiere_au_premier_plan")
        s.verifier(fenetre in s.fenetres(premiere.pid), "la première console est restée réduite")
        s.verifier(active == fenetre, f"la fenêtre active est {active}, pas celle de la première console ({fenetre})")

        # a killed console frees its slot
        premiere.kill()
        premiere.wait(timeout=20)
        troisieme = s.lancer_console(*cible)
        autre = s.attendre_fenetre(troisieme.pid, FENETRE_PRINCIPALE)
        s.verifier(autre is not None, "la console lancée après l'arrêt brutal de la première n'a pas de fenêtre")
        if autre:
            time.sleep(1)
            s.capture("nouvelle_console")
finally:
    s.terminer()
