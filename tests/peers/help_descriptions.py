# Python's json writes help descriptions, good and malformed (wrong "_T", numbers for strings,
# missing members, a huge "titre", "boutons" beyond 32 bits), with the outcome each must give;
# the help service's reader must give exactly that.
import json
import subprocess
import sys
import tempfile
from pathlib import Path

FERMER = 1024   # the bit of the "Fermer" button
DEFAUT = {"type": 4, "width": 800, "height": 600, "boutons": FERMER, "titre": 0}
CLASSES = {1: "dialogue", 2: "information", 3: "confirmation", 4: "fiche"}


def brute(html):
    return {"_T": 23, "V": html}


def boutons(v, t=18):
    return {"_T": t, "V": v}


def cas():
    yield "Complet", {"titre": "Aide", "type": 1, "width": 500, "height": 300, "html": brute("<p>x</p>"),
                      "boutons": boutons("96")}, {"type": 1, "width": 500, "height": 300, "boutons": 96, "titre": 4}
    yield "Vide", {}, {}
    yield "Information", {"type": 2, "boutons": boutons("40")}, {"type": 2, "boutons": 40}
    yield "Question", {"type": 3, "boutons": boutons("40")}, {"type": 3, "boutons": 40}
    yield "NombreV", {"type": 3, "boutons": boutons(40)}, {"type": 3, "boutons": 40}
    yield "MauvaisT", {"boutons": boutons("40", t=17)}, {"boutons": 0}
    yield "THorsBornes", {"boutons": boutons("40", t=28)}, {"boutons": 0}
    yield "TTexte", {"boutons": {"_T": "18", "V": "40"}}, {"boutons": 0}
    # every bit of 32: the sixteen buttons there are (bits 1 to 16)
    yield "Au32", {"boutons": boutons(str(2 ** 32 - 1))}, {"boutons": 0x1FFFE}
    yield "Au33", {"boutons": boutons(str(2 ** 32))}, {"boutons": 0}
    yield "Enorme", {"boutons": boutons("9" * 40)}, {"boutons": 0}
    yield "Negatif", {"boutons": boutons("-1")}, {"boutons": 0}
    yield "PasNombre", {"boutons": boutons("quarante")}, {"boutons": 0}
    yield "TypeTexte", {"type": "2", "width": "300", "titre": 12}, {}
    yield "TypeReel", {"type": 2.5, "width": 1e12}, {}
    yield "TypeInconnu", {"type": 7}, {"type": 7}
    yield "TitreLong", {"titre": "é" * 12000}, {"titre": 10000}
    yield "HtmlTexte", {"html": "<p>sans type</p>", "type": 2}, {"type": 2}
    yield "Tableau", [1, 2, 3], {}


def main():
    with tempfile.TemporaryDirectory() as dossier:
        attendus = {}
        for nom, description, attendu in cas():
            Path(dossier, nom + ".json").write_text(json.dumps(description), encoding="utf-8")
            attendus[nom] = {**DEFAUT, **attendu}
        Path(dossier, "Casse.json").write_bytes(b'{"titre": "abc", "type": 2')
        attendus["Casse"] = dict(DEFAUT)
        Path(dossier, "Bom.json").write_bytes("\ufeff".encode("utf-8") + json.dumps({"titre": "Été", "type": 2}).encode("utf-8"))
        attendus["Bom"] = {**DEFAUT, "titre": 3, "type": 2}
        noms = list(attendus) + ["Absente", "../" + Path(dossier).name + "/Vide"]
        sortie = subprocess.run([sys.argv[1], dossier, *noms], capture_output=True, text=True, check=True).stdout
    lignes = {l.split("\t")[0]: l.split("\t")[1:] for l in sortie.splitlines()}
    echecs = []
    for nom, a in attendus.items():
        classe = CLASSES.get(a["type"], "-")
        voulu = [str(a["type"]), str(a["width"]), str(a["height"]), str(a["boutons"]), str(a["titre"]), classe]
        if lignes.get(nom) != voulu:
            echecs.append(f"{nom} : {lignes.get(nom)}, attendu {voulu}")
    for nom in noms[-2:]:
        if lignes.get(nom) != ["absente"]:
            echecs.append(f"{nom} : {lignes.get(nom)}, attendu absente")
    if echecs:
        sys.exit("\n".join(echecs))
    print(f"{len(noms)} descriptions lues comme attendu")


main()
