# Our TLS engine against OpenSSL's own programs on 127.0.0.1: handshakes both ways with
# "openssl s_server" and "openssl s_client" (TLS 1.2 and 1.3; TLS 1.1 only when allowed), and
# failures for a wrong host, an unknown authority, a certificate without the server usage and an
# expired one. Certificates are made by "openssl req", "openssl x509" and "openssl ca" here.
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

outil = sys.argv[1]
dossier = tempfile.mkdtemp(prefix="vw-tls-")
erreurs = []


def openssl(*args, entree=None):
    subprocess.run(["openssl", *args], cwd=dossier, check=True, capture_output=True, input=entree)


def chemin(nom):
    return os.path.join(dossier, nom)


def autorite(nom):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", f"{nom}.key",
            "-out", f"{nom}.pem", "-days", "30", "-subj", f"/CN={nom}", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")


def certificat(nom, hote, ca, usage="serverAuth", perime=False, san=True):
    openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", f"{nom}.key",
            "-out", f"{nom}.csr", "-subj", f"/CN={hote}")
    with open(chemin(f"{nom}.ext"), "w") as f:
        f.write((f"subjectAltName=DNS:{hote}\n" if san else "") + f"extendedKeyUsage={usage}\nbasicConstraints=CA:FALSE\n")
    if not perime:
        openssl("x509", "-req", "-in", f"{nom}.csr", "-CA", f"{ca}.pem", "-CAkey", f"{ca}.key", "-CAcreateserial", "-days", "30",
                "-out", f"{nom}.pem", "-extfile", f"{nom}.ext")
        return
    os.makedirs(chemin("db"), exist_ok=True)
    open(chemin("db/index.txt"), "a").close()
    with open(chemin("db/serial"), "w") as f:
        f.write("2000\n")
    with open(chemin("ca.cnf"), "w") as f:
        f.write("[ca]\ndefault_ca=e\n[e]\ndatabase=db/index.txt\nserial=db/serial\nnew_certs_dir=db\ndefault_md=sha256\n"
                "policy=p\n[p]\ncommonName=supplied\n")
    openssl("ca", "-batch", "-config", "ca.cnf", "-cert", f"{ca}.pem", "-keyfile", f"{ca}.key", "-in", f"{nom}.csr", "-out",
            f"{nom}.pem", "-startdate", "20200101000000Z", "-enddate", "20200201000000Z", "-extfile", f"{nom}.ext", "-notext")


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def s_server(cert, *options):
    port = port_libre()
    p = subprocess.Popen(["openssl", "s_server", "-accept", f"127.0.0.1:{port}", "-cert", chemin(f"{cert}.pem"), "-key",
                          chemin(f"{cert}.key"), "-rev", "-quiet", *options],
                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=dossier)
    # serves until killed: a probe connection first tells when it listens
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            break
        except OSError:
            time.sleep(0.05)
    return p, port


def client(cert, hote, ca, ancien, *options, personnel=None):
    serveur, port = s_server(cert, *options)
    try:
        argv = [outil, "client", str(port), hote, chemin(f"{ca}.pem"), "1" if ancien else "0", "Bonjour TLS"]
        if personnel:
            argv += [chemin(f"{personnel}.pem"), chemin(f"{personnel}.key")]
        r = subprocess.run(argv, capture_output=True, text=True, timeout=30)
        return r.stdout.strip().splitlines()
    finally:
        serveur.kill()
        serveur.wait()


autorite("ca")
autorite("autre")
certificat("serveur", "serveur.essai", "ca")
certificat("etranger", "serveur.essai", "autre")
certificat("client", "serveur.essai", "ca", usage="clientAuth")
certificat("perime", "serveur.essai", "ca", perime=True)
certificat("cn_seul", "serveur.essai", "ca", san=False)

