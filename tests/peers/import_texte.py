# Python's csv.reader(delimiter=';', quotechar='"') splits every line as our text import source does, and files written by Python's codecs (utf-8-sig, utf-16 in both orders, cp1252) read to the same text.
import csv
import io
import json
import os
import random
import subprocess
import sys
import tempfile

outil = sys.argv[1]
erreurs = []


def lire(chemin, separateur=";", encodage="ansi"):
    sortie = subprocess.run([outil, chemin, separateur, encodage], capture_output=True, check=True).stdout
    return json.loads(sortie.decode("utf-8"))


with tempfile.TemporaryDirectory() as dossier:
    # 1. Generated lines: separators, quotes, doubled quotes, blanks, trailing separators, empty lines.
    alea = random.Random(20261215)
    morceaux = ["a", "bé", " ", ";", ";", '"', '""', "x y", "", "Œ"]
    lignes = []
    for _ in range(3000):
        if alea.random() < 0.08:
            lignes.append("")
            continue
        ligne = "".join(alea.choice(morceaux) for _ in range(alea.randint(1, 12)))
        if alea.random() < 0.3:
            ligne = '"' + ligne.replace('"', '""') + '"' + alea.choice(["", ";", ";;", ";z"])
        lignes.append(ligne)
    chemin = os.path.join(dossier, "lignes.csv")
    with open(chemin, "w", encoding="utf-8-sig", newline="") as f:
        f.write("\r\n".join(lignes) + "\r\n")
    nos = lire(chemin)
    attendus = [(i + 1, next(csv.reader([l], delimiter=";", quotechar='"'))) for i, l in enumerate(lignes) if l != ""]
    if len(nos) != len(attendus):
        erreurs.append(f"{len(nos)} tuples au lieu de {len(attendus)}")
    for t, (numero, valeurs) in zip(nos, attendus):
        if t["ligne"] != numero or t["valeurs"] != valeurs:
            erreurs.append(f"ligne {numero} {lignes[numero - 1]!r} : {t['valeurs']} (ligne {t['ligne']}) au lieu de {valeurs}")
    # Read as a whole file, csv.reader lets a quoted value left open run over the line break;
    # our rules keep every value in its line. The lines where the rules differ, listed:
    ouvertes = [i + 1 for i, l in enumerate(lignes)
                if any("\n" in v for v in next(csv.reader(io.StringIO(l + "\nZ\n", newline=""), delimiter=";", quotechar='"')))]
    # Without those lines, the whole file reads as ours does.
    fermees = [l for i, l in enumerate(lignes) if i + 1 not in set(ouvertes)]
    entier = [r for r in csv.reader(io.StringIO("\r\n".join(fermees) + "\r\n", newline=""), delimiter=";", quotechar='"') if r]
    if entier != [t["valeurs"] for t in nos if t["ligne"] not in set(ouvertes)]:
        erreurs.append("en fichier entier, des rangées diffèrent hors des lignes à valeur non fermée")
    print(f"{len(attendus)} lignes identiques à csv.reader lu ligne par ligne ; en fichier entier, csv.reader poursuit "
          f"sur la ligne suivante la valeur entre guillemets non fermée des lignes {ouvertes[:12]}"
          f"{' ...' if len(ouvertes) > 12 else ''} ({len(ouvertes)} lignes) : ces rangées-là diffèrent")

    # 2. Files written by Python's codecs read to the same text.
    texte = "Numéro;Élève;Ville\r\n1;Gaëlle Lefèvre;Besançon\r\n2;\"Œuvre; « test »\";Saint-Étienne\r\n3;Zoë;€ 12\r\n"
    attendu = [next(csv.reader([l], delimiter=";", quotechar='"')) for l in texte.split("\r\n") if l]
    for nom, octets, defaut in [
        ("utf-8-sig", texte.encode("utf-8-sig"), "ansi"),
        ("utf-8 sans marque", texte.encode("utf-8"), "utf8"),
        ("utf-16", texte.encode("utf-16"), "ansi"),
        ("utf-16 gros-boutiste", "\ufeff".encode("utf-16-be") + texte.encode("utf-16-be"), "ansi"),
        ("utf-16 petit-boutiste", "\ufeff".encode("utf-16-le") + texte.encode("utf-16-le"), "ansi"),
        ("cp1252", texte.encode("cp1252"), "ansi"),
    ]:
        chemin = os.path.join(dossier, "codecs.csv")
        with open(chemin, "wb") as f:
            f.write(octets)
        lu = [t["valeurs"] for t in lire(chemin, ";", defaut)]
        if lu != attendu:
            erreurs.append(f"{nom} : {lu} au lieu de {attendu}")

if erreurs:
    print("\n".join(erreurs[:40]))
    sys.exit(1)
print("découpage et encodages : conformes à Python")
