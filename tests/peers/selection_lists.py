# glibc's French collation (Python's locale.strxfrm under fr_FR.UTF-8, case folded) orders the words as the selection list's case-insensitive comparison and sorted search do, and Python's locale grouping gives its count labels.
import locale
import subprocess
import sys

outil = sys.argv[1]
try:
    locale.setlocale(locale.LC_ALL, "fr_FR.UTF-8")
except locale.Error:
    print("locale fr_FR.UTF-8 absente : scripts/install-deps.sh la crée")
    sys.exit(1)


def lancer(*args):
    r = subprocess.run([outil, *args], capture_output=True, text=True, encoding="utf-8", check=True)
    return r.stdout.splitlines()


def cle(mot):
    return locale.strxfrm(mot.casefold())


erreurs = []
mots = ["Zoé", "zèbre", "élan", "Étagère", "étage", "Eau", "abricot", "Âne", "ananas", "bête", "Bêtise",
        "bétail", "Cote", "côte", "ça", "Cabane", "Ïle", "ilot", "Orange", "œil", "Ouest", "Ü", "uvule"]
attendu = sorted(mots, key=cle)
nos = lancer("ordre", *mots)
if nos != attendu:
    erreurs.append(f"ordre : {nos} au lieu de {attendu}")

# the sorted-mode search: the first line not below the text, else the last line
textes = ["a", "ANA", "bet", "bêtis", "C", "co", "e", "ÉTAGE", "il", "o", "zz", "Zoé", "zèbres", ""]
trouves = lancer("recherche", *attendu, "--", *textes)
for texte, ligne in zip(textes, trouves):
    k = cle(texte)
    prevu = next((i for i, m in enumerate(attendu) if k <= cle(m)), len(attendu) - 1)
    if int(ligne) != prevu:
        erreurs.append(f"recherche de {texte!r} : ligne {ligne} au lieu de {prevu}")

# the count labels: Python's grouping, its separator replaced by the project's
comptes = [0, 7, 999, 1000, 12345]
lignes = lancer("compte", *map(str, comptes))
separateur = chr(int(lignes[-1], 16))
sep_locale = locale.localeconv()["thousands_sep"]
for n, libelle in zip(comptes, lignes):
    prevu = locale.format_string("%d", n, grouping=True).replace(sep_locale, separateur)
    if libelle != prevu:
        erreurs.append(f"libellé de {n} : {libelle!r} au lieu de {prevu!r}")
if "1" + separateur + "000" not in lignes:
    erreurs.append("1 000 absent")
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("ordre, recherche triée et libellés de compte : conformes à la locale fr_FR.UTF-8")
