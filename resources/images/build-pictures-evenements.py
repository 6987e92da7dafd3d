#!/usr/bin/env python3
# Draws the event journal's level pictures beside EvenementInformation.png, RGBA 16 x 16:
# EvenementAvertissement.png, an amber triangle with an exclamation mark, and EvenementErreur.png,
# a red disc with a white cross.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
AMBRE = (0xE8, 0xA2, 0x00)
BORD_AMBRE = (0xA8, 0x6E, 0x00)
ROUGE = (0xD0, 0x2B, 0x2B)
BORD_ROUGE = (0x90, 0x16, 0x16)
NOIR = (0x20, 0x20, 0x20)
BLANC = (0xFF, 0xFF, 0xFF)


def triangle(x, y):
    # apex (8, 1), base y = 15 from x = 0.5 to 15.5
    if y < 1 or y > 15:
        return None
    demi = (y - 1) / 14 * 7.5
    if abs(x - 8) > demi:
        return None
    bord = abs(x - 8) > demi - 1.3 or y > 13.8
    if bord:
        return BORD_AMBRE
    if abs(x - 8) < 1.0 and (5 <= y <= 10.5 or 11.8 <= y <= 13.2):
        return NOIR
    return AMBRE


def disque(x, y):
    d = math.hypot(x - 8, y - 8)
    if d > 7.5:
        return None
    if d > 6.4:
        return BORD_ROUGE
    u, v = x - 8, y - 8
    if abs(u - v) < 1.1 * math.sqrt(2) and abs(u) < 3.6 and abs(v) < 3.6:
        return BLANC
    if abs(u + v) < 1.1 * math.sqrt(2) and abs(u) < 3.6 and abs(v) < 3.6:
        return BLANC
    return ROUGE


for nom, dessin in (("EvenementAvertissement.png", triangle), ("EvenementErreur.png", disque)):
    ecrire_png(os.path.join(ICI, nom), 16, 16, lignes_surechantillonnees(16, 16, dessin, 4))
