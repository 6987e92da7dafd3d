#!/usr/bin/python3
# Draws the application's 42 cursors (resources/cursors/<name>.png, 32 x 32 RGBA) from simple
# shapes: an arrow, a pointing hand, an open hand and a brush, most with a badge at the bottom
# right that tells the action. Each PNG carries its hot spot as a text chunk "HotSpot" = "x,y",
# which the program reads when it loads the cursor.
#
# The pictures are committed, so the build never needs this script. It uses the standard
# library only; to redraw after a change:
#     /usr/bin/python3 resources/cursors/build-cursors.py
# The output is byte-for-byte reproducible.
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (140, 140, 140, 255)
RED = (215, 35, 35, 255)
GREEN = (40, 160, 60, 255)
BLUE = (30, 90, 200, 255)
YELLOW = (245, 200, 30, 255)
WOOD = (170, 110, 60, 255)
METAL = (190, 190, 200, 255)


class Picture:
    def __init__(self):
        self.px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def paint(self, mask, colour):
        for x, y in mask:
            if 0 <= x < SIZE and 0 <= y < SIZE:
                self.px[y][x] = colour

    # A filled shape with a one-pixel border around it.
    def shape(self, mask, fill, border=BLACK):
        self.paint(outline(mask), border)
        self.paint(mask, fill)


def pixels(test):
    return {(x, y) for y in range(SIZE) for x in range(SIZE) if test(x + 0.5, y + 0.5)}


def polygon(points):
    def inside(px, py):
        result = False
        n = len(points)
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return pixels(inside)


def disk(cx, cy, r):
    return pixels(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def ring(cx, cy, r, width):
    return pixels(lambda x, y: r - width <= math.hypot(x - cx, y - cy) <= r)


def rect(x0, y0, x1, y1):
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1)}


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def near(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2)) if length2 else 0.0
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2
    return pixels(near)


