# The record tables' stable merge sort must give the same order as Python's sorted on the same keys.
import random
import subprocess
import sys

outil = sys.argv[1]
random.seed(2027)


def runs(n, descendants):
    # Ascending runs of random lengths (descending ones too when asked), with repeated keys.
    cles = []
    while len(cles) < n:
        longueur = random.randint(1, 80)
        depart = random.randint(-1000, 1000)
        pas = random.choice([0, 1, 1, 2, 5])
        run = [depart + i * pas for i in range(longueur)]
        if descendants and random.random() < 0.5:
            run.reverse()
        cles.extend(run)
    return cles[:n]


def presque_trie(n):
    cles = list(range(n))
    for _ in range(n // 50 if n > 1 else 0):
        i, j = random.randrange(n), random.randrange(n)
        cles[i], cles[j] = cles[j], cles[i]
    return cles


def dents_de_scie(n):
    return [i % 37 for i in range(n)]


cas = []
for n in [0, 1, 2, 3, 31, 32, 33, 63, 64, 65, 100, 257, 1000, 4097, 30000]:
    cas += [
        ("trié", list(range(n))),
        ("inversé", list(range(n, 0, -1))),
        ("inversé avec égaux", [i // 3 for i in range(n, 0, -1)]),
        ("égaux", [7] * n),
        ("runs", runs(n, False)),
        ("runs montants et descendants", runs(n, True)),
        ("aléatoire", [random.randint(-10**9, 10**9) for _ in range(n)]),
        ("aléatoire, peu de clés", [random.randint(0, 5) for _ in range(n)]),
        ("presque trié", presque_trie(n)),
        ("dents de scie", dents_de_scie(n)),
    ]

requetes = []
for _, cles in cas:
    texte = " ".join(str(k) for k in cles)
    requetes += [f"tri {texte}", f"xi {texte}"]
sortie = subprocess.run([outil], input="\n".join(requetes) + "\n", capture_output=True, text=True, check=True)
lignes = sortie.stdout.split("\n")

erreurs = []
for i, (nom, cles) in enumerate(cas):
    attendu = [str(k + 1) for k in sorted(range(len(cles)), key=lambda j: cles[j])]
    for j, mode in enumerate(["tri", "xi"]):
        obtenu = lignes[2 * i + j].split()
        if obtenu != attendu:
            erreurs.append(f"{mode} {nom} ({len(cles)} clés) : attendu {attendu[:12]}..., obtenu {obtenu[:12]}...")

for e in erreurs:
    print(e)
print(f"{len(cas)} cas, {len(erreurs)} erreurs")
sys.exit(1 if erreurs else 0)
