# Button state strips written by Pillow in every PNG colour type: only the true-colour ones (RGB, RGBA) are cut, each state picture being the k-th sixth of the strip, pixel for pixel.
import os
import subprocess
import sys
import tempfile

from PIL import Image

HEIGHT = 16
# Mode, PNG colour type Pillow writes for it, strip width.
FIXTURES = [
    ("P", 3, 96),
    ("L", 0, 96),
    ("LA", 4, 96),
    ("RGB", 2, 96),
    ("RGBA", 6, 96),
    ("RGBA", 6, 100),  # four columns beyond six whole pictures
]


def pixel(x, y):
    """A colour that tells where it comes from, with a varying alpha."""
    return (x * 2 % 256, y * 15, (x * 7 + y) % 256, 60 + x)


def make_strip(mode, width):
    rgba = Image.new("RGBA", (width, HEIGHT))
    rgba.putdata([pixel(x, y) for y in range(HEIGHT) for x in range(width)])
    if mode == "P":
        return rgba.convert("RGB").quantize(colors=64)
    return rgba.convert(mode)


def colour_type(path):
    with open(path, "rb") as f:
        head = f.read(26)
    return head[25]


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        paths = {}
        for mode, ctype, width in FIXTURES:
            path = os.path.join(folder, f"strip_{mode}_{width}.png")
            strip = make_strip(mode, width)
            strip.save(path)
            if colour_type(path) != ctype:
                failures.append(f"{path}: Pillow wrote colour type {colour_type(path)}, expected {ctype}")
            paths[path] = (mode, ctype, width, Image.open(path).convert("RGBA"))

        out = subprocess.run([tool, *paths], capture_output=True, text=True, check=True).stdout
        seen = set()
        for line in out.splitlines():
            fields = line.split()
            path, state = fields[0], int(fields[1])
            mode, ctype, width, strip = paths[path]
            seen.add((path, state))
            true_colour = ctype in (2, 6)
            if fields[2] == "empty":
                if true_colour:
                    failures.append(f"{mode} {width}: state {state} has no picture")
                continue
            if not true_colour:
                failures.append(f"{mode}: colour type {ctype} yielded a picture for state {state}")
                continue
            w, h = int(fields[2]), int(fields[3])
            if (w, h) != (width // 6, HEIGHT):
                failures.append(f"{mode} {width}: state {state} is {w} x {h}")
                continue
            ours = fields[4:]
            for y in range(h):
                for x in range(w):
                    r, g, b, a = strip.getpixel((state * w + x, y))
                    if ctype == 2:
                        a = 255
                    expected = f"{r:02x}{g:02x}{b:02x}{a:02x}"
                    if ours[y * w + x] != expected:
                        failures.append(f"{mode} {width}: state {state} at {x},{y}: {ours[y * w + x]}, Pillow {expected}")
        if len(seen) != 6 * len(FIXTURES):
            failures.append(f"{len(seen)} states reported, {6 * len(FIXTURES)} expected")

    for f in failures[:30]:
        print(f)
    if failures:
        print(f"{len(failures)} differences")
        return 1
    print(f"{len(FIXTURES)} strips in every PNG colour type: only the true-colour ones are cut, pixel for pixel")
    return 0


if __name__ == "__main__":
    sys.exit(main())
