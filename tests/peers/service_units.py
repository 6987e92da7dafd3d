# Oracle: systemd-analyze verify (systemd 252) accepts every unit file the service manager writes: plain, with
# dependencies, delayed, and for a server name with blanks, quotes, "%", "$", a backslash and accented letters.
import os
import stat
import subprocess
import sys
import tempfile
from paquets import requis


def ecrire(chemin, texte, mode=0o755):
    with open(chemin, "w") as f:
        f.write(texte)
    os.chmod(chemin, mode)


def main():
    outil = sys.argv[1]
    verifier = requis("systemd-analyze")
    erreurs = []
    with tempfile.TemporaryDirectory() as tmp:
        bin_ = os.path.join(tmp, "prefixe", "bin")
        os.makedirs(bin_)
        executable = os.path.join(bin_, "serveur")
        ecrire(executable, "#!/bin/sh\nexec sleep 600\n")
        unites = os.path.join(tmp, "unites")
        os.mkdir(unites)
        # the service manager reloads systemd after writing: a systemctl that does nothing
        faux = os.path.join(tmp, "faux")
        os.mkdir(faux)
        ecrire(os.path.join(faux, "systemctl"), "#!/bin/sh\nexit 0\n")
        env = dict(os.environ, PATH=faux + ":" + os.environ.get("PATH", ""))
        r = subprocess.run([outil, "units", unites, executable], env=env, capture_output=True, text=True, timeout=60)
        lignes = r.stdout.split("\n")
        if r.returncode != 0 or sum(l.startswith("unite ") for l in lignes) != 4:
            raise SystemExit(f"units: {r.returncode} {r.stdout!r} {r.stderr!r}")
        # the dependencies' units
        for nom in ("A", "B"):
            ecrire(os.path.join(unites, nom + ".service"), f"[Unit]\nDescription={nom}\n[Service]\nExecStart=/bin/true\n", 0o644)
        fichiers = sorted(f for f in os.listdir(unites) if f.startswith("SERVEURMD"))
        for f in fichiers:
            chemin = os.path.join(unites, f)
            v = subprocess.run([verifier, "verify", "--man=no", chemin], capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, SYSTEMD_UNIT_PATH=unites + ":"))
            # systemd-analyze of a machine without a running systemd may warn about what it cannot reach;
            # a refused unit fails it
            if v.returncode != 0:
                with open(chemin) as u:
                    erreurs.append(f"{f}: {v.returncode} {v.stderr.strip()}\n{u.read()}")
        with open(os.path.join(unites, [f for f in fichiers if "Service" in f][-1])) as u:
            texte = u.read()
        if "RestartPreventExitStatus=150 151 152" not in texte:
            erreurs.append("RestartPreventExitStatus manquant :\n" + texte)
        print(f"{len(fichiers)} unités vérifiées")
    if erreurs:
        print("\n".join(erreurs))
        sys.exit(1)


main()
