#!/usr/bin/env python3
# Draws the column chooser's pictures, RGBA, 16 x 16: Sigma.png (a dark sigma, a column that is a
# group level), SigmaInactif.png (the same in light grey, a column that could be one),
# PaletteDesCouleurs.png (a painter's palette with four paints), and the group levels'
# DeployerPourListe1.png ... DeployerPourListe9.png and CumulSans.png (level 10, no figure):
# strips of six states (normal, disabled, pressed, down, hovered, hovered while down), as
# DeployerPourBandeau.png, of the level's figure beside an expand chevron.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
SIZE = 16
SS = 4
# Figure and chevron colour, then background, per state: those of DeployerPourBandeau.
STATES = [
    ((0x4B, 0x4B, 0x4B), None),
    ((0xB0, 0xB0, 0xB0), None),
    ((0xFF, 0xFF, 0xFF), (0x6B, 0x6E, 0x77)),
    ((0xFF, 0xFF, 0xFF), (0x6B, 0x6E, 0x77)),
    ((0x1F, 0x1F, 0x1F), (0xE2, 0xE2, 0xE2)),
    ((0xFF, 0xFF, 0xFF), (0x4B, 0x4B, 0x4B)),
]

# Figures 1 to 9 on a 3 x 5 grid, drawn two pixels a cell.
FIGURES = {
    1: ["010", "110", "010", "010", "111"],
    2: ["111", "001", "111", "100", "111"],
    3: ["111", "001", "011", "001", "111"],
    4: ["101", "101", "111", "001", "001"],
    5: ["111", "100", "111", "001", "111"],
    6: ["111", "100", "111", "101", "111"],
    7: ["111", "001", "010", "010", "010"],
    8: ["111", "101", "111", "101", "111"],
    9: ["111", "101", "111", "001", "111"],
}


def sur_segment(x, y, x1, y1, x2, y2, demi_epaisseur):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= demi_epaisseur


def sigma(couleur):
    # Two bars and the two strokes that meet at the middle.
    def colour(x, y):
        if 3 <= x <= 13 and (2 <= y <= 4 or 12 <= y <= 14):
            return couleur
        if sur_segment(x, y, 4.2, 3.5, 9.2, 8, 1.3) or sur_segment(x, y, 9.2, 8, 4.2, 12.5, 1.3):
            return couleur
        return None

    return colour


def palette(x, y):
    # An oval board with a thumb hole at the bottom right and four paints.
    dx, dy = (x - 8) / 7.2, (y - 8.3) / 6.2
    if dx * dx + dy * dy > 1:
        return None
    if math.hypot(x - 11, y - 11) < 1.7:
        return None
    for (cx, cy, c) in ((4.6, 6.2, (0xE0, 0x30, 0x30)), (7.8, 4.4, (0xF2, 0xC0, 0x1E)),
                        (11.2, 5.4, (0x2E, 0x9E, 0x44)), (4.8, 10, (0x2F, 0x6F, 0xD6))):
        if math.hypot(x - cx, y - cy) < 1.5:
            return c
    if dx * dx + dy * dy > 0.78:
        return (0x8A, 0x5A, 0x2E)
    return (0xE8, 0xC8, 0x96)


def niveau(figure, state):
    fg, bg = STATES[state]
    grille = FIGURES.get(figure)
    down = state in (2, 3, 5)

    def colour(x, y):
        # the figure at the left, 6 x 10
        if grille is not None and 1 <= x < 7 and 3 <= y < 13:
            if grille[int((y - 3) // 2)][int((x - 1) // 2)] == "1":
                return fg
        # a chevron at the right (alone and centred without figure), pointing up once expanded
        cx = 8 if grille is None else 11.5
        yy = y if not down else SIZE - y
        if abs(x - cx) <= 3.5 and abs(yy - (9.5 - abs(x - cx))) < 1.1:
            return fg
        return bg

    return colour


def bande(figure):
    frames = [lignes_surechantillonnees(SIZE, SIZE, niveau(figure, s), SS) for s in range(6)]
    return [bytes([0]) + b"".join(f[y][1:] for f in frames) for y in range(SIZE)]


ecrire_png(os.path.join(ICI, "Sigma.png"), SIZE, SIZE,
           lignes_surechantillonnees(SIZE, SIZE, sigma((0x4B, 0x4B, 0x4B)), SS))
ecrire_png(os.path.join(ICI, "SigmaInactif.png"), SIZE, SIZE,
           lignes_surechantillonnees(SIZE, SIZE, sigma((0xB0, 0xB0, 0xB0)), SS))
ecrire_png(os.path.join(ICI, "PaletteDesCouleurs.png"), SIZE, SIZE, lignes_surechantillonnees(SIZE, SIZE, palette, SS))
for n in range(1, 10):
    ecrire_png(os.path.join(ICI, "DeployerPourListe%d.png" % n), SIZE * 6, SIZE, bande(n))
ecrire_png(os.path.join(ICI, "CumulSans.png"), SIZE * 6, SIZE, bande(None))
