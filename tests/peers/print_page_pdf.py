# A page our printing helpers write through QPdfWriter at 600 dpi must be, as poppler reads it (pdfinfo, pdftoppm), an A4 page
# with its rule, frame and text where the lengths converted to device pixels put them.
import os
import subprocess
import sys
import tempfile
from paquets import requis

outil = sys.argv[1]
PDFINFO = requis("pdfinfo")
PDFTOPPM = requis("pdftoppm")
DPI = 100
erreurs = []


def pgm(chemin):
    with open(chemin, "rb") as f:
        donnees = f.read()
    # P5 header: magic, width, height, maximum, then the bytes
    champs = []
    i = 0
    while len(champs) < 4:
        while donnees[i:i + 1].isspace():
            i += 1
        if donnees[i:i + 1] == b"#":
            while donnees[i:i + 1] != b"\n":
                i += 1
            continue
        j = i
        while not donnees[j:j + 1].isspace():
            j += 1
        champs.append(donnees[i:j])
        i = j
    assert champs[0] == b"P5", champs[0]
    largeur, hauteur = int(champs[1]), int(champs[2])
    return largeur, hauteur, donnees[i + 1:i + 1 + largeur * hauteur]


def px(mm):
    return mm / 25.4 * DPI


with tempfile.TemporaryDirectory() as dossier:
    fichier = os.path.join(dossier, "page.pdf")
    r = subprocess.run([outil, fichier], capture_output=True, text=True, timeout=60, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if r.returncode != 0:
        sys.exit(f"the tool failed: {r.stderr[-500:]}")
    dit = dict(l.split("=", 1) for l in r.stdout.splitlines() if "=" in l)
    if dit.get("Resolution") != "600x600":
        erreurs.append(f"the converter on the PDF device reads {dit.get('Resolution')}")
    info = subprocess.run([PDFINFO, fichier], capture_output=True, text=True, timeout=30).stdout
    taille = next((l for l in info.splitlines() if l.startswith("Page size:")), "")
    if "(A4)" not in taille:
        erreurs.append(f"pdfinfo: {taille!r}, not an A4 page")
    if not any(l.split() == ["Pages:", "1"] for l in info.splitlines()):
        erreurs.append("pdfinfo does not count one page")
    subprocess.run([PDFTOPPM, "-r", str(DPI), "-gray", "-singlefile", fichier, os.path.join(dossier, "page")], check=True, timeout=60)
    largeur, hauteur, pixels = pgm(os.path.join(dossier, "page.pgm"))
    if abs(largeur - px(210)) > 1.5 or abs(hauteur - px(297)) > 1.5:
        erreurs.append(f"the page is {largeur} x {hauteur} pixels at {DPI} dpi")

    def sombre(x, y):
        return pixels[y * largeur + x] < 128

    # the rule: dark rows around 20 mm at the middle of the page, from 10 mm to 200 mm
    x = largeur // 2
    lignes = [y for y in range(hauteur // 4) if sombre(x, y)]
    regle = [y for y in lignes if abs(y - px(20)) < 4]
    if not regle:
        erreurs.append(f"no rule at {px(20):.1f} px (dark rows at x={x}: {lignes[:20]})")
    colonnes = [xx for xx in range(largeur) if any(sombre(xx, y) for y in regle)]
    if colonnes and (abs(colonnes[0] - px(10)) > 2 or abs(colonnes[-1] - px(200)) > 2):
        erreurs.append(f"the rule runs from {colonnes[0]} to {colonnes[-1]} px, not {px(10):.1f} to {px(200):.1f}")
    # the frame's vertical sides at 30 and 60 mm, on the row at 45 mm
    y = round(px(45))
    bords = [xx for xx in range(largeur // 2) if sombre(xx, y)]
    for attendu in (px(30), px(60)):
        if not any(abs(b - attendu) <= 1.5 for b in bords):
            erreurs.append(f"no side of the frame at {attendu:.1f} px on row {y} (dark: {bords})")
    # the header text: ink between 10 and 20 mm from the top, starting at the 10 mm margin
    encre = [(xx, yy) for yy in range(round(px(10)), round(px(19))) for xx in range(largeur) if sombre(xx, yy)]
    if not encre:
        erreurs.append("no header text")
    elif abs(min(xx for xx, _ in encre) - px(10)) > 3:
        erreurs.append(f"the header starts at {min(xx for xx, _ in encre)} px, not {px(10):.1f}")

for e in erreurs:
    print(e)
print("1 passed, 0 failed" if not erreurs else f"0 passed, 1 failed")
sys.exit(1 if erreurs else 0)
