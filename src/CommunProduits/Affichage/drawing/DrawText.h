#pragma once
// The platform's formatted text output (DrawText) over the canvas: line breaks between words,
// end and word ellipses, measuring, single line with vertical placement, mnemonic prefixes
// and clipping, with the rules the drawing code was written for. Every text routine of the
// drawing layer goes through it; lines are broken with Qt's text layout and measured and
// drawn with the canvas, so that a measure and its drawing always agree.
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include <QString>
#include <cstdint>
#include <vector>

// Format flags, with the platform's values.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;          // single line only
constexpr uint32_t DT_BOTTOM = 0x8;           // single line only
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;

// The text shown in place of what an ellipsis cuts off.
inline constexpr char16_t EllipseTexte[] = u"...";

struct TLigneTexte
{
    QString Texte;     // as drawn, ellipsis included
    int32_t X = 0;     // left of the line
    int32_t Y = 0;     // top of the line
    int32_t Largeur = 0;
};

struct TMiseEnPageTexte
{
    std::vector<TLigneTexte> Lignes;
    int32_t HauteurLigne = 0;
    int32_t Largeur = 0;   // of the widest line
    int32_t Hauteur = 0;   // of all lines
};

// The lines of the text in the rectangle with the canvas's font, placed as DrawText places
// them. With DT_CALCRECT lines keep their whole width (no ellipsis), as a measure needs.
TMiseEnPageTexte MettreEnPageTexte(const TCanvas& ACanvas, const QString& ATexte, const TRect& ARect,
                                   uint32_t AFormat);

// Draws the text in the rectangle, clipped to it unless DT_NOCLIP; with DT_CALCRECT draws
// nothing and sets the rectangle's right and bottom to the text's width and height. Returns
// the height of the text. The canvas state is left as it was.
int32_t DrawText(TCanvas& ACanvas, const QString& ATexte, TRect& ARect, uint32_t AFormat);
