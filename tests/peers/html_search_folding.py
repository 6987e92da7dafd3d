# The HTML word search folds text as Python's unicodedata does (NFD, combining marks removed,
# upper case), and maps every folded character back to the stored characters it comes from.
import json
import subprocess
import sys
import unicodedata

NAMES = [
    "Élodie Lefèvre", "François Müller", "Anaïs Bénard", "Noël Çelik", "Chloé Dupré-Lœuillet",
    "Zoé Hélène Aubépine", "Maëlle Giraud", "Jérôme Bœuf", "Agnès Saint-Exupéry", "Hervé Lévêque",
    "Ægidius Straße", "Gaëtan Crémieux", "Inès Ñúñez", "Cécile Würtz", "Amélie Poulain",
    "ﬁfi ﬂeur", "Renée Ødegård", "Thérèse Ôtrement", "Eugène Ïsaac", "Ludovic Ùbert",
    # decomposed input: letters followed by combining marks
    "E\u0301lodie Lefe\u0300vre", "Noe\u0308l c\u0327a", "Z\u0301\u0302\u0303",
]


def fold(text):
    decomposed = unicodedata.normalize("NFD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).upper()


def main():
    corpus = "\n".join(NAMES) + "\n"
    out = subprocess.run([sys.argv[1]], input=corpus, capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    failures = []
    if len(lines) != len(NAMES):
        failures.append(f"{len(lines)} lines for {len(NAMES)} names")
    for name, line in zip(NAMES, lines):
        o = json.loads(line)
        ours, starts, ends = o["t"], o["d"], o["f"]
        theirs = fold(name)
        if ours != theirs:
            failures.append(f"{name!r}: ours {ours!r}, unicodedata {theirs!r}")
            continue
        if not (len(starts) == len(ends) == len(ours)):
            failures.append(f"{name!r}: map of {len(starts)}/{len(ends)} entries for {len(ours)} characters")
            continue
        # Each folded character comes from its stored range, ranges follow each other and cover
        # the whole text: the stored text cut at the ranges folds to the same text.
        previous_end = 0
        rebuilt = ""
        for k, (d, f) in enumerate(zip(starts, ends)):
            if k == 0 or d != starts[k - 1]:
                if d != previous_end:
                    failures.append(f"{name!r}: character {k} starts at {d}, previous range ended at {previous_end}")
                    break
                rebuilt += fold(name[d:f])
                previous_end = f
            if ours[k] not in fold(name[d:f]):
                failures.append(f"{name!r}: {ours[k]!r} not in the fold of {name[d:f]!r}")
                break
        else:
            if previous_end != len(name) and fold(name[previous_end:]) != "":
                failures.append(f"{name!r}: ranges end at {previous_end} of {len(name)}")
            elif rebuilt != theirs:
                failures.append(f"{name!r}: ranges fold to {rebuilt!r}")
    for f in failures[:40]:
        print(f)
    print(f"{len(NAMES)} names, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
