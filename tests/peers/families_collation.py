# ICU's French collator (python3-icu, secondary strength: case ignored, accents kept, punctuation
# counted) must give the families list's order: by name, equal names by article number.
import subprocess
import sys

import icu

outil = sys.argv[1]
collateur = icu.Collator.createInstance(icu.Locale("fr_FR"))
collateur.setStrength(icu.Collator.SECONDARY)

# accents, case, hyphens, apostrophes, blanks, ligatures; names equal but for case tie on the number
noms = ["Options", "options", "Élèves", "eleves", "Eleves", "Classes", "classes", "Langues vivantes", "Langues-vivantes",
        "Languesvivantes", "l'Atelier", "Latelier", "L'atelier", "Œnologie", "oenologie", "Côté cour", "Coté cour",
        "côte", "cote", "Sections européennes", "Section européenne", "Ægée", "aegee", "Zoologie", "zoologie", "Çà et là",
        "ca et la", "Arts plastiques", "Arts-plastiques", "Ateliers", "Atelier"]

r = subprocess.run([outil], input="".join(n + "\n" for n in noms).encode("utf-8"), capture_output=True, timeout=60)
if r.returncode != 0:
    print(r.stderr.decode("utf-8", "replace"))
    sys.exit(1)
obtenu = [int(l) for l in r.stdout.decode("utf-8").splitlines() if l]
attendu = [i + 1 for i, _ in sorted(enumerate(noms), key=lambda e: (collateur.getSortKey(e[1]), e[0]))]
if obtenu != attendu:
    print("ordre des familles différent :")
    for rang, (a, b) in enumerate(zip(obtenu, attendu)):
        if a != b:
            print(f"  rang {rang}: nous {noms[a - 1]!r}, ICU {noms[b - 1]!r}")
    sys.exit(1)
print("ordres identiques")
