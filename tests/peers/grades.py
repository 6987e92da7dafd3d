# Oracle: Python's struct packs the three special grade patterns and ordinary doubles as 8 bytes,
# little-endian; our reader must keep each pattern and order them as the servers do.
import math
import struct
import subprocess
import sys

TOOL = sys.argv[1]

SPECIAL_10 = struct.pack("<Q", 0x7FF8000000000010)
SPECIAL_11 = struct.pack("<Q", 0x7FF8000000000011)
SPECIAL_12 = struct.pack("<Q", 0x7FF8000000000012)
QUIET_NAN = struct.pack("<Q", 0x7FF8000000000000)


def d(x):
    return struct.pack("<d", x)


# (a, b, expected sign of a against b)
CASES = [
    (SPECIAL_10, d(0.0), 0),
    (SPECIAL_11, d(0.0), 0),
    (SPECIAL_10, d(-0.0), 0),
    (SPECIAL_10, SPECIAL_11, 0),
    (SPECIAL_12, d(20.0), 1),
    (SPECIAL_12, d(1.7976931348623157e308), 1),
    (SPECIAL_12, d(math.inf), 0),
    (SPECIAL_10, d(0.5), -1),
    (SPECIAL_11, d(-0.5), 1),
    (d(12.5), d(12.25), 1),
    (d(20.0), SPECIAL_12, -1),
    # an ordinary quiet NaN is not a special grade: after every number and after the third one
    (QUIET_NAN, SPECIAL_12, 1),
]


def main():
    # the patterns are NaNs to Python: a plain comparison of doubles could not order them
    for p in (SPECIAL_10, SPECIAL_11, SPECIAL_12):
        assert math.isnan(struct.unpack("<d", p)[0])
    lines = "".join(f"{a.hex()} {b.hex()}\n" for a, b, _ in CASES)
    out = subprocess.run([TOOL], input=lines, capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(out) == len(CASES), out
    failures = []
    for (a, b, expected), line in zip(CASES, out):
        sign, back_a, back_b = line.split()
        if int(sign) != expected:
            failures.append(f"{a.hex()} vs {b.hex()}: {sign} != {expected}")
        if bytes.fromhex(back_a) != a or bytes.fromhex(back_b) != b:
            failures.append(f"{a.hex()} {b.hex()} written back as {back_a} {back_b}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(f"{len(CASES)} grade pairs agree")


main()