# Our client against s_server, which answers each line reversed.
for version, options, attendu in [("TLS 1.3", ["-tls1_3"], "TLS 1.3, TLS_"), ("TLS 1.2", ["-tls1_2"], "TLS 1.2, TLS_ECDHE_")]:
    lignes = client("serveur", "serveur.essai", "ca", False, *options)
    if len(lignes) != 2 or not lignes[0].startswith("etabli " + attendu) or not lignes[0].endswith(" actuel") \
            or lignes[1] != "recu SLT ruojnoB":
        erreurs.append(f"{version}: {lignes}")

# A server that requires a client certificate: the one of the personal store issued by an
# authority it accepts is offered; without one the server refuses.
certificat("personnel", "eleve.essai", "ca", usage="clientAuth")
exige = ["-Verify", "1", "-CAfile", chemin("ca.pem"), "-verify_return_error"]
lignes = client("serveur", "serveur.essai", "ca", False, *exige, personnel="personnel")
if len(lignes) != 2 or lignes[1] != "recu SLT ruojnoB":
    erreurs.append(f"certificat client: {lignes}")
lignes = client("serveur", "serveur.essai", "ca", False, *exige)
if len(lignes) == 2 and lignes[1] == "recu SLT ruojnoB":
    erreurs.append(f"servi sans certificat client: {lignes}")

# TLS 1.1: refused unless allowed, then reported obsolete.
options11 = ["-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0"]
lignes = client("serveur", "serveur.essai", "ca", False, *options11)
if not lignes or not lignes[0].startswith("erreur Impossible de sécuriser l'échange avec TLS"):
    erreurs.append(f"TLS 1.1 accepté sans l'autoriser: {lignes}")
lignes = client("serveur", "serveur.essai", "ca", True, *options11)
if len(lignes) != 2 or not lignes[0].startswith("etabli TLS 1.1, ") or not lignes[0].endswith(" obsolete"):
    erreurs.append(f"TLS 1.1 autorisé: {lignes}")

# Handshakes that must fail, with their reason.
for nom, cert, hote, raison in [("nom d'hôte", "serveur", "autre.essai", "hostname mismatch"),
                                ("autorité inconnue", "etranger", "serveur.essai", "unable to get local issuer"),
                                ("sans usage serveur", "client", "serveur.essai", "unsuitable certificate purpose"),
                                ("périmé", "perime", "serveur.essai", "certificate has expired"),
                                # the name only in the common name, and no name at all to check
                                ("nom dans le CN seulement", "cn_seul", "serveur.essai", "hostname mismatch"),
                                ("nom d'hôte vide", "serveur", "", "nom d'hôte absent")]:
    lignes = client(cert, hote, "ca", False)
    if not lignes or not lignes[0].startswith("erreur Impossible de sécuriser l'échange avec TLS") or raison not in lignes[0]:
        erreurs.append(f"{nom}: {lignes}")

# s_client against our server: it verifies our chain and name, we answer in capitals.
for version in ["-tls1_2", "-tls1_3"]:
    serveur = subprocess.Popen([outil, "serveur", chemin("serveur.pem"), chemin("serveur.key")], stdout=subprocess.PIPE, text=True)
    port = int(serveur.stdout.readline().split()[1])
    r = subprocess.run(["openssl", "s_client", "-connect", f"127.0.0.1:{port}", "-servername", "serveur.essai",
                        "-verify_hostname", "serveur.essai", "-CAfile", chemin("ca.pem"), "-verify_return_error", version,
                        "-quiet"], input="bonjour serveur\n", capture_output=True, text=True, timeout=30)
    fin = serveur.communicate(timeout=30)[0]
    if "BONJOUR SERVEUR" not in r.stdout or "servi bonjour serveur" not in fin:
        erreurs.append(f"s_client {version}: {r.stdout!r} {r.stderr[-300:]!r} {fin!r}")

shutil.rmtree(dossier, ignore_errors=True)
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("TLS: poignées de main avec openssl s_server et s_client, refus motivés")
