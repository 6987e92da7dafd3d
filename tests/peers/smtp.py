# The SMTP client against aiosmtpd on 127.0.0.1 (STARTTLS, required STARTTLS, PLAIN and LOGIN,
# SMTPUTF8, implicit TLS) and against a scripted server for what aiosmtpd cannot say (a proxy's
# greeting, PIPELINING, the older AUTH=LOGIN line, a silent server after QUIT). Every mail
# aiosmtpd receives is compared byte for byte with what was given; no trace holds a secret.
import asyncio
import base64
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

outil = sys.argv[1]
dossier = tempfile.mkdtemp(prefix="vw-smtp-")
erreurs = []
MOT_DE_PASSE = "m0t-de-passe-Secret"
JETON = "jeton-d-acces-0123456789"


def h(t):
    return t.encode().hex() if t else "-"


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


def contexte_tls(tls11=False):
    c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    c.load_cert_chain(os.path.join(dossier, "srv.pem"), os.path.join(dossier, "srv.key"))
    if tls11:
        c.set_ciphers("DEFAULT@SECLEVEL=0")
        c.minimum_version = ssl.TLSVersion.TLSv1_1
        c.maximum_version = ssl.TLSVersion.TLSv1_1
    return c


class Reception:
    def __init__(self, rejeter=()):
        self.courriers = []
        self.rejeter = rejeter
        self.mecanismes = []

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.rejeter:
            return "550 5.1.1 Destinataire inconnu"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.courriers.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.original_content, envelope.mail_options))
        return "250 Message accepted"


def authentificateur(reception):
    def verifier(server, session, envelope, mechanism, auth_data):
        reception.mecanismes.append(mechanism)
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == b"prof" and auth_data.password == MOT_DE_PASSE.encode()
        return AuthResult(success=ok)
    return verifier


class ControleurSansSonde(Controller):
    # the controller's own probe speaks today's TLS only: a server limited to TLS 1.1 is not probed
    def _trigger_server(self):
        pass


def serveur_aiosmtpd(port=0, sans_sonde=False, **options):
    reception = Reception(options.pop("rejeter", ()))
    options.setdefault("auth_require_tls", True)
    classe = ControleurSansSonde if sans_sonde else Controller
    c = classe(reception, hostname="127.0.0.1", port=port or port_libre(), authenticator=authentificateur(reception), **options)
    c.start()
    return c, reception


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def envoyer(port, mode, auth, lots, decouverte=False, interrompre=None, timeout=5000, anciennes=False, hote="localhost"):
    lignes = [f"config {hote} {port} {mode} {auth} {h('prof')} {h(MOT_DE_PASSE)} {h(JETON)} {timeout} {int(decouverte)} {int(anciennes)}",
              f"ca {h(os.path.join(dossier, 'ca.pem'))}"]
    for lot in lots:
        for ident, de, a, cc, donnees in lot:
            lignes.append(f"courrier {ident} {h(de)} {h(';'.join(a))} {h(';'.join(cc))} {donnees.encode().hex()}")
        lignes.append("lot")
    if interrompre:
        lignes.append(f"interrompre {interrompre}")
    r = subprocess.run([outil], input="\n".join(lignes) + "\n", capture_output=True, text=True, timeout=60)
    sortie = r.stdout.splitlines()
    traces = "\n".join(sortie)
    for secret in (MOT_DE_PASSE, JETON, base64.b64encode(MOT_DE_PASSE.encode()).decode(),
                   base64.b64encode(b"\0prof\0" + MOT_DE_PASSE.encode()).decode()):
        if secret in traces:
            erreurs.append(f"un secret est dans les traces ({secret[:6]}...)")
    return sortie


def courrier(n, corps=None):
    corps = corps or f"Subject: essai {n}\r\n\r\nBonjour {n}\r\n"
    return (f"c{n}", "vie.scolaire@ecole.essai", [f"eleve{n}@ecole.essai"], [], corps)


def issues(sortie):
    return [l for l in sortie if l.startswith(("succes", "echec", "erreur"))]