def outline(mask):
    return {(x + dx, y + dy) for x, y in mask for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - mask


# Small arrow of the badges: a shaft and a head, pointing along (dx, dy) from (cx, cy).
def small_arrow(cx, cy, dx, dy, length=10, double=False):
    hx, hy = cx + dx * length / 2, cy + dy * length / 2
    tx, ty = cx - dx * length / 2, cy - dy * length / 2
    mask = line(tx, ty, hx - dx * 2, hy - dy * 2, 2)
    mask |= polygon([(hx, hy), (hx - dx * 4 + dy * 3.5, hy - dy * 4 + dx * 3.5),
                     (hx - dx * 4 - dy * 3.5, hy - dy * 4 - dx * 3.5)])
    if double:
        mask |= small_arrow(cx, cy, -dx, -dy, length)
    return mask


ARROW = [(1, 1), (1, 19), (5.5, 14.5), (8.5, 21.5), (11, 20.5), (8, 13.5), (14, 13.5)]


def arrow(pic):
    pic.shape(polygon(ARROW), WHITE)


# The badge: a white square with a black border at the bottom right, the symbol drawn over it.
def badge(pic):
    pic.shape(rect(17, 17, 31, 31), WHITE)


# 3 x 5 digits and signs for the badges, drawn two pixels a dot.
FONT = {
    '2': ['111', '001', '111', '100', '111'],
    'C': ['111', '100', '100', '100', '111'],
    '+': ['000', '010', '111', '010', '000'],
}


def text(pic, x, y, chars, colour=BLACK, scale=2):
    for k, ch in enumerate(chars):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    pic.paint(rect(x + (k * 4 + col) * scale, y + row * scale,
                                   x + (k * 4 + col + 1) * scale, y + (row + 1) * scale), colour)


def person(cx, top, scale=1.0):
    head = disk(cx, top + 2.5 * scale, 2.5 * scale)
    body = polygon([(cx - 5 * scale, top + 11 * scale), (cx - 4 * scale, top + 6 * scale),
                    (cx + 4 * scale, top + 6 * scale), (cx + 5 * scale, top + 11 * scale)])
    return head | body


def padlock(pic, x, y, colour=BLACK):
    pic.paint(ring(x + 5, y + 5, 3.5, 1.5) - rect(0, y + 5, SIZE, SIZE), colour)
    pic.paint(rect(x + 1, y + 5, x + 9, y + 12), colour)


def clock(pic, cx, cy):
    pic.paint(ring(cx, cy, 6, 1.5), BLACK)
    pic.paint(line(cx, cy, cx, cy - 4, 1.5) | line(cx, cy, cx + 3, cy, 1.5), BLACK)


# Symbols of the badges, each drawn on the badge.
def sym_double_click(p):
    text(p, 21, 19, '2')


def sym_right_click(p):
    p.paint(rect(20, 19, 29, 29) - rect(20, 19, 21, 20) - rect(28, 19, 29, 20), BLACK)
    p.paint(rect(21, 20, 24, 23), WHITE)
    p.paint(rect(25, 20, 28, 23), RED)
    p.paint(rect(21, 24, 28, 28), WHITE)


def sym_absence(p):
    p.paint(person(24, 19, 0.9), GREY)
    p.paint(line(19, 29, 29, 19, 2), RED)


def sym_lateness(p):
    clock(p, 24, 24)


def sym_exclusion(p):
    p.paint(disk(24, 24, 6), RED)
    p.paint(rect(20, 23, 28, 25), WHITE)


def sym_no_entry(p):
    p.paint(disk(24, 24, 6.5), RED)
    p.paint(rect(19, 22, 29, 26), WHITE)


def sym_long_click(p):
    p.paint(polygon([(19, 19), (29, 19), (24, 24)]) | polygon([(19, 29), (29, 29), (24, 24)]), BLACK)
    p.paint(polygon([(21, 20), (27, 20), (24, 23)]), YELLOW)


def sym_new_lesson(p):
    p.paint(rect(22, 19, 26, 29) | rect(19, 22, 29, 26), GREEN)


def sym_infirmary(p):
    p.paint(rect(22, 19, 26, 29) | rect(19, 22, 29, 26), RED)


def sym_wizard(p):
    star = []
    for i in range(10):
        r = 5.5 if i % 2 == 0 else 2.3
        a = -math.pi / 2 + i * math.pi / 5
        star.append((24 + r * math.cos(a), 24.5 + r * math.sin(a)))
    p.paint(polygon(star), YELLOW)
    p.paint(outline(polygon(star)) & rect(18, 18, 30, 30), BLACK)


def sym_closed_period(p):
    padlock(p, 19, 18)


def sym_ctrl_click(p):
    text(p, 18, 19, 'C', scale=2)
    text(p, 22, 21, '+', scale=1)
    p.paint(rect(26, 21, 29, 24), BLACK)


def sym_include(p):
    p.paint(rect(19, 25, 29, 26) | rect(19, 22, 20, 29) | rect(28, 22, 29, 29) | rect(19, 28, 29, 29), BLACK)
    p.paint(small_arrow(24, 22, 0, 1, 7), BLUE)


def sym_move_here(p):
    p.paint(small_arrow(24, 24, 1, 0, 10, True) | small_arrow(24, 24, 0, 1, 10, True), BLACK)


def sym_calculation(p):
    p.paint(rect(20, 18, 29, 30), BLACK)
    p.paint(rect(21, 19, 28, 22), (150, 220, 150, 255))
    for x in (21, 24, 27):
        for y in (23, 26):
            p.paint(rect(x, y, x + 1, y + 2), WHITE)


def sym_closed_homework(p):
    p.paint(polygon([(19, 18), (25, 18), (28, 21), (28, 30), (19, 30)]), BLACK)
    p.paint(polygon([(20, 19), (24.5, 19), (27, 21.5), (27, 29), (20, 29)]), WHITE)
    p.paint(rect(21, 23, 26, 24) | rect(21, 25, 26, 26), GREY)
    p.paint(line(21, 27, 27, 21, 1.5), RED)


def sym_pupil(p):
    p.paint(person(24, 18.5), BLUE)


def sym_locked_roll_call(p):
    for y in (19, 22, 25, 28):
        p.paint(rect(19, y, 21, y + 1) | rect(22, y, 25, y + 1), BLACK)
    padlock(p, 24, 21, BLUE)
    p.paint(rect(25, 26, 27, 29) - rect(25, 26, 26, 27), BLUE)


def sym_threshold(p):
    p.paint(rect(18, 20, 30, 22), RED)
    p.paint(small_arrow(24, 26, 0, -1, 7), BLACK)


def sym_impossible(p):
    p.paint(ring(24, 24, 6, 2), BLACK)
    p.paint(line(20, 20, 28, 28, 2), BLACK)


def sym_change_group(p):
    p.paint(person(21.5, 19, 0.75), GREY)
    p.paint(person(26.5, 20, 0.85), BLUE)


def sym_change_list(p):
    for y in (19, 22, 25, 28):
        p.paint(rect(19, y, 24, y + 2), BLACK)
    p.paint(small_arrow(27, 24, 0, 1, 10, True), BLUE)


def sym_change_order(p):
    p.paint(small_arrow(21, 24, 0, -1, 10), BLACK)
    p.paint(small_arrow(27, 24, 0, 1, 10), BLACK)


def sym_delete(p):
    p.paint(line(19, 19, 29, 29, 2.5) | line(29, 19, 19, 29, 2.5), RED)


def arrow_with(symbol):
    def draw(p):
        arrow(p)
        badge(p)
        symbol(p)
        return (1, 1)
    return draw


# Arrow with a handle: the badge shows the direction of the move.
def arrow_handle(dx, dy, double=False):
    def draw(p):
        arrow(p)
        mask = small_arrow(24, 24, dx, dy, 12, double)
        p.shape(mask, BLACK, WHITE)
        return (1, 1)
    return draw


def pointing_hand(p):
    finger = rect(11, 3, 15, 16) | disk(13, 3.5, 2)
    palm = polygon([(7, 14), (23, 14), (24, 24), (21, 29), (11, 29), (7, 24)])
    knuckles = disk(17, 14.5, 2) | disk(20.5, 15, 2) | rect(15, 14, 23, 17)
    thumb = line(8.5, 22, 4.5, 16.5, 4)
    hand = finger | palm | knuckles | thumb
    p.shape(hand, WHITE)
    for x in (17, 20):
        p.paint(rect(x - 1, 16, x, 19), BLACK)
    return (13, 2)


def open_hand(p):
    fingers = set()
    for x, top in ((10, 7), (14, 4), (18, 5), (22, 8)):
        fingers |= rect(x - 1, top, x + 2, 18) | disk(x + 0.5, top, 1.5)
    palm = polygon([(8, 16), (24, 16), (24, 24), (20, 29), (12, 29), (8, 24)])
    thumb = line(8.5, 21, 3.5, 15, 3.5)
    p.shape(fingers | palm | thumb, WHITE)
    for x in (12, 16, 20):
        p.paint(rect(x, 10, x + 1, 17), BLACK)
    return (16, 16)


def brush(colour):
    def draw(p):
        handle = line(29, 2, 16, 15, 4)
        ferrule = line(16, 15, 12.5, 18.5, 5)
        bristles = polygon([(9.5, 16.5), (14.5, 21.5), (8, 27), (2, 30), (5, 24)])
        p.paint(outline(handle | ferrule | bristles), BLACK)
        p.paint(handle, WOOD)
        p.paint(ferrule, METAL)
        p.paint(bristles, colour)
        return (2, 29)
    return draw


CURSORS = [
    (1, 'CurseurDoubleClic', arrow_with(sym_double_click)),
    (2, 'CurseurClicDroit', arrow_with(sym_right_click)),
    (3, 'CurseurFlecheAvecPoigneeVersLeBas', arrow_handle(0, 1)),
    (4, 'CurseurFlecheAvecPoigneeVersLeHaut', arrow_handle(0, -1)),
    (5, 'CurseurFlecheAvecPoigneeDoubleVerticale', arrow_handle(0, 1, True)),
    (6, 'CurseurFlecheAvecPoigneeVersLaDroite', arrow_handle(1, 0)),
    (7, 'CurseurFlecheAvecPoigneeVersLaGauche', arrow_handle(-1, 0)),
    (8, 'CurseurFlecheAvecPoigneeDoubleHorizontale', arrow_handle(1, 0, True)),
    (9, 'CurseurAbsence', arrow_with(sym_absence)),
    (10, 'CurseurRetard', arrow_with(sym_lateness)),
    (11, 'CurseurEclusion', arrow_with(sym_exclusion)),
    (12, 'CurseurSensInterdit', arrow_with(sym_no_entry)),
    (13, 'CurseurPinceau', brush((40, 40, 40, 255))),
    (14, 'CurseurPinceauBleu', brush((0, 70, 220, 255))),
    (15, 'CurseurPinceauMagenta', brush((220, 0, 180, 255))),
    (16, 'CurseurPinceauViolet', brush((130, 60, 180, 255))),
    (17, 'CurseurPinceauBleuClair', brush((90, 180, 240, 255))),
    (18, 'CurseurPinceauOrange', brush((245, 140, 20, 255))),
    (19, 'CurseurPinceauRouge', brush((220, 30, 30, 255))),
    (20, 'CurseurPinceauVert', brush((40, 170, 60, 255))),
    (21, 'CurseurCliclong', arrow_with(sym_long_click)),
    (22, 'CurseurMainOuverte', open_hand),
    (23, 'CurseurCreationCours', arrow_with(sym_new_lesson)),
    (24, 'CurseurInfirmerie', arrow_with(sym_infirmary)),
    (25, 'CurseurClic', pointing_hand),
    (26, 'CurseurPinceauGris', brush(GREY)),
    (27, 'CurseurAssistantActive', arrow_with(sym_wizard)),
    (28, 'CurseurPeriodeCloturee', arrow_with(sym_closed_period)),
    (29, 'CurseurPinceauBlanc', brush(WHITE)),
    (30, 'CurseurCtrl+Clic', arrow_with(sym_ctrl_click)),
    (31, 'CurseurInclureDans', arrow_with(sym_include)),
    (32, 'CurseurDeplacerIci', arrow_with(sym_move_here)),
    (33, 'CurseurCalcul2', arrow_with(sym_calculation)),
    (34, 'CurseurDevoirCloture', arrow_with(sym_closed_homework)),
    (35, 'CurseurSilhouetteEleve', arrow_with(sym_pupil)),
    (36, 'CurseurAppelVerrouille', arrow_with(sym_locked_roll_call)),
    (37, 'CurseurSeuil', arrow_with(sym_threshold)),
    (38, 'CurseurActionImpossible', arrow_with(sym_impossible)),
    (39, 'CurseurChangerGroupe', arrow_with(sym_change_group)),
    (40, 'CurseurChangerListe', arrow_with(sym_change_list)),
    (41, 'CurseurChangerOrdre', arrow_with(sym_change_order)),
    (42, 'CurseurSuppression', arrow_with(sym_delete)),
]


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)


def png(pic, hot_spot):
    raw = b''.join(b'\x00' + b''.join(bytes(c) for c in row) for row in pic.px)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b'tEXt', b'HotSpot\x00' + ('%d,%d' % hot_spot).encode('ascii'))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def main():
    for number, name, draw in CURSORS:
        pic = Picture()
        hot_spot = draw(pic)
        with open(os.path.join(HERE, name + '.png'), 'wb') as f:
            f.write(png(pic, hot_spot))
    assert [n for n, _, _ in CURSORS] == list(range(1, 43))


if __name__ == '__main__':
    main()
