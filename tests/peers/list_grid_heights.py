# The offset of every shown row and the row under every point agree with a QHeaderView given the same section sizes (rows of height 0 hidden with setSectionHidden): sectionViewportPosition and logicalIndexAt.
import random
import subprocess
import sys

tool = sys.argv[1]
rng = random.Random(20261214)
failures = 0
for n in (1, 7, 1000, 100000):
    heights = [0 if rng.random() < 1 / 3 else rng.randint(1, 60) for _ in range(n)]
    total = sum(heights)
    points = list(range(0, min(total, 5000))) + [rng.randrange(0, total + 50) for _ in range(20000)] + [total - 1, total, total + 7]
    points = [p for p in points if p >= 0]
    entree = f"{n}\n{' '.join(map(str, heights))}\n{len(points)}\n{' '.join(map(str, points))}\n"
    ours = subprocess.run([tool, "ours"], input=entree, capture_output=True, text=True, check=True).stdout.split("\n")
    qt = subprocess.run([tool, "qt"], input=entree, capture_output=True, text=True, check=True).stdout.split("\n")
    for label, a, b, keys in (("offset of row", ours[0].split(), qt[0].split(), range(n)),
                              ("row at y", ours[1].split(), qt[1].split(), points)):
        if len(a) != len(b):
            print(f"n={n}: {label}: {len(a)} answers against {len(b)}")
            failures += 1
            continue
        bad = [(k, x, y) for k, x, y in zip(keys, a, b) if x != y]
        if bad:
            failures += 1
            print(f"n={n}: {label}: {len(bad)} differences, first {bad[:5]}")
    print(f"n={n}: {n} rows, {len(points)} points compared")
sys.exit(1 if failures else 0)
