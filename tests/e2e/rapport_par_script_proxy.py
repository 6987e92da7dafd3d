# The console in the automatic-script mode sends its error report through the proxy its script
# names: the shared HTTP configuration of the console's instance says gcpUrlConfig with a script
# served by a Python http.server of 127.0.0.1, which names a local tinyproxy for the hosts of
# 127.0.0.0/8 (the reports' address among them); "Déclencher une exception" and "&Envoyer le rapport" post the report, which reaches the
# handler through tinyproxy (its log shows the request, the handler its Via header); the script is
# fetched once.
import glob
import http.server
import os
import shutil
import socket
import socketserver
import subprocess
import sys
import threading
import time
from console_e2e import Scenario

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers"))
from paquets import requis  # noqa: E402

recus = []
scripts_servis = []
script = ""


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path != "/proxy.pac":
            self.send_error(404)
            return
        scripts_servis.append(self.path)
        corps = script.encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/x-ns-proxy-autoconfig")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        recus.append((self.path, self.headers.get("Via", ""), self.rfile.read(n)))
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def port_libre():
    with socket.socket() as so:
        so.bind(("127.0.0.1", 0))
        return so.getsockname()[1]


s = Scenario("rapport_par_script_proxy")
instance = f"e2e-script-proxy-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
options = None
tiny = None
http_local = None
try:
    http_local = Serveur(("127.0.0.1", 0), Gestion)
    port_http = http_local.server_address[1]
    threading.Thread(target=http_local.serve_forever, daemon=True).start()
    tinyproxy = requis("tinyproxy")
    port_tiny = port_libre()
    journal_tiny = os.path.join(s.tmp, "tinyproxy.log")
    conf = os.path.join(s.tmp, "tinyproxy.conf")
    with open(conf, "w") as f:
        f.write(f"Port {port_tiny}\nListen 127.0.0.1\nTimeout 10\nMaxClients 10\nLogLevel Info\nLogFile \"{journal_tiny}\"\n")
    tiny = subprocess.Popen([tinyproxy, "-d", "-c", conf], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port_tiny), timeout=0.1).close()
            break
        except OSError:
            time.sleep(0.05)
    script = ("function FindProxyForURL(url, host) {\n"
              f"  if (isInNet(host, \"127.0.0.0\", \"255.0.0.0\")) return \"PROXY 127.0.0.1:{port_tiny}; DIRECT\";\n"
              "  return \"DIRECT\";\n}\n")

    # the instance's shared HTTP configuration: the script mode and its address
    for d in produits:
        os.makedirs(d, exist_ok=True)
    os.makedirs(commun, exist_ok=True)
    fichier = os.path.join(commun, "ConfigClientsHttp.xcfg")
    with open(fichier, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?><ROOT VERSION="1"><Version1>'
                '<GenreConfigProxy>gcpUrlConfig</GenreConfigProxy>'
                f'<UrlConfigProxies>http://127.0.0.1:{port_http}/proxy.pac</UrlConfigProxies>'
                '</Version1></ROOT>')
    os.chmod(fichier, 0o660)

    # the common options of this copy of the console: the reports' test address, the developer menu
    programme = os.path.abspath(s.console) + ".bin"
    if not os.path.exists(programme):
        programme = os.path.abspath(s.console)
    base = os.path.splitext(programme)[0] if programme.endswith(".bin") else programme
    nom = base.lstrip("/").replace("/", "#").replace(":", "")
    options = os.path.join("/var/lib/VelloriaWorks/_Interne/Applications", nom)
    os.makedirs(options, exist_ok=True)
    with open(os.path.join(options, "Options CommunProduits.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Options>'
                "<Boolean nom='VerifRegistreMenuVelloria' val='0'/>"
                "<Proprietes nom='RapportErreurTest'><Boolean nom='urlactive' val='-1'/>"
                f"<String nom='url'>http://127.0.0.1:{port_http}/rapports</String></Proprietes></Options>\n")

    serveur, port = s.lancer_serveur()
    console = s.lancer_console("-instance", instance, "-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", str(port))
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(3)
        s.touches(fenetre, "alt+f", "Right", "Right")
        s.capture("menu_developpeur")
        connues = s.fenetres(console.pid)
        s.touches(fenetre, "Down", "Return")
        boite = s.attendre_nouvelle_fenetre(console.pid, connues)
        if s.verifier(boite is not None, "la boîte du rapport d'erreur ne s'ouvre pas"):
            time.sleep(1)
            s.capture("boite_rapport")
            connues = s.fenetres(console.pid)
            s.touches(boite, "alt+e")
            memo = s.attendre_nouvelle_fenetre(console.pid, connues)
            if s.verifier(memo is not None, "le complément d'informations ne s'ouvre pas"):
                time.sleep(1)
                s.coller(memo, "envoi par le proxy du script")
                g = s.geometrie(memo)
                l, h = g.get("WIDTH", 0), g.get("HEIGHT", 0)
                connues = s.fenetres(console.pid)
                # "Valider", left of "Annuler" at the bottom right
                s.cliquer(memo, l - 8 - 69 - 6 - 35, h - 8 - 11)
                fin = time.monotonic() + 20
                while not recus and time.monotonic() < fin:
                    time.sleep(0.2)
                time.sleep(1)
                s.capture("apres_envoi")
                restees = [w for w in s.fenetres(console.pid) if w not in connues]
                s.verifier(not restees, "un message est resté ouvert après l'envoi")
        if s.verifier(len(recus) == 1, f"{len(recus)} rapport(s) reçu(s) au lieu d'un"):
            chemin, via, corps = recus[0]
            s.verifier(chemin == "/rapports", f"adresse {chemin!r}")
            s.verifier("tinyproxy" in via, f"le rapport n'est pas passé par tinyproxy (Via {via!r})")
            s.verifier(b"envoi par le proxy du script" in corps, "le complément n'est pas dans le rapport")
        with open(journal_tiny, encoding="utf-8", errors="replace") as f:
            lignes = [l.strip() for l in f if f"127.0.0.1:{port_http}/rapports" in l]
        print("journal de tinyproxy :", *lignes, sep="\n  ")
        s.verifier(any("POST" in l for l in lignes), "le journal de tinyproxy ne montre pas l'envoi du rapport")
        s.verifier(len(scripts_servis) == 1, f"script servi {len(scripts_servis)} fois au lieu d'une")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    try:
        if tiny:
            tiny.terminate()
            tiny.wait()
        if http_local:
            http_local.shutdown()
        s.terminer()
    finally:
        if options:
            shutil.rmtree(options, ignore_errors=True)
        shutil.rmtree(commun, ignore_errors=True)
        for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
            shutil.rmtree(d, ignore_errors=True)
