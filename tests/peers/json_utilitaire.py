# The JSON texts our utilities write, read back by Python's json.loads with object_pairs_hook in
# member order: the kind, label and position members of CreerObjet in that order, a dotted path
# replaced keeping one member, a string member replaced by an object (last in order), and strings
# with quotes, backslashes, line breaks (stored as LF), control characters and characters beyond the
# basic plane, written as valid JSON.
import json
import subprocess
import sys

outil = sys.argv[1]
erreurs = []
r = subprocess.run([outil], capture_output=True, timeout=60)
lignes = r.stdout.decode("utf-8").rstrip("\n").split("\n")   # U+2028 is a line break to splitlines
if r.returncode != 0 or len(lignes) != 5:
    print(f"outil : {r.returncode} {lignes!r} {r.stderr[-500:]!r}")
    sys.exit(1)
lus = [json.loads(l, object_pairs_hook=lambda paires: paires) for l in lignes]
attendus = [
    [("G", 0), ("L", "x")],
    [("G", 7), ("L", "libellé"), ("P", 3)],
    [("a", [("b", "y")])],
    [("z", 4294967295), ("a", [("b", 1)])],
]
for i, attendu in enumerate(attendus):
    if lus[i] != attendu:
        erreurs.append(f"ligne {i + 1} : {lus[i]!r} au lieu de {attendu!r}")
texte = "guillemet \" barre \\ ligne\nfin\ttab \u0001 \u00e9\u4e2d \U0001F600 \u2028"
if lus[4] != [(n, texte) for n in ("Z", "A", "M", "b", "a")]:
    erreurs.append(f"chaînes : {lus[4]!r}")
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("JSON : réussi")
