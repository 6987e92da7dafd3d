# Oracle: systemd-analyze verify (systemd 252) accepts every unit file that the configuration window
# writes for the services the data servers ask it to create (the request read back by the elevated
# mode's reader): server names with blanks, quotes, "%", "$", a backslash and accented letters, and
# dependencies; each runs as the product's service account, never root.
import os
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
        # the product's binaries: root's, writable by no one else, as the elevated side requires
        os.chmod(tmp, 0o755)
        bin_ = os.path.join(tmp, "prefixe", "bin")
        os.makedirs(bin_, mode=0o755)
        os.chmod(os.path.join(tmp, "prefixe"), 0o755)
        executable = os.path.join(bin_, "serveur")
        ecrire(executable, "#!/bin/sh\nexec sleep 600\n")
        unites = os.path.join(tmp, "unites")
        os.mkdir(unites)
        faux = os.path.join(tmp, "faux")
        os.mkdir(faux)
        ecrire(os.path.join(faux, "systemctl"), "#!/bin/sh\nexit 0\n")
        env = dict(os.environ, PATH=faux + ":" + os.environ.get("PATH", ""))
        r = subprocess.run([outil, unites, executable], env=env, capture_output=True, text=True, timeout=60)
        lignes = [l for l in r.stdout.split("\n") if l]
        if r.returncode != 0 or sum(l.startswith("unite ") for l in lignes) != 3:
            raise SystemExit(f"création : {r.returncode} {r.stdout!r} {r.stderr!r}")
        for nom in ("A", "B"):
            ecrire(os.path.join(unites, nom + ".service"), f"[Unit]\nDescription={nom}\n[Service]\nExecStart=/bin/true\n", 0o644)
        fichiers = sorted(f for f in os.listdir(unites) if f.startswith("SERVEURMD"))
        for f in fichiers:
            chemin = os.path.join(unites, f)
            v = subprocess.run([verifier, "verify", "--man=no", chemin], capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, SYSTEMD_UNIT_PATH=unites + ":"))
            with open(chemin) as u:
                texte = u.read()
            if v.returncode != 0:
                erreurs.append(f"{f}: {v.returncode} {v.stderr.strip()}\n{texte}")
            if "User=velloriaworks" not in texte or "User=root" in texte:
                erreurs.append(f"{f}: pas le compte des services du produit\n{texte}")
        print(f"{len(fichiers)} unités vérifiées")
    if erreurs:
        print("\n".join(erreurs))
        sys.exit(1)


main()
