#!/usr/bin/env python3
# Draws LogoVelloriaFairePatienter.png: the wait window's 80 x 80 picture, an hourglass in a
# round blue badge, RGBA, smoothed by 4 x 4 supersampling.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

SIZE = 80
SS = 4
BADGE = (0x00, 0x59, 0xA8)
GLASS = (0xFF, 0xFF, 0xFF)
SAND = (0xF2, 0xB7, 0x05)


def colour(x, y):
    cx, cy = x - SIZE / 2, y - SIZE / 2
    if cx * cx + cy * cy > 38 * 38:
        return None
    # the two bulbs: |cx| within the hourglass outline, widest at the top and bottom
    if abs(cy) <= 26 and abs(cx) <= 4 + abs(cy) * 0.75:
        inner = abs(cx) <= 1.5 + abs(cy) * 0.65 and abs(cy) <= 22
        if inner:
            # sand in the lower bulb and a thin stream through the neck
            if cy > 8 or (cy > 0 and abs(cx) < 1.2):
                return SAND
            return BADGE
        return GLASS
    # the caps
    if 26 < abs(cy) <= 30 and abs(cx) <= 24:
        return GLASS
    return BADGE


rows = lignes_surechantillonnees(SIZE, SIZE, colour, SS)
ecrire_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "LogoVelloriaFairePatienter.png"), SIZE, SIZE, rows)
