# The rows a display table shows, sorted on two columns in the list's directions, come in the order of Python's sorted with the key (first column in its direction, second column in its direction, article number).
import random
import subprocess
import sys

tool = sys.argv[1]
rng = random.Random(20261215)
failures = 0
for n, v1, v2 in ((1, 1, 1), (2, 1, 1), (60, 3, 4), (5000, 20, 30), (5000, 2, 2), (20000, 100, 1000)):
    for _ in range(2):
        d1 = rng.choice((1, -1))
        d2 = rng.choice((1, -1))
        lignes = [(rng.randrange(v1), rng.randrange(v2)) for _ in range(n)]
        entree = f"{n} {d1} {d2}\n" + "".join(f"{a} {b}\n" for a, b in lignes)
        ours = [int(x) for x in subprocess.run([tool], input=entree, capture_output=True, text=True, check=True).stdout.split()]
        # Input order is article number order.
        python = sorted(range(n), key=lambda i: (d1 * lignes[i][0], d2 * lignes[i][1], i))
        if ours != python:
            failures += 1
            premier = next((k for k, (a, b) in enumerate(zip(ours, python)) if a != b), min(len(ours), len(python)))
            print(f"n={n}, directions {d1} {d2}: {len(ours)} rows against {len(python)}; first difference at row {premier}")
        print(f"n={n}, values {v1}x{v2}, directions {d1} {d2}: {len(python)} rows compared")
sys.exit(1 if failures else 0)
