#!/usr/bin/env python3
# Draws the console shell's pictures, RGBA, smoothed by 4 x 4 supersampling:
# - APropos_MD.png, 391 x 110: the about box's banner, a blue gradient with three white
#   timetable bars; it is kept as APropos_MD.jpg, written from it by Qt's JPEG writer (QImage::save,
#   quality 90), and the PNG is dropped.
# - IdentificationApplication<kind>MD.png, 24 x 24: a round badge of the kind's colour with a
#   white mark, one per kind of application;
# - IconeProduitMD.png, 24 x 24: the product's round blue icon with a white grid;
# - ConsoleFlecheHautPlanning.png, ConsoleFlecheBasPlanning.png, 240 x 16: the bar's scroll arrows, six
#   states of 40 x 16 side by side (normal, disabled, click, down, mouse on, down and mouse on);
# - DiodeRouge.png, DiodeVerte.png, 12 x 12: the state pictures of a stopped and of a running server;
# - OngletsConsole.png, 96 x 32: a three-state strip (normal, disabled, current) of tab pictures;
# - DiodeGris.png, 12 x 12: the state picture of a server whose system service is installed but stopped;
# - Console<page>.png, 96 x 32: the three-state strips of a data server's tabs, one glyph per page
#   (controller link, publication globe, users, connected user, archive box, padlock, journal page,
#   update ring, remote screen), and ConsoleListeServeur, the remote servers' list (three rows);
# - IconeServeur.png, 48 x 48, and IconeServeur64.png, 64 x 64: a data server, a grey tower with
#   two blue drive bays, the picture of a server's entry in the bar and of its band;
# - IconeAjouterServeur.png, 48 x 48: the same tower with a green plus, the home entry of remote
#   administration;
# - IconeConsoleChoixPlanning.png, 48 x 48, and IconeConsoleChoixPlanning64.png, 64 x 64: the
#   controller, a timetable sheet (a white page, a blue head row and coloured lessons in a grid),
#   the home entry of local mode;
# - IconeLogoMD.png, 168 x 56: the product's picture over the tab strip, its round blue icon and
#   three timetable bars;
# - AccueilMDServeur.png, 520 x 360: what covers the page area while the console is locked, a grey
#   padlock on the window background; kept as AccueilMDServeur.jpg (ImageMagick:
#   convert AccueilMDServeur.png -quality 90 AccueilMDServeur.jpg), and the PNG is dropped.
# - SystemeRechercher.png, 96 x 16: the search buttons' magnifier, a ring over a pale blue lens with
#   its handle down to the right, six states of 16 x 16 side by side (normal, disabled, click, down,
#   mouse on, down and mouse on): dark grey, light grey, then the product's blue.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
SS = 4
BLANC = (0xFF, 0xFF, 0xFF)


def ecrire(nom, w, h, colour):
    ecrire_png(os.path.join(ICI, nom), w, h, lignes_surechantillonnees(w, h, colour, SS))


def banniere(x, y):
    t = x / 391
    fond = (int(0x00 + 0x20 * t), int(0x59 + 0x30 * t), int(0xA8 + 0x30 * t))
    for i, (debut, fin) in enumerate(((40, 150), (90, 260), (60, 200))):
        top = 28 + i * 20
        if top <= y <= top + 10 and debut <= x - 100 <= fin:
            return BLANC
    return fond


def badge(couleur):
    def colour(x, y):
        cx, cy = x - 12, y - 12
        if cx * cx + cy * cy > 11.5 * 11.5:
            return None
        if 7 <= x <= 17 and (7 <= y <= 9 or 11 <= y <= 13 or 15 <= y <= 17):
            return BLANC
        return couleur
    return colour


def icone(x, y):
    cx, cy = x - 12, y - 12
    if cx * cx + cy * cy > 11.5 * 11.5:
        return None
    if (abs(x - 9) < 0.8 or abs(x - 15) < 0.8 or abs(y - 9) < 0.8 or abs(y - 15) < 0.8) and 5 < x < 19 and 5 < y < 19:
        return BLANC
    return (0x00, 0x59, 0xA8)


