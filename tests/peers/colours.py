# Our colour arithmetic must agree with Python's colorsys (HLS scaled to 0..240, HSV to degrees and percent).
#
# Allowed gaps, each a property of the integer and single-precision models, not a fault:
# - lightness is exact; hue is within 1 (integer rounding of each channel's share);
# - saturation is within 0.5, except where max + min = 256: lightness rounds to 120 there,
#   so the model takes the formula of the lower half while colorsys takes the upper one;
# - HSV values are exact after rounding half to even, except where the exact value is a
#   half: single precision may fall on either side of it;
# - the way back from our HLS to RGB is within 1 of colorsys's.
import colorsys
import math
import subprocess
import sys


def rounded_ok(ours, exact):
    """Equal to the exact value rounded half to even, or either neighbour at a tie."""
    if abs((exact % 1.0) - 0.5) < 1e-4:
        return ours in (math.floor(exact), math.ceil(exact))
    return ours == round(exact)


def hue_gap(a, b, turn):
    d = abs(a - b) % turn
    return min(d, turn - d)


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    failures = []
    lines = out.splitlines()
    for line in lines:
        v = [int(x) for x in line.split()]
        r, g, b, H, L, S, tr, tg, tb, h, s, val, hr, hg, hb = v
        ph, pl, ps = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
        grey = max(r, g, b) == min(r, g, b)
        if abs(L - pl * 240) > 0.5:
            failures.append(f"{line}: lightness {L}, colorsys {pl * 240:.3f}")
        if grey:
            if S != 0 or H != 160:
                failures.append(f"{line}: a grey has hue 160 and saturation 0")
        else:
            limit = 2.5 if max(r, g, b) + min(r, g, b) == 256 else 0.5
            if abs(S - ps * 240) > limit:
                failures.append(f"{line}: saturation {S}, colorsys {ps * 240:.3f}")
            if hue_gap(H, ph * 240, 240) > 1:
                failures.append(f"{line}: hue {H}, colorsys {ph * 240:.3f}")
        back = colorsys.hls_to_rgb(H / 240, L / 240, S / 240)
        if max(abs(round(c * 255) - o) for c, o in zip(back, (tr, tg, tb))) > 1:
            failures.append(f"{line}: HLS back to RGB, colorsys {[round(c * 255) for c in back]}")

        qh, qs, qv = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
        hue_ok = rounded_ok(h, qh * 360) or (h == 0 and rounded_ok(360, qh * 360))
        if not (hue_ok and rounded_ok(s, qs * 100) and rounded_ok(val, qv * 100)):
            failures.append(f"{line}: HSV, colorsys {qh * 360:.4f} {qs * 100:.4f} {qv * 100:.4f}")
        back = colorsys.hsv_to_rgb(h / 360, s / 100, val / 100)
        if not all(rounded_ok(o, c * 255) for c, o in zip(back, (hr, hg, hb))):
            failures.append(f"{line}: HSV back to RGB, colorsys {[c * 255 for c in back]}")

    if len(lines) < 1000:
        failures.append(f"only {len(lines)} colours printed")
    for f in failures[:40]:
        print(f)
    print(f"{len(lines)} colours, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
