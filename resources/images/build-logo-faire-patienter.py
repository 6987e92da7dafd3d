#!/usr/bin/env python3
# Draws LogoVelloriaFairePatienter.png: the wait window's 80 x 80 picture, an hourglass in a
# round blue badge, RGBA, smoothed by 4 x 4 supersampling.
import struct
import zlib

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


rows = []
for y in range(SIZE):
    row = bytearray([0])
    for x in range(SIZE):
        acc = [0, 0, 0, 0]
        for sy in range(SS):
            for sx in range(SS):
                c = colour(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS)
                if c is not None:
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    acc[3] += 255
        n = acc[3] // 255
        if n == 0:
            row.extend((0, 0, 0, 0))
        else:
            row.extend((acc[0] // n, acc[1] // n, acc[2] // n, acc[3] // (SS * SS)))
    rows.append(bytes(row))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
png += chunk(b"IEND", b"")
with open(__file__.replace("build-logo-faire-patienter.py", "LogoVelloriaFairePatienter.png"), "wb") as f:
    f.write(png)