def fleche(vers_le_haut):
    couleurs = [(0xF0, 0xF0, 0xF0), (0x9A, 0x9A, 0x9A), BLANC, BLANC, BLANC, BLANC]

    def colour(x, y):
        etat = int(x // 40)
        lx = x - etat * 40
        yy = y if vers_le_haut else 16 - y
        if 3 <= yy <= 13 and abs(lx - 20) <= (yy - 3) * 1.0:
            return couleurs[etat]
        return None
    return colour


def diode(couleur):
    def colour(x, y):
        cx, cy = x - 6, y - 6
        d = cx * cx + cy * cy
        if d > 5.5 * 5.5:
            return None
        if (x - 4.5) ** 2 + (y - 4.5) ** 2 < 2.2 * 2.2:
            return tuple(min(255, c + 90) for c in couleur)
        return couleur
    return colour


def onglets(x, y):
    etat = int(x // 32)
    couleur = [(0x00, 0x59, 0xA8), (0xC5, 0xC5, 0xC5), BLANC][etat]
    lx = x - etat * 32
    if 6 <= lx <= 26 and 8 <= y <= 24 and (y < 11 or lx < 9 or lx > 23 or y > 21 or abs(y - 16) < 1.2):
        return couleur
    return None


def dans_cercle(lx, y, cx, cy, r):
    return (lx - cx) ** 2 + (y - cy) ** 2 <= r * r


def personne(lx, y, cx):
    return dans_cercle(lx, y, cx, 12, 3.2) or (abs(lx - cx) <= 5.5 and 17 <= y <= 24 and (lx - cx) ** 2 + (y - 24) ** 2 <= 49)


GLYPHES = {
    "ConsoleConnexionControleur": lambda lx, y: dans_cercle(lx, y, 10, 16, 4) or dans_cercle(lx, y, 22, 16, 4)
    or (10 <= lx <= 22 and abs(y - 16) <= 1.2),
    "ConsoleParametreConnexion": lambda lx, y: dans_cercle(lx, y, 16, 16, 9) and not dans_cercle(lx, y, 16, 16, 7.4)
    or (dans_cercle(lx, y, 16, 16, 9) and (abs(y - 16) <= 0.9 or abs(lx - 16) <= 0.9)),
    "ConsoleUtilisateursReseau": lambda lx, y: personne(lx, y, 11) or personne(lx, y, 21),
    "ConsoleUtilisateurConnecte": lambda lx, y: personne(lx, y, 14) or dans_cercle(lx, y, 23, 21, 3),
    "ConsoleSauvegardeArchive": lambda lx, y: (7 <= lx <= 25 and 8 <= y <= 12) or (8 <= lx <= 24 and 13 <= y <= 24
                                                                                  and not (13 <= lx <= 19 and 15 <= y <= 17)),
    "ConsoleParametreSecurite": lambda lx, y: (9 <= lx <= 23 and 15 <= y <= 25)
    or (dans_cercle(lx, y, 16, 14, 6) and not dans_cercle(lx, y, 16, 14, 4) and y <= 15),
    "ConsoleJournal": lambda lx, y: 9 <= lx <= 23 and 6 <= y <= 26 and (lx <= 10 or lx >= 22 or y <= 7 or y >= 25
                                                                         or (12 <= lx <= 20 and int(y) % 4 == 0)),
    "ConsoleMiseAJour": lambda lx, y: (dans_cercle(lx, y, 16, 16, 9) and not dans_cercle(lx, y, 16, 16, 6.5)
                                       and not (lx > 16 and y < 12)) or (17 <= lx <= 23 and 6 <= y <= 12 and lx - 17 <= y - 6),
    "ConsoleServeurDistant": lambda lx, y: (7 <= lx <= 25 and 8 <= y <= 21 and (lx <= 8.5 or lx >= 23.5 or y <= 9.5 or y >= 19.5))
    or (14 <= lx <= 18 and 21 <= y <= 24) or (10 <= lx <= 22 and 24 <= y <= 25.5),
    "ConsoleListeServeur": lambda lx, y: any(top <= y <= top + 4 and (7 <= lx <= 10 or 12 <= lx <= 25)
                                             for top in (8, 14, 20)),
}


def onglet_page(glyphe):
    def colour(x, y):
        etat = int(x // 32)
        couleur = [(0x00, 0x59, 0xA8), (0xC5, 0xC5, 0xC5), BLANC][etat]
        return couleur if glyphe(x - etat * 32, y) else None
    return colour


def serveur(cote):
    k = cote / 48.0

    def colour(x, y):
        x, y = x / k, y / k
        if not (12 <= x <= 36 and 4 <= y <= 44):
            return None
        # rounded corners of the tower
        for cx, cy in ((15, 7), (33, 7), (15, 41), (33, 41)):
            if abs(x - cx) <= 3 and abs(y - cy) <= 3 and (x - cx) * (cx - 24) > 0 and (y - cy) * (cy - 24) > 0:
                if (x - cx) ** 2 + (y - cy) ** 2 > 9:
                    return None
        if 16 <= x <= 32 and (10 <= y <= 15 or 19 <= y <= 24):
            return (0x00, 0x59, 0xA8)
        if (x - 29) ** 2 + (y - 37) ** 2 < 2.2 ** 2:
            return (0x2E, 0x9D, 0x3E)
        if 16 <= x <= 25 and 36 <= y <= 38:
            return (0x9A, 0x9A, 0x9A)
        return (0x5F, 0x63, 0x68) if x < 13.5 or x > 34.5 or y < 5.5 or y > 42.5 else (0x74, 0x78, 0x7D)
    return colour


def serveur_plus(x, y):
    # a green disc with a white plus over the tower's lower right corner
    d = (x - 36) ** 2 + (y - 36) ** 2
    if d <= 11 ** 2:
        if (abs(x - 36) <= 1.8 and abs(y - 36) <= 7) or (abs(y - 36) <= 1.8 and abs(x - 36) <= 7):
            return BLANC
        return (0x2E, 0x9D, 0x3E)
    return serveur(48)(x, y)


def planning(cote):
    k = cote / 48.0
    cours = (((1, 0), (0x2E, 0x9D, 0x3E)), ((3, 1), (0xEF, 0x6C, 0x00)), ((0, 2), (0x00, 0x59, 0xA8)),
             ((2, 2), (0x2E, 0x9D, 0x3E)), ((1, 3), (0xC6, 0x28, 0x28)), ((3, 3), (0x00, 0x59, 0xA8)))

    def colour(x, y):
        x, y = x / k, y / k
        if not (6 <= x <= 42 and 6 <= y <= 42):
            return None
        if x < 7.5 or x > 40.5 or y < 7.5 or y > 40.5:
            return (0x5F, 0x63, 0x68)
        if y <= 14:
            return (0x00, 0x59, 0xA8)
        # four days of four hours under the head row
        cx, cy = int((x - 8) // 8.2), int((y - 15) // 6.4)
        lx, ly = (x - 8) - cx * 8.2, (y - 15) - cy * 6.4
        if lx < 1 or ly < 1:
            return (0xC8, 0xCC, 0xD0)
        for (c, l), couleur in cours:
            if (cx, cy) == (c, l):
                return couleur
        return BLANC
    return colour


def logo(x, y):
    if (x - 28) ** 2 + (y - 28) ** 2 <= 24 * 24:
        return icone(12 + (x - 28) / 2, 12 + (y - 28) / 2)
    for i, (debut, fin, couleur) in enumerate(((62, 150, (0x00, 0x59, 0xA8)), (62, 128, (0x2E, 0x9D, 0x3E)),
                                               (62, 160, (0xEF, 0x6C, 0x00)))):
        top = 12 + i * 13
        if top <= y <= top + 7 and debut <= x <= fin:
            return couleur
    return None


def loupe(x, y):
    etat = int(x // 16)
    x -= etat * 16
    trait = [(0x3C, 0x44, 0x4D), (0xA8, 0xAD, 0xB3), (0x00, 0x45, 0x85), (0x00, 0x59, 0xA8), (0x00, 0x59, 0xA8),
             (0x00, 0x45, 0x85)][min(etat, 5)]
    verre = (0xEE, 0xF0, 0xF2) if etat == 1 else (0xD6, 0xE6, 0xF5)
    cx, cy = x - 6.5, y - 6.5
    d2 = cx * cx + cy * cy
    if d2 <= 3.6 * 3.6:
        return verre
    if d2 <= 5.4 * 5.4:
        return trait
    # the handle, along the diagonal from the ring to the corner
    u, v = (x + y) / 2 - 6.5, (x - y) / 2
    if 3.2 <= u <= 8.6 and abs(v) <= 1.6:
        return trait
    return None


def cadenas(x, y):
    fond = (0xF8, 0xF8, 0xF8)
    gris = (0x8A, 0x8F, 0x96)
    cx = 260
    # the shackle: a half ring over the body
    d = ((x - cx) ** 2 + (y - 150) ** 2) ** 0.5
    if 42 <= d <= 58 and y <= 150:
        return gris
    if (202 <= x <= 218 or 302 <= x <= 318) and 150 <= y <= 180:
        return gris
    if 180 <= x <= 340 and 175 <= y <= 290:
        # the keyhole
        if (x - cx) ** 2 + (y - 220) ** 2 <= 14 ** 2 or (abs(x - cx) <= 6 and 220 <= y <= 260):
            return fond
        return (0x6F, 0x74, 0x7B)
    return fond


ecrire("APropos_MD.png", 391, 110, banniere)
GENRES = {
    "Monoposte": (0x2E, 0x7D, 0x32), "Client": (0x00, 0x83, 0x8F), "Serveur": (0x00, 0x59, 0xA8),
    "ServeurHttp": (0x6A, 0x1B, 0x9A), "Controleur": (0xC6, 0x28, 0x28), "ServiceWeb": (0xEF, 0x6C, 0x00),
    "ClientEchangeData": (0x45, 0x5A, 0x64),
}
for nom, couleur in GENRES.items():
    ecrire("IdentificationApplication%sMD.png" % nom, 24, 24, badge(couleur))
ecrire("IconeProduitMD.png", 24, 24, icone)
ecrire("ConsoleFlecheHautPlanning.png", 240, 16, fleche(True))
ecrire("ConsoleFlecheBasPlanning.png", 240, 16, fleche(False))
ecrire("DiodeRouge.png", 12, 12, diode((0xD3, 0x2F, 0x2F)))
ecrire("DiodeVerte.png", 12, 12, diode((0x2E, 0x9D, 0x3E)))
ecrire("OngletsConsole.png", 96, 32, onglets)
ecrire("DiodeGris.png", 12, 12, diode((0x8A, 0x8F, 0x96)))
for nom, glyphe in GLYPHES.items():
    ecrire(nom + ".png", 96, 32, onglet_page(glyphe))
ecrire("IconeServeur.png", 48, 48, serveur(48))
ecrire("IconeServeur64.png", 64, 64, serveur(64))
ecrire("IconeAjouterServeur.png", 48, 48, serveur_plus)
ecrire("IconeConsoleChoixPlanning.png", 48, 48, planning(48))
ecrire("IconeConsoleChoixPlanning64.png", 64, 64, planning(64))
ecrire("IconeLogoMD.png", 168, 56, logo)
ecrire("AccueilMDServeur.png", 520, 360, cadenas)
ecrire("SystemeRechercher.png", 96, 16, loupe)
