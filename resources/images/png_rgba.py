# What the picture scripts of this folder share: RGBA rows smoothed by supersampling and the PNG
# file around them.
import struct
import zlib


def lignes_surechantillonnees(largeur, hauteur, colour, ss):
    """Rows of RGBA pixels, each the mean of ss x ss samples of colour(x, y) (None: transparent)."""
    rows = []
    for y in range(hauteur):
        row = bytearray([0])
        for x in range(largeur):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    c = colour(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = acc[3] // 255
            if n == 0:
                row.extend((0, 0, 0, 0))
            else:
                row.extend((acc[0] // n, acc[1] // n, acc[2] // n, acc[3] // (ss * ss)))
        rows.append(bytes(row))
    return rows


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def ecrire_png(chemin, largeur, hauteur, rows):
    """Writes rows (each a filter byte then RGBA pixels) as an 8-bit RGBA PNG."""
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 6, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += _chunk(b"IEND", b"")
    with open(chemin, "wb") as f:
        f.write(png)
