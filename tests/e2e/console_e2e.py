# What the end-to-end scenarios share: a private X server with a window manager, the console and
# the test data server started as real processes, xdotool to drive them, one PNG per step.
import atexit
import os
import glob
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers"))
import serveur_x  # noqa: E402

LARGEUR, HAUTEUR = 1366, 900
FENETRE_PRINCIPALE = "Console|Administration"   # its title

# A data server in remote mode: the test user, the colours read on the screen, the tabs' ranks
VERTE = "#2E9D3E"   # the running server's diode
BLEU = "#0059A8"    # an active tab's picture (an inactive one is grey)
LOGIN, MOT_DE_PASSE = "Marie.Dupont", "Été 2024!"
# the tabs in the strip's order, from the top (a remote server: nine)
CONTROLEUR, PUBLICATION, AFFECTATION, CONNECTES, SAUVEGARDES = range(5)


def attendre(condition, delai=20):
    fin = time.monotonic() + delai
    while not condition():
        if time.monotonic() > fin:
            return False
        time.sleep(0.3)
    return True


def attendre_lecture(lire, condition, delai=30):
    """lire() read again until condition holds on what it gives; its last reading either way."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        valeur = lire()
        if condition(valeur):
            return valeur
        time.sleep(0.2)
    return lire()


def fichier_options(console, donnees_communes="/var/lib"):
    """The console's option file "Options Admin Serveur" in its internal data folder (under the common data
    folder the console reads: the machine's, or the scenario's own)."""
    nom = os.path.join(os.path.dirname(os.path.abspath(console)), os.path.splitext(os.path.basename(console))[0])
    dossier = os.path.join(donnees_communes, "VelloriaWorks", "_Interne", "Applications", nom.lstrip("/").replace("/", "#"))
    return dossier, os.path.join(dossier, "Options Admin Serveur.xml")


# The machine store's key whose values move a program's common data folder, one value per program folder.
CLE_SURCHARGES = "SOFTWARE\\Velloria Works\\SurchargeRepertoiresWindows"
# Removes the scenario's value once the scenario's end of the pipe closes, even when ctest killed it at
# its timeout: started in a session of its own, it outlives the scenario.
GARDIEN_SURCHARGE = ("import subprocess, sys\n"
                     "sys.stdin.buffer.read()\n"
                     "subprocess.run([sys.argv[1], '', '', 'machine-delete', sys.argv[2], sys.argv[3]], timeout=60)\n")


class Scenario:
    """argv: the console, the test data server, the folder of the screenshots, the console's version.
    commun_propre: the console's copy reads its common data (its list of local servers, its parameter
    files, its internal folder) in a folder of the scenario's own instead of the machine's, so that
    scenarios that list local servers or write the console's files run side by side."""

    def __init__(self, nom, programmes=(), commun_propre=False):
        self.nom = nom
        self.console, self.serveur, self.captures, self.version = sys.argv[1:5]
        shutil.rmtree(self.captures, ignore_errors=True)
        os.makedirs(self.captures, exist_ok=True)
        self.etape = 0
        self.erreurs = []
        self.processus = []
        self.fichiers = []   # written outside the scenario's folder, removed at the end
        self.tmp = tempfile.mkdtemp(prefix="e2e-")
        self.libere, self.xvfb, self.wm, self.gardien_surcharge = False, None, None, None
        atexit.register(self.liberer)
        self.xvfb, env = serveur_x.demarrer(("openbox", "xdotool", "import", "xclip") + tuple(programmes), f"{LARGEUR}x{HAUTEUR}")
        # the console's settings, data and sockets are the scenario's own
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME"):
            dossier = os.path.join(self.tmp, variable.lower())
            os.makedirs(dossier, mode=0o700, exist_ok=True)
            env[variable] = dossier
        self.env = env
        self.console = self.copie_console(self.console)
        # the console's common data folder, and the folder of its list of local servers there (None: the
        # machine's, found by the test data server itself)
        self.donnees_communes, self.liste = "/var/lib", None
        if commun_propre:
            self.dossier_commun_propre()
        self.processus_console = None   # the last console started
        self.G = {}   # its main window's geometry, on the screen
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def dossier_commun_propre(self):
        """The common data folder of the console's copy moved into the scenario's folder, through the machine
        store's override named after the copy's folder (the registry tool: VW_OUTIL_REGISTRE)."""
        outil = os.environ.get("VW_OUTIL_REGISTRE")
        dossier_copie = os.path.dirname(os.path.realpath(self.console))
        if not outil or dossier_copie == os.path.dirname(os.path.realpath(sys.argv[1])):
            # without its own copy (a file system without hard links) the override would move the built
            # console's folder for everyone
            raise SystemExit("dossier commun propre impossible : " + ("VW_OUTIL_REGISTRE absent" if not outil else "console non copiée"))
        commun = os.path.join(self.tmp, "commun")
        majeure, mineure = self.version.split(".")[:2]
        self.liste = os.path.join(commun, "VelloriaWorks", "MERIDAL", "ADMINSERVEUR", f"VERSION {majeure}-{mineure}", "FR")
        os.makedirs(self.liste)
        self.gardien_surcharge = subprocess.Popen([sys.executable, "-c", GARDIEN_SURCHARGE, outil, CLE_SURCHARGES, dossier_copie],
                                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                                  start_new_session=True)
        r = subprocess.run([outil, "", "", "machine-write", CLE_SURCHARGES, dossier_copie, commun + "/"],
                           capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            self.gardien_surcharge.stdin.close()
            raise SystemExit(f"surcharge du dossier commun : {r.stderr.strip()}")
        self.donnees_communes = commun

    def copie_console(self, console):
        """The console under a path of the scenario's own, with the files read beside it, so that the tests
        which count or close the copies of the built console never meet the scenario's, nor the scenarios
        run side by side each other's. The copies of a program are those of its file (device and inode):
        the program is copied, not linked; its launcher may stay a link."""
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
                shutil.copy2(chemin, os.path.join(dossier, nom))   # the program its launcher starts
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

    def pixels_de_couleur(self, chemin, couleur, tolerance="4%", zone=None):
        """How many pixels of the screenshot are of that colour ("#RRGGBB"), within the tolerance;
        zone: (x, y, width, height) of the screen to look at, else all of it."""
        decoupe = ["-crop", "%dx%d+%d+%d" % (zone[2], zone[3], zone[0], zone[1]), "+repage"] if zone else []
        # the matching pixels made transparent and counted from the alpha channel: painting them white
        # over a black rest would count every pixel when the colour looked for is black itself
        r = subprocess.run(["convert", chemin] + decoupe + ["-alpha", "off", "-fuzz", tolerance, "-transparent", couleur,
                            "-alpha", "extract", "-format", "%[fx:int((1-mean)*w*h+0.5)]", "info:"],
                           capture_output=True, text=True, env=self.env)
        return int(r.stdout.strip() or 0) if r.returncode == 0 else 0

    def attendre_capture(self, libelle, condition, delai=20):
        """Screenshots every half second until condition(path) holds; the last one is kept as the step's."""
        fin = time.monotonic() + delai
        chemin = os.path.join(self.tmp, "essai.png")
        while True:
            serveur_x.capturer(self.env, chemin)
            if condition(chemin) or time.monotonic() > fin:
                break
            time.sleep(0.5)
        self.etape += 1
        final = os.path.join(self.captures, f"{self.etape:02d}_{libelle}.png")
        shutil.copy(chemin, final)
        print("capture :", final)
        return condition(final)

    def ecrire_parametres_console(self, suffixe, contenu):
        """The console's own parameter file under a suffix of the scenario's own (the switch
        -ForcerSuffixeXFCGApp), in the console's data folder; returns its path, removed at the end."""
        majeure, mineure = self.version.split(".")[:2]
        racine = os.path.join(self.donnees_communes, "VelloriaWorks")
        dossiers = glob.glob(f"{racine}/*/ADMINSERVEUR/VERSION {majeure}-{mineure}*/FR")
        dossier = dossiers[0] if dossiers else f"{racine}/MERIDAL/ADMINSERVEUR/VERSION {majeure}-{mineure}/FR"
        os.makedirs(dossier, exist_ok=True)
        chemin = os.path.join(dossier, f"{os.path.basename(self.console)}_{suffixe}.xcfg")
        with open(chemin, "w", encoding="utf-8") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{self.version}">{contenu}</ROOT>\n')
        self.fichiers.append(chemin[: -len(".xcfg")])
        return chemin

    def coller(self, fenetre, texte):
        """Types a text through the clipboard (Ctrl+V): xdotool's typing of letters outside the keyboard's
        map does not reach Qt reliably."""
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"], input=texte.encode("utf-8"),
                       env=self.env, timeout=10)
        time.sleep(0.3)
        self.touches(fenetre, "ctrl+v")

    def taper(self, fenetre, texte):
        self.xdotool("windowactivate", "--sync", fenetre)
        self.xdotool("type", "--delay", "60", texte)
        time.sleep(0.3)

    # ---- processes

    def lancer(self, arguments, **options):
        # Each process's errors go to a file beside the screenshots: a pipe nobody reads would stop the
        # process once full, and a sanitizer's report must outlive the scenario.
        journal = os.path.join(self.captures, f"{len(self.processus):02d}_{os.path.basename(arguments[0])}.stderr")
        with open(journal, "w") as erreurs:
            p = subprocess.Popen(arguments, env=self.env, stdout=subprocess.PIPE, stderr=erreurs, text=True, **options)
        p.journal = journal
        self.processus.append(p)
        return p

    def erreurs_de(self, p):
        with open(p.journal, errors="replace") as f:
            return f.read()

    def lancer_console(self, *arguments):
        self.processus_console = self.lancer([self.console, *arguments])
        return self.processus_console

    def lancer_console_seule(self, *arguments):
        """The console started with its arguments, its main window found and every other window it opened at its
        start closed (Escape); gives (process, window). The scenario ends when the main window never shows."""
        console = self.lancer_console(*arguments)
        fenetre = self.attendre_fenetre(console.pid, "Console|Administration")
        if not self.verifier(fenetre is not None, "fenêtre principale non affichée"):
            raise SystemExit(1)
        time.sleep(3)
        for autre in self.fenetres(console.pid):
            if autre != fenetre:
                self.touches(autre, "Escape")
        attendre(lambda: self.fenetres(console.pid) == [fenetre], 5)
        return console, fenetre

    def lancer_serveur(self, nom="essai", *options):
        """The test data server over TCP, of the console's version, with its test user; gives (process, port)."""
        dossier = os.path.join(self.tmp, "serveur")
        os.makedirs(dossier, exist_ok=True)
        # with the administrator's login, as every data server offers it
        p = self.lancer([self.serveur, dossier, nom, "tcp", "login", "version=" + self.version, *options],
                        stdin=subprocess.PIPE)
        ligne = p.stdout.readline().strip()
        if ligne != "pret":
            raise SystemExit(f"serveur d'essai non prêt : {ligne!r} {self.erreurs_de(p)}")
        with open(os.path.join(dossier, nom + ".port")) as f:
            return p, int(f.read().strip())

    def lancer_serveur_local(self, nom, libelle, *options):
        """The test data server as a local server of this machine, with its test user (and more options): its
        entry in the list of local servers (under a service name of the scenario's own, removed when it ends)
        and its announcement to the console; gives the process once it serves. Its journal of calls:
        journal_local(nom)."""
        dossier = os.path.join(self.env["XDG_RUNTIME_DIR"], "velloria")
        os.makedirs(dossier, mode=0o700, exist_ok=True)
        liste = ["liste=" + self.liste] if self.liste else []
        p = self.lancer([self.serveur, dossier, nom, "signaler", "login", "version=" + self.version, *liste,
                         f"service=e2e-{os.getpid()}-{nom}", "nom=" + libelle, *options], stdin=subprocess.PIPE)
        ligne = p.stdout.readline().strip()
        if ligne != "pret":
            raise SystemExit(f"serveur d'essai non prêt : {ligne!r} {self.erreurs_de(p)}")
        return p

    def journal_local(self, nom):
        return os.path.join(self.env["XDG_RUNTIME_DIR"], "velloria", nom + ".journal")

    def xdotool(self, *arguments, delai=20):
        r = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True, timeout=delai)
        return r.stdout.strip() if r.returncode == 0 else None

    def fenetres(self, pid):
        sortie = self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", ".")
        return sortie.split() if sortie else []

    def attendre_fenetre(self, pid, nom=".", delai=None, identification=False):
        """The first visible window of the process whose title matches; None past the delay. A server that
        connected before the console showed is chosen locked and asks its identification at once: unless
        asked to keep it, that dialog is cancelled."""
        if delai is None:
            # a console's first window waits longer: a run starts a dozen sanitized consoles at once
            delai = 90 if nom == FENETRE_PRINCIPALE else 30
        fin = time.monotonic() + delai
        vue = None
        while time.monotonic() < fin:
            # xdotool or's its conditions: any window of the process comes first, as the scenarios
            # expect of the main window; a required title goes through attendre_fenetre_titree
            sortie = self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", nom)
            if sortie:
                fenetre = sortie.split()[0]
                if nom == FENETRE_PRINCIPALE:
                    # the main window by its title when it has one: a window shown for a moment at the start
                    # was taken for it and gone when its geometry was read; an untitled one after 5 s as before
                    titree = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", nom)
                    if titree:
                        fenetre = titree.split()[0]
                    elif vue is None or time.monotonic() - vue < 5:
                        vue = vue or time.monotonic()
                        time.sleep(0.2)
                        continue
                if nom == FENETRE_PRINCIPALE and not identification:
                    # by its title: xdotool's or'ed search answered the main window, which took the Escape
                    dialogue = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^Identification$")
                    dialogue = dialogue.split()[0] if dialogue else None
                    if dialogue:
                        self.touches(dialogue, "Escape")
                        time.sleep(0.5)
                return fenetre
            time.sleep(0.2)
        return None

    def attendre_fenetre_titree(self, pid, nom, delai=30):
        """The first visible window of the process whose title matches, that title being required
        (attendre_fenetre takes any window of the process: xdotool's conditions are or'ed)."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            sortie = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", nom)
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
        # asked again for a few seconds: a window just mapped on a loaded machine may not answer yet
        fin = time.monotonic() + 5
        while True:
            sortie = self.xdotool("getwindowgeometry", "--shell", fenetre) or ""
            valeurs = dict(l.split("=", 1) for l in sortie.splitlines() if "=" in l)
            g = {k: int(v) for k, v in valeurs.items() if v.lstrip("-").isdigit()}
            if "X" in g or time.monotonic() > fin:
                return g
            time.sleep(0.3)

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

    # ---- a data server in remote mode, the bar always shown

    def ouvrir_serveur_distant(self, port, *arguments, login=LOGIN, mot_de_passe=MOT_DE_PASSE):
        """The console started on the test data server at that port, its window placed (self.G), the
        server's entry (the bar's only one, chosen locked at its connection) unlocked with the test
        user's login (or that one) through the lock button at the right of the menu row; gives
        (process, window)."""
        dossier, options = fichier_options(self.console, self.donnees_communes)
        os.makedirs(dossier, exist_ok=True)
        with open(options, "w", encoding="utf-8") as f:
            f.write("<Options><Boolean nom='ForcerVisibiliteBarre' val='-1'/></Options>")
        self.fichiers.append(options)
        console = self.lancer_console("-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port), *arguments)
        fenetre = self.attendre_fenetre(console.pid, FENETRE_PRINCIPALE)
        if not self.verifier(fenetre is not None, "fenêtre principale non affichée"):
            raise SystemExit(1)   # the scenario's own end runs terminer
        G = self.G
        # placed by the window manager, the page area's light background drawn
        self.attendre_capture("barre", lambda c: G.update(self.geometrie(fenetre)) or
                              self.pixels_de_couleur(c, "#F8F8F8", "1%", (G["X"] + 400, G["Y"] + 200, 200, 200)) > 30000, 10)
        G.update(self.geometrie(fenetre))
        print("fenêtre :", G)
        for autre in self.fenetres(console.pid):
            if autre != fenetre:
                self.touches(autre, "Escape")
        attendre(lambda: self.fenetres(console.pid) == [fenetre], 5)
        self.verifier(self.identifier(console, fenetre, login, mot_de_passe, capture="identification"),
                      "l'identification ne s'ouvre pas")
        return console, fenetre

    def identifier(self, console, fenetre, login=LOGIN, mot_de_passe=MOT_DE_PASSE, capture=None, pause=0.5):
        """The identification through the lock button at the right of the menu row: the login and the
        password typed and given, the dialog gone; False when it does not open."""
        # a server that connected once the main window was found asks its identification by itself: that
        # dialog is the one (the lock button's click would open nothing new under it)
        dialogue = self.attendre_fenetre_titree(console.pid, "^Identification$", 0.5)
        if dialogue is None:
            connues = self.fenetres(console.pid)
            self.cliquer(fenetre, self.geometrie(fenetre)["WIDTH"] - 21, 13)
            dialogue = self.attendre_nouvelle_fenetre(console.pid, connues)
        if dialogue is None:
            return False
        time.sleep(pause)
        if capture:
            self.capture(capture)
        self.cliquer(dialogue, 150, 34)
        self.touches(dialogue, "ctrl+a")
        self.taper(dialogue, login)
        self.touches(dialogue, "Tab")
        self.coller(dialogue, mot_de_passe)
        self.touches(dialogue, "Return")
        attendre(lambda: dialogue not in self.fenetres(console.pid), 15)
        return True

    def verte(self, chemin):
        """The diode of the server's entry in the bar, left of the window, is green."""
        # the server's entry, under the home entry (whose "+" badge is green too)
        G = self.G
        return self.pixels_de_couleur(chemin, VERTE, "3%", (G["X"], G["Y"] + 100, 150, 100)) > 40

    def bande(self, chemin=None):
        """(top, bottom, window's top) of the band under the menu row, read on that screenshot (a new one without):
        top and bottom from the window's top (for clicks in the window), the bottom being the separation line's
        first row, where the pages and their tabs start; the window's top is the screen's row of the menu row's
        top (for the screen's zones). At the band's left edge (right of the bar, left of the diode) the menu row
        is a dark run at least 20 pixels high, the band the light run of one colour right under it. Read on the
        screen, not from the window's geometry (a loaded window manager may answer it some pixels off). None
        when the screenshot does not show them so (a window over that edge)."""
        G = self.G
        if chemin is None:
            chemin = os.path.join(self.tmp, "bande.png")
            serveur_x.capturer(self.env, chemin)
        haut = max(0, G["Y"] - 40)
        r = subprocess.run(["convert", chemin, "-crop", "1x300+%d+%d" % (G["X"] + 153, haut), "+repage", "-depth", "8", "txt:-"],
                           capture_output=True, text=True, env=self.env)
        lignes = []
        for l in r.stdout.splitlines()[1:] if r.returncode == 0 else []:
            try:
                lignes.append(tuple(int(v) for v in l.split("(", 1)[1].split(")", 1)[0].split(",")[:3]))
            except (IndexError, ValueError):
                return None

        def proche(a, b):
            return max(abs(x - y) for x, y in zip(a, b)) <= 12

        def suite(debut):
            fin = debut
            while fin < len(lignes) and proche(lignes[fin], lignes[debut]):
                fin += 1
            return fin

        # the runs of one colour, from the top: a dark one (the menu row) right over a light one (the band)
        suites, i = [], 0
        while i < len(lignes):
            suites.append((i, suite(i)))
            i = suites[-1][1]
        for (d1, f1), (d2, f2) in zip(suites, suites[1:]):
            if f1 - d1 >= 20 and sum(lignes[d1]) < 3 * 130 and f2 - d2 >= 20 and sum(lignes[d2]) > 3 * 180 and f2 < len(lignes):
                return d2 - d1, f2 - d1, haut + d1
        return None

    def bas_bande(self, chemin=None):
        """The band's bottom from the window's top (bande), None when it cannot be read."""
        b = self.bande(chemin)
        return b[1] if b else None

    def y_onglet(self, rang, chemin=None):
        """The height, from the window's top, of the picture of the tab of that rank (its top, 24 pixels high):
        the first tab's 77 pixels under the band, one tab every 45 pixels; as under the plain band when the band
        cannot be read."""
        bas = self.bas_bande(chemin)
        return (77 if bas is None else bas) + 77 + 45 * rang

    def onglet_actif(self, chemin, rang):
        """The picture of the tab of that rank is in colour (active), not grey."""
        # the pictures' column, right of the bar
        G = self.G
        b = self.bande(chemin)
        y = (b[2] + b[1] + 77 if b else G["Y"] + 134) + 45 * rang
        return self.pixels_de_couleur(chemin, BLEU, "6%", (G["X"] + 158, y, 40, 24)) > 30

    def etat(self, *actifs, inactifs=()):
        return lambda c: all(self.onglet_actif(c, r) for r in actifs) and not any(self.onglet_actif(c, r) for r in inactifs)

    def fenetre_titree(self, debut, delai):
        """The console's window whose title starts so; None past the delay."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            for f in self.fenetres(self.processus_console.pid):
                if self.titre(f).startswith(debut):
                    return f
            time.sleep(0.2)
        return None

    def ouvrir_par_configuration(self, fenetre, titre, capture=None):
        """Configuration, then down its items until the window titled so opens (again when a key was lost; what
        another item opened is closed); captured once the menu is open when asked. None past six items."""
        pid = self.processus_console.pid
        for descentes in range(0, 6):
            self.touches(fenetre, "alt+f")
            self.touches(fenetre, "Right")
            time.sleep(0.8)
            for _ in range(descentes):
                self.touches(fenetre, "Down")
            if descentes == 0 and capture:
                self.capture(capture)
            connues = self.fenetres(pid)
            self.touches(fenetre, "Return")
            forme = self.fenetre_titree(titre, 6)
            if forme:
                return forme
            for f in self.fenetres(pid):
                if f not in connues:
                    self.touches(f, "Escape")
            self.touches(fenetre, "Escape", "Escape")
            time.sleep(0.5)
        return None

    def nouveau_menu(self, connues, delai=4, hauteur=40):
        """The pop-up menu that opened: a new window of the console the size of a menu (a hint's window,
        which may open meanwhile, is smaller; a submenu of one item is 23 pixels high)."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            for f in self.fenetres(self.processus_console.pid):
                g = self.geometrie(f) if f not in connues else {}
                if g.get("WIDTH", 0) >= 150 and g.get("HEIGHT", 0) >= hauteur:
                    return f
            time.sleep(0.2)
        return None

    # ---- the main window's menus: a data server's band adds its items to "Fichier"

    @staticmethod
    def hauteur_item(lignes, libelle):
        """The height, in its pop-up, of the middle of the item of that label: lignes are the labels the menu
        shows, from the top, "-" for a separator (items of 22 pixels from 11, separators of 7)."""
        y = 11
        for l in lignes:
            if l == libelle:
                return y
            y += 7 if l == "-" else 22
        raise ValueError(libelle)

    def commande_menu(self, fenetre, x, y, faite, libelle, sous_y=None, delai=15):
        """The menu of the menu row at that abscissa opened, its item at that height clicked (negative: from its
        bottom, for the items under those that come and go with the server's state; with sous_y: a submenu,
        hovered until it shows, then its item at sous_y), until faite() holds (a click lost on a loaded machine is
        given again); True once done. The first opening's pop-ups are captured under libelle."""
        pid = self.processus_console.pid
        capture = False
        for _ in range(3):
            connues = self.fenetres(pid)
            self.cliquer(fenetre, x, 13)
            menu = self.nouveau_menu(connues)
            if menu:
                time.sleep(0.3)
                if y < 0:
                    y += self.geometrie(menu)["HEIGHT"]
                if sous_y is None:
                    if not capture:
                        self.capture(libelle)
                        capture = True
                    self.xdotool("mousemove", "--window", menu, "60", str(y), "click", "1")
                else:
                    self.xdotool("mousemove", "--window", menu, "60", str(y))
                    sous = self.nouveau_menu(connues + [menu], hauteur=15)
                    if sous:
                        time.sleep(0.3)
                        if not capture:
                            self.capture(libelle)
                            capture = True
                        self.xdotool("mousemove", "--window", sous, "60", str(sous_y), "click", "1")
                if attendre(faite, delai):
                    return True
            for f in self.fenetres(pid):
                if f != fenetre and f not in connues:
                    self.touches(f, "Escape")
            self.touches(fenetre, "Escape")
        return False

    def lire_champ(self, fenetre):
        """The text of the window's edit that has the focus, through the clipboard (Ctrl+A, Ctrl+C); asked again
        while nothing comes (a window just shown may not take the keys yet)."""
        texte = ""
        for _ in range(3):
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"", env=self.env, timeout=10)
            self.touches(fenetre, "ctrl+a", "ctrl+c")
            time.sleep(0.5)
            r = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, env=self.env, timeout=10)
            texte = r.stdout.decode("utf-8", "replace") if r.returncode == 0 else ""
            if texte:
                break
            time.sleep(0.5)
        return texte

    def nommer_fichier(self, fenetre, chemin, libelle):
        """A file dialog of this machine, the focus on its name: the full name pasted over it and read back,
        captured, then Enter, again while the dialog stays; True once it is gone."""
        pid = self.processus_console.pid
        capture = False
        for _ in range(3):
            self.touches(fenetre, "ctrl+a", "BackSpace")
            self.coller(fenetre, chemin)
            time.sleep(0.4)
            if self.lire_champ(fenetre) != chemin:
                continue
            if not capture:
                self.capture(libelle)
                capture = True
            self.touches(fenetre, "Return")
            if attendre(lambda: fenetre not in self.fenetres(pid), 5):
                return True
        return False

    def repondre(self, fenetre, touche):
        """A box answered, again while it stays (a box just shown may not take the key yet)."""
        pid = self.processus_console.pid
        for _ in range(3):
            self.touches(fenetre, touche)
            if attendre(lambda: fenetre not in self.fenetres(pid), 4):
                return True
        return False

    def menu_planning(self, fenetre, libelle, pris=None):
        """The menu "Planning" opened (clicked again until its pop-up shows), then its first item, "Mettre en
        service ce planning" or "Arrêter la mise en service". With pris, the item is taken once that holds
        (the server heard the call): a click lost while the loaded console still redrew the menu opens it again."""
        pid = self.processus_console.pid
        for _ in range(3):
            connues = self.fenetres(pid)
            # the menu row starts right of the bar
            self.cliquer(fenetre, 334, 13)
            menu = self.nouveau_menu(connues)
            if menu:
                time.sleep(0.3)
                self.capture(libelle)
                self.xdotool("mousemove", "--window", menu, "40", "12", "click", "1")
                attendre(lambda: menu not in self.fenetres(pid), 5)
                if pris is None or attendre(pris, 10):
                    return True
            self.touches(fenetre, "Escape")
        return self.verifier(False, f"le menu Planning ne s'ouvre pas ou son choix se perd ({libelle})")

    def arreter(self, fenetre, libelle, reponse):
        """The stop asked from the menu, and the question about the connected users answered."""
        self.menu_planning(fenetre, "menu_" + libelle)
        # the question box, by its title (a hint's window may open meanwhile)
        question = self.fenetre_titree("Confirmation", 15)
        if self.verifier(question is not None, f"pas de question sur les utilisateurs connectés ({libelle})"):
            time.sleep(0.5)
            self.capture("question_" + libelle)
            self.verifier(self.repondre(question, reponse), f"la question reste ouverte ({libelle})")

    # ---- a TLS server of the scenario's own

    def tls_localhost_de_confiance(self, nom):
        """A server TLS context for "localhost" whose authority (made in the scenario's folder <nom>) the console
        trusts through its user's certificate store."""
        dossier = os.path.join(self.tmp, nom)
        os.makedirs(dossier)

        def openssl(*args):
            subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)

        openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key",
                "-out", "ca.pem", "-days", "2", "-subj", "/CN=Autorite SMTP", "-addext", "basicConstraints=critical,CA:TRUE")
        openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "srv.key",
                "-out", "srv.csr", "-subj", "/CN=localhost")
        with open(os.path.join(dossier, "srv.ext"), "w") as f:
            f.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n")
        openssl("x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
                "-out", "srv.pem", "-extfile", "srv.ext")
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.minimum_version = ssl.TLSVersion.TLSv1_2
        tls.load_cert_chain(os.path.join(dossier, "srv.pem"), os.path.join(dossier, "srv.key"))
        racine = os.path.join(self.env["XDG_CONFIG_HOME"], "VelloriaWorks", "certificats", "ROOT")
        os.makedirs(racine, exist_ok=True)
        shutil.copy(os.path.join(dossier, "ca.pem"), os.path.join(racine, f"autorite-{nom}.pem"))
        return tls

    # ---- the test controller

    def lancer_controleur(self, programme, mot_de_passe, *options, base="base.xi"):
        """The test controller started in the scenario's folder "controleur" (its administrator's password and
        more options: fixture=, utilisateurs=, udp=, port=); gives (process, its TCP port)."""
        dossier = os.path.join(self.tmp, "controleur")
        os.makedirs(dossier, exist_ok=True)
        fichier_port = os.path.join(dossier, "port")
        p = self.lancer([programme, dossier, "controleur", os.path.join(dossier, base), "tcp=" + fichier_port,
                         "version=" + self.version, "motdepasse=" + mot_de_passe, *options], stdin=subprocess.PIPE)
        ligne = p.stdout.readline().strip()
        if ligne != "pret":
            raise SystemExit(f"contrôleur d'essai non prêt : {ligne!r} {self.erreurs_de(p)}")
        with open(fichier_port) as f:
            return p, int(f.read().strip())

    def parametres_controleur(self, suffixe, port):
        """The console's controller file under the scenario's suffix, beside its own parameter file."""
        chemin = self.ecrire_parametres_console(suffixe, "")
        controleur = os.path.join(os.path.dirname(chemin), f"ParametresControleur_{suffixe}.xcfg")
        with open(controleur, "w", encoding="utf-8") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{self.version}"><PARAMETRESSERVICENT VERSION="1">'
                    f"<ADRESSEIPSERVEUR>127.0.0.1</ADRESSEIPSERVEUR><PORTTCPSERVEUR>{port}</PORTTCPSERVEUR>"
                    "</PARAMETRESSERVICENT></ROOT>\n")
        self.fichiers.append(controleur[: -len(".xcfg")])

    def connecter_controleur(self, programme, mot_de_passe, *options, entree=60, delai=30):
        """The test controller started with those options, the console logged in to it under the scenario's
        suffix (kept in suffixe_controleur, to start it again) and the user base read; gives (controller,
        console, main window or None)."""
        controleur, port = self.lancer_controleur(programme, mot_de_passe, *options)
        self.suffixe_controleur = f"e2e{os.getpid()}"
        self.parametres_controleur(self.suffixe_controleur, port)
        console, fenetre = self.identifier_controleur(self.suffixe_controleur, mot_de_passe, entree)
        if fenetre is not None:
            self.verifier(attendre(lambda: "Base des utilisateurs du contrôleur chargée" in self.erreurs_de(console), delai),
                          "base des utilisateurs non chargée : " + self.erreurs_de(console)[-400:])
            time.sleep(1.5)
        return controleur, console, fenetre

    def identifier_controleur(self, suffixe, mot_de_passe, entree=60):
        """The console started under that suffix in local mode, the controller's identification (asked at once,
        or from its entry at that height in the bar) typed for admin; gives (process, main window or None)."""
        console = self.lancer_console("-ForcerSuffixeXFCGApp", suffixe)
        # the controller's identification is the scenario's: not cancelled as a server's would be
        fenetre = self.attendre_fenetre(console.pid, FENETRE_PRINCIPALE, identification=True)
        if not self.verifier(fenetre is not None, "fenêtre principale non affichée"):
            return console, None
        time.sleep(2)
        dialogue = next((f for f in self.fenetres(console.pid) if f != fenetre), None)
        if dialogue is None:
            self.cliquer(fenetre, 75, entree)
            dialogue = self.attendre_nouvelle_fenetre(console.pid, [fenetre], 30)
        self.capture("identification")
        if not self.verifier(dialogue is not None, "l'identification ne s'ouvre pas"):
            return console, None
        self.cliquer(dialogue, 150, 34)
        self.touches(dialogue, "ctrl+a")
        self.taper(dialogue, "admin")
        self.touches(dialogue, "Tab")
        self.taper(dialogue, mot_de_passe)
        self.touches(dialogue, "Return")
        return console, fenetre

    # ---- end

    def liberer(self, journaux=True):
        """The scenario's processes, X server and folders let go, once: by terminer, or at the exit of a
        scenario stopped by an exception (its set-up's included), whose X server would otherwise hold
        ctest's output open until the test's timeout. journaux: the test server's journals of calls kept
        beside the screenshots."""
        if self.libere:
            return
        self.libere = True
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
        for x in (self.wm, self.xvfb):
            if x:
                x.terminate()
                x.wait()
        if journaux:
            # to read a failed run
            for j in glob.glob(os.path.join(self.tmp, "serveur", "*.journal")) + glob.glob(self.journal_local("*")):
                shutil.copy(j, self.captures)
        shutil.rmtree(self.tmp, ignore_errors=True)
        if self.gardien_surcharge:
            self.gardien_surcharge.stdin.close()
            try:
                self.gardien_surcharge.wait(timeout=90)
            except subprocess.TimeoutExpired:
                print("la surcharge du dossier commun n'est pas retirée du magasin de la machine")
        for chemin in self.fichiers:
            for c in glob.glob(chemin + "*"):
                os.remove(c)

    def terminer(self):
        if self.erreurs:
            # what a process that ended on its own said last (a crash's report)
            for p in self.processus:
                if p.poll() not in (None, 0, -signal.SIGKILL):
                    print(f"{os.path.basename(p.args[0])} s'est terminé avec le code {p.returncode} :")
                    print(self.erreurs_de(p)[-6000:])
        self.liberer(bool(self.erreurs))
        if self.erreurs:
            print(f"{self.nom} : {len(self.erreurs)} échec(s)")
            sys.exit(1)
        print(f"{self.nom} : réussi ; captures dans {self.captures}")
