#!/usr/bin/env python3
# Draws the pictures of the password rules, RGBA: CocheVerte.png (16 x 16, a green tick: the rule
# is met), CocheCroixRouge.png (16 x 16, a red cross: it is not) and Cnil.png (48 x 48, a blue
# shield holding a white padlock, beside the advice on passwords shown in France).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
VERT = (0x2E, 0x9E, 0x3A)
ROUGE = (0xD0, 0x2B, 0x2B)
BLEU = (0x1F, 0x4E, 0x9A)
BORD_BLEU = (0x12, 0x30, 0x66)
BLANC = (0xFF, 0xFF, 0xFF)


def distance_segment(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def coche(x, y):
    d = min(distance_segment(x, y, (2.5, 8.5), (6.2, 12.5)), distance_segment(x, y, (6.2, 12.5), (13.5, 3.5)))
    return VERT if d < 1.5 else None


def croix(x, y):
    d = min(distance_segment(x, y, (3.5, 3.5), (12.5, 12.5)), distance_segment(x, y, (12.5, 3.5), (3.5, 12.5)))
    return ROUGE if d < 1.5 else None


def ecusson(x, y):
    # a shield: straight top, sides curving to a point at the bottom
    if y < 4 or y > 45:
        return None
    if y < 26:
        demi = 18.0
    else:
        demi = 18.0 * math.sqrt(max(0.0, 1 - ((y - 26) / 19.5) ** 2))
    if abs(x - 24) > demi:
        return None
    if abs(x - 24) > demi - 2 or y < 6:
        return BORD_BLEU
    # the padlock: a shackle over a body
    if 15 <= x <= 33 and 22 <= y <= 35:
        if math.hypot(x - 24, y - 28) < 2 or (abs(x - 24) < 1 and 28 <= y <= 32):
            return BLEU
        return BLANC
    r = math.hypot(x - 24, y - 22)
    if y < 22 and 4.5 < r < 7.5:
        return BLANC
    if 22 <= y <= 23 and 4.5 < abs(x - 24) < 7.5:
        return BLANC
    return BLEU


for nom, taille, dessin in (("CocheVerte.png", 16, coche), ("CocheCroixRouge.png", 16, croix), ("Cnil.png", 48, ecusson)):
    ecrire_png(os.path.join(ICI, nom), taille, taille, lignes_surechantillonnees(taille, taille, dessin, 4))