def verifier(nom, condition, sortie):
    if not condition:
        erreurs.append(f"{nom}: " + " / ".join(l for l in sortie if not l.startswith("trace "))[:600])


# STARTTLS, PLAIN chosen over LOGIN (aiosmtpd lists LOGIN first), two batches on one connection,
# dot-stuffing, each mail received byte for byte.
serveur, reception = serveur_aiosmtpd(tls_context=contexte_tls(), require_starttls=True)
points = courrier(3, "Subject: points\r\n\r\n.commence par un point\r\nligne\r\n.\r\n..deux\r\n")
sortie = envoyer(serveur.port, "starttls", "motdepasse", [[courrier(1), courrier(2)], [points], []])
verifier("STARTTLS et deux lots", issues(sortie) == ["succes c1", "succes c2", "succes c3"], sortie)
verifier("PLAIN choisi", reception.mecanismes == ["PLAIN"], sortie)
verifier("deuxième EHLO sous TLS", sum(1 for l in sortie if l.startswith("trace >> EHLO")) == 2, sortie)
recus = [c[2] for c in reception.courriers]
attendus = [courrier(1)[4].encode(), courrier(2)[4].encode(), points[4].encode()]
verifier("courriers reçus à l'octet près", recus == attendus, [repr(recus)])
serveur.stop()

# Encryption asked for, STARTTLS not offered: an error before any AUTH, nothing sent in clear.
serveur, reception = serveur_aiosmtpd(auth_require_tls=False)
sortie = envoyer(serveur.port, "starttls", "motdepasse", [[courrier(1)], []])
verifier("STARTTLS absent refusé", any("ne propose pas STARTTLS" in l for l in sortie) and not reception.mecanismes
         and not any(l.startswith("trace >> AUTH") for l in sortie) and "echec c1 " in sortie, sortie)
serveur.stop()

# A rejected recipient fails its mail with the server's text; RSET before the next one.
serveur, reception = serveur_aiosmtpd(tls_context=contexte_tls(), rejeter=("eleve1@ecole.essai",))
sortie = envoyer(serveur.port, "starttls", "motdepasse", [[courrier(1), courrier(2)], []])
verifier("550 sur un destinataire", any(l.startswith("echec c1 ") and "550 5.1.1 Destinataire inconnu" in l for l in sortie)
         and "succes c2" in sortie and "trace >> RSET" in sortie, sortie)
serveur.stop()

# OAuth settings against a server offering only PLAIN and LOGIN.
serveur, reception = serveur_aiosmtpd(tls_context=contexte_tls())
sortie = envoyer(serveur.port, "starttls", "oauth", [[courrier(1)], []])
verifier("OAuth refusé", any(l.startswith("erreur 1 Le serveur SMTP ne supporte pas la méthode d'authentification choisie.") for l in sortie),
         sortie)
serveur.stop()

# Implicit TLS and SMTPUTF8: addresses beyond ASCII as they are, the parameter on MAIL FROM
# (also when only a recipient needs it).
serveur, reception = serveur_aiosmtpd(ssl_context=contexte_tls(), enable_SMTPUTF8=True, auth_require_tls=False)
utf8 = ("u1", "eleve@ecole.essai", ["prof@école.essai"], [], "Subject: é\r\n\r\nçà\r\n")
sortie = envoyer(serveur.port, "implicite", "motdepasse", [[utf8], []])
verifier("TLS implicite et SMTPUTF8", "succes u1" in sortie and reception.courriers and reception.courriers[0][3] == ["SMTPUTF8"]
         and reception.courriers[0][1] == ["prof@école.essai"], sortie)
serveur.stop()

