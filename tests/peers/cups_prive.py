# A private cupsd for the checks that print: its own folders under one root, its own port on 127.0.0.1,
# every request allowed, so that no check touches the machine's queues.
import os
import socket
import subprocess
import time

PPD_CUPS_PDF = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"

_DOSSIERS = ("spool", "spool/tmp", "state", "cache", "log", "ppd", "home")

_ACCES = """<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
"""


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class CupsPrive:
    """cupsd over `racine` (made readable by the lp user its filters run as); `serveur` is its address for
    CUPS_SERVER and lpadmin -h. `conf` and `fichiers` add lines to cupsd.conf and cups-files.conf."""

    def __init__(self, racine, cupsd="cupsd", niveau="warn", conf="", fichiers=""):
        self.racine = racine
        self.cupsd = cupsd
        for d in _DOSSIERS:
            os.makedirs(os.path.join(racine, d), exist_ok=True)
        os.chmod(racine, 0o755)
        self.port = port_libre()
        self.serveur = f"127.0.0.1:{self.port}"
        self.processus = None
        with open(os.path.join(racine, "cupsd.conf"), "w") as f:
            f.write(f"Listen {self.serveur}\nLogLevel {niveau}\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                    f"{conf}{_ACCES}")
        with open(os.path.join(racine, "cups-files.conf"), "w") as f:
            f.write(f"ServerRoot {racine}\nRequestRoot {racine}/spool\nTempDir {racine}/spool/tmp\nStateDir {racine}/state\n"
                    f"CacheDir {racine}/cache\nErrorLog {racine}/log/error_log\nAccessLog {racine}/log/access_log\n"
                    f"PageLog {racine}/log/page_log\n{fichiers}")

    def env(self, base):
        """`base` with this server as the destination of the CUPS tools, no default queue of the user's."""
        e = dict(base, CUPS_SERVER=self.serveur, HOME=os.path.join(self.racine, "home"))
        for v in ("PRINTER", "LPDEST"):
            e.pop(v, None)
        return e

    def demarrer(self, delai=20):
        """None once it listens, else why it did not start."""
        # its output to a file: a pipe nobody reads would stop it once full
        sortie = os.path.join(self.racine, "log", "cupsd.out")
        with open(sortie, "w") as f:
            self.processus = subprocess.Popen([self.cupsd, "-f", "-c", os.path.join(self.racine, "cupsd.conf"),
                                               "-s", os.path.join(self.racine, "cups-files.conf")],
                                              stdout=f, stderr=subprocess.STDOUT)
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            if self.processus.poll() is not None:
                with open(sortie, errors="replace") as f:
                    return "cupsd would not start here: " + f.read().strip()[-300:]
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.5).close()
                return None
            except OSError:
                time.sleep(0.2)
        return f"cupsd did not listen within {delai} s"

    def arreter(self):
        if self.processus is None:
            return
        self.processus.terminate()
        try:
            self.processus.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.processus.kill()
            self.processus.wait()
        self.processus = None
