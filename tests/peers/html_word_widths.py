# The widths of words laid out by the HTML engine must match HarfBuzz's hb-shape with the same
# Liberation Sans file and pixel size, each within 1 pixel.
import json
import subprocess
import sys

from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
UPEM = TTFont(FONT)["head"].unitsPerEm


def hb_width(word, pixels):
    # Shaped in font units and scaled once: at a pixel size, hb-shape rounds every advance.
    out = subprocess.run(
        ["hb-shape", "--font-size=%d" % UPEM, "--output-format=json", "--no-glyph-names", FONT, word],
        capture_output=True, text=True, check=True).stdout
    return sum(g["ax"] for g in json.loads(out)) * pixels / UPEM


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    failures = []
    count = 0
    for line in out.splitlines():
        pixels, width, word = line.split(" ", 2)
        count += 1
        theirs = hb_width(word, int(pixels))
        if abs(int(width) - theirs) > 1:
            failures.append(f"{word} at {pixels} px: ours {width}, hb-shape {theirs:.2f}")
    if count < 80:
        failures.append(f"too few words printed: {count}")
    for f in failures[:40]:
        print(f)
    print(f"{count} words, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
