# The numeric edit's decimal and time separators are glibc's under fr_FR.UTF-8 (`locale
# decimal_point`, the time of `date +%X`), and its texts are Python's "%.*f" with that separator.
import os
import random
import subprocess
import sys


def main():
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "fr_fr.utf8" not in locales and "fr_fr.utf-8" not in locales:
        sys.exit("fr_FR.UTF-8 manque : lancer scripts/install-deps.sh")
    env = dict(os.environ, LC_ALL="fr_FR.UTF-8")
    decimal = subprocess.run(["locale", "decimal_point"], capture_output=True, text=True, check=True,
                             env=env).stdout.strip()
    heure = subprocess.run(["date", "-d", "2020-01-01T13:45:07", "+%X"], capture_output=True, text=True,
                           check=True, env=env).stdout.strip()
    separateur_heure = next(c for c in heure if not c.isdigit())

    valeurs = [0, 1, -1, 2.5, 0.5, 1.5, 0.125, 0.375, 1.005, 2.675, 3.14159, -0.0049, 1e15, 123456789.125,
               999999999, 23.59, 125.45, 1.59, 0.1 + 0.2, 1e-7, -2.5]
    alea = random.Random(74)
    valeurs += [alea.uniform(-1e6, 1e6) for _ in range(300)]
    valeurs += [alea.randint(-10**6, 10**6) / 8 for _ in range(100)]   # exact ties
    lignes = [f"{d} {v!r}" for v in valeurs for d in (0, 1, 2, 3, 6, 15)]
    sortie = subprocess.run([sys.argv[1]], input="\n".join(lignes) + "\n", capture_output=True, text=True,
                            check=True).stdout.splitlines()
    echecs = []
    _, dec, hre = sortie[0].split("\t")
    if dec != decimal:
        echecs.append(f"decimal separator: ours {dec!r}, glibc {decimal!r}")
    if hre != separateur_heure:
        echecs.append(f"time separator: ours {hre!r}, glibc {separateur_heure!r} ({heure})")
    for ligne in sortie[1:]:
        entree, texte = ligne.split("\t")
        d, v = entree.split(" ")
        attendu = ("%.*f" % (int(d), float(v))).replace(".", decimal, 1)
        if texte != attendu:
            echecs.append(f"{entree}: ours {texte!r}, Python {attendu!r}")
    if echecs:
        sys.exit("\n".join(echecs[:20]))
    print(f"separators {dec!r} {hre!r}; {len(sortie) - 1} texts as Python's %.*f")


main()
