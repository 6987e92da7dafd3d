# The OAuth 2 token retrieval of the SMTP accounts against authlib on https (flask), for a public
# client: the code grant with PKCE S256 through the gateway stand-in (the "browser" here is
# urllib following the redirections), whose state the console compares (a state changed in its
# last character or of another length is refused, and no code reaches the token endpoint); the
# 14-character verifier the console once sent is refused by authlib's validator; the device grant
# with and without verification_uri_complete, through authorization_pending, slow_down and
# expired_token, its QR code read back by zbarimg; and the access token obtained opens an SMTP
# session with aiosmtpd through XOAUTH2 (STARTTLS).
import base64
import hashlib
import json
import os
import queue
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from point_terminal_jetons import PointTerminalJetons, controle_passerelle  # noqa: E402

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller  # noqa: E402
from aiosmtpd.smtp import AuthResult  # noqa: E402

outil = sys.argv[1]
erreurs = []


def verifier(condition, texte):
    if not condition:
        erreurs.append(texte)
        print("ÉCHEC :", texte)
    return condition


dossier = tempfile.mkdtemp(prefix="obtention-oauth-")
os.makedirs(os.path.join(dossier, "fournisseur"))
point = PointTerminalJetons(os.path.join(dossier, "fournisseur")).start()
contexte = ssl.create_default_context(cafile=point.ca)
navigateur = urllib.request.build_opener(urllib.request.HTTPSHandler(context=contexte))
journal = open(os.path.join(dossier, "outil.stderr"), "w+")
p = subprocess.Popen([outil, os.path.join(dossier, "poste"), point.ca], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     stderr=journal, text=True)
lignes = queue.Queue()
threading.Thread(target=lambda: [lignes.put(l.rstrip("\n")) for l in p.stdout], daemon=True).start()

PASSERELLE = point.base + "/passerelle"
AUTORISATION = point.base + "/common/oauth2/v2.0/authorize"
JETON = point.base + "/common/oauth2/v2.0/token"
APPAREIL = point.base + "/common/oauth2/v2.0/devicecode"
CLIENT = point.public.identifiant


def lire(delai=60):
    try:
        return lignes.get(timeout=delai)
    except queue.Empty:
        return "(rien)"


def commande(texte):
    p.stdin.write(texte + "\n")
    p.stdin.flush()


def subvention_code(pkce=True):
    """The code grant; the browser follows the address the dialog shows. Its outcome."""
    avant = len(point.demandes)
    commande(f"code {PASSERELLE} {AUTORISATION} {JETON} {CLIENT} {1 if pkce else 0}")
    annonce = lire()
    if not verifier(annonce.startswith("adresse " + PASSERELLE + "?code=GW-"), f"adresse de la passerelle : {annonce}"):
        return annonce
    try:
        navigateur.open(annonce.split(" ", 1)[1]).read()
    except urllib.error.HTTPError as e:
        verifier(False, f"navigateur : {e.code} {e.read()[:200]}")
    verifier(len(point.demandes) == avant + 1, "la passerelle n'a pas reçu /init")
    return lire(90)


def demande_passerelle():
    return list(point.demandes.values())[-1]


