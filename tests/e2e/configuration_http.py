# The HTTP configuration form in the running console: Configuration → "Configuration HTTP..."
# opens it over the instance's shared configuration; the own proxy is set to a local tinyproxy
# asking for Basic credentials; "Tester la configuration" asks them in "Demande
# d'authentification" and the local test address then succeeds through the proxy; an HTTPS proxy
# named with a link's markup shows as text in the form and in the results; "Chercher une meilleure
# configuration" ends with its box (nothing better without Internet); once closed,
# ConfigClientsHttp.xcfg holds the mode, the proxy and its enciphered credentials, and the form
# opened again shows them.
import glob
import http.server
import os
import shutil
import socket
import subprocess
import sys
import threading
import time
from console_e2e import Scenario

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers"))
from paquets import requis  # noqa: E402

PIEGE = '<a href="ConfHtml">x'
s = Scenario("configuration_http")
instance = f"e2e-configuration-http-{os.getpid()}"
commun = f"/var/lib/VelloriaWorks/Commun/{instance}"
fichier = os.path.join(commun, "ConfigClientsHttp.xcfg")
produits = [os.path.join(d, instance) for d in glob.glob("/var/lib/VelloriaWorks/*/") if os.path.basename(d[:-1]) not in ("Commun", "_Interne")]
for d in produits:
    os.makedirs(d, exist_ok=True)


class Page(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        corps = b"<html><body>ok</body></html>"
        self.send_response(200)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)


def port_libre():
    with socket.socket() as so:
        so.bind(("127.0.0.1", 0))
        return so.getsockname()[1]


