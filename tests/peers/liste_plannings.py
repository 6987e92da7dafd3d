# Oracles: systemd-analyze verify (systemd 252) accepts every unit the list of plannings has written for a planning's service; hostname -f and ip -j -4 addr give the machine name and IPv4 addresses the list compares plannings with; ICU's French collator (python3-icu, secondary strength) gives the list's order of planning names.
import json
import os
import subprocess
import sys
import tempfile

import icu
from paquets import requis


def ecrire(chemin, texte, mode=0o755):
    with open(chemin, "w") as f:
        f.write(texte)
    os.chmod(chemin, mode)


outil = sys.argv[1]
erreurs = []

# 1. the units: the refused identities build none
verifier = requis("systemd-analyze")
with tempfile.TemporaryDirectory() as tmp:
    bin_ = os.path.join(tmp, "prefixe", "bin")
    os.makedirs(bin_)
    executable = os.path.join(bin_, "ServeurMD")
    ecrire(executable, "#!/bin/sh\nexec sleep 600\n")
    unites = os.path.join(tmp, "unites")
    os.mkdir(unites)
    faux = os.path.join(tmp, "faux")
    os.mkdir(faux)
    ecrire(os.path.join(faux, "systemctl"), "#!/bin/sh\nexit 0\n")
    env = dict(os.environ, PATH=faux + ":" + os.environ.get("PATH", ""))
    r = subprocess.run([outil, "unites", unites, executable], env=env, capture_output=True, text=True, timeout=60)
    lignes = [l for l in r.stdout.splitlines() if l]
    print("\n".join(lignes))
    if r.returncode != 0 or [l.split()[0] for l in lignes] != ["unite", "unite", "refus", "refus", "refus"]:
        erreurs.append(f"unites : {r.returncode} {lignes} {r.stderr[-2000:]}")
    fichiers = sorted(f for f in os.listdir(unites) if f.endswith(".service"))
    if len(fichiers) != 2:
        erreurs.append(f"unités écrites : {fichiers}")
    for f in fichiers:
        chemin = os.path.join(unites, f)
        v = subprocess.run([verifier, "verify", "--man=no", chemin], capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, SYSTEMD_UNIT_PATH=unites + ":"))
        with open(chemin) as u:
            texte = u.read()
        if v.returncode != 0:
            erreurs.append(f"{f}: {v.returncode} {v.stderr.strip()}\n{texte}")
        if "ExecStartPre" in texte or "../" in texte:
            erreurs.append(f"{f}: contenu injecté\n{texte}")

# 2. this machine
r = subprocess.run([outil, "poste"], capture_output=True, text=True, timeout=60)
nom = next((l[4:] for l in r.stdout.splitlines() if l.startswith("nom ")), "")
ipv4 = sorted(l[5:] for l in r.stdout.splitlines() if l.startswith("ipv4 "))
hote = subprocess.run([requis("hostname"), "-f"], capture_output=True, text=True, timeout=30).stdout.strip()
if not hote:
    # a machine whose name resolves to no full name: hostname -f fails, the name stays the short one
    hote = subprocess.run([requis("hostname")], capture_output=True, text=True, timeout=30).stdout.strip()
if nom.lower() != hote.lower():
    erreurs.append(f"nom du poste : {nom!r}, hostname -f : {hote!r}")
adresses = json.loads(subprocess.run([requis("ip"), "-j", "-4", "addr"], capture_output=True, text=True, timeout=30).stdout or "[]")
attendues = sorted(a["local"] for i in adresses for a in i.get("addr_info", []) if a.get("family") == "inet")
if ipv4 != attendues:
    erreurs.append(f"adresses IPv4 : {ipv4}, ip -j -4 addr : {attendues}")
print(f"poste {nom} {ipv4}")

# 3. the order of names: accents, case, hyphens, blanks, digits (no two names equal at secondary strength)
noms = ["Lycée Zola", "lycee abel", "Collège Jean-Moulin", "college Jean Moulin", "Été 2027", "ete 2026", "Œuvre",
        "oeuvres", "École", "ecole2", "Lefèvre", "Lefebvre", "côté", "cote", "Ångström", "zoé", "Zoe2", "Planning 10",
        "Planning 9"]
collateur = icu.Collator.createInstance(icu.Locale("fr_FR"))
collateur.setStrength(icu.Collator.SECONDARY)
r = subprocess.run([outil, "ordre"], input="\n".join(noms) + "\n", capture_output=True, text=True, timeout=60)
notre = [l for l in r.stdout.splitlines() if l]
icu_ = sorted(noms, key=collateur.getSortKey)
if notre != icu_:
    erreurs.append(f"ordre : {notre}\nICU : {icu_}")

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("ordre des noms identique à ICU")
