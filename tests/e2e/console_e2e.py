# What the end-to-end scenarios share: a private X server with a window manager, the console and
# the test data server started as real processes, xdotool to drive them, one PNG per step.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers"))
import serveur_x  # noqa: E402

LARGEUR, HAUTEUR = 1366, 900


class Scenario:
    """argv: the console, the test data server, the folder of the screenshots, the console's version."""

    def __init__(self, nom, programmes=()):
        self.nom = nom
        self.console, self.serveur, self.captures, self.version = sys.argv[1:5]
        shutil.rmtree(self.captures, ignore_errors=True)
        os.makedirs(self.captures, exist_ok=True)
        self.etape = 0
        self.erreurs = []
        self.processus = []
        self.tmp = tempfile.mkdtemp(prefix="e2e-")
        self.xvfb, env = serveur_x.demarrer(("openbox", "xdotool", "import") + tuple(programmes), f"{LARGEUR}x{HAUTEUR}")
        # the console's settings, data and sockets are the scenario's own
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME"):
            dossier = os.path.join(self.tmp, variable.lower())
            os.makedirs(dossier, mode=0o700, exist_ok=True)
            env[variable] = dossier
        self.env = env
        self.console = self.copie_console(self.console)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def copie_console(self, console):
        """The console under a path of the scenario's own (a hard link, with the files read beside it), so
        that the tests which count or close the copies of the built console never meet the scenario's."""
        dossier = os.path.join(self.tmp, "console")
        os.makedirs(dossier)
        copie = os.path.join(dossier, os.path.basename(console))
        try:
            os.link(console, copie)
        except OSError:
            return console
        source = os.path.dirname(os.path.abspath(console))
        for nom in os.listdir(source):
            chemin = os.path.join(source, nom)
            if nom == os.path.basename(console) + ".bin":
                os.link(chemin, os.path.join(dossier, nom))   # the program its launcher starts
            elif nom.startswith(os.path.basename(console) + "."):
                shutil.copy2(chemin, dossier)
            elif nom == "aide" and os.path.isdir(chemin):
                shutil.copytree(chemin, os.path.join(dossier, nom))
        return copie

    # ---- checks and screenshots

    def verifier(self, condition, message):
        if not condition:
            self.erreurs.append(message)
            print("ÉCHEC :", message)
        return condition

    def capture(self, libelle):
        self.etape += 1
        chemin = os.path.join(self.captures, f"{self.etape:02d}_{libelle}.png")
        serveur_x.capturer(self.env, chemin)
        print("capture :", chemin)
        return chemin

    # ---- processes

    def lancer(self, arguments, **options):
        p = subprocess.Popen(arguments, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **options)
        self.processus.append(p)
        return p

    def lancer_console(self, *arguments):
        return self.lancer([self.console, *arguments])

    def lancer_serveur(self, nom="essai", *options):
        """The test data server over TCP, of the console's version; gives (process, port)."""
        dossier = os.path.join(self.tmp, "serveur")
        os.makedirs(dossier, exist_ok=True)
        p = self.lancer([self.serveur, dossier, nom, "tcp", "version=" + self.version, *options], stdin=subprocess.PIPE)
        ligne = p.stdout.readline().strip()
        if ligne != "pret":
            raise SystemExit(f"serveur d'essai non prêt : {ligne!r} {p.stderr.read()}")
        with open(os.path.join(dossier, nom + ".port")) as f:
            return p, int(f.read().strip())

    def xdotool(self, *arguments, delai=20):
        r = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True, timeout=delai)
        return r.stdout.strip() if r.returncode == 0 else None

    def fenetres(self, pid):
        sortie = self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", ".")
        return sortie.split() if sortie else []

    def attendre_fenetre(self, pid, nom=".", delai=30):
        """The first visible window of the process whose title matches; None past the delay."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            sortie = self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", nom)
            if sortie:
                return sortie.split()[0]
            time.sleep(0.2)
        return None

    def attendre_nouvelle_fenetre(self, pid, connues, delai=20):
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            nouvelles = [f for f in self.fenetres(pid) if f not in connues]
            if nouvelles:
                return nouvelles[-1]
            time.sleep(0.2)
        return None

    def titre(self, fenetre):
        return self.xdotool("getwindowname", fenetre) or ""

    def geometrie(self, fenetre):
        sortie = self.xdotool("getwindowgeometry", "--shell", fenetre) or ""
        valeurs = dict(l.split("=", 1) for l in sortie.splitlines() if "=" in l)
        return {k: int(v) for k, v in valeurs.items() if v.lstrip("-").isdigit()}

    def cliquer(self, fenetre, x, y):
        self.xdotool("mousemove", "--window", fenetre, str(x), str(y), "click", "1")
        time.sleep(0.4)

    def touches(self, fenetre, *touches):
        self.xdotool("windowactivate", "--sync", fenetre)
        for t in touches:
            self.xdotool("key", "--clearmodifiers", t)
            time.sleep(0.25)

    def attendre_fin(self, p, delai=20):
        try:
            p.wait(timeout=delai)
            return True
        except subprocess.TimeoutExpired:
            return False

    # ---- end

    def terminer(self):
        for p in reversed(self.processus):
            if p.poll() is None:
                if p.stdin:
                    p.stdin.close()
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.wm.terminate()
        self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)
        if self.erreurs:
            print(f"{self.nom} : {len(self.erreurs)} échec(s)")
            sys.exit(1)
        print(f"{self.nom} : réussi ; captures dans {self.captures}")
