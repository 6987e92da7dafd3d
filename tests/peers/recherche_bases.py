# Our base search must find exactly what find(1) prints with the same prune and match expression,
# on a tree with links to folders and files, a link loop, hidden folders and recycle bins.
import os
import subprocess
import sys
import tempfile

tool = sys.argv[1]
KINDS = [".mrl", ".sauvs", ".archs", ".zips", ".arch.zip", ".sauv.zip", ".sauv", ".arch", ".bak"]
failures = []

with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "racine")
    files = [
        "lycee.mrl", "LYCEE2.MRL", "a/b/semaine.sauv", "a/b/c/vieux.bak", "a/archive.arch.zip", "a/autre.sauv.zip",
        "a/plain.zip", "a/chiffree.sauvs", "a/chiffree.archs", "a/chiffree.zips", "a/annee.arch", "notes.txt",
        "mrl", "a/b/c/d/e/profond.mrl", "espace dans le nom/base 1.mrl", "accentué/élèves.mrl",
        ".cache/cachee.mrl", "a/.git/objet.mrl", "$RECYCLE.BIN/jetee.mrl", "$Recycle.Bin/S-1-5/jetee2.mrl",
        "cible_lien/lie.mrl",
    ]
    for f in files:
        chemin = os.path.join(root, f)
        os.makedirs(os.path.dirname(chemin), exist_ok=True)
        with open(chemin, "w") as fd:
            fd.write("base")
    os.symlink(os.path.join(root, "cible_lien"), os.path.join(root, "a", "lien_dossier"))
    os.symlink(os.path.join(root, "lycee.mrl"), os.path.join(root, "a", "lien_fichier.mrl"))
    os.symlink(root, os.path.join(root, "a", "b", "boucle"))
    os.symlink(os.path.join(root, "absent"), os.path.join(root, "casse.mrl"))

    expression = []
    for k in KINDS:
        expression += ["-o", "-iname", "*" + k]
    find = subprocess.run(["find", root, "(", "-name", ".*", "-o", "-iname", "$Recycle*", ")", "-prune", "-o", "-type", "f",
                           "(", *expression[1:], ")", "-print"], capture_output=True, text=True, check=True)
    attendus = set(l for l in find.stdout.splitlines() if l)
    r = subprocess.run([tool, root], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        failures.append("outil : code %d %s" % (r.returncode, r.stderr[-2000:]))
    lignes = r.stdout.splitlines()
    trouves = set(l for l in lignes if not l.startswith("statut "))
    if trouves != attendus:
        failures.append("en trop : %s ; manquants : %s" % (sorted(trouves - attendus), sorted(attendus - trouves)))
    statut = [l for l in lignes if l.startswith("statut ")]
    attendu_statut = "statut %d fichier(s) trouvé(s) sur %d dossiers parcourus." % (len(attendus), len(
        [d for d in subprocess.run(["find", root, "(", "-name", ".*", "-o", "-iname", "$Recycle*", ")", "-prune", "-o",
                                    "-type", "d", "-print0"], capture_output=True, check=True).stdout.split(b"\0") if d]))
    if statut != [attendu_statut]:
        failures.append("statut : %s, attendu %s" % (statut, attendu_statut))

for f in failures:
    print("ÉCHEC :", f)
sys.exit(1 if failures else 0)
