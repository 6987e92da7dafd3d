# The line table's display order (special lines first, then sort texts without case, then creation order; children under their parent) must equal Python's stable sorted with the key (not special, locale.strxfrm of the case-folded text) under fr_FR.UTF-8, applied to each parent's children.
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

MOTS = ["Zoé", "zèbre", "élan", "Étagère", "étage", "Eau", "abricot", "Abricot", "ABRICOT", "Âne", "ananas", "bête",
        "BÊTE", "Bêtise", "bétail", "Cote", "côte", "ça", "Cabane", "Ïle", "ilot", "Orange", "œil", "Ouest", "Ü",
        "uvule", ""]
SPECIAL = -1


def fixture(graine):
    """Lines (indentation, kind, text) in the order they are added, with many repeated texts."""
    hasard = random.Random(graine)
    mots = hasard.sample(MOTS, hasard.randint(3, len(MOTS)))
    lignes = []
    precedente = 0
    for _ in range(hasard.randint(1, 250)):
        # mostly one level deeper at most; sometimes a jump that finds no line one level up
        indentation = hasard.randint(0, precedente + 1) if hasard.random() < 0.9 else precedente + 2
        genre = SPECIAL if hasard.random() < 0.1 else hasard.choice([1, 2, 7])
        lignes.append((indentation, genre, hasard.choice(mots)))
        precedente = indentation
    return lignes


def attendu(lignes):
    """Creation orders (from 1) in display order: a line goes under the last line added one level up."""
    derniere = {}
    enfants = {0: []}
    for ordre, (indentation, _genre, _texte) in enumerate(lignes, start=1):
        enfants[derniere.get(indentation - 1, 0)].append(ordre)
        enfants[ordre] = []
        derniere[indentation] = ordre

    def cle(ordre):
        _indentation, genre, texte = lignes[ordre - 1]
        return (genre != SPECIAL, locale.strxfrm(texte.casefold()))

    resultat = []

    def parcourir(pere):
        for ordre in sorted(enfants[pere], key=cle):
            resultat.append(ordre)
            parcourir(ordre)

    sys.setrecursionlimit(10000)
    parcourir(0)
    return resultat


fixtures = [fixture(g) for g in range(40)]
entree = "".join("".join(f"{i}\t{g}\t{t}\n" for i, g, t in f) + "--\n" for f in fixtures)
erreurs = []
for mode in ("index", "colonne"):
    r = subprocess.run([outil, mode], input=entree, capture_output=True, text=True, encoding="utf-8", check=True)
    blocs = r.stdout.split("--\n")[:-1]
    if len(blocs) != len(fixtures):
        erreurs.append(f"{mode} : {len(blocs)} résultats pour {len(fixtures)} jeux")
        continue
    for g, (f, bloc) in enumerate(zip(fixtures, blocs)):
        nos = [int(x) for x in bloc.split()]
        prevu = attendu(f)
        if nos != prevu:
            erreurs.append(f"{mode}, jeu {g} : {nos} au lieu de {prevu}")
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print(f"{len(fixtures)} jeux, ordre de l'index et de la colonne 0 : conformes à sorted sous fr_FR.UTF-8")
