# The OAuth 2 token refresh of the e-mail settings against authlib's refresh_token grant on https
# (flask, a certificate of an authority of the check's own): the refresh succeeds, the rotated
# refresh token is in the parameter file before the next evaluation, the replaced one is refused
# by the endpoint when reused, 503 and 429 are sent again after ten minutes only, a 400 never
# again; the file is private to its owner and no secret reaches the tool's error output.
import json
import os
import ssl
import subprocess
import sys
import tempfile
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from point_terminal_jetons import PointTerminalJetons  # noqa: E402

outil = sys.argv[1]
erreurs = []


def verifier(condition, texte):
    if not condition:
        erreurs.append(texte)
        print("ÉCHEC :", texte)


dossier = tempfile.mkdtemp(prefix="jetons-oauth-")
os.makedirs(os.path.join(dossier, "endpoint"))
point = PointTerminalJetons(os.path.join(dossier, "endpoint")).start()
premier = point.emettre()
journal = open(os.path.join(dossier, "outil.stderr"), "w+")
p = subprocess.Popen([outil, os.path.join(dossier, "poste"), point.ca], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     stderr=journal, text=True)


def commande(texte):
    p.stdin.write(texte + "\n")
    p.stdin.flush()
    reponse = p.stdout.readline().strip()
    print(f"{texte.split()[0]} -> {reponse}")
    return reponse


def lire():
    _, acces, actualisation, reste, mode = commande("lire").split(" ")
    return acces, actualisation, int(reste), mode


def echapper(texte):
    return urllib.parse.quote(texte, safe="")


def rejouer(actualisation):
    """The endpoint's answer to a refresh with that token, sent by Python itself."""
    corps = urllib.parse.urlencode({"grant_type": "refresh_token", "client_id": point.client.identifiant,
                                    "client_secret": point.client.secret, "refresh_token": actualisation}).encode()
    try:
        r = urllib.request.urlopen(urllib.request.Request(point.url, data=corps), context=ssl.create_default_context(cafile=point.ca),
                                   timeout=20)
        return r.status, json.loads(r.read())
    except urllib.error.HTTPError as e:
        return e.code, json.loads(e.read())


try:
    os.makedirs(os.path.join(dossier, "poste"))
    verifier(commande(f"configurer {point.url} {echapper(point.client.identifiant)} {echapper(point.client.secret)} "
                      f"{echapper(premier)} 60") == "ok", "configuration non écrite")
    # a minute left: the refresh runs while the old token is still used
    verifier(commande("evaluer") == "ejoJetonsValides", "une minute avant l'expiration : jetons valides attendus")
    commande("attendre")
    acces, actualisation, reste, mode = lire()
    verifier(point.requetes == [(premier, 200)], f"une requête attendue avec le premier jeton : {point.requetes}")
    verifier(actualisation != premier and actualisation in point.valides(), "jeton d'actualisation tourné absent du fichier")
    verifier(acces and acces != "acces-1" and 3500 <= reste <= 3600, f"jeton d'accès ou expiration : {acces} {reste}")
    verifier(mode == "600", f"mode du fichier {mode} au lieu de 600")
    statut, corps = rejouer(premier)
    verifier(statut == 400 and corps.get("error") == "invalid_grant", f"le jeton remplacé est accepté : {statut} {corps}")
    verifier(commande("evaluer") == "ejoJetonsValides", "après l'actualisation : jetons valides")
    # the tool's one request and Python's replay
    verifier(len(point.requetes) == 2, "une évaluation de jetons valides envoie une requête")

    # passing failures: not before ten minutes, then again
    for statut in (503, 429):
        avant = len(point.requetes)
        commande("avancer 61")
        point.forcer((statut, '{"error":"temporarily_unavailable"}'))
        verifier(commande("evaluer") == "ejoActualisationEnCours", f"{statut} : actualisation attendue")
        commande("attendre")
        commande("avancer 3")
        verifier(commande("evaluer") == "ejoEchecActualisation", f"{statut} : échec attendu trois minutes après")
        verifier(len(point.requetes) == avant + 1, f"{statut} : renvoyée avant dix minutes")
        commande("avancer 8")
        verifier(commande("evaluer") == "ejoActualisationEnCours", f"{statut} : pas de nouvel essai après dix minutes")
        commande("attendre")
        verifier(len(point.requetes) == avant + 2 and point.requetes[-1][1] == 200, f"{statut} : {point.requetes[avant:]}")
        _, tourne, _, _ = lire()
        verifier(tourne in point.valides() and len(point.valides()) == 1, f"{statut} : le fichier ne tient pas le seul jeton valide")

    # a refusal: never again for these settings
    commande("avancer 61")
    point.forcer((400, '{"error":"invalid_grant"}'))
    commande("evaluer")
    commande("attendre")
    avant = len(point.requetes)
    commande("avancer 1440")
    verifier(commande("evaluer") == "ejoEchecActualisation", "400 : échec attendu le lendemain")
    verifier(len(point.requetes) == avant, "400 : la même requête est renvoyée")

    p.stdin.close()
    p.wait(timeout=60)
    verifier(p.returncode == 0, f"code de sortie de l'outil {p.returncode}")
    journal.seek(0)
    erreur = journal.read()
    with open(os.path.join(dossier, "poste", "config.xcfg"), encoding="utf-8-sig") as f:
        fichier = f.read()
    for secret in [point.client.secret, premier] + [r for r, _ in point.requetes] + point.valides():
        verifier(secret not in erreur, "un secret dans la sortie d'erreur de l'outil")
        verifier(secret not in fichier, "un secret en clair dans le fichier")
finally:
    if p.poll() is None:
        p.kill()
    point.stop()

if erreurs:
    print(f"{len(erreurs)} échec(s)")
    sys.exit(1)
print("jetons_oauth : réussi")
