#!/usr/bin/env python3
# Draws AssistanceLogoVelloria.png: the support window's footer logo, 120 x 31, a white speech
# bubble holding a question mark beside three white bars, RGBA on transparent, smoothed by
# 4 x 4 supersampling.
import struct
import zlib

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


rows = []
for y in range(H):
    row = bytearray([0])
    for x in range(W):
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
png += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
png += chunk(b"IEND", b"")
with open(__file__.replace("build-logo-assistance.py", "AssistanceLogoVelloria.png"), "wb") as f:
    f.write(png)
