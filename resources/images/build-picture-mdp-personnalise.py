#!/usr/bin/env python3
# Draws IconeMdpPersonnalise.png (16 x 16, RGBA), shown at the right of a password cell when the
# user chose the password himself and it is still temporary: a person's bust with a small key
# lying before it.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
BLEU = (0x2A, 0x5C, 0xAA)
BORD_BLEU = (0x16, 0x36, 0x6E)
OR = (0xE0, 0x9A, 0x10)
BORD_OR = (0x8A, 0x5A, 0x00)


def cle(x, y):
    """The key, lying across the bust's lower right: a ring, a shaft going right, two teeth down."""
    r = math.hypot(x - 8.8, y - 11.2)
    if r < 3.0:
        if r < 1.1:
            return None
        return BORD_OR if r > 2.3 else OR
    if 11.2 < x < 15.8 and 10.3 < y < 12.1:
        return BORD_OR if y > 11.5 else OR
    if (12.6 < x < 13.6 or 14.6 < x < 15.8) and 12.1 <= y < 14.2:
        return BORD_OR
    return None


def buste(x, y):
    if math.hypot(x - 6.5, y - 4.5) < 3.2:
        return BORD_BLEU if math.hypot(x - 6.5, y - 4.5) > 2.5 else BLEU
    # the shoulders: the top half of an ellipse
    e = ((x - 6.5) / 5.8) ** 2 + ((y - 14.5) / 6.2) ** 2
    if y <= 14.5 and e < 1:
        return BORD_BLEU if e > 0.72 else BLEU
    return None


def dessin(x, y):
    c = cle(x, y)
    return c if c is not None else buste(x, y)


ecrire_png(os.path.join(ICI, "IconeMdpPersonnalise.png"), 16, 16, lignes_surechantillonnees(16, 16, dessin, 4))
