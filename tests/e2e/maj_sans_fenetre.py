# The window-less update mode ("-maj"): the console started by an installer asks each listed remote
# server (test data servers over TCP) for its version and has the test update service install the
# best compatible one, or ends; it never shows a window and always ends within the time limits.
# argv: the console, the test data server, the folder of the outputs, the console's version, the test
# update service.
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

console, serveur, sorties, version, service = sys.argv[1:6]
os.makedirs(sorties, exist_ok=True)
tmp = tempfile.mkdtemp(prefix="maj_sans_fenetre")
env = dict(os.environ)
env.pop("DISPLAY", None)
env.pop("WAYLAND_DISPLAY", None)
env["XDG_RUNTIME_DIR"] = os.path.join(tmp, "run")
os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
# the test update service runs as this user, not as the service's own account
env["VW_COMPTE_SERVICE_MAJ"] = str(os.getuid())
sockets = os.path.join(env["XDG_RUNTIME_DIR"], "velloria")
os.makedirs(sockets, mode=0o700)
majeure, mineure = version.split(".")[:2]
dossiers = glob.glob(f"/var/lib/VelloriaWorks/*/ADMINSERVEUR/VERSION {majeure}-{mineure}*/FR")
donnees = dossiers[0] if dossiers else f"/var/lib/VelloriaWorks/MERIDAL/ADMINSERVEUR/VERSION {majeure}-{mineure}/FR"
os.makedirs(donnees, exist_ok=True)
traces = os.path.join(donnees, "Journaux", "TracesMaj", "MisesAJour.traces")
echecs = []
processus = []


def verifier(condition, message):
    if not condition:
        echecs.append(message)
        print("ÉCHEC :", message)
    return condition


def lancer(arguments):
    p = subprocess.Popen(arguments, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    processus.append(p)
    ligne = p.stdout.readline().strip()
    if ligne != "pret":
        raise SystemExit(f"{arguments[0]} non prêt : {ligne!r}")
    return p


def cas(nom, serveurs, attendu_installation, avec_traces=True):
    """serveurs: the options of each test data server (None: an address nobody listens on)."""
    print("--", nom)
    dossier = os.path.join(tmp, nom)
    os.makedirs(dossier)
    journal_service = os.path.join(sockets, "service_maj.journal")
    if os.path.exists(journal_service):
        os.remove(journal_service)
    svc = lancer([service, sockets, "disponible=1"])
    elements = ""
    for i, options in enumerate(serveurs):
        if options is None:
            port = 9   # discard: refused on this machine
        else:
            lancer([serveur, dossier, f"s{i}", "tcp", *options])
            with open(os.path.join(dossier, f"s{i}.port")) as f:
                port = int(f.read())
        elements += (f"<SERVEUR><NOMDOMAINE>127.0.0.1</NOMDOMAINE><PORTTCP>{port}</PORTTCP><NOM>s{i}</NOM>"
                     "<DESCRIPTION></DESCRIPTION><FAMILLEADRESSERETENUE>0</FAMILLEADRESSERETENUE><ADRESSERETENUE></ADRESSERETENUE></SERVEUR>")
    suffixe = f"maj{os.getpid()}{nom}"
    fichier = os.path.join(donnees, f"{os.path.basename(console)}_{suffixe}.xcfg")
    with open(fichier, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<ROOT VERSION="{version}"><LISTESERVEURSADMINADISTANCE VERSION="1">'
                f"<ACTIVE>true</ACTIVE><SERVEURS>{elements}</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>\n")
    if os.path.exists(traces):
        os.remove(traces)
    arguments = [console, "-maj", "-ForcerSuffixeXFCGApp", suffixe] + (["-traces"] if avec_traces else [])
    debut = time.time()
    p = subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        _, erreurs = p.communicate(timeout=60)
        verifier(p.returncode == 0, f"{nom} : code de sortie {p.returncode} {erreurs[-2000:]}")
    except subprocess.TimeoutExpired:
        p.kill()
        _, erreurs = p.communicate()
        verifier(False, f"{nom} : le mode ne se termine pas")
    duree = time.time() - debut
    print(f"durée {duree:.1f} s")
    verifier("ERROR: AddressSanitizer" not in erreurs and "runtime error" not in erreurs, f"{nom} : rapport d'un sanitizer {erreurs[-2000:]}")
    svc.stdin.close()
    svc.wait(timeout=10)
    with open(journal_service, encoding="utf-8") as f:
        appels = [l.strip() for l in f if l.strip()]
    installations = [a for a in appels if a.startswith("InstallerVersion ")]
    if attendu_installation:
        verifier(installations == ["InstallerVersion " + attendu_installation], f"{nom} : installations {installations}")
    else:
        verifier(not installations and not any(a.startswith("VersionDisponible") for a in appels), f"{nom} : appels {appels}")
    lignes = []
    if os.path.exists(traces):
        with open(traces, encoding="utf-8") as f:
            # "dd/mm/yyyy hh:nn:ss:zzz : text"
            lignes = [l.split(" : ", 1)[-1].strip() for l in f if l.strip()]
        # the trace's own control lines (activated, deactivated) are not the mode's
        lignes = [l for l in lignes if not l.startswith("Trace ")]
        shutil.copy(traces, os.path.join(sorties, nom + ".traces"))
    os.remove(fichier)
    return lignes


try:
    lignes = cas("trois_serveurs", [["version=2024.1.3.4"], ["annonce=illisible"], ["version=2024.1.5.1"]], "2024.1.5.1")
    attendues = lignes
    verifier(len(attendues) == 1 + 3 * 2 + 3 + 1 and attendues[0].startswith("Lancement de la mise à jour de "),
             f"traces : {attendues}")
    verifier(sum(l.startswith("Demarrage connexion sur 127.0.0.1 (port ") for l in attendues) == 3, "lignes de démarrage")
    verifier(attendues.count("Lancement de la mise à jour.") == 3, "lignes de lancement")
    verifier(sorted(l for l in attendues if l.startswith("Réception version")) ==
             sorted(["Réception version 2024.1.3.4", "Réception version", "Réception version 2024.1.5.1"]),
             f"réceptions {attendues}")
    verifier(attendues[-1] == "Meilleure version 2024.1.5.1", f"meilleure version {attendues[-1:]}")

    lignes = cas("liste_vide", [], None)
    verifier(len(lignes) == 1 and lignes[0].startswith("Lancement de la mise à jour de "), f"liste vide : {lignes}")
    # the running version has no fourth number above 127: such a build is not taken
    cas("quatrieme_numero", [["version=2024.1.0.200"], ["version=2024.1.0.3"]], "2024.1.0.3")
    cas("version_egale", [["version=" + version]], None)
    # another major.minor counts as empty; a refused address is an error
    cas("autre_version", [["version=2024.2.0.0"], ["version=2023.1.9.9"], None], None)
    lignes = cas("sans_traces", [["version=2024.1.3.4"]], "2024.1.3.4", avec_traces=False)
    verifier(lignes == [], f"traces écrites sans le commutateur : {lignes}")
finally:
    for p in processus:
        try:
            p.stdin.close()
            p.wait(timeout=10)
        except Exception:
            p.kill()
    shutil.rmtree(tmp, ignore_errors=True)

if echecs:
    print("\n".join(echecs))
    sys.exit(1)
print("OK")
