# The record-number contents without index must list what Python's sorted (stable) gives on the same keys.
import random
import subprocess
import sys

outil = sys.argv[1]
random.seed(20271216)


def fixture():
    # A table with repeated keys and holes, and cases giving numbers with repeats and absent ones.
    n = random.choice([0, 1, 2, 5, 30, 200])
    cles = [random.randint(-5, 5) if random.random() < 0.7 else random.randint(-1000, 1000) for _ in range(n)]
    supprimes = sorted(random.sample(range(1, n + 1), k=n // 5)) if n else []
    existants = set(range(1, n + 1)) - set(supprimes)
    cas = []
    for _ in range(6):
        longueur = random.randint(0, 3 * n + 3)
        donnes = []
        for _ in range(longueur):
            x = random.random()
            if x < 0.08:
                donnes.append(random.choice([0, n + 1, n + 7]))
            elif x < 0.2 and donnes:
                donnes.append(random.choice(donnes))
            else:
                donnes.append(random.randint(1, n) if n else 0)
        cas.append((random.choice(["xi", "type"]), random.choice([1, -1]), donnes))
    return cles, supprimes, existants, cas


def attendu(genre, sens, donnes, cles, existants):
    if genre == "xi":
        # listed as given, numbers without record included
        r = list(donnes)
    else:
        # the existing ones by key, equal keys by number, repeats side by side
        r = sorted((d for d in donnes if d in existants), key=lambda d: (cles[d - 1], d))
    return r[::-1] if sens < 0 else r


def main():
    lignes, attendus = [], []
    for _ in range(60):
        cles, supprimes, existants, cas = fixture()
        lignes.append("table " + " ".join(map(str, cles)))
        if supprimes:
            lignes.append("supprimer " + " ".join(map(str, supprimes)))
        for genre, sens, donnes in cas:
            lignes.append(f"cas {genre} {sens} " + " ".join(map(str, donnes)))
            attendus.append((genre, sens, donnes, attendu(genre, sens, donnes, cles, existants)))
    sortie = subprocess.run([outil], input="\n".join(lignes) + "\n", capture_output=True, text=True, check=True).stdout
    obtenus = sortie.split("\n")[: len(attendus)]
    if len(obtenus) != len(attendus):
        sys.exit(f"{len(obtenus)} answers for {len(attendus)} cases")
    echecs = []
    for (genre, sens, donnes, a), o in zip(attendus, obtenus):
        ours = [int(x) for x in o.split()]
        if ours != a:
            echecs.append(f"{genre} {sens} {donnes}:\n  ours   {ours}\n  sorted {a}")
    if echecs:
        sys.exit("\n".join(echecs[:10]))
    print(f"{len(attendus)} orders agree")


main()
