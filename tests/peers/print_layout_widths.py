# The print layout box's millimetre and pixel conversions must equal Python's round (half to even) over the same doubles.
import math
import random
import subprocess
import sys


def expected(zone, box, tenths, dragged):
    zone_f = float(zone)
    zone_px = math.trunc(0.8 * box)
    mm = round(tenths / 10)

    def to_px(value):
        return round(value * zone_px / zone_f) if zone_f > 0 else 0

    after = round(dragged * 10 * zone_f / zone_px) if zone_px > 0 else 0
    return f"{zone_px} {mm} {to_px(mm)} {to_px(zone_f - mm)} [{mm} mm] {after}"


def cases():
    rng = random.Random(2026)
    out = []
    # Halves on purpose: tenths ending in 5, and zones where a pixel is a quarter or an eighth of a millimetre.
    for tenths in (425, 435, 415, 5, 15, 25, -15, 0, 426, 424):
        for zone, box in (("100", 500), ("200", 500), ("50", 500), ("180", 500), ("277.5", 1000), ("0", 500), ("-20", 500)):
            for dragged in (1, 2, 3, 5, 7, 100, 101):
                out.append((zone, box, tenths, dragged))
    for _ in range(400):
        zone = f"{rng.uniform(20, 420):.{rng.choice([0, 1, 2, 3])}f}"
        box = rng.randint(0, 2000)
        tenths = rng.randint(0, 4500)
        dragged = rng.randint(1, 1500)
        out.append((zone, box, tenths, dragged))
    return out


def main():
    todo = cases()
    text = "".join(f"{z} {b} {t} {d}\n" for z, b, t, d in todo)
    out = subprocess.run([sys.argv[1]], input=text, capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    failures = []
    if len(lines) != len(todo):
        failures.append(f"{len(lines)} lines for {len(todo)} cases")
    for case, line in zip(todo, lines):
        want = expected(*case)
        if line != want:
            failures.append(f"{case}: ours {line!r}, Python {want!r}")
    for f in failures[:40]:
        print(f)
    print(f"{len(todo)} cases, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
