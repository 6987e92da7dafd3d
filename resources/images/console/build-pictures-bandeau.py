#!/usr/bin/env python3
# Draws the pictures of a data server's band, RGBA, smoothed by 4 x 4 supersampling:
# - DiodeRouge24.png, DiodeVerte24.png, DiodeGris24.png, 24 x 24: the band's state diode (stopped,
#   in service, system service installed but stopped);
# - ConsoleSystemeNouveau.png, ConsoleSystemeOuvrir.png, ConsoleSystemeRouvrir.png,
#   ConsoleSystemeFermer.png, 144 x 24: the base buttons, six states of 24 x 24 side by side (normal,
#   disabled, click, down, mouse on, down and mouse on): a blank page with a plus, an open folder, a
#   folder with a turning arrow, a page with a cross;
# - AuthentificationRequise.png, 16 x 16: a padlock, on a button whose action asks the system for
#   administrator rights.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_rgba import ecrire_png, lignes_surechantillonnees  # noqa: E402

ICI = os.path.dirname(os.path.abspath(__file__))
SS = 4
BLANC = (0xFF, 0xFF, 0xFF)


def ecrire(nom, w, h, colour):
    ecrire_png(os.path.join(ICI, nom), w, h, lignes_surechantillonnees(w, h, colour, SS))


def diode(couleur):
    def colour(x, y):
        cx, cy = x - 12, y - 12
        d = cx * cx + cy * cy
        if d > 10 * 10:
            return None
        if d > 8.8 * 8.8:
            return tuple(max(0, c - 60) for c in couleur)
        if (x - 9) ** 2 + (y - 9) ** 2 < 3.6 * 3.6:
            return tuple(min(255, c + 100) for c in couleur)
        return couleur
    return colour


# stroke and fill by state: normal, disabled, click, down, mouse on, down and mouse on
TRAITS = [(0x3C, 0x44, 0x4D), (0xA8, 0xAD, 0xB3), (0x00, 0x45, 0x85), (0x00, 0x45, 0x85), (0x00, 0x59, 0xA8),
          (0x00, 0x45, 0x85)]
FONDS = [BLANC, (0xF2, 0xF3, 0xF4), (0xD6, 0xE6, 0xF5), (0xD6, 0xE6, 0xF5), (0xE8, 0xF1, 0xFA), (0xD6, 0xE6, 0xF5)]


def bande(motif):
    def colour(x, y):
        etat = min(int(x // 24), 5)
        return motif(x - etat * 24, y, TRAITS[etat], FONDS[etat], etat)
    return colour


def page(x, y, trait, fond):
    # a sheet with its top-right corner folded
    if 5 <= x <= 19 and 3 <= y <= 21 and not (x > 14 and y < 3 + (x - 14)):
        bord = x < 6.2 or x > 17.8 or y < 4.2 or y > 19.8 or abs((x - 14) - (y - 3)) < 0.9
        return trait if bord else fond
    return None


def dossier(x, y, trait, fond):
    # a folder: its tab and its body
    if 3 <= x <= 11 and 5 <= y <= 8:
        return trait
    if 3 <= x <= 21 and 7 <= y <= 19:
        bord = x < 4.2 or x > 19.8 or y < 8.2 or y > 17.8
        return trait if bord else fond
    return None


def nouveau(x, y, trait, fond, etat):
    vert = (0x2E, 0x9D, 0x3E) if etat != 1 else trait
    if (abs(x - 17) < 1.2 and 12 <= y <= 22) or (abs(y - 17) < 1.2 and 12 <= x <= 22):
        return vert
    return page(x, y, trait, fond)


def ouvrir(x, y, trait, fond, etat):
    # the folder's flap opened towards the bottom right
    if 7 <= y <= 19 and 6 + (19 - y) * 0.35 <= x <= 22 - (19 - y) * 0.1 and y >= 11:
        bord = y > 17.8 or y < 12.2
        return trait if bord else (0xF2, 0xB2, 0x33) if etat != 1 else fond
    return dossier(x, y, trait, fond)


def rouvrir(x, y, trait, fond, etat):
    # a turning arrow over the folder
    cx, cy = 15, 13
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    bleu = (0x00, 0x59, 0xA8) if etat != 1 else trait
    if 3.2 <= d <= 5 and not (x > cx and y > cy):
        return bleu
    if 19.5 <= x <= 23 and 12 <= y <= 15.5 and (x - 19.5) <= (15.5 - y) + 0.5:
        return bleu
    return dossier(x, y, trait, fond)


def fermer(x, y, trait, fond, etat):
    rouge = (0xD3, 0x2F, 0x2F) if etat != 1 else trait
    u, v = x - 17, y - 17
    if abs(u) <= 5 and abs(v) <= 5 and (abs(u - v) < 1.6 or abs(u + v) < 1.6):
        return rouge
    return page(x, y, trait, fond)


def cadenas(x, y):
    gris = (0x3C, 0x44, 0x4D)
    or_ = (0xF2, 0xB2, 0x33)
    d = ((x - 8) ** 2 + (y - 7) ** 2) ** 0.5
    if 2.6 <= d <= 4 and y <= 7:
        return gris
    if (4 <= x <= 5.4 or 10.6 <= x <= 12) and 7 <= y <= 8:
        return gris
    if 2.5 <= x <= 13.5 and 7.5 <= y <= 15:
        if x < 3.5 or x > 12.5 or y < 8.5 or y > 14:
            return gris
        if (x - 8) ** 2 + (y - 10.5) ** 2 < 1.3 ** 2 or (abs(x - 8) < 0.6 and 10.5 <= y <= 13):
            return gris
        return or_
    return None


ecrire("DiodeRouge24.png", 24, 24, diode((0xD3, 0x2F, 0x2F)))
ecrire("DiodeVerte24.png", 24, 24, diode((0x2E, 0x9D, 0x3E)))
ecrire("DiodeGris24.png", 24, 24, diode((0x8A, 0x8F, 0x96)))
ecrire("ConsoleSystemeNouveau.png", 144, 24, bande(nouveau))
ecrire("ConsoleSystemeOuvrir.png", 144, 24, bande(ouvrir))
ecrire("ConsoleSystemeRouvrir.png", 144, 24, bande(rouvrir))
ecrire("ConsoleSystemeFermer.png", 144, 24, bande(fermer))
ecrire("AuthentificationRequise.png", 16, 16, cadenas)
