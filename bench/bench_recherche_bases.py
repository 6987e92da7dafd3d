# The base search's walk over a generated tree of 20,000 folders and 200,000 files (1 % of them of
# the searched kinds, with hidden folders and recycle bins to prune), the window's events processed
# every 10 ms, beside find(1) with the same prune and match expression and fdfind (fd-find), all
# three run by hyperfine; files per second of each and the ratios (goal: within 1.5 times of find).
# Our figure includes the start of a Qt Widgets program (offscreen) and the window's creation.
import json
import os
import shutil
import subprocess
import sys
import tempfile

outil = sys.argv[1]
DOSSIERS, FICHIERS = 20000, 200000
KINDS = [".mrl", ".sauvs", ".archs", ".zips", ".arch.zip", ".sauv.zip", ".sauv", ".arch", ".bak"]
racine = tempfile.mkdtemp(prefix="vw-banc-recherche-")
try:
    # 20 top folders of 10 middle folders of 100 leaves: 20,000 folders in all with the upper ones
    dossiers = []
    for a in range(20):
        for b in range(10):
            for c in range(99):
                dossiers.append(os.path.join(racine, "d%02d" % a, "m%02d" % b, "f%03d" % c))
    dossiers = dossiers[:DOSSIERS - 20 - 200 - 20]
    for d in dossiers:
        os.makedirs(d, exist_ok=True)
    for a in range(20):
        os.makedirs(os.path.join(racine, "d%02d" % a, ".cache"), exist_ok=True)
    n = 0
    for i in range(FICHIERS):
        d = dossiers[i % len(dossiers)]
        nom = ("base%06d" % i) + (KINDS[i % len(KINDS)] if i % 100 == 0 else ".txt")
        open(os.path.join(d, nom), "w").close()
        n += 1
    total_dossiers = sum(1 for _ in os.walk(racine))
    expression = []
    for k in KINDS:
        expression += ["-o", "-iname", "'*%s'" % k]
    find = ("find %s \\( -name '.*' -o -iname '$Recycle*' \\) -prune -o -type f \\( %s \\) -print"
            % (racine, " ".join(expression[1:])))
    motif = "|".join(k.replace(".", "\\.") for k in KINDS)
    fd = "fdfind --no-ignore --type f --ignore-case --exclude '$Recycle*' '(%s)$' %s" % (motif, racine)
    nous = "%s %s" % (outil, racine)
    # the same set found by the three
    ensembles = []
    for commande in (nous, find, fd):
        sortie = subprocess.run(commande, shell=True, capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        ensembles.append(set(l for l in sortie.splitlines() if l and not l.startswith("statut ")))
    print("fichiers trouvés : nous %d, find %d, fdfind %d ; identiques : %s" % (
        len(ensembles[0]), len(ensembles[1]), len(ensembles[2]), ensembles[0] == ensembles[1] == ensembles[2]))
    rapport = os.path.join(racine, "hyperfine.json")
    subprocess.run(["hyperfine", "--warmup", "1", "--runs", "5", "--export-json", rapport,
                    "-n", "recherche", nous, "-n", "find", find, "-n", "fdfind", fd], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with open(rapport) as f:
        resultats = {r["command"]: r["mean"] for r in json.load(f)["results"]}
    print("%d fichiers, %d dossiers" % (n, total_dossiers))
    for nom, t in resultats.items():
        print("%-10s %8.1f ms  %10.0f fichiers/s" % (nom, t * 1000, n / t))
    print("recherche / find   : %.2f" % (resultats["recherche"] / resultats["find"]))
    print("recherche / fdfind : %.2f" % (resultats["recherche"] / resultats["fdfind"]))
finally:
    shutil.rmtree(racine, ignore_errors=True)
