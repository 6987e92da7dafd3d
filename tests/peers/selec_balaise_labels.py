# Python's locale grouping under fr_FR.UTF-8 (locale.format_string with grouping) gives the count labels of the tree-capable selection content: records counted once although shown under two categories.
import locale
import random
import subprocess
import sys

outil = sys.argv[1]
try:
    locale.setlocale(locale.LC_ALL, "fr_FR.UTF-8")
except locale.Error:
    print("locale fr_FR.UTF-8 absente : scripts/install-deps.sh la crée")
    sys.exit(1)

alea = random.Random(105)
# (records, chosen, categories each record is shown under)
cas = [(0, 0, 2), (7, 3, 2), (999, 999, 2), (1000, 1, 2), (1001, 1000, 3), (12345, 6789, 2), (123456, 65432, 1)]
cas += [(n, alea.randint(0, n), alea.randint(1, 3)) for n in (alea.randint(0, 9000) for _ in range(6))]
r = subprocess.run([outil, *(f"{n}:{k}:{c}" for n, k, c in cas)], capture_output=True, text=True, encoding="utf-8",
                   check=True, timeout=110)
lignes = r.stdout.splitlines()
separateur = chr(int(lignes[-1], 16))
sep_locale = locale.localeconv()["thousands_sep"]


def groupe(n):
    return locale.format_string("%d", n, grouping=True).replace(sep_locale, separateur)


erreurs = []
if len(lignes) != len(cas) + 1:
    erreurs.append(f"{len(lignes) - 1} réponses pour {len(cas)} cas")
for (n, k, _), ligne in zip(cas, lignes):
    prevu = f"{groupe(n)}\t{groupe(k)}"
    if ligne != prevu:
        erreurs.append(f"{n} fiches dont {k} choisies : {ligne!r} au lieu de {prevu!r}")
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print(f"{len(cas)} libellés de compte conformes au groupement de la locale fr_FR.UTF-8")
