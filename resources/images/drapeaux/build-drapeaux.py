#!/usr/bin/env python3
# Draws the country flags of the distributions, flag<code>.png, 24 x 16 RGB: simple pictures of
# our own, enough to tell the countries apart in the main window and the "about" box.
import math
import os
import struct
import zlib

W, H = 24, 16
BLUE, WHITE, RED = (0, 85, 164), (255, 255, 255), (239, 65, 53)
GREEN, BLACK, YELLOW, GOLD = (0, 140, 69), (0, 0, 0), (253, 218, 36), (255, 206, 0)


def vertical(*colours):
    return lambda x, y: colours[x * len(colours) // W]


def horizontal(*colours):
    return lambda x, y: colours[y * len(colours) // H]


def swiss(x, y):
    cx, cy = abs(x - 11.5), abs(y - 7.5)
    return WHITE if (cx < 1.6 and cy < 5) or (cy < 1.6 and cx < 5) else RED


def britain(x, y):
    cx, cy = x - 11.5, y - 7.5
    if abs(cx) < 1.6 or abs(cy) < 1.6:
        return RED
    if abs(cx) < 3 or abs(cy) < 3:
        return WHITE
    d = abs(abs(cx) * H - abs(cy) * W) / math.hypot(W, H)
    return RED if d < 0.8 else WHITE if d < 1.8 else (1, 33, 105)


def morocco(x, y):
    a = math.atan2(y - 7.5, x - 11.5)
    r = math.hypot(x - 11.5, y - 7.5)
    # a five-pointed star's outline
    edge = 4.5 * (0.55 + 0.45 * math.cos(5 * (a + math.pi / 2)))
    return (0, 98, 51) if abs(r - edge) < 0.7 else (193, 39, 45)


def canada(x, y):
    if x < 6 or x >= 18:
        return RED
    r = math.hypot(x - 11.5, (y - 7.5) * 1.2)
    a = math.atan2(y - 7.5, x - 11.5)
    return RED if r < 3.2 + 1.2 * math.cos(3 * a) else WHITE


def usa(x, y):
    if x < 10 and y < 9:
        return (60, 59, 110) if (x + y) % 3 else WHITE
    return (178, 34, 52) if (y * 13 // H) % 2 == 0 else WHITE


FLAGS = {
    "FR": vertical(BLUE, WHITE, RED),
    "IT": vertical(GREEN, WHITE, RED),
    "BE": vertical(BLACK, YELLOW, RED),
    "CH": swiss,
    "NL": horizontal((174, 28, 40), WHITE, (33, 70, 139)),
    "DE": horizontal(BLACK, (221, 0, 0), GOLD),
    "GB": britain,
    "MA": morocco,
    "CA": canada,
    "US": usa,
}


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


for code, colour in FLAGS.items():
    rows = b"".join(b"\0" + b"".join(bytes(colour(x, y)) for x in range(W)) for y in range(H))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "flag" + code + ".png"), "wb") as f:
        f.write(png)