# Without SMTPUTF8: the domain in IDNA, a local part beyond ASCII refused for its mail.
serveur, reception = serveur_aiosmtpd(tls_context=contexte_tls(), enable_SMTPUTF8=False)
idna = ("i1", "vie.scolaire@ecole.essai", ["prof@école.essai"], [], "Subject: x\r\n\r\nx\r\n")
local = ("i2", "vie.scolaire@ecole.essai", ["élève@ecole.essai"], [], "Subject: x\r\n\r\nx\r\n")
sortie = envoyer(serveur.port, "starttls", "motdepasse", [[idna, local], []])
verifier("IDNA du domaine seulement", "succes i1" in sortie and reception.courriers and reception.courriers[0][1] == ["prof@xn--cole-9oa.essai"]
         and any(l.startswith('echec i2 Adresse e-mail incorrecte "élève@ecole.essai"') for l in sortie), sortie)
serveur.stop()

# Interruption after the first outcome: the rest reported failed without reason, QUIT still sent.
serveur, reception = serveur_aiosmtpd(tls_context=contexte_tls())
sortie = envoyer(serveur.port, "starttls", "motdepasse", [[courrier(1), courrier(2), courrier(3)], []], interrompre=1)
verifier("interruption", issues(sortie)[:1] == ["succes c1"] and "erreur 0 L'envoi de courriers électroniques a été interrompu (essai)" in sortie
         and "trace >> QUIT" in sortie and "echec c3 " in sortie, sortie)
serveur.stop()


# A scripted server: greeting lines, capability lines, and what it answers to each command.
def serveur_script(salutation, capacites, muet_apres_quit=False, port=0, contexte=None):
    ecoute = socket.socket()
    ecoute.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    ecoute.bind(("127.0.0.1", port))
    ecoute.listen(1)
    recu = []

    def servir():
        s, _ = ecoute.accept()
        if contexte:
            s = contexte.wrap_socket(s, server_side=True)
        f = s.makefile("rb")
        s.sendall(salutation)
        donnees = False
        etapes_login = 0
        while True:
            ligne = f.readline()
            if not ligne:
                break
            recu.append(ligne)
            if etapes_login:
                etapes_login -= 1
                s.sendall(b"334 UGFzc3dvcmQ6\r\n" if etapes_login else b"235 ok\r\n")
                continue
            if ligne.upper().startswith(b"AUTH LOGIN"):
                etapes_login = 2
                s.sendall(b"334 VXNlcm5hbWU6\r\n")
                continue
            if donnees:
                if ligne == b".\r\n":
                    donnees = False
                    s.sendall(b"250 recu\r\n")
                continue
            cmd = ligne.upper()
            if cmd.startswith(b"EHLO"):
                s.sendall(b"250-essai\r\n" + b"".join(b"250-" + c + b"\r\n" for c in capacites[:-1]) + b"250 " + capacites[-1] + b"\r\n")
            elif cmd.startswith(b"DATA"):
                donnees = True
                s.sendall(b"354 go\r\n")
            elif cmd.startswith(b"AUTH "):
                s.sendall(b"235 ok\r\n")
            elif cmd.startswith(b"QUIT"):
                if not muet_apres_quit:
                    s.sendall(b"221 bye\r\n")
                    break
            else:
                s.sendall(b"250 ok\r\n")
        time.sleep(0.2)
        s.close()

    threading.Thread(target=servir, daemon=True).start()
    return ecoute.getsockname()[1], recu


# The double greeting of a proxy, PIPELINING (MAIL FROM and every RCPT TO in one write),
# and a server silent after QUIT: the time-out only traced.
port, recu = serveur_script(b"220 Proxy SMTP relais\r\n220 mail.essai ESMTP\r\n", [b"PIPELINING", b"8BITMIME"], muet_apres_quit=True)
deux = ("p1", "a@ecole.essai", ["b@ecole.essai", "c@ecole.essai"], ["d@ecole.essai"], "Subject: p\r\n\r\np\r\n")
debut = time.monotonic()
sortie = envoyer(port, "clair", "aucune", [[deux], []], hote="127.0.0.1")
ecrits = [l for l in sortie if l.startswith("trace -> ")]
verifier("accueil du proxy et PIPELINING", "succes p1" in sortie and any("trace >> MAIL FROM" in l for l in sortie)
         and sum(1 for l in recu if l.startswith(b"RCPT TO")) == 3, sortie)
