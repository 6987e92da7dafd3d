# The time from a data server's announcement to the registry's SurAjoutServeur, between real
# processes: a console without windows (registre_serveurs_essai, the registry in local mode) and
# the test data server started again and again with its announcement. Both stamp the machine's
# monotonic clock (microseconds): the server just before its call, the console in its subscriber.
# Each series gives the median, spread and worst of its runs; the goal is a median under 50 ms.
#
# Usage: bench_annonce_serveurs.py <registre_serveurs_essai> <serveur_administre_essai>
#            [--essais N] [--series S]   (other arguments, such as the benchmarks', are ignored)
import argparse
import os
import queue
import shutil
import signal
import statistics
import subprocess
import tempfile
import threading
import time


class Lignes:
    """A program whose output lines are read as they come."""

    def __init__(self, arguments):
        self.p = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.file = queue.Queue()
        threading.Thread(target=self._lire, daemon=True).start()

    def _lire(self):
        for ligne in self.p.stdout:
            self.file.put(ligne.rstrip("\n"))
        self.file.put(None)

    def attendre(self, prefixe, delai=10.0):
        fin = time.monotonic() + delai
        while True:
            reste = fin - time.monotonic()
            if reste <= 0:
                return None
            try:
                ligne = self.file.get(timeout=reste)
            except queue.Empty:
                return None
            if ligne is None:
                return None
            if ligne.startswith(prefixe):
                return ligne

    def arreter(self, sig=None):
        if self.p.poll() is None:
            if sig:
                self.p.send_signal(sig)
            else:
                self.p.stdin.close()
            try:
                self.p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.p.kill()
                self.p.wait()


def serie(registre, serveur, essais, numero):
    tmp = tempfile.mkdtemp(prefix="banc-annonce-")
    sockets, liste = os.path.join(tmp, "sockets"), os.path.join(tmp, "liste")
    os.makedirs(liste)
    console = Lignes([registre, sockets, liste])
    delais = []
    try:
        if console.attendre("role ") != "role serveur":
            raise SystemExit("la console d'essai ne tient pas les sockets d'annonce")
        for i in range(essais):
            nom = f"srv-{numero}-{i}"
            s = Lignes([serveur, sockets, nom, "signaler", "liste=" + liste])
            annonce = s.attendre("annonce ")
            ajout = console.attendre(f"ajout {nom} ")
            if not annonce or not ajout:
                raise SystemExit(f"essai {i} : annonce {annonce!r}, ajout {ajout!r}")
            delais.append((int(ajout.split()[2]) - int(annonce.split()[1])) / 1000.0)
            # the next run starts once this server's connection came and went
            console.attendre(f"connecte {nom}", 5.0)
            s.arreter(signal.SIGTERM)
            console.attendre(f"deconnecte {nom}", 5.0)
    finally:
        console.arreter()
        shutil.rmtree(tmp, ignore_errors=True)
    return delais


def main():
    lecteur = argparse.ArgumentParser()
    lecteur.add_argument("registre")
    lecteur.add_argument("serveur")
    lecteur.add_argument("--essais", type=int, default=100)
    lecteur.add_argument("--series", type=int, default=3)
    options, _ = lecteur.parse_known_args()
    # the console without windows still makes a QApplication
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    medianes = []
    for n in range(options.series):
        d = sorted(serie(options.registre, options.serveur, options.essais, n))
        m = statistics.median(d)
        medianes.append(m)
        print(f"série {n + 1} : annonce -> SurAjoutServeur, médiane {m:.2f} ms, "
              f"p10 {d[len(d) // 10]:.2f}, p90 {d[len(d) * 9 // 10]:.2f}, min {d[0]:.2f}, max {d[-1]:.2f} "
              f"({len(d)} essais)", flush=True)
    print(f"meilleure médiane {min(medianes):.2f} ms ; objectif < 50 ms")


if __name__ == "__main__":
    main()
