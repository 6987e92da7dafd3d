# Typed text folds as Python's unicodedata (NFD, combining marks dropped) and str.lower do, and its numbers read as Python's locale reads them under fr_FR.UTF-8.
import json
import locale
import random
import subprocess
import sys
import unicodedata

SPACES = [" ", "\u00a0", "\u202f"]
UNITS = ["kg", "m", "h", "€", "km", "pts"]


def python_fold(text):
    decomposed = unicodedata.normalize("NFD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).lower()


def letter_pool():
    # French letters, Latin-1, Latin Extended-A and Latin Extended Additional letters whose
    # accents are all among the combining diacritical marks (U+0300..U+036F): the marks the
    # program strips.
    pool = []
    for block in (range(0x41, 0x5B), range(0x61, 0x7B), range(0xC0, 0x100), range(0x100, 0x180), range(0x1E00, 0x1F00)):
        for cp in block:
            c = chr(cp)
            if not c.isalpha():
                continue
            marks = [m for m in unicodedata.normalize("NFD", c) if unicodedata.combining(m)]
            if all(0x300 <= ord(m) <= 0x36F for m in marks):
                pool.append(c)
    pool += list("ŒœÆæ'- ")
    return pool


def grouped(digits, sep):
    head = len(digits) % 3 or 3
    parts = [digits[:head]] + [digits[i:i + 3] for i in range(head, len(digits), 3)]
    return sep.join(parts)


def number_cases(rng):
    cases = []
    for _ in range(600):
        sign = rng.choice(["", "", "-"])
        digits = str(rng.randint(0, 10 ** rng.randint(1, 10)))
        sep = rng.choice(["", "\u202f"] + SPACES)
        whole = grouped(digits, sep) if sep else digits
        decimals = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 6)))
        text = sign + whole + ("," + decimals if decimals else "")
        cases.append(("nombre", text, None))
    for _ in range(300):
        digits = str(rng.randint(0, 10 ** rng.randint(1, 7)))
        whole = grouped(digits, rng.choice(["", "\u202f"]))
        decimals = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 4)))
        unit = rng.choice(UNITS)
        cases.append(("unite", whole + "," + decimals + " " + unit, (whole + "," + decimals, decimals, unit)))
    return cases


def main():
    tool = sys.argv[1]
    rng = random.Random(20261214)
    failures = []

    pool = letter_pool()
    texts = ["".join(rng.choice(pool) for _ in range(rng.randint(1, 24))) for _ in range(2000)]
    texts += ["Élève Ça Œuvre", "ÀÉÎÕÜ àéîõü", "Ŀŀ Ĳĳ Ŋŋ", "ẞ Ḁ ḁ Ỳ ỹ"]
    out = subprocess.run([tool, "fold"], input="\n".join(texts) + "\n", capture_output=True, text=True,
                         check=True).stdout.split("\n")
    for text, ours in zip(texts, out):
        if ours != python_fold(text):
            failures.append(f"fold {text!r}: ours {ours!r}, Python {python_fold(text)!r}")

    locale.setlocale(locale.LC_NUMERIC, "fr_FR.UTF-8")
    thousands = locale.localeconv()["thousands_sep"]

    def atof(text):
        for s in SPACES:
            text = text.replace(s, thousands)
        return locale.atof(text)

    cases = number_cases(rng)
    out = subprocess.run([tool, "read"], input="\n".join(c[1] for c in cases) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    if len(out) != len(cases):
        failures.append(f"{len(out)} answers for {len(cases)} texts")
    for (kind, text, unit_case), line in zip(cases, out):
        o = json.loads(line)
        if kind == "nombre":
            value = atof(text)
            decimals = len(text.split(",")[1]) if "," in text and value != int(value) else 0
            expected = ("dwNombre", value, decimals, "")
        else:
            number, decimals, unit = unit_case
            expected = ("dwValTexte", atof(number), len(decimals), unit)
        got = (o["k"], o["v"], o["p"], o["s"])
        if got != expected:
            failures.append(f"read {text!r}: ours {got}, Python {expected}")

    for f in failures[:40]:
        print(f)
    if failures:
        print(f"{len(failures)} differences")
        sys.exit(1)
    print(f"{len(texts)} folded texts and {len(cases)} numbers agree")


if __name__ == "__main__":
    main()
