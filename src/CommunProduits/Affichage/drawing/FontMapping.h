#pragma once
// Fonts as Qt renders them: faces of the Windows design are mapped to metric-compatible
// free faces (Arial to Liberation Sans, Courier New to Liberation Mono, Times New Roman to
// Liberation Serif), with DejaVu as fallback.
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include <QFont>

QString FamillePolice(const QString& ANom);
// Forgets the cell heights measured per family (with the font measures).
void OublierCellulesPolices();
QFont QFontDepuisPolice(const TFont& APolice);
// The ink box of the text drawn with its top-left corner at (0, 0), from the outlines of its
// glyphs (the points that start a figure left out); empty for a text without ink.
TRect EncreTexte(const TFont& APolice, const QString& ATexte);
