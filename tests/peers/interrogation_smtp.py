# The SMTP settings frame's probe against aiosmtpd on 127.0.0.1: one instance with STARTTLS, one
# with TLS from the connection (TLS 1.2 at least), both with AUTH PLAIN and LOGIN. The probe fills
# the TLS mode and the authentication kind; a refused login and a refused connection are each
# listed at the end in one box and leave the entries as they were; with Shift and Ctrl the trace
# file is the user's own (mode 0600, in the runtime folder) and holds no credential.
import json
import os
import socket
import ssl
import stat
import subprocess
import sys
import tempfile

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

outil = sys.argv[1]
dossier = tempfile.mkdtemp(prefix="vw-interrogation-smtp-")
runtime = os.path.join(dossier, "runtime")
os.mkdir(runtime, 0o700)
erreurs = []
LOGIN = "secretariat@lycee.essai"
MOT_DE_PASSE = "Mdp-tres-Secret-42"


def openssl(*args):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True)


openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Autorite SMTP", "-addext", "basicConstraints=critical,CA:TRUE")
openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "srv.key", "-out", "srv.csr",
        "-subj", "/CN=localhost")
with open(os.path.join(dossier, "srv.ext"), "w") as f:
    f.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n")
openssl("x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2", "-out", "srv.pem",
        "-extfile", "srv.ext")


def contexte():
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.minimum_version = ssl.TLSVersion.TLSv1_2
    tls.load_cert_chain(os.path.join(dossier, "srv.pem"), os.path.join(dossier, "srv.key"))
    return tls


class Reception:
    async def handle_DATA(self, server, session, envelope):
        return "250 OK"


connexions = []


def verifier_auth(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == LOGIN.encode() and auth_data.password == MOT_DE_PASSE.encode()
    connexions.append((mechanism, ok))
    # the refusal's text given: without one this version of aiosmtpd leaves the client waiting
    return AuthResult(success=True) if ok else AuthResult(success=False, handled=False, message="535 5.7.8 Identifiants refuses")


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


port_starttls = port_libre()
starttls = Controller(Reception(), hostname="127.0.0.1", port=port_starttls, tls_context=contexte(), require_starttls=True,
                      auth_require_tls=True, authenticator=verifier_auth, server_hostname="localhost")
starttls.start()
port_implicite = port_libre()
implicite = Controller(Reception(), hostname="127.0.0.1", port=port_implicite, ssl_context=contexte(),
                                auth_require_tls=False, authenticator=verifier_auth, server_hostname="localhost")
implicite.start()
port_ferme = port_libre()

base = {"serveur": "localhost", "authentification": True, "login": LOGIN, "motdepasse": MOT_DE_PASSE}
cas = [
    dict(base, nom="starttls", ca=os.path.join(dossier, "ca.pem"), port=port_starttls, chiffrement=True, implicite=False, trace=True),
    dict(base, nom="implicite", port=port_implicite, chiffrement=True, implicite=True, trace=False),
    dict(base, nom="refus", port=port_starttls, chiffrement=True, implicite=False, motdepasse="mauvais", trace=True),
    dict(base, nom="ferme", port=port_ferme, chiffrement=True, implicite=True, trace=False),
]
env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
try:
    r = subprocess.run([outil], input="".join(json.dumps(c) + "\n" for c in cas), capture_output=True, text=True, timeout=150,
                       env=env)
finally:
    starttls.stop()
    implicite.stop()
sorties = []
for l in r.stdout.strip().splitlines():
    try:
        sorties.append(json.loads(l))
    except ValueError:
        pass
if len(sorties) != len(cas):
    print(r.stdout, r.stderr)
    sys.exit(1)
resultats = {c["nom"]: s for c, s in zip(cas, sorties)}
for nom, s in resultats.items():
    if "exception" in s:
        erreurs.append(f"{nom} : exception {s['exception']}")

succes = "La communication a été établie avec succès."
for nom, implicite_attendu in (("starttls", False), ("implicite", True)):
    s = resultats[nom]
    if s.get("boites") != [succes]:
        erreurs.append(f"{nom} : boîtes {s.get('boites')}")
    if not s.get("chiffrement") or s.get("implicite") != implicite_attendu:
        erreurs.append(f"{nom} : chiffrement {s.get('chiffrement')}, implicite {s.get('implicite')}")
    if not s.get("authentification") or s.get("oauth"):
        erreurs.append(f"{nom} : authentification {s.get('authentification')}, oauth {s.get('oauth')}")
    if s.get("anciennes_versions"):
        erreurs.append(f"{nom} : TLS 1.2 et plus pris pour une ancienne version")
if [ok for _, ok in connexions] != [True, True, False]:
    erreurs.append(f"connexions authentifiées : {connexions}")

# failures: one box listing the messages; the entries left as they were
for nom, port in (("refus", port_starttls), ("ferme", port_ferme)):
    s = resultats[nom]
    boites = s.get("boites", [])
    if len(boites) != 1 or boites[0] == succes or not boites[0]:
        erreurs.append(f"{nom} : boîtes {boites}")
    if s.get("port") != port or not s.get("authentification") or not s.get("chiffrement"):
        erreurs.append(f"{nom} : saisies changées {s}")
    if nom == "refus" and "535" not in "".join(boites):
        erreurs.append(f"refus : le refus du serveur n'est pas dit : {boites}")
    if MOT_DE_PASSE in "".join(boites):
        erreurs.append(f"{nom} : le mot de passe dans un message")

# the traces: the user's own files, distinct, without credentials
traces = [resultats[n].get("trace", "") for n in ("starttls", "refus")]
if resultats["implicite"].get("trace") or resultats["ferme"].get("trace"):
    erreurs.append("une trace sans Maj+Ctrl")
for t in traces:
    if not t or os.path.dirname(t) != runtime:
        erreurs.append(f"trace hors du dossier de l'utilisateur : {t!r}")
        continue
    mode = stat.S_IMODE(os.stat(t).st_mode)
    if mode != 0o600:
        erreurs.append(f"trace en mode {oct(mode)}")
    with open(t, encoding="utf-8", errors="replace") as f:
        texte = f.read()
    if "EHLO" not in texte or "STARTTLS" not in texte:
        erreurs.append(f"trace incomplète : {texte[:200]!r}")
    if MOT_DE_PASSE in texte or "mauvais" in texte:
        erreurs.append("un mot de passe dans la trace")
    import base64
    for secret in (MOT_DE_PASSE, "mauvais"):
        for forme in (f"\0{LOGIN}\0{secret}", secret):
            if base64.b64encode(forme.encode()).decode() in texte:
                erreurs.append("un mot de passe en base64 dans la trace")
if len(set(traces)) != len(traces):
    erreurs.append("deux interrogations dans un même fichier de trace")
if MOT_DE_PASSE in r.stderr:
    erreurs.append("le mot de passe sur la sortie d'erreur")

if erreurs:
    print("\n".join(erreurs))
    print(r.stderr[-3000:])
    sys.exit(1)
print("ok")
