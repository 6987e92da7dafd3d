# The colours the HTML engine reads from hsl() texts must match Python's colorsys, and rgb() and
# hexadecimal texts must give the bytes Python reads from them.
#
# Channels are compared after rounding half away from zero; where the exact value lies within
# 1e-6 of a half, either neighbour is accepted (the two formulas may fall on either side).
import colorsys
import math
import subprocess
import sys


def channel_ok(ours, exact):
    scaled = exact * 255
    if abs(scaled - math.floor(scaled) - 0.5) < 1e-6:
        return ours in (math.floor(scaled), math.ceil(scaled))
    return ours == math.floor(scaled + 0.5)


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    failures = []
    counts = {"hsl": 0, "rgb": 0, "hex": 0}
    for line in out.splitlines():
        kind, *rest = line.split()
        if kind == "refused":
            failures.append(line)
            continue
        counts[kind] += 1
        if kind == "hsl":
            h, s, l, r, g, b = map(int, rest)
            exact = colorsys.hls_to_rgb(h / 360, l / 100, s / 100)
            if not all(channel_ok(o, e) for o, e in zip((r, g, b), exact)):
                failures.append(f"{line}: colorsys {[round(e * 255, 3) for e in exact]}")
        elif kind == "rgb":
            a, bb, c, r, g, b = map(int, rest)
            if (r, g, b) != (a & 0xFF, bb & 0xFF, c & 0xFF):
                failures.append(f"{line}: expected the low bytes")
        else:
            n, r, g, b = map(int, rest)
            text = f"{n:06x}"
            if (r, g, b) != tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)):
                failures.append(f"{line}: expected {text}")
    if counts["hsl"] < 1000 or counts["rgb"] < 50 or counts["hex"] < 50:
        failures.append(f"too few colours printed: {counts}")
    for f in failures[:40]:
        print(f)
    print(f"{counts}, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
