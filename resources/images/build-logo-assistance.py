#!/usr/bin/env python3
# Draws AssistanceLogoVelloria.png: the support window's footer logo, 120 x 31, a white speech
# bubble holding a question mark beside three white bars, RGBA on transparent, smoothed by
# 4 x 4 supersampling.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

W, H = 120, 31
SS = 4
WHITE = (0xFF, 0xFF, 0xFF)
MARK = (0x4B, 0x4B, 0x4B)


def colour(x, y):
    # the bubble: a disc and its tail
    cx, cy = x - 15.5, y - 14
    if cx * cx + cy * cy <= 12.5 * 12.5 or (y > 20 and y < 29 and 6 < x < 14 and x - 6 > (y - 20) * 0.9):
        # the question mark: an arc, its stem and its dot
        ax, ay = x - 15.5, y - 10.5
        r = (ax * ax + ay * ay) ** 0.5
        if 3 <= r <= 5.2 and not (ay > 0 and ax < 0):
            return MARK
        if 14.5 <= x <= 16.8 and 14 <= y <= 18:
            return MARK
        if (x - 15.6) ** 2 + (y - 21.2) ** 2 <= 1.8 * 1.8:
            return MARK
        return WHITE
    # three bars of text, the last one shorter
    for top, right in ((7, 112), (14, 104), (21, 88)):
        if 36 <= x <= right and top <= y <= top + 3:
            return WHITE
    return None


rows = lignes_surechantillonnees(W, H, colour, SS)
ecrire_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "AssistanceLogoVelloria.png"), W, H, rows)
