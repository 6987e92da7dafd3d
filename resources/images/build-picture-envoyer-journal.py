#!/usr/bin/env python3
# Draws EnvoyerJournalVor.png, the journal viewer's button that mails the journal to the support: a
# sheet of ruled lines behind an envelope, in the green of the maker's pictures. A flat picture
# button takes six states side by side (normal, disabled, click, down, mouse over, down with the
# mouse over), 20 x 20 each: RGBA 120 x 20.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
VERT = (0x2E, 0x8B, 0x57)
VERT_FONCE = (0x1B, 0x5E, 0x3A)
FEUILLE = (0xFA, 0xFA, 0xF6)
BORD_FEUILLE = (0x70, 0x70, 0x70)
LIGNE = (0x90, 0x90, 0x90)
BLANC = (0xFF, 0xFF, 0xFF)


def dessin(x, y):
    # the envelope: x 2..18, y 10..18, its flap two lines from the top corners to the centre
    if 2 <= x <= 18 and 10 <= y <= 18:
        if x < 3 or x > 17 or y < 11 or y > 17:
            return VERT_FONCE
        rabat = 10 + (8 - abs(x - 10)) * 0.55
        if abs(y - rabat) < 0.6:
            return BLANC
        return VERT
    # the sheet behind it: x 5..15, y 1..10
    if 5 <= x <= 15 and 1 <= y <= 10:
        if x < 5.8 or x > 14.2 or y < 1.8:
            return BORD_FEUILLE
        if 7 <= x <= 13 and any(abs(y - l) < 0.45 for l in (4, 6, 8)):
            return LIGNE
        return FEUILLE
    return None


def gris(c):
    g = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
    return (g + (255 - g) // 2,) * 3


def sombre(c):
    return tuple(v * 3 // 4 for v in c)


def clair(c):
    return tuple(v + (255 - v) // 4 for v in c)


ETATS = (lambda c: c, gris, sombre, sombre, clair, sombre)


def bande(x, y):
    etat = min(int(x // 20), 5)
    c = dessin(x - etat * 20, y)
    return None if c is None else ETATS[etat](c)


ecrire_png(os.path.join(ICI, "EnvoyerJournalVor.png"), 120, 20, lignes_surechantillonnees(120, 20, bande, 4))
