# Oracle: a real user manager of systemd (systemd --user, under a private session bus, in a private mount
# namespace whose /run shows the folder systemd looks for): a service the wrapper starts runs; one that refuses
# with the status 151 gives the stop reason 1001 and stays failed, never restarted; one killed by a signal gives 0.
import os
import shutil
import subprocess
import sys
import tempfile
import time
from paquets import requis

SKIP = 77


def sauter(raison):
    print(f"skipped: {raison}")
    sys.exit(SKIP)


def ecrire(chemin, texte):
    with open(chemin, "w") as f:
        f.write(texte)
    os.chmod(chemin, 0o755)


def dedans(outil, tmp):
    """Inside the namespace: systemd's marker folder on a private /run, the bus, the manager, the checks."""
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", "/run"], check=True)
    os.makedirs("/run/systemd/system")
    env = dict(os.environ)
    for variable, nom in (("XDG_RUNTIME_DIR", "run"), ("XDG_CONFIG_HOME", "config"), ("HOME", "home")):
        env[variable] = os.path.join(tmp, nom)
        os.makedirs(env[variable], mode=0o700, exist_ok=True)
    bus = os.path.join(env["XDG_RUNTIME_DIR"], "bus")
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + bus
    processus = [subprocess.Popen([requis("dbus-daemon"), "--session", "--nofork", "--address=unix:path=" + bus],
                                  env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    try:
        for _ in range(50):
            if os.path.exists(bus):
                break
            time.sleep(0.1)
        processus.append(subprocess.Popen(["/lib/systemd/systemd", "--user"], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        systemctl = requis("systemctl")
        pret = ""
        for _ in range(100):
            pret = subprocess.run([systemctl, "--user", "is-system-running"], env=env, capture_output=True,
                                  text=True).stdout.strip()
            if pret in ("running", "degraded"):
                break
            time.sleep(0.1)
        if pret not in ("running", "degraded"):
            return SKIP, f"le gestionnaire de l'utilisateur ne démarre pas ({pret!r})"
        bin_ = os.path.join(tmp, "prefixe", "bin")
        os.makedirs(bin_)
        for nom, corps in (("dort", "exec sleep 600"), ("refuse", "exit 151"), ("tue", "kill -9 $$")):
            ecrire(os.path.join(bin_, nom), f"#!/bin/sh\n{corps}\n")
        unites = os.path.join(env["XDG_CONFIG_HOME"], "systemd", "user")
        erreurs = []

        def outil_(*arguments):
            r = subprocess.run([outil, *arguments], env=env, capture_output=True, text=True, timeout=120)
            return r.stdout.strip().splitlines()[-1] if r.stdout.strip() else f"rien ({r.returncode} {r.stderr!r})"

        def montrer(nom):
            sortie = subprocess.run([systemctl, "--user", "show", nom + ".service", "-p", "ActiveState,NRestarts"],
                                    env=env, capture_output=True, text=True).stdout
            return dict(l.split("=", 1) for l in sortie.split() if "=" in l)

        attendus = {"dort": "resultat 1 etat 4 code 0", "refuse": "resultat 0 etat 1 code 1001", "tue": "resultat 0 etat 1 code 0"}
        for nom, attendu in attendus.items():
            obtenu = outil_("demarrer", unites, os.path.join(bin_, nom), "k1essai-" + nom)
            if obtenu != attendu:
                erreurs.append(f"{nom}: {obtenu!r} au lieu de {attendu!r}")
        # the refused start stays failed: its status prevents the restart of Restart=on-failure
        time.sleep(3)
        etat = montrer("k1essai-refuse")
        if etat.get("ActiveState") != "failed" or etat.get("NRestarts") != "0":
            erreurs.append(f"le service refusé n'est pas resté en échec : {etat}")
        obtenu = outil_("arreter", unites, "k1essai-dort")
        if obtenu != "resultat 1 etat 1 code 0":
            erreurs.append(f"arrêt : {obtenu!r}")
        for e in erreurs:
            print(e)
        print("services démarrés, refusés, tués et arrêtés par le gestionnaire de l'utilisateur")
        return (1 if erreurs else 0), ""
    finally:
        for p in reversed(processus):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()


def main():
    outil = sys.argv[1]
    if len(sys.argv) > 3 and sys.argv[2] == "--dedans":
        code, raison = dedans(outil, sys.argv[3])
        if raison:
            print(f"skipped: {raison}")
        sys.exit(code)
    if not os.path.exists("/lib/systemd/systemd"):
        sauter("systemd absent")
    unshare = shutil.which("unshare")
    if not unshare:
        sauter("unshare absent")
    with tempfile.TemporaryDirectory() as tmp:
        # root: a private mount namespace; otherwise one of a private user namespace
        options = ["-m"] if os.geteuid() == 0 else ["-Urm"]
        essai = subprocess.run([unshare, *options, "true"], capture_output=True)
        if essai.returncode != 0:
            sauter(f"pas d'espace de noms de montage privé : {essai.stderr.decode().strip()}")
        r = subprocess.run([unshare, *options, sys.executable, os.path.abspath(__file__), outil, "--dedans", tmp],
                           timeout=300)
        sys.exit(r.returncode)


main()
