# Requests through our HTTP client sessions service reach Python's http.server through tinyproxy
# (Basic authentication) in the product's own proxy mode, an excepted host goes direct, a 407
# leads to one credential demand, the stored credentials and a re-sent request, and the user agent
# the server receives has the service's form.
import http.server
import json
import os
import re
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
from paquets import requis

outil = sys.argv[1]
erreurs = []
dossier = tempfile.mkdtemp(prefix="vw-sessions-http-")


class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        corps = json.dumps({"chemin": self.path, "agent": self.headers.get("User-Agent", ""),
                            "via": self.headers.get("Via", "")}).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gestion)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
port = serveur.server_address[1]
tiny = None
try:
    if requis("tinyproxy"):   # or the script fails naming its package
        port_tiny = port_libre()
        with open(os.path.join(dossier, "tinyproxy.conf"), "w") as f:
            f.write(f"Port {port_tiny}\nListen 127.0.0.1\nTimeout 10\nMaxClients 10\nBasicAuth prof secret\nLogLevel Error\n")
        tiny = subprocess.Popen(["tinyproxy", "-d", "-c", os.path.join(dossier, "tinyproxy.conf")], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", port_tiny), timeout=0.1).close()
                break
            except OSError:
                time.sleep(0.05)
        config = os.path.join(dossier, "config")
        os.makedirs(config)
        with open(os.path.join(config, "ConfigClientsHttp.xcfg"), "w", encoding="utf-8") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?><ROOT VERSION="1"><Version1>'
                    f'<GenreConfigProxy>gcpConfigVelloria</GenreConfigProxy>'
                    f'<ProxyHttpVelloria>127.0.0.1:{port_tiny}</ProxyHttpVelloria>'
                    f'<ProxyHttpsVelloria>127.0.0.1:{port_tiny}</ProxyHttpsVelloria>'
                    f'<ExceptionsProxiesVelloria><Exception>localhost</Exception></ExceptionsProxiesVelloria>'
                    f'</Version1></ROOT>')
        r = subprocess.run([outil, config, "prof:secret", f"http://127.0.0.1:{port}/un", f"http://127.0.0.1:{port}/deux",
                            f"http://localhost:{port}/trois"], capture_output=True, text=True, timeout=60)
        lignes = r.stdout.splitlines()
        print("\n".join(lignes))
        reponses = []
        for l in lignes:
            m = re.match(r"statut (\d+) demandes (\d+) corps (.*)$", l)
            if m:
                reponses.append((m.group(1), int(m.group(2)), json.loads(m.group(3)) if m.group(1) == "200" else {}))
        if len(reponses) != 3:
            erreurs.append(f"trois réponses attendues : {r.stdout} {r.stderr[-500:]}")
        else:
            (s1, d1, c1), (s2, d2, c2), (s3, d3, c3) = reponses
            # the first: 407, one demand, the credentials stored and the request sent again
            if s1 != "200" or d1 != 1 or "tinyproxy" not in c1.get("via", ""):
                erreurs.append(f"première requête par le proxy : {reponses[0]}")
            # the second: the stored credentials, without asking
            if s2 != "200" or d2 != 1 or "tinyproxy" not in c2.get("via", ""):
                erreurs.append(f"deuxième requête par le proxy : {reponses[1]}")
            # the excepted host: direct
            if s3 != "200" or c3.get("via"):
                erreurs.append(f"hôte excepté : {reponses[2]}")
            agent = c1.get("agent", "")
            if not re.match(r"^[^ /]+/\d+(\.\d+)* \((32|64)bit; [A-Z]{2}; [^;]+; [^;)]+\)$", agent):
                erreurs.append(f"agent utilisateur : {agent!r}")
            agents = [l[6:] for l in lignes if l.startswith("agent ")]
            if agents and agents[0] != agent:
                erreurs.append(f"agent reçu {agent!r} au lieu de {agents[0]!r}")
        # the credentials are kept in the file, enciphered, readable by the group only
        fichier = os.path.join(config, "ConfigClientsHttp.xcfg")
        with open(fichier, encoding="utf-8") as f:
            contenu = f.read()
        if f'InfoAuthProxy Proxy="127.0.0.1:{port_tiny}"' not in contenu or "secret" in contenu or ">prof<" in contenu:
            erreurs.append("identifiants du proxy mal gardés dans le fichier")
        mode = stat.S_IMODE(os.stat(fichier).st_mode)
        if mode != 0o660:
            erreurs.append(f"mode du fichier {oct(mode)}")
finally:
    if tiny:
        tiny.terminate()
        tiny.wait()
    serveur.shutdown()
    shutil.rmtree(dossier, ignore_errors=True)

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("sessions HTTP : réussi")
