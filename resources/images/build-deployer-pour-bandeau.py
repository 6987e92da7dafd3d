#!/usr/bin/env python3
# Draws DeployerPourBandeau.png: the title panel's expand button, a strip of six 16 x 16 state
# pictures (normal, disabled, pressed, down, hovered, hovered while down) of a chevron, RGBA.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

SIZE = 16
# Chevron colour and background per state (RGBA).
STATES = [
    ((0x4B, 0x4B, 0x4B, 255), (0, 0, 0, 0)),
    ((0xB0, 0xB0, 0xB0, 255), (0, 0, 0, 0)),
    ((0xFF, 0xFF, 0xFF, 255), (0x6B, 0x6E, 0x77, 255)),
    ((0xFF, 0xFF, 0xFF, 255), (0x6B, 0x6E, 0x77, 255)),
    ((0x1F, 0x1F, 0x1F, 255), (0xE2, 0xE2, 0xE2, 255)),
    ((0xFF, 0xFF, 0xFF, 255), (0x4B, 0x4B, 0x4B, 255)),
]


def on_chevron(x, y, down):
    # A "v" two pixels thick, pointing up for the down (expanded) states.
    cx = x + 0.5 - SIZE / 2
    yy = (y + 0.5) if not down else (SIZE - y - 0.5)
    return abs(yy - (5.5 + abs(cx) * -1 + 4)) < 1.2 and abs(cx) < 5


def pixel(state, x, y):
    fg, bg = STATES[state]
    return fg if on_chevron(x, y, state in (2, 3, 5)) else bg


rows = []
for y in range(SIZE):
    row = bytearray([0])
    for state in range(6):
        for x in range(SIZE):
            row.extend(pixel(state, x, y))
    rows.append(bytes(row))


ecrire_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "DeployerPourBandeau.png"), SIZE * 6, SIZE, rows)