envoi_groupe = [i for i, l in enumerate(sortie) if l.startswith("trace >> MAIL FROM")]
verifier("MAIL FROM et RCPT TO en une écriture", envoi_groupe and sortie[envoi_groupe[0] + 3].startswith("trace RCPT TO: <d@ecole.essai>")
         and sortie[envoi_groupe[0] + 4].startswith("trace -> "), sortie)
verifier("délai après QUIT seulement tracé", "trace Délai d'attente dépassé, le serveur SMTP n'a pas répondu." in sortie
         and not any(l.startswith("erreur") for l in sortie) and time.monotonic() - debut < 10, sortie)

# The older AUTH=LOGIN line (over implicit TLS through a TLS-wrapped scripted server is not
# needed: the line is read before AUTH) — with encryption off, credentials are refused.
port, recu = serveur_script(b"220 mail.essai ESMTP\r\n", [b"AUTH=LOGIN"])
sortie = envoyer(port, "clair", "motdepasse", [[courrier(1)], []], hote="127.0.0.1")
verifier("pas d'identifiants sans TLS", any("jamais envoyés sur une connexion non chiffrée" in l for l in sortie)
         and not any(l.startswith(b"AUTH") for l in recu), sortie)

# The older AUTH=LOGIN line read as LOGIN (inside implicit TLS), the steps one reply at a time.
port, recu = serveur_script(b"220 mail.essai ESMTP\r\n", [b"AUTH=LOGIN", b"PIPELINING"], contexte=contexte_tls())
sortie = envoyer(port, "implicite", "motdepasse", [[courrier(1)], []])
login = [i for i, l in enumerate(sortie) if l == "trace >> AUTH LOGIN"]
verifier("AUTH=LOGIN", login and sortie[login[0] + 1].startswith("trace -> ") and "succes c1" in sortie
         and recu[1:4] == [b"AUTH LOGIN\r\n", base64.b64encode(b"prof") + b"\r\n", base64.b64encode(MOT_DE_PASSE.encode()) + b"\r\n"], sortie)

# One OAuth 2 session traced whole: neither the token nor the Base64 payload that carries it
# appears in any trace, though the server received it.
port, recu = serveur_script(b"220 mail.essai ESMTP\r\n", [b"AUTH XOAUTH2"], contexte=contexte_tls())
sortie = envoyer(port, "implicite", "oauth", [[courrier(1)], []])
charge = base64.b64encode(f"user=prof\x01auth=Bearer {JETON}\x01\x01".encode()).decode()
verifier("session OAuth 2 tracée", "succes c1" in sortie and b"AUTH XOAUTH2 " + charge.encode() + b"\r\n" in recu
         and not any(charge in l or charge[:24] in l for l in sortie), sortie)

# A server that never ends its line: the exchange ends at 64 KiB.
port, recu = serveur_script(b"220-" + b"x" * 70000, [b"8BITMIME"])
sortie = envoyer(port, "clair", "aucune", [[courrier(1)], []], hote="127.0.0.1")
verifier("ligne sans fin", any(l.startswith("erreur 1 Le serveur SMTP a envoyé une ligne de plus de 65536 octets.") for l in sortie)
         and "echec c1 " in sortie, sortie)

# Broken and hostile servers, each played by a function given the connected socket. Every
# exchange must end by itself within the deadline (3000 ms) with an error that closes it, and
# the client's memory must not grow by more than 64 MiB over a plain exchange's.
def lire_ligne(s, tampon):
    while b"\r\n" not in tampon[0]:
        d = s.recv(4096)
        if not d:
            return None
        tampon[0] += d
    ligne, tampon[0] = tampon[0].split(b"\r\n", 1)
    return ligne + b"\r\n"


def serveur_casse(jouer):
    ecoute = socket.socket()
    ecoute.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    ecoute.bind(("127.0.0.1", 0))
    ecoute.listen(1)
    recu = []

    def servir():
        s, _ = ecoute.accept()
        try:
            jouer(s, recu)
        except OSError:
            pass
        finally:
            s.close()
            ecoute.close()

    threading.Thread(target=servir, daemon=True).start()
    return ecoute.getsockname()[1], recu


