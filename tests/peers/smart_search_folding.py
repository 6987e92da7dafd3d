# Python's unicodedata (NFD, the marks U+0300 to U+036F dropped, NFC, then upper case) folds 5,000 French place names to the same text as the smart search's normalised form.
import random
import subprocess
import sys
import unicodedata

outil = sys.argv[1]
random.seed(76)
debuts = ["Saint-", "Sainte-", "Le ", "La ", "Les ", "L'", "", "", "", "Notre-Dame-de-", "Île-", "Œuvre-", "Évry-"]
syllabes = ["bé", "cha", "mont", "val", "ré", "lès", "çon", "gné", "vill", "ier", "ouë", "aï", "œil", "âne", "pré",
            "ê", "rou", "bourg", "îl", "ÿ", "æ", "ger", "fon", "taine", "ès", "mé", "zé", "ûr", "roc", "dù"]
liaisons = ["-sur-", "-lès-", "-en-", "-de-", " ", "-", "-aux-", "-sous-"]
noms = set()
while len(noms) < 5000:
    mot = lambda: "".join(random.choice(syllabes) for _ in range(random.randint(1, 4)))
    nom = random.choice(debuts) + mot().capitalize()
    if random.random() < 0.5:
        nom += random.choice(liaisons) + mot().capitalize()
    if random.random() < 0.2:
        nom = nom.upper() if random.random() < 0.5 else nom.lower()
    # some names decomposed already, as some sources store them
    if random.random() < 0.1:
        nom = unicodedata.normalize("NFD", nom)
    noms.add(nom)
noms = sorted(noms)


def plier(texte):
    d = unicodedata.normalize("NFD", texte)
    d = "".join(c for c in d if not 0x300 <= ord(c) <= 0x36F)
    return unicodedata.normalize("NFC", d).upper()


sortie = subprocess.run([outil, "normaliser"], input="\n".join(noms) + "\n", capture_output=True,
                        encoding="utf-8", check=True).stdout.splitlines()
assert len(sortie) == len(noms), (len(sortie), len(noms))
ecarts = [(n, s, plier(n)) for n, s in zip(noms, sortie) if s != plier(n)]
for n, s, p in ecarts[:20]:
    print(f"{n!r} : {s!r} au lieu de {p!r}")
if ecarts:
    print(f"{len(ecarts)} noms sur {len(noms)} diffèrent")
    sys.exit(1)
print(f"{len(noms)} noms de lieux pliés comme unicodedata")
