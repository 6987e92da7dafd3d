# The rows a tree adapter displays (node and depth, in order) equal those a QTreeView shows for a QStandardItemModel built the same way, walked with indexBelow from the first row.
import random
import subprocess
import sys

tool = sys.argv[1]
rng = random.Random(20261215)
failures = 0
for n, repli in ((1, 0.0), (50, 0.3), (10000, 0.1), (10000, 0.4)):
    lignes = [str(n)]
    for i in range(n):
        # Parent among the nodes already made (-1: top level), first or last child, collapsed or not.
        pere = -1 if i == 0 or rng.random() < 0.15 else rng.randrange(max(0, i - 40), i)
        genre = 2 if rng.random() < 0.2 else 3
        replie = 1 if rng.random() < repli else 0
        lignes.append(f"{pere} {genre} {replie}")
    entree = "\n".join(lignes) + "\n"
    ours = subprocess.run([tool, "ours"], input=entree, capture_output=True, text=True, check=True).stdout.split()
    qt = subprocess.run([tool, "qt"], input=entree, capture_output=True, text=True, check=True).stdout.split()
    if ours != qt:
        failures += 1
        premier = next((k for k, (a, b) in enumerate(zip(ours, qt)) if a != b), min(len(ours), len(qt)))
        print(f"n={n}: {len(ours)} rows against {len(qt)}; first difference at row {premier}: "
              f"{ours[premier:premier + 3]} / {qt[premier:premier + 3]}")
    print(f"n={n}, collapsed {repli}: {len(qt)} rows shown and compared")
sys.exit(1 if failures else 0)
