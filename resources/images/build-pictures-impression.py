#!/usr/bin/env python3
# Draws the print-settings panel's pictures, RGBA: ImpPortrait.png and ImpPaysage.png, a sheet with
# a folded corner and text lines upright (16 x 20) or lying (20 x 16), and ImpParametres.png, a
# cog wheel (16 x 16).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
BORD = (0x6B, 0x6E, 0x77)
FOND = (0xFF, 0xFF, 0xFF)
TRAIT = (0x9A, 0x9D, 0xA6)


def feuille(largeur, hauteur):
    coin = 5

    def colour(x, y):
        if x < 1 or y < 1 or x > largeur - 1 or y > hauteur - 1:
            return None
        # the folded corner, top right
        if x - (largeur - 1 - coin) > y - 1:
            return None
        if abs((x - (largeur - 1 - coin)) - (y - 1)) < 1:
            return BORD
        if x < 2 or y < 2 or x > largeur - 2 or y > hauteur - 2:
            return BORD
        if 3.5 < x < largeur - 3.5 and y > 6 and int(y) % 3 == 0 and y < hauteur - 3:
            return TRAIT
        return FOND

    return colour


def rouage(taille):
    c = taille / 2

    def colour(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        dent = 6.9 if math.cos(8 * angle) > 0.2 else 5.4
        if r < 2.2 or r > dent:
            return None
        return BORD

    return colour


for nom, (l, h, f) in {"ImpPortrait": (16, 20, feuille(16, 20)), "ImpPaysage": (20, 16, feuille(20, 16)),
                       "ImpParametres": (16, 16, rouage(16))}.items():
    ecrire_png(os.path.join(ICI, nom + ".png"), l, h, lignes_surechantillonnees(l, h, f, 4))
