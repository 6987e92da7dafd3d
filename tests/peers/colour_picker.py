# The colour picker's integer hue-lightness-saturation must agree with Python's colorsys scaled to 240, and exactly with a port of its integer rules.
#
# Allowed gap, a property of the integer model and not a fault: where max + min = 256 the
# lightness rounds to 120, so the integer model takes the lower half's saturation formula while
# colorsys takes the upper one (up to 2.5 apart); everywhere else each value is within 1.
import colorsys
import subprocess
import sys


def tls(r, g, b):
    mx, mn = max(r, g, b), min(r, g, b)
    l = ((mx + mn) * 240 + 255) // 510
    if mx == mn:
        return 160, l, 0
    d, s = mx - mn, mx + mn
    sat = (d * 240 + s // 2) // s if l <= 120 else (d * 240 + (510 - s) // 2) // (510 - s)
    dr, dg, db = (((mx - c) * 40 + d // 2) // d for c in (r, g, b))
    h = db - dg if r == mx else 80 + dr - db if g == mx else 160 + dg - dr
    return (h + 240 if h < 0 else h - 240 if h > 240 else h), l, sat


def composante(m1, m2, h):
    h = h + 240 if h < 0 else h - 240 if h > 240 else h
    if h < 40:
        return m1 + ((m2 - m1) * h + 20) // 40
    if h < 120:
        return m2
    if h < 160:
        return m1 + ((m2 - m1) * (160 - h) + 20) // 40
    return m1


def couleur(h, l, s):
    if s == 0:
        return (l * 255 // 240,) * 3
    m2 = (l * (240 + s) + 120) // 240 if l <= 120 else l + s - (l * s + 120) // 240
    m1 = 2 * l - m2
    return tuple((composante(m1, m2, x) * 255 + 120) // 240 for x in (h + 80, h, h - 80))


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    failures = []
    for line in lines:
        r, g, b, H, L, S, br, bg, bb = (int(x) for x in line.split())
        if (H, L, S) != tls(r, g, b):
            failures.append(f"{line}: integer port {tls(r, g, b)}")
        if (br, bg, bb) != couleur(H, L, S):
            failures.append(f"{line}: integer port back {couleur(H, L, S)}")
        ph, pl, ps = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
        if abs(L - pl * 240) > 1:
            failures.append(f"{line}: lightness, colorsys {pl * 240:.3f}")
        if max(r, g, b) == min(r, g, b):
            continue
        limit = 2.5 if max(r, g, b) + min(r, g, b) == 256 else 1
        if abs(S - ps * 240) > limit:
            failures.append(f"{line}: saturation, colorsys {ps * 240:.3f}")
        gap = abs(H - ph * 240) % 240
        if min(gap, 240 - gap) > 1:
            failures.append(f"{line}: hue, colorsys {ph * 240:.3f}")
    if len(lines) != 61 + 10000:
        failures.append(f"{len(lines)} colours printed, 10061 expected")
    for f in failures[:40]:
        print(f)
    print(f"{len(lines)} colours, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
