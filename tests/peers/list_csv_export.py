# Python's csv module reads what a list copies: the clipboard text with the excel-tab dialect, the
# quick search's index with a space delimiter; every field is the cell's text, every line ends with CR LF.
import csv
import io
import json
import subprocess
import sys
import tempfile

erreurs = []
with tempfile.TemporaryDirectory() as dossier:
    subprocess.run([sys.argv[1], "files", dossier], check=True, timeout=60)
    with open(f"{dossier}/cells.json", encoding="utf-8") as f:
        attendu = json.load(f)
    presse = open(f"{dossier}/clipboard.txt", "rb").read().decode("utf-8")
    index = open(f"{dossier}/index.txt", "rb").read().decode("utf-8")


def lignes_crlf(texte, nom):
    """Every line ends with CR LF, the last one too: no bare line feed anywhere."""
    if not texte.endswith("\r\n"):
        erreurs.append(f"{nom}: the last line does not end with CR LF")
    nues = texte.replace("\r\n", "").count("\n")
    if nues:
        erreurs.append(f"{nom}: {nues} line feed(s) without a carriage return")


lignes_crlf(presse, "clipboard")
lues = list(csv.reader(io.StringIO(presse, newline=""), dialect="excel-tab"))
if len(lues) != len(attendu):
    erreurs.append(f"clipboard: {len(lues)} lines read, {len(attendu)} expected")
for i, (lue, cellules) in enumerate(zip(lues, attendu)):
    if len(lue) != len(cellules):
        erreurs.append(f"clipboard line {i}: {len(lue)} fields, {len(cellules)} expected: {lue!r}")
    elif lue != cellules:
        erreurs.append(f"clipboard line {i}: {lue!r} instead of {cellules!r}")
# a quote inside a field is doubled
if '"dit ""bonjour"""' not in presse:
    erreurs.append("clipboard: the quotes of a field are not doubled")

lignes_crlf(index, "index")
# the index holds the header and the data rows, then the bottom rows (tab-joined whatever the separator)
donnees = attendu[: len(attendu) - 2]
flux = io.StringIO(index, newline="")
lecteur = csv.reader(flux, delimiter=" ")
for i, cellules in enumerate(donnees):
    lue = next(lecteur, None)
    if lue != cellules:
        erreurs.append(f"index line {i}: {lue!r} instead of {cellules!r}")
totaux = list(csv.reader(io.StringIO(flux.read(), newline=""), dialect="excel-tab"))
if totaux != attendu[len(donnees):]:
    erreurs.append(f"index bottom rows: {totaux!r} instead of {attendu[len(donnees):]!r}")

for e in erreurs:
    print(e)
sys.exit(1 if erreurs else 0)