try:
    # 1. code grant with PKCE S256
    sortie = subvention_code()
    print("code grant :", sortie[:40])
    if verifier(sortie.startswith("ok "), f"code grant : {sortie}"):
        acces = sortie.split()[1]
        verifier(acces in [j.acces for j in point.jetons.values()], "le jeton d'accès n'est pas celui émis")
    d = demande_passerelle()
    url = urllib.parse.urlsplit(d["urlredirect"])
    q = urllib.parse.parse_qs(url.query)
    verifier(q.get("code_challenge_method") == ["S256"], f"méthode du défi : {q.get('code_challenge_method')}")
    verifier(len(d["paramcallback"]) == len("state=") + 14, f"état de 14 caractères : {d['paramcallback']}")
    verifier(d["control"] == controle_passerelle("", d["urlredirect"], d["paramcallback"]), "contrôle de la passerelle")
    verifier(point.requetes_jeton("authorization_code") == [("authorization_code", 200, "")], f"échange : {point.journal}")

    # 2. the verifier of 10 bytes (14 characters) is refused by the provider's validator
    court = base64.urlsafe_b64encode(os.urandom(10)).rstrip(b"=").decode()
    defi = base64.urlsafe_b64encode(hashlib.sha256(court.encode()).digest()).rstrip(b"=").decode()
    redirection = urllib.parse.quote(point.public.redirection, safe="")

    class SansRedirection(urllib.request.HTTPRedirectHandler):
        def redirect_request(self, *a, **k):
            return None

    brut = urllib.request.build_opener(urllib.request.HTTPSHandler(context=contexte), SansRedirection)
    try:
        brut.open(f"{AUTORISATION}?response_type=code&client_id={CLIENT}&redirect_uri={redirection}&scope=smtp&state=s"
                  f"&code_challenge_method=S256&code_challenge={defi}")
        code = None
    except urllib.error.HTTPError as e:
        code = urllib.parse.parse_qs(urllib.parse.urlsplit(e.headers["Location"]).query).get("code", [None])[0]
    corps = urllib.parse.urlencode({"grant_type": "authorization_code", "client_id": CLIENT, "code": code or "",
                                    "redirect_uri": point.public.redirection, "code_verifier": court}).encode()
    try:
        navigateur.open(urllib.request.Request(JETON, data=corps))
        verifier(False, "un vérificateur de 14 caractères est accepté")
    except urllib.error.HTTPError as e:
        reponse = json.loads(e.read())
        print("vérificateur de 14 caractères :", e.code, reponse)
        verifier(e.code == 400 and "code_verifier" in reponse.get("error_description", ""), f"refus attendu : {reponse}")

    # 3. a state changed by the gateway: refused, cancelled, no code exchanged
    for alteration in ("dernier", "longueur"):
        point.etat_altere = alteration
        echanges = len(point.requetes_jeton("authorization_code"))
        sortie = subvention_code()
        print(f"état altéré ({alteration}) :", sortie)
        verifier(sortie == "erreur Réponse incorrecte du serveur, l'état de la demande ne correspond pas.", f"état {alteration} : {sortie}")
        verifier(len(point.requetes_jeton("authorization_code")) == echanges, f"un code échangé malgré l'état {alteration}")
        verifier(demande_passerelle()["annulee"], "la demande n'a pas été annulée à la passerelle")
    point.etat_altere = None

    # 4. device grant: with the complete address, slow_down then pending, then approved
    for sans_complete in (False, True):
        point.sans_complete = sans_complete
        point.ralentir = 1
        debut = len(point.journal)
        commande(f"appareil {APPAREIL} {JETON} {CLIENT}")
        annonce = lire()
        print("attente :", annonce)
        morceaux = annonce.split(" | ")
        credential = list(point.appareils.values())[-1] if point.appareils else {}
        if verifier(annonce.startswith("attente ") and len(morceaux) == 3, f"attente de l'appareil : {annonce}"):
            verifier(credential.get("user_code", "?") in morceaux[0], "le code à saisir n'est pas montré")
            verifier(morceaux[1] == credential.get("verification_uri"), f"adresse montrée : {morceaux[1]}")
            r = subprocess.run(["zbarimg", "--quiet", "--raw", morceaux[2]], capture_output=True, text=True)
            attendu = credential.get("verification_uri") if sans_complete else credential.get("verification_uri_complete")
            verifier(r.stdout.split() == [attendu], f"QR code : {r.stdout!r} au lieu de {attendu}")
        time.sleep(2.5)
        point.approuver(credential.get("user_code", ""))
        sortie = lire(60)
        print("device grant :", sortie[:40])
        verifier(sortie.startswith("ok "), f"device grant : {sortie}")
        suite = [e for _, _, e in point.journal[debut:]]
        print("interrogations :", suite)
        verifier(suite[:1] == ["slow_down"] and "authorization_pending" not in suite[:1] and suite[-1:] == [""],
                 f"slow_down puis jetons attendus : {suite}")
        if sans_complete:
            continue
        # slow_down: the next pull waits 1 + 5 s
        verifier(len(suite) <= 3, f"trop d'interrogations après slow_down : {suite}")

    # 5. a device code that expires at the provider: expired_token ends the wait as a rejection
    point.sans_complete = False
    point.expiration_reelle = 2
    commande(f"appareil {APPAREIL} {JETON} {CLIENT}")
    lire()
    sortie = lire(60)
    print("expiration :", sortie)
    verifier(sortie.startswith("erreur Rejet de la demande de jeton (code 400") and "expired_token" in sortie, f"expiration : {sortie}")
    point.expiration_reelle = None

    # 6. the access token obtained opens an SMTP session (XOAUTH2 over STARTTLS)
    subprocess.run(["openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "smtp.key",
                    "-out", "smtp.csr", "-subj", "/CN=localhost"], cwd=point.dossier, check=True, capture_output=True)
    with open(os.path.join(point.dossier, "smtp.ext"), "w") as f:
        f.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n")
    subprocess.run(["openssl", "x509", "-req", "-in", "smtp.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
                    "-out", "smtp.pem", "-extfile", "smtp.ext"], cwd=point.dossier, check=True, capture_output=True)
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(os.path.join(point.dossier, "smtp.pem"), os.path.join(point.dossier, "smtp.key"))

    class Reception:
        def __init__(self):
            self.jetons, self.courriers = [], []

        async def auth_XOAUTH2(self, server, args):
            donnees = base64.b64decode(args[1]).decode() if len(args) > 1 else ""
            champs = dict(c.split("=", 1) for c in donnees.split("\x01") if "=" in c)
            jeton = champs.get("auth", "").removeprefix("Bearer ")
            self.jetons.append(jeton)
            valides = [j.acces for j in point.jetons.values() if not j.revoque]
            return AuthResult(success=champs.get("user") == "envoi@exemple.fr" and jeton in valides)

        async def handle_DATA(self, server, session, envelope):
            self.courriers.append(envelope.original_content)
            return "250 Message accepted"

    reception = Reception()
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    controleur = Controller(reception, hostname="localhost", port=port, tls_context=tls, require_starttls=True, auth_require_tls=True,
                            auth_required=True)
    controleur.start()
    try:
        commande(f"smtp localhost {port} envoi@exemple.fr")
        sortie = lire(60)
    finally:
        controleur.stop()
    print("envoi SMTP :", sortie, "jetons présentés :", len(reception.jetons))
    verifier(sortie == "envoye", f"envoi par XOAUTH2 : {sortie}")
    verifier(len(reception.jetons) == 1 and len(reception.courriers) == 1, "pas d'authentification XOAUTH2 puis de courrier")
finally:
    p.stdin.close()
    p.wait(timeout=30)
    point.stop()
journal.seek(0)
traces = journal.read()
for j in point.jetons.values():
    for secret in (j.acces, j.actualisation):
        verifier(not secret or secret not in traces, "un jeton dans la sortie d'erreur de l'outil")
if "ERROR: AddressSanitizer" in traces or "LeakSanitizer" in traces:
    verifier(False, "rapport du sanitizer : " + traces[-3000:])
if erreurs:
    print(f"{len(erreurs)} échec(s)")
    sys.exit(1)
print("obtention des jetons OAuth : conforme")
