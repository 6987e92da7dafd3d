#!/usr/bin/env python3
# Draws DeployerPourBandeau.png: the title panel's expand button, a strip of six 16 x 16 state
# pictures (normal, disabled, pressed, down, hovered, hovered while down) of a chevron, RGBA.
import struct
import zlib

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


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE * 6, SIZE, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
png += chunk(b"IEND", b"")
with open(__file__.replace("build-deployer-pour-bandeau.py", "DeployerPourBandeau.png"), "wb") as f:
    f.write(png)
