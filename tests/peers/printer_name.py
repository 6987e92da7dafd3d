# The print-settings panel's "LabelImp2" must show the queue that CUPS's `lpstat -d` names as the default destination.
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
from paquets import requis

outil = sys.argv[1]
SKIP = 77
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
CUPSD = requis("cupsd")
LPADMIN = requis("lpadmin")
LPSTAT = requis("lpstat")


def passer(raison):
    print(f"skipped: {raison}")
    sys.exit(SKIP)


if not os.path.exists(PPD):
    print(f"{PPD} absent : paquet Debian printer-driver-cups-pdf, que scripts/install-deps.sh installe", file=sys.stderr)
    sys.exit(1)
if os.geteuid() != 0:
    passer("a private cupsd needs the superuser here (its filters run as the lp user)")


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


racine = tempfile.mkdtemp(prefix="cups-peer-")
os.chmod(racine, 0o755)
for d in ("spool", "spool/tmp", "state", "cache", "log", "ppd", "home"):
    os.makedirs(os.path.join(racine, d), exist_ok=True)
port = port_libre()
serveur = f"127.0.0.1:{port}"
with open(os.path.join(racine, "cupsd.conf"), "w") as f:
    f.write(f"""Listen {serveur}
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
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
""")
with open(os.path.join(racine, "cups-files.conf"), "w") as f:
    f.write(f"""ServerRoot {racine}
RequestRoot {racine}/spool
TempDir {racine}/spool/tmp
StateDir {racine}/state
CacheDir {racine}/cache
ErrorLog {racine}/log/error_log
AccessLog {racine}/log/access_log
PageLog {racine}/log/page_log
FileDevice Yes
""")

env = dict(os.environ, CUPS_SERVER=serveur, HOME=os.path.join(racine, "home"), QT_QPA_PLATFORM="offscreen")
for v in ("PRINTER", "LPDEST"):
    env.pop(v, None)

cupsd = subprocess.Popen([CUPSD, "-f", "-c", os.path.join(racine, "cupsd.conf"), "-s", os.path.join(racine, "cups-files.conf")],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
try:
    fin = time.monotonic() + 20
    while time.monotonic() < fin:
        if cupsd.poll() is not None:
            passer("cupsd would not start here: " + (cupsd.stdout.read() or "").strip()[-300:])
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.5).close()
            break
        except OSError:
            time.sleep(0.2)
    else:
        passer("cupsd did not listen within 20 s")

    def cups(*args):
        r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=30)
        if r.returncode != 0:
            raise SystemExit(f"{' '.join(args)}: {r.stdout}{r.stderr}")
        return r.stdout

    erreurs = []
    echecs = 0
    for file in ("Salle_B12", "Vie_scolaire"):
        cups(LPADMIN, "-h", serveur, "-p", file, "-E", "-v", "cups-pdf:/", "-P", PPD)
        cups(LPADMIN, "-h", serveur, "-d", file)
        sortie = cups(LPSTAT, "-h", serveur, "-d").strip()
        nom = sortie.rsplit(":", 1)[-1].strip()
        if nom != file:
            erreurs.append(f"lpstat -d names {sortie!r}, not {file}")
        avant = len(erreurs)
        affiche = subprocess.run([outil], env=env, capture_output=True, text=True, timeout=60)
        lignes = dict(l.split("=", 1) for l in affiche.stdout.splitlines() if "=" in l)
        if affiche.returncode != 0:
            erreurs.append(f"the panel's tool failed: {affiche.stderr[-500:]}")
        elif lignes.get("LabelImp2") != nom:
            erreurs.append(f"LabelImp2 shows {lignes.get('LabelImp2')!r} while lpstat -d names {nom!r}")
        elif lignes.get("Hint") != nom:
            erreurs.append(f"the hint of LabelImp2 is {lignes.get('Hint')!r}")
        echecs += len(erreurs) > avant

    # no default destination at all: the panel says so
    cups(LPADMIN, "-h", serveur, "-x", "Salle_B12")
    cups(LPADMIN, "-h", serveur, "-x", "Vie_scolaire")
    affiche = subprocess.run([outil], env=env, capture_output=True, text=True, timeout=60)
    if "LabelImp2=Aucune" not in affiche.stdout.splitlines():
        erreurs.append(f"without a queue LabelImp2 shows {affiche.stdout.strip()!r}")
        echecs += 1
finally:
    cupsd.terminate()
    try:
        cupsd.wait(timeout=10)
    except subprocess.TimeoutExpired:
        cupsd.kill()
    shutil.rmtree(racine, ignore_errors=True)

for e in erreurs:
    print(e)
print(f"{3 - echecs} passed, {echecs} failed")
sys.exit(1 if erreurs else 0)