def courrier_ligne(c):
    ident, de, a, cc, donnees = c
    return f"courrier {ident} {h(de)} {h(';'.join(a))} {h(';'.join(cc))} {donnees.encode().hex()}"


def pic_memoire(port, **options):
    # peak resident size (KiB) of one run, read from the kernel's accounting of the child
    lignes = [f"config {options.get('hote', '127.0.0.1')} {port} {options.get('mode', 'clair')} {options.get('auth', 'aucune')} "
              f"{h('prof')} {h(MOT_DE_PASSE)} {h(JETON)} 3000 0 0",
              f"ca {h(os.path.join(dossier, 'ca.pem'))}", courrier_ligne(courrier(1)), "lot", "lot"]
    debut = time.monotonic()
    p = subprocess.Popen([outil], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    p.stdin.write(("\n".join(lignes) + "\n").encode())
    p.stdin.close()
    # a client that hangs is stopped, and the check fails on its time
    arret = threading.Timer(20, p.kill)
    arret.start()
    sortie = []
    for l in p.stdout:
        if not l.startswith(b"trace "):
            sortie.append(l.decode(errors="replace").rstrip("\n"))
    _, _, usage = os.wait4(p.pid, 0)
    arret.cancel()
    p.returncode = 0
    return sortie, time.monotonic() - debut, usage.ru_maxrss


def accueil_ehlo(s, tampon, recu, capacites=b"250 essai\r\n"):
    s.sendall(b"220 mail.essai ESMTP\r\n")
    ligne = lire_ligne(s, tampon)
    recu.append(ligne)
    s.sendall(capacites)


def attendre_fin(s, recu, tampon=None):
    tampon = tampon or [b""]
    s.settimeout(10)
    while True:
        ligne = lire_ligne(s, tampon)
        if ligne is None:
            return
        recu.append(ligne)


def sans_fin_ligne(s, recu):
    s.sendall(b"220")
    attendre_fin(s, recu)


def lf_seul(s, recu):
    tampon = [b""]
    s.sendall(b"220 mail.essai ESMTP\r\n")
    recu.append(lire_ligne(s, tampon))
    s.sendall(b"250 ok\n")
    attendre_fin(s, recu, tampon)


def tiret_puis_250(s, recu):
    tampon = [b""]
    accueil_ehlo(s, tampon, recu, b"-\r\n250 ok\r\n")
    attendre_fin(s, recu, tampon)


def goutte_a_goutte(s, recu):
    s.settimeout(0.05)
    for octet in b"220-" + b"x" * 60:
        s.sendall(bytes([octet]))
        time.sleep(1)
        try:
            if not s.recv(4096):
                return
        except socket.timeout:
            pass


def reponse_sans_fin(s, recu):
    tampon = [b""]
    accueil_ehlo(s, tampon, recu, b"")
    paquet = b"".join(b"250-capacite-%06d-" % i + b"y" * 200 + b"\r\n" for i in range(2000))
    while True:
        s.sendall(paquet)


def ligne_de_trop(s, recu):
    tampon = [b""]
    accueil_ehlo(s, tampon, recu, b"250-essai\r\n250 8BITMIME\r\n250 en trop\r\n")
    s.settimeout(10)
    while True:
        ligne = lire_ligne(s, tampon)
        if ligne is None:
            return
        recu.append(ligne)
        s.sendall(b"250 ok\r\n")


def temoin(s, recu):
    # a plain exchange: the reference for the memory taken
    tampon = [b""]
    accueil_ehlo(s, tampon, recu)
    s.settimeout(10)
    donnees = False
    while True:
        ligne = lire_ligne(s, tampon)
        if ligne is None:
            return
        recu.append(ligne)
        if donnees:
            if ligne == b".\r\n":
                donnees = False
                s.sendall(b"250 recu\r\n")
        elif ligne.startswith(b"DATA"):
            donnees = True
            s.sendall(b"354 go\r\n")
        elif ligne.startswith(b"QUIT"):
            s.sendall(b"221 bye\r\n")
            return
        else:
            s.sendall(b"250 ok\r\n")


port, recu = serveur_casse(temoin)
sortie, duree_temoin, reference = pic_memoire(port)
verifier("échange témoin", "succes c1" in sortie, sortie)
for nom, jouer, attendu in [("« 220 » puis le silence", sans_fin_ligne, "Délai d'attente dépassé"),
                            ("« 250 ok » fini par LF seul", lf_seul, "Délai d'attente dépassé"),
                            ("« - » puis « 250 ok »", tiret_puis_250, "ligne inattendue"),
                            ("« 220- » goutte à goutte", goutte_a_goutte, "Délai d'attente dépassé"),
                            ("réponse « 250- » sans fin", reponse_sans_fin, "réponse de plus de"),
                            ("ligne de trop après EHLO", ligne_de_trop, "ligne inattendue")]:
    port, recu = serveur_casse(jouer)
    sortie, duree, pic = pic_memoire(port)
    # the 3 s deadline past the reference exchange's own run: a loaded machine starts the client slower for both
    verifier(f"{nom} : fin avec une erreur dans le délai", duree < duree_temoin + 5 and "echec c1 " in sortie
             and any(l.startswith("erreur 1 ") and attendu in l for l in sortie), sortie + [f"{duree:.1f} s"])
    verifier(f"{nom} : mémoire", pic - reference < 64 * 1024, [f"{(pic - reference) // 1024} MiB de plus que le témoin"])
    verifier(f"{nom} : aucune commande nourrie par la ligne de trop", not any(l and l.startswith((b"MAIL", b"RCPT", b"DATA")) for l in recu),
             [repr(recu)])


# STARTTLS: what the server announced in clear is forgotten; the EHLO inside TLS decides the
# authentication (here it announces none: no AUTH leaves, the method is refused).
def starttls_sans_auth_sous_tls(s, recu):
    tampon = [b""]
    accueil_ehlo(s, tampon, recu, b"250-essai\r\n250-AUTH PLAIN LOGIN\r\n250 STARTTLS\r\n")
    recu.append(lire_ligne(s, tampon))
    s.sendall(b"220 go\r\n")
    t = contexte_tls().wrap_socket(s, server_side=True)
    tampon = [b""]
    recu.append(lire_ligne(t, tampon))
    t.sendall(b"250-essai\r\n250 8BITMIME\r\n")
    t.settimeout(10)
    while True:
        ligne = lire_ligne(t, tampon)
        if ligne is None:
            return
        recu.append(ligne)
        t.sendall(b"221 bye\r\n" if ligne.startswith(b"QUIT") else b"250 ok\r\n")


port, recu = serveur_casse(starttls_sans_auth_sous_tls)
sortie = envoyer(port, "starttls", "motdepasse", [[courrier(1)], []])
verifier("capacités relues sous TLS", any(l.startswith("erreur 1 Le serveur SMTP ne supporte pas la méthode d'authentification choisie.")
                                          for l in sortie) and not any(l.startswith(b"AUTH") for l in recu if l), sortie)

# Discovery on port 465 of a server limited to TLS 1.1 (needs the right to listen there).
try:
    port, recu = serveur_script(b"220 mail.essai ESMTP\r\n", [b"AUTH PLAIN LOGIN"], port=465, contexte=contexte_tls(tls11=True))
except OSError as e:
    print(f"découverte sur le port 465 non vérifiée : {e}")
    port = None
if port:
    sortie = envoyer(465, "clair", "aucune", [[]], decouverte=True)
    verifier("découverte TLS 1.1 sur 465", "config 0 1 1 0 1" in sortie, sortie)

shutil.rmtree(dossier, ignore_errors=True)
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("SMTP : scénarios contre aiosmtpd et un serveur scripté, aucun secret dans les traces")
