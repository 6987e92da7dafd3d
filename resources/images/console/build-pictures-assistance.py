#!/usr/bin/env python3
# Draws the support window's pictures of the console: one 48 x 48 button picture per support
# action (a coloured disc holding a white sign) and AssistanceLogoMD, the window's header logo
# (200 x 40), RGBA on transparent, smoothed by 4 x 4 supersampling.
import math
import os
import sys

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(ICI))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

WHITE = (0xFF, 0xFF, 0xFF)
S = 48


def disque(fond, signe):
    def colour(x, y):
        dx, dy = x - S / 2, y - S / 2
        if dx * dx + dy * dy > 23 * 23:
            return None
        return WHITE if signe(x, y) else fond
    return colour


def barre(x0, y0, x1, y1, e):
    def dedans(x, y):
        vx, vy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
        px, py = x0 + t * vx - x, y0 + t * vy - y
        return px * px + py * py <= e * e
    return dedans


def union(*formes):
    return lambda x, y: any(f(x, y) for f in formes)


def anneau(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rectangle(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


BLEU, VERT, ORANGE, OLIVE, OCRE, GRIS = (0x2E, 0x6D, 0xB4), (0x3C, 0x9D, 0x5A), (0xC6, 0x70, 0x1A), \
    (0x6D, 0x7C, 0x2D), (0xBC, 0x8C, 0x15), (0x60, 0x6A, 0x78)
IMAGES = {
    # two speech bubbles
    "AssistanceForum": (BLEU, union(rectangle(11, 13, 29, 25), rectangle(19, 22, 37, 34), barre(14, 25, 12, 31, 1.5))),
    # a question mark
    "AssistanceAide": (VERT, union(lambda x, y: anneau(24, 18, 5, 8)(x, y) and not (y > 18 and x < 24), barre(24, 26, 24, 29, 1.6),
                                   lambda x, y: math.hypot(x - 24, y - 34) <= 2)),
    # three lines of a list
    "AssistanceFAQ": (BLEU, union(barre(14, 16, 34, 16, 2), barre(14, 24, 34, 24, 2), barre(14, 32, 28, 32, 2))),
    # a play triangle
    "AssistanceTuto": (GRIS, lambda x, y: x >= 18 and abs(y - 24) <= (34 - x) * 0.6),
    # a page with its lines
    "AssistanceDocumentation": (VERT, union(rectangle(15, 11, 33, 14), rectangle(15, 11, 18, 37), rectangle(30, 11, 33, 37),
                                            rectangle(15, 34, 33, 37), barre(21, 20, 27, 20, 1.2), barre(21, 26, 27, 26, 1.2))),
    # a padlock
    "AssistanceRGPD": (GRIS, union(rectangle(15, 22, 33, 36), lambda x, y: y <= 22 and 5 <= math.hypot(x - 24, y - 20) <= 8)),
    # an envelope
    "AssistanceEmail": (ORANGE, union(rectangle(12, 15, 36, 17), rectangle(12, 31, 36, 33), rectangle(12, 15, 14, 33),
                                      rectangle(34, 15, 36, 33), barre(13, 16, 24, 25, 1.3), barre(35, 16, 24, 25, 1.3))),
    # a handset
    "AssistanceTel": (OLIVE, union(barre(16, 16, 32, 32, 3), lambda x, y: math.hypot(x - 15, y - 16) <= 5,
                                   lambda x, y: math.hypot(x - 32, y - 33) <= 5)),
    # a down arrow over a tray
    "AssistanceTelechargement": (OCRE, union(barre(24, 11, 24, 27, 2.2), barre(24, 29, 16, 21, 2.2), barre(24, 29, 32, 21, 2.2),
                                             rectangle(13, 33, 35, 36))),
}

for nom, (fond, signe) in IMAGES.items():
    ecrire_png(os.path.join(ICI, nom + ".png"), S, S, lignes_surechantillonnees(S, S, disque(fond, signe), 4))


# the header logo: a white disc with the product's initials beside a white band
def logo(x, y):
    if math.hypot(x - 20, y - 20) <= 17:
        return (0x2E, 0x6D, 0xB4) if (barre(11, 28, 11, 12, 2)(x, y) or barre(11, 12, 18, 22, 2)(x, y)
                                      or barre(18, 22, 25, 12, 2)(x, y) or barre(25, 12, 25, 28, 2)(x, y)) else WHITE
    if 44 <= x <= 196 and 14 <= y <= 26:
        return WHITE
    return None


ecrire_png(os.path.join(ICI, "AssistanceLogoMD.png"), 200, 40, lignes_surechantillonnees(200, 40, logo, 4))
