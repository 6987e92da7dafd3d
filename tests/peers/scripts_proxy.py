# Our evaluation of proxy scripts gives, for the same scripts and addresses, the answers of
# pacparser (python3-pacparser): the standard helpers, shExpMatch patterns, isInNet masks,
# dnsDomainLevels, the name and domain helpers and the date helpers over whole ranges.
import os
import subprocess
import sys
import tempfile
import urllib.parse

import pacparser

outil = sys.argv[1]
erreurs = []

# Each script answers "PROXY <results>:1" where <results> are the helpers' answers joined by "-",
# so that a difference shows which helper differs.
SCRIPTS = {
    "noms": r"""
function FindProxyForURL(url, host) {
  var r = [];
  r.push(isPlainHostName(host) ? 1 : 0);
  r.push(dnsDomainIs(host, ".lycee.fr") ? 1 : 0);
  r.push(dnsDomainIs(host, "lycee.fr") ? 1 : 0);
  r.push(localHostOrDomainIs(host, "www.lycee.fr") ? 1 : 0);
  r.push(localHostOrDomainIs(host, "intranet.lycee.fr") ? 1 : 0);
  r.push(dnsDomainLevels(host));
  r.push(isResolvable("localhost") ? 1 : 0);
  r.push(dnsResolve("localhost") == "127.0.0.1" ? 1 : 0);
  return "PROXY n" + r.join("-") + ":1";
}
""",
    "motifs": r"""
var M = [["http://www.lycee.fr/index.html", "*.lycee.fr/*"], ["http://www.lycee.fr/index.html", "*lycee.fr*"],
         ["www.lycee.fr", "*.fr"], ["www.lycee.fr", "*.FR"], ["abc", "a?c"], ["ac", "a?c"], ["abc", "a*c"],
         ["a.b", "a?b"], ["axb", "a.b"], ["", "*"], ["x", ""], ["10.1.2.3", "10.*"], ["10.1.2.3", "10.?.2.*"],
         ["intranet", "intra*"], ["intranet", "*net"], ["intranet", "in*ra*et"]];
function FindProxyForURL(url, host) {
  var r = [];
  for (var i = 0; i < M.length; i++) r.push(shExpMatch(M[i][0], M[i][1]) ? 1 : 0);
  r.push(shExpMatch(url, "http://*") ? 1 : 0);
  r.push(shExpMatch(host, "*.lycee.*") ? 1 : 0);
  return "PROXY m" + r.join("-") + ":1";
}
""",
    "reseaux": r"""
var R = [["10.1.2.3", "10.0.0.0", "255.0.0.0"], ["10.1.2.3", "11.0.0.0", "255.0.0.0"],
         ["192.168.1.77", "192.168.1.0", "255.255.255.0"], ["192.168.2.77", "192.168.1.0", "255.255.255.0"],
         ["192.168.1.77", "192.168.0.0", "255.255.0.0"], ["172.16.5.4", "172.16.0.0", "255.240.0.0"],
         ["172.32.5.4", "172.16.0.0", "255.240.0.0"], ["127.0.0.1", "127.0.0.1", "255.255.255.255"],
         ["127.0.0.2", "127.0.0.1", "255.255.255.255"], ["8.8.8.8", "0.0.0.0", "0.0.0.0"],
         ["localhost", "127.0.0.0", "255.0.0.0"]];
function FindProxyForURL(url, host) {
  var r = [];
  for (var i = 0; i < R.length; i++) r.push(isInNet(R[i][0], R[i][1], R[i][2]) ? 1 : 0);
  if (/^\d+\.\d+\.\d+\.\d+$/.test(host)) r.push(isInNet(host, "10.0.0.0", "255.0.0.0") ? 1 : 0);
  return "PROXY r" + r.join("-") + ":1";
}
""",
    "dates": r"""
function FindProxyForURL(url, host) {
  var r = [];
  r.push(weekdayRange("SUN", "SAT") ? 1 : 0);
  r.push(weekdayRange("SUN", "SAT", "GMT") ? 1 : 0);
  r.push(dateRange(1, 31) ? 1 : 0);
  r.push(dateRange("JAN", "DEC") ? 1 : 0);
  r.push(dateRange(1970, 2999) ? 1 : 0);
  r.push(dateRange(1900, 1901) ? 1 : 0);
  r.push(timeRange(0, 24) ? 1 : 0);
  r.push(timeRange(0, 0, 0, 23, 59, 59) ? 1 : 0);
  return "PROXY d" + r.join("-") + ":1";
}
""",
    "choix": r"""
function FindProxyForURL(url, host) {
  if (isPlainHostName(host) || dnsDomainIs(host, ".intra.lycee.fr")) return "DIRECT";
  if (isInNet(host, "10.0.0.0", "255.0.0.0")) return "PROXY interne.lycee.fr:8080; DIRECT";
  if (shExpMatch(url, "https:*")) return "PROXY ssl.lycee.fr:3129; PROXY secours.lycee.fr:3129";
  if (dnsDomainLevels(host) > 2) return "PROXY profond.lycee.fr:3128";
  return "PROXY proxy.lycee.fr:3128; DIRECT";
}
""",
}

URLS = ["http://www.lycee.fr/index.html", "https://www.lycee.fr/", "http://intranet/", "http://a.b.intra.lycee.fr/x",
        "http://10.1.2.3:8080/page", "http://192.168.1.77/", "https://a.b.c.d.fr/", "http://localhost/",
        "http://www.LYCEE.fr/"]

dossier = tempfile.mkdtemp(prefix="vw-pac-")
pacparser.init()
try:
    for nom, texte in SCRIPTS.items():
        chemin = os.path.join(dossier, nom + ".pac")
        with open(chemin, "w") as f:
            f.write(texte)
        pacparser.parse_pac_string(texte)
        attendues = []
        for url in URLS:
            # the host as an address parser gives it, in lower case, as we and browsers pass it
            hote = urllib.parse.urlsplit(url).hostname
            try:
                attendues.append(pacparser.find_proxy(url, hote))
            except Exception as e:
                attendues.append(f"erreur {e}")
        sortie = subprocess.run([outil, chemin] + URLS, capture_output=True, text=True, timeout=60)
        lignes = sortie.stdout.splitlines()
        if sortie.returncode != 0 or len(lignes) != len(URLS):
            erreurs.append(f"{nom} : l'outil a rendu {sortie.returncode}, {sortie.stdout!r} {sortie.stderr[-500:]!r}")
            continue
        for url, attendue, ligne in zip(URLS, attendues, lignes):
            obtenue = ligne[len("reponse "):] if ligne.startswith("reponse ") else ligne
            if obtenue != attendue:
                erreurs.append(f"{nom} {url} : pacparser {attendue!r}, nous {obtenue!r}")
        print(nom, "comparé sur", len(URLS), "adresses")
finally:
    pacparser.cleanup()

for e in erreurs:
    print(e)
sys.exit(1 if erreurs else 0)
