# The time from starting the console to its main window being mapped, under the end-to-end
# scenarios' private X server and window manager, beside a minimal Qt Widgets program showing a
# QMainWindow with a menu bar. The console starts as the scenarios start it: towards the test data
# server (a direct target), and without argument (local mode, no server). Rounds alternate the
# programs; the first round is not counted (it fills the file cache). Each gives its median; the
# goal is under 1 s and within 3x of the minimal program.
#
# Usage: bench_demarrage_console.py <console> <serveur_administre_essai> <version> <fenetre_minimale>
#            <attente_fenetre> [--essais N]   (other arguments, such as the benchmarks', are ignored)
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))


def main():
    lecteur = argparse.ArgumentParser()
    for nom in ("console", "serveur", "version", "minimale", "attente"):
        lecteur.add_argument(nom)
    lecteur.add_argument("--essais", type=int, default=10)
    options, _ = lecteur.parse_known_args()
    captures = tempfile.mkdtemp(prefix="banc-demarrage-")
    # the scenarios' harness: its X server, window manager, private folders and test data server
    sys.argv = [sys.argv[0], options.console, options.serveur, captures, options.version]
    from console_e2e import Scenario
    s = Scenario("banc_demarrage")

    def demarrer(arguments):
        """Milliseconds from the program's start to its first viewable window."""
        debut = time.monotonic()
        p = subprocess.Popen(arguments, env=s.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        r = subprocess.run([options.attente, str(p.pid), "30000"], env=s.env, capture_output=True, text=True)
        duree = (int(r.stdout) / 1e3 - debut * 1e3) if r.returncode == 0 else None
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(timeout=15)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        if duree is None:
            raise SystemExit(f"aucune fenêtre de {arguments[0]} en 30 s")
        return duree

    try:
        serveur, port = s.lancer_serveur()
        cotes = {
            "fenêtre minimale (QMainWindow + barre de menus)": [options.minimale],
            "console, cible directe (serveur de données d'essai)":
                [s.console, "-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port)],
            "console, sans argument (mode local, aucun serveur)": [s.console],
        }
        mesures = {nom: [] for nom in cotes}
        for tour in range(options.essais + 1):
            for nom, arguments in cotes.items():
                d = demarrer(arguments)
                if tour > 0:
                    mesures[nom].append(d)
        ancre = statistics.median(mesures[next(iter(cotes))])
        for nom, d in mesures.items():
            d.sort()
            m = statistics.median(d)
            print(f"{nom} : médiane {m:.0f} ms (min {d[0]:.0f}, max {d[-1]:.0f}, {len(d)} démarrages) ; "
                  f"rapport {m / ancre:.2f}", flush=True)
        print("objectif : console < 1000 ms et rapport < 3")
    finally:
        s.terminer()
        shutil.rmtree(captures, ignore_errors=True)


if __name__ == "__main__":
    main()
