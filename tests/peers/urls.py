# URL decomposition against Python's urllib.parse.urlsplit: scheme, host, port, user,
# password, path and what follows the path agree, and the URL built back reads the same.
# Where our rules differ from urlsplit on purpose, the row says so.
import subprocess
import sys
import urllib.parse

outil = sys.argv[1]
urls = [
    "http://exemple.fr",
    "http://exemple.fr/",
    "https://exemple.fr:8443/a/b.html?x=1&y=2#haut",
    "HTTPS://Exemple.FR/Chemin",
    "http://jean:secret@exemple.fr:8080/",
    "http://jean@exemple.fr/",
    "https://exemple.fr/a%20b?q=%C3%A9",
    "http://[::1]:8080/x",
    "http://192.168.1.10/",
    "http://exemple.fr?seulement=requete",
    "http://exemple.fr#fragment",
    "https://exemple.fr/chemin;param?q",
    "http://xn--lve-6lad.fr/",
]
# (url, why we differ): urlsplit accepts these, our client refuses them
refusees = [
    ("exemple.fr/chemin", "no scheme: the client has no default"),
    ("http:exemple.fr", "no authority after the scheme"),
    ("http://exemple.fr:0/", "port 0"),
    ("http://exemple.fr:70000/", "port beyond 65535"),
    ("http://exe mple.fr/", "a blank in the host"),
]
# another scheme is read as http (its default port) and written back with its scheme
autres = ["ftp://depot.exemple.fr/f.zip", "ws://exemple.fr/flux"]

erreurs = []
entrees = urls + [u for u, _ in refusees] + autres
sortie = subprocess.run([outil], input="".join(u.encode().hex() + "\n" for u in entrees), capture_output=True, text=True,
                        check=True).stdout.splitlines()
assert len(sortie) == len(entrees)


def texte(h):
    return "" if h == "-" else bytes.fromhex(h).decode()


for url, ligne in zip(entrees, sortie):
    if url in [u for u, _ in refusees]:
        if ligne != "refus":
            erreurs.append(f"{url}: accepté ({ligne})")
        continue
    if not ligne.startswith("ok "):
        erreurs.append(f"{url}: refusé")
        continue
    _, schema, hote, port, user, mdp, chemin, extra, refaite = ligne.split(" ")
    s = urllib.parse.urlsplit(url)
    attendu_port = s.port or (443 if s.scheme.lower() == "https" else 80)
    extra_attendu = (("?" + s.query) if s.query or "?" in url else "") + (("#" + s.fragment) if s.fragment else "")
    host_attendu = s.netloc.rsplit("@", 1)[-1]
    host_attendu = host_attendu[: host_attendu.rfind("]") + 1] if host_attendu.startswith("[") else host_attendu.split(":")[0]
    obtenus = (texte(schema), texte(hote), int(port), texte(user), texte(mdp), texte(chemin), texte(extra))
    attendus = (s.scheme.lower() if s.scheme.lower() in ("http", "https") else s.scheme, host_attendu, attendu_port,
                s.username or "", s.password or "", s.path, extra_attendu)
    if obtenus != attendus:
        erreurs.append(f"{url}: {obtenus} au lieu de {attendus}")
    def forme(u):
        defaut = 443 if u.scheme.lower() == "https" else 80
        return (u.scheme.lower(), (u.hostname or "").lower(), u.port or defaut, u.username, u.password, u.path, u.query, u.fragment)

    if forme(urllib.parse.urlsplit(texte(refaite))) != forme(s):
        erreurs.append(f"{url}: reconstruite {texte(refaite)}")

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print(f"URL : {len(urls) + len(autres)} décompositions conformes à urllib.parse, {len(refusees)} refus motivés")
