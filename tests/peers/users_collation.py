# ICU's French collator (python3-icu, secondary strength: case ignored, accents kept, punctuation counted) must give the users list's orders by name and by login.
import subprocess
import sys

import icu

outil = sys.argv[1]
collateur = icu.Collator.createInstance(icu.Locale("fr_FR"))
collateur.setStrength(icu.Collator.SECONDARY)

# login, name: accents, case, hyphens, apostrophes, blanks, ties broken by the login
utilisateurs = [
    ("eleve01", "Élie"), ("eleve02", "elie"), ("eleve03", "Eliane"), ("eleve04", "d'Arc"), ("eleve05", "Darc"),
    ("eleve06", "Da Silva"), ("eleve07", "Dupont-Aignan"), ("eleve08", "Dupont"), ("eleve09", "Dupond"),
    ("eleve10", "côté"), ("eleve11", "coté"), ("eleve12", "côte"), ("eleve13", "cote"), ("eleve14", "Cote"),
    ("eleve15", "Lefèvre"), ("eleve16", "Lefebvre"), ("eleve17", "LEFEVRE"), ("eleve18", "Œuvre"), ("eleve19", "oeuvre"),
    ("eleve20", "Ægir"), ("eleve21", "aegir"), ("eleve22", "Çelik"), ("eleve23", "Celik"), ("eleve24", "O'Neil"),
    ("eleve25", "Oneil"), ("eleve26", "Saint-Éxupéry"), ("eleve27", "Saint Exupery"), ("eleve28", "Zoé"), ("eleve29", "zoe"),
    ("Élodie", "Martin"), ("elodie", "Martin"), ("Émile", "Martin"), ("émilie", "Martin"), ("jean-luc", "Martin"),
    ("jeanluc", "Martin"), ("jean.luc", "Martin"), ("o'hara", "Martin"), ("ohara", "Martin"), ("Zacharie", "Martin"),
    ("ÿves", "Martin"), ("yves", "Martin"), ("Ångström", "Martin"), ("angstrom", "Martin"),
]

entree = "".join(f"{l}\t{n}\n" for l, n in utilisateurs)
r = subprocess.run([outil], input=entree.encode("utf-8"), capture_output=True, timeout=60)
if r.returncode != 0:
    print(r.stderr.decode("utf-8", "replace"))
    sys.exit(1)
parties = r.stdout.decode("utf-8").split("--\n")
par_nom = [l for l in parties[0].splitlines() if l]
par_login = [l for l in parties[1].splitlines() if l]

attendu_nom = [l for l, _ in sorted(utilisateurs, key=lambda u: (collateur.getSortKey(u[1]), collateur.getSortKey(u[0])))]
attendu_login = [l for l, _ in sorted(utilisateurs, key=lambda u: collateur.getSortKey(u[0]))]

echecs = 0
for titre, obtenu, attendu in (("nom", par_nom, attendu_nom), ("identifiant", par_login, attendu_login)):
    if obtenu != attendu:
        echecs += 1
        print(f"ordre par {titre} différent :")
        for i, (a, b) in enumerate(zip(obtenu, attendu)):
            if a != b:
                print(f"  rang {i}: nous {a!r}, ICU {b!r}")
        if len(obtenu) != len(attendu):
            print(f"  {len(obtenu)} lignes contre {len(attendu)}")
print("ordres identiques" if echecs == 0 else f"{echecs} ordre(s) différent(s)")
sys.exit(1 if echecs else 0)
