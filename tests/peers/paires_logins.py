# Logins compared case and accents ignored: Python's unicodedata (NFD, combining marks removed,
# case folded) must give the table's answer on every pair, except on the rows marked
# "unicodedata", where the servers' comparison (ligatures, widths) differs and it must not; the
# users table must give the table's answer on every pair.
import subprocess
import sys
import unicodedata


def plie(texte):
    return "".join(c for c in unicodedata.normalize("NFD", texte) if not unicodedata.combining(c)).casefold()


def main():
    outil, table = sys.argv[1], sys.argv[2]
    paires = []
    with open(table, encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.rstrip("\n")
            if not ligne or ligne.startswith("#"):
                continue
            a, b, attendu, *reste = ligne.split("\t")
            paires.append((a, b, attendu, reste[0] if reste else ""))
    ours = subprocess.run([outil, table], capture_output=True, text=True, check=True).stdout.split()
    if len(ours) != len(paires):
        sys.exit(f"{len(ours)} answers for {len(paires)} pairs")
    echecs = []
    for (a, b, attendu, marque), table_utilisateurs in zip(paires, ours):
        python = "egal" if plie(a) == plie(b) else "different"
        if table_utilisateurs != attendu:
            echecs.append(f"{a!r} / {b!r}: users table {table_utilisateurs}, expected {attendu}")
        if (python == attendu) == (marque == "unicodedata"):
            echecs.append(f"{a!r} / {b!r}: unicodedata {python}, expected {attendu}, mark {marque!r}")
    if echecs:
        sys.exit("\n".join(echecs))
    print(f"{len(paires)} pairs agree ({sum(p[3] == 'unicodedata' for p in paires)} marked)")


main()