def nettoyer():
    shutil.rmtree(commun, ignore_errors=True)
    for d in produits + glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/*/FR/{instance}"):
        shutil.rmtree(d, ignore_errors=True)


def lire_fichier():
    try:
        with open(fichier, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def ouvrir_choix(forme, console):
    connues = s.fenetres(console.pid)
    s.cliquer(forme, 616, 167)
    choix = s.attendre_nouvelle_fenetre(console.pid, connues, delai=10)
    if s.verifier(choix is not None and s.titre(choix) == "Serveurs proxy", "le choix des proxies ne s'ouvre pas"):
        time.sleep(0.5)
        return choix
    return None


def ouvrir_forme(fenetre, console):
    """Configuration → "Configuration HTTP...": the entry sits first, or after the e-mail profiles'
    entry when that one is shown; another window opened on the way is closed."""
    for bas in range(3):
        connues = s.fenetres(console.pid)
        s.touches(fenetre, "alt+f", "Right", *(["Down"] * bas), "Return")
        ouverte = s.attendre_nouvelle_fenetre(console.pid, connues, delai=10)
        if ouverte is None:
            continue
        if s.titre(ouverte) == "Configuration HTTP":
            return ouverte
        s.touches(ouverte, "Escape")
        time.sleep(1)
    return None


def fermer_resultats(resultats, console):
    g = s.geometrie(resultats)
    s.cliquer(resultats, g["WIDTH"] - 38, g["HEIGHT"] - 18)
    time.sleep(0.5)
    s.verifier(resultats not in s.fenetres(console.pid), "les résultats ne se ferment pas")


def tester(forme, console, repondre=None):
    """"Tester la configuration": the credentials question answered by repondre when one is asked, then
    the results window."""
    connues = s.fenetres(console.pid)
    s.cliquer(forme, 465, 564)
    fin = time.monotonic() + 40
    while time.monotonic() < fin:
        nouvelle = s.attendre_nouvelle_fenetre(console.pid, connues, delai=2)
        if not nouvelle:
            continue
        connues.append(nouvelle)
        titre = s.titre(nouvelle)
        if titre == "Demande d'authentification":
            s.verifier(repondre is not None, "des authentifiants sont demandés sans raison")
            if repondre:
                time.sleep(0.5)
                repondre(nouvelle)
        elif titre == "Test de la configuration courante":
            time.sleep(1)
            return nouvelle
    s.verifier(False, "les résultats du test ne s'affichent pas" + ("" if repondre is None else " (ou aucune demande)"))
    return None


serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Page)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
adresse_test = f"http://127.0.0.1:{serveur.server_address[1]}/ok.html"
tiny = None
try:
    tinyproxy = requis("tinyproxy")
    port_tiny = port_libre()
    proxy = f"127.0.0.1:{port_tiny}"
    conf = os.path.join(s.tmp, "tinyproxy.conf")
    with open(conf, "w") as f:
        f.write(f"Port {port_tiny}\nListen 127.0.0.1\nTimeout 10\nMaxClients 10\nBasicAuth prof secret\nLogLevel Error\n")
    tiny = subprocess.Popen([tinyproxy, "-d", "-c", conf], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port_tiny), timeout=0.1).close()
            break
        except OSError:
            time.sleep(0.05)
    # what the machine's programs already know: the local test address, tinyproxy, and an HTTPS
    # proxy whose name came with a link's markup from an outside file (a name with "/" is refused
    # by the configuration itself, so the markup here has no closing tag)
    os.makedirs(commun, exist_ok=True)
    with open(fichier, "w", encoding="utf-8") as f:
        piege = PIEGE.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        f.write('<?xml version="1.0" encoding="UTF-8"?><ROOT VERSION="1"><Version1>'
                '<GenreConfigProxy>gcpConfigSysteme</GenreConfigProxy>'
                f'<ProxyHttpsVelloria>{piege}</ProxyHttpsVelloria>'
                f'<ProxiesConnus><Proxy>{proxy}</Proxy></ProxiesConnus>'
                f'<UrlTest><Url>{adresse_test}</Url></UrlTest>'
                '</Version1></ROOT>')
    os.chmod(fichier, 0o660)

    # a local data server in the instance's list of local servers, which the console reads at start
    majeure, mineure = s.version.split(".")[:2]
    bases = glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/VERSION {majeure}-{mineure}*/FR")
    liste = os.path.join(bases[0] if bases else f"/var/lib/VelloriaWorks/MERIDAL/ADMINSERVEUR/VERSION {majeure}-{mineure}/FR", instance)
    tubes = os.path.join(s.env["XDG_RUNTIME_DIR"], "velloria")
    os.makedirs(tubes, mode=0o700, exist_ok=True)
    donnees = s.lancer([s.serveur, tubes, "essai", "signaler", "login", "version=" + s.version, "liste=" + liste,
                        f"service=e2e-{os.getpid()}-essai", "nom=Lycée e2e"], stdin=subprocess.PIPE)
    if donnees.stdout.readline().strip() != "pret":
        raise SystemExit("serveur d'essai non prêt : " + s.erreurs_de(donnees))
    console = s.lancer_console("-instance", instance)
    fenetre = s.attendre_fenetre(console.pid, "Console|Administration")
    if s.verifier(fenetre is not None, "fenêtre principale non affichée"):
        time.sleep(3)
        s.touches(fenetre, "alt+f", "Right")
        s.capture("menu_configuration")
        s.touches(fenetre, "Escape", "Escape")
        forme = ouvrir_forme(fenetre, console)
        if s.verifier(forme is not None and s.titre(forme) == "Configuration HTTP",
                      f"la forme ne s'ouvre pas ({s.titre(forme) if forme else 'aucune fenêtre'})"):
            time.sleep(1)
            s.capture("forme_ouverte")
            # the own settings' mode: the HTTPS proxy is the one named with markup
            s.cliquer(forme, 16, 141)
            s.capture("mode_personnalise")
            resultats = tester(forme, console)
            if resultats:
                s.capture("resultats_proxy_piege")
                fermer_resultats(resultats, console)
            # the HTTP proxy's chooser: tinyproxy, the third line (no proxy, the markup, tinyproxy)
            choix = ouvrir_choix(forme, console)
            if choix:
                g = s.geometrie(choix)
                s.cliquer(choix, 46, 71)
                s.capture("choix_proxy")
                s.cliquer(choix, g["WIDTH"] - 110, g["HEIGHT"] - 17)
                time.sleep(0.5)
                s.verifier(choix not in s.fenetres(console.pid), "le choix du proxy ne se ferme pas")
            s.capture("proxy_choisi")
            # the test: tinyproxy asks for credentials, asked in the console's dialog
            resultats = tester(forme, console, lambda demande: (s.capture("demande_authentification"), s.taper(demande, "prof"),
                                                                 s.touches(demande, "Tab"), s.taper(demande, "secret"),
                                                                 s.touches(demande, "Return")))
            if resultats:
                s.capture("resultats_test")
                # an address failed: the search, then what it proposes, or its box when nothing better
                # was found (no Internet here: the built-in address reaches nothing)
                g = s.geometrie(resultats)
                connues = s.fenetres(console.pid)
                s.cliquer(resultats, g["WIDTH"] - 179, g["HEIGHT"] - 18)
                suite = None
                fin = time.monotonic() + 60
                while suite is None and time.monotonic() < fin:
                    suite = s.attendre_nouvelle_fenetre(console.pid, connues, delai=2)
                    if suite is not None and s.titre(suite) != "Modifications suggérées" and not s.titre(suite).startswith("Information"):
                        connues.append(suite)
                        suite = None
                if s.verifier(suite is not None, "ni propositions ni message après la recherche"):
                    time.sleep(1)
                    titre = s.titre(suite)
                    print("après la recherche :", titre)
                    s.capture("apres_recherche")
                    if titre == "Modifications suggérées":
                        g = s.geometrie(suite)
                        s.cliquer(suite, g["WIDTH"] - 38, g["HEIGHT"] - 17)
                    else:
                        s.touches(suite, "Return")
                    time.sleep(0.8)
                    s.verifier(suite not in s.fenetres(console.pid), "la fenêtre après la recherche ne se ferme pas")
            s.cliquer(forme, 584, 564)
            time.sleep(1.5)
            s.verifier(forme not in s.fenetres(console.pid), "la forme ne se ferme pas")
            contenu = lire_fichier()
            s.verifier("<GenreConfigProxy>gcpConfigVelloria</GenreConfigProxy>" in contenu, "le mode n'est pas enregistré")
            s.verifier(f"<ProxyHttpVelloria>{proxy}</ProxyHttpVelloria>" in contenu, "le proxy n'est pas enregistré")
            s.verifier(f'<InfoAuthProxy Proxy="{proxy}"' in contenu, "les authentifiants ne sont pas enregistrés")
            s.verifier("secret" not in contenu and ">prof<" not in contenu, "un authentifiant est en clair dans le fichier")
            # opened again, the form shows them
            forme = ouvrir_forme(fenetre, console)
            if s.verifier(forme is not None, "la forme ne se rouvre pas"):
                time.sleep(1)
                s.capture("forme_rouverte")
                s.touches(forme, "Escape")
        s.verifier(console.poll() is None, "la console s'est arrêtée")
finally:
    try:
        if tiny:
            tiny.terminate()
            tiny.wait()
        serveur.shutdown()
        s.terminer()
    finally:
        nettoyer()
