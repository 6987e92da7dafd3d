# The list statistics must agree with Python's statistics, fractions and collections.Counter.
#
# For each generated selection the tool prints its cells (column, level, value, text), the five
# functions per column and level, and the groups. Here: minimum, maximum and count are exact;
# sums and averages are exact fractions compared within 1e-9 of a day; the sum of dates and times
# is the zero of the kind and the average of every kind is the mean of the whole values; the
# groups' weights are the Counter of the cells' labels computed here from the values.
import collections
import datetime
import fractions
import math
import statistics
import subprocess
import sys

MOIS = ["janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."]
NOMBRE, DATE, TIME, DUREE = 2, 3, 4, 10


def jour(v):
    return datetime.date(1899, 12, 30) + datetime.timedelta(days=math.floor(v))


def hms(v):
    ms = min(round((v - math.floor(v)) * 86400000), 86399999)
    return ms // 3600000, ms // 60000 % 60, ms // 1000 % 60


def libelles(genre, cellules):
    """The label of each cell, as the grouping rules give it."""
    valeurs = [v for _, _, v, _ in cellules]
    if genre == NOMBRE:
        distincts = len(set(valeurs))
        if distincts > 30 and distincts / len(valeurs) > 0.5:
            pas = (max(valeurs) - min(valeurs)) / 10
            dec = 1 if pas >= 0.1 else math.ceil(-math.log10(pas) - 1e-9)
            out = []
            for v in valeurs:
                i = math.floor(v / pas)
                out.append(f"{i * pas:.{dec}f} < X < {(i + 1) * pas:.{dec}f}".replace(".", ","))
            return out
        return [t for _, _, _, t in cellules]
    if genre == DATE:
        d1, d2 = jour(min(valeurs)), jour(max(valeurs))
        ans = d2.year - d1.year
        if ans > 2:
            return [str(jour(v).year) for v in valeurs]
        if d2.month + 12 * ans - d1.month > 3:
            return [f"{MOIS[jour(v).month - 1]} {jour(v).year}" for v in valeurs]
        return [f"{jour(v).day:02d}/{jour(v).month:02d}" for v in valeurs]
    if genre == TIME:
        (h1, m1, _), (h2, m2, _) = hms(min(valeurs)), hms(max(valeurs))
        if h2 - h1 > 2:
            return [str(hms(v)[0]) for v in valeurs]
        if m2 - m1 > 2:
            return [f"{hms(v)[0]:02d}:{hms(v)[1]:02d}" for v in valeurs]
        return [f"{hms(v)[1]:02d} min {hms(v)[2]:02d} s" for v in valeurs]
    return [t for _, _, _, t in cellules]


def verifier(s, genre, cellules, fonctions, groupes, echecs):
    for (col, niveau), (mn, mx, somme, moy, nb) in fonctions.items():
        choisies = [v for c, l, v, _ in cellules if (col <= 0 or c == col) and (niveau < 0 or l == niveau)]
        if not choisies:
            echecs.append(f"{s}: functions for an empty set ({col}, {niveau})")
            continue
        exact = [fractions.Fraction(v) for v in choisies]
        attendu_somme = 0 if genre in (DATE, TIME) else sum(exact)
        if (mn, mx, nb) != (min(choisies), max(choisies), len(choisies)):
            echecs.append(f"{s} ({col}, {niveau}): min/max/count {mn} {mx} {nb}")
        if abs(fractions.Fraction(somme) - attendu_somme) > 1e-9:
            echecs.append(f"{s} ({col}, {niveau}): sum {somme}, exact {float(attendu_somme)}")
        if abs(moy - float(statistics.mean(exact))) > 1e-9:
            echecs.append(f"{s} ({col}, {niveau}): average {moy}, mean {float(statistics.mean(exact))}")
    # Every column and level that holds cells has its line.
    for col in range(0, 4):
        for niveau in range(-1, 3):
            if any((col <= 0 or c == col) and (niveau < 0 or l == niveau) for c, l, _, _ in cellules):
                if (col, niveau) not in fonctions:
                    echecs.append(f"{s}: no functions for ({col}, {niveau})")
    labels = libelles(genre, cellules)
    if genre == NOMBRE:
        poids = collections.Counter()
        for label, (_, _, v, _) in zip(labels, cellules):
            poids[label] += fractions.Fraction(v)
    else:
        poids = collections.Counter(labels)
    ours = {label: w for label, w in groupes}
    if set(ours) != set(poids):
        echecs.append(f"{s}: groups {sorted(ours)} != {sorted(poids)}")
    else:
        for label, w in poids.items():
            if abs(ours[label] - float(w)) > 1e-6:
                echecs.append(f"{s}: group {label} weighs {ours[label]}, expected {float(w)}")
    weights = [w for _, w in groupes]
    if any(a < b - 1e-9 for a, b in zip(weights, weights[1:])):
        echecs.append(f"{s}: groups not heaviest first")


def main():
    sortie = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    echecs, selections = [], 0
    courant = None

    def fin():
        if courant:
            verifier(*courant, echecs)

    for ligne in sortie.splitlines():
        champs = ligne.split("\t")
        if champs[0] == "S":
            fin()
            selections += 1
            courant = (int(champs[1]), int(champs[2]), [], {}, [])
        elif champs[0] == "C":
            courant[2].append((int(champs[1]), int(champs[2]), float(champs[3]), champs[4]))
        elif champs[0] == "F":
            v = [float(x) for x in champs[3:]]
            courant[3][(int(champs[1]), int(champs[2]))] = (v[0], v[1], v[2], v[3], int(v[4]))
        elif champs[0] == "G":
            courant[4].append((champs[1], float(champs[2])))
    fin()
    if selections < 24:
        echecs.append(f"only {selections} selections")
    for e in echecs[:40]:
        print(e)
    print(f"{selections} selections, {len(echecs)} failures")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
