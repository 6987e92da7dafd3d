# The proportional widening of list columns must equal the same rule written here in Python, with exact integers and math.trunc for the division.
import math
import random
import subprocess
import sys
from fractions import Fraction

INT32_MAX = 2**31 - 1
TAILLE_MAX_CELLULE = 2**24   # the list bounds a column's width where it is written


def widen(space, columns):
    """columns: (coefficient, maximum, shown). Returns (given out, widths)."""
    widths = [50] * len(columns)
    table = [(i, c, m) for i, (c, m, _) in enumerate(columns) if c > 0]
    if not table or space <= 0:
        return 0, widths
    shown = [t for t in table if columns[t[0]][2]]
    s = sum(c for _, c, _ in shown)
    if s == 0:
        return 0, widths
    if any(m != 0 for _, _, m in shown):
        # stable: equal priorities keep their declaration order
        table.sort(key=lambda t: math.inf if t[2] == 0 else t[2] / t[1])
    r = space
    for i, c, m in table:
        if not columns[i][2]:
            continue
        a = math.trunc(Fraction(r * c, s))
        if m != 0 and m < a:
            a = m
        widths[i] = min(widths[i] + a, TAILLE_MAX_CELLULE)
        s -= c
        r -= a
    return space - r, widths


def main():
    rng = random.Random(20261215)
    cases = []
    for n in range(4000):
        k = rng.randint(0, 7)
        columns = []
        for _ in range(k):
            kind = rng.random()
            if kind < 0.1:
                c = rng.randint(-3, 0)
            elif kind < 0.2:
                c = rng.randint(100000, 2000000)
            else:
                c = rng.randint(1, 12)
            m = 0 if rng.random() < 0.5 else rng.randint(1, 400)
            columns.append((c, m, rng.random() < 0.8))
        pick = rng.random()
        if pick < 0.1:
            space = rng.randint(-200, 0)
        elif pick < 0.2:
            space = rng.randint(10**8, INT32_MAX)
        else:
            space = rng.randint(1, 2000)
        cases.append((space, columns))
    lines = []
    for space, columns in cases:
        parts = [str(space), str(len(columns))]
        for c, m, v in columns:
            parts += [str(c), str(m), "1" if v else "0"]
        lines.append(" ".join(parts))
    out = subprocess.run([sys.argv[1]], input="\n".join(lines) + "\n", check=True, capture_output=True,
                         text=True).stdout.split("\n")
    wrong = []
    for n, (space, columns) in enumerate(cases):
        given, widths = widen(space, columns)
        expected = " ".join([str(given)] + [str(w) for w in widths])
        if out[n] != expected:
            wrong.append((lines[n], out[n], expected))
    if wrong:
        print(f"{len(wrong)} differences of {len(cases)}, first ones:")
        for w in wrong[:5]:
            print(w)
        sys.exit(1)
    print(f"{len(cases)} tables: identical")


main()
