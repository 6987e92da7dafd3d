#pragma once
// Places and draws every icon-font glyph of the console, and the short texts that stand in
// for one: fitted to the height of its cell, aligned, with an overlay glyph or text over its
// right edge on a background that keeps it readable. Every routine gives the canvas back with
// the font, pen and brush it had.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/FormesCaractere.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"

// The prepared form of one glyph or text.
struct TypeDrawInfo
{
    TRect       ZoneRect;     // zone the glyph occupies once placed
    TPoint      Origin;       // offset of the ink's top-left corner from the text position
    TSize       Size;         // ink box of a text, extent of icon-font characters
    int32_t     FontHeight = 0;   // cell height in pixels that gives that size
    QString     FontName;
    TFontStyles FontStyles;
    QString     Texte;

    void VAlign(TVerticalAlignment AAlignement);
    // With the square flag the zone is at least as wide as the glyph's font is high, so that
    // an overlay does not hide a narrow glyph.
    void HAlign(TAlignment AAlignement, bool ACarre);
};

// The face of ordinary texts is bold "Arial"; icon-font text is any text with a character
// above U+E000.
bool ContientCaracteresPrives(const QString& ATexte);
// Fits the icon font (or bold text) to the size, as AjusterPolice; the font's name and height
// are given back, its style is left as set.
bool TailleTexteOrnaFont(TCanvas& ACanvas, TSize& ATaille, const QString& ATexte);

// Places the text in the rectangle and draws it, with an overlay code point or text at the
// right of its zone; returns the zone. With AMesureSeule nothing is drawn.
TRect TracerGlyphe(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, TAlignment AHorz,
                   TVerticalAlignment AVert, TypeCodeChar ACodeSuperposition, const QString& ATexteSuperposition,
                   TColor ACouleurSuperposition, TypeFondSuperposition AFondSuperposition,
                   TVerticalAlignment AVertSuperposition, TColor ACouleurFondSuperposition, TColor ACouleurFond,
                   bool AMesureSeule);
void TracerGlypheSuperpose(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, TAlignment AHorz,
                           TVerticalAlignment AVert, TypeOrnaFontSuperposition ASuperposition,
                           TypeOrnaFontColor ACouleurSuperposition, TVerticalAlignment AVertSuperposition,
                           TypeOrnaFontState AEtat, TColor ACouleurFondSuperposition, TColor ACouleurFond);
// Measures only: the zone the described glyph would take, placed left and top.
TRect TracerInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo);
// Draws the described glyph, in its own colour unless that is clNone.
TRect TracerInfoCharCouleurs(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo, TAlignment AHorz,
                             TVerticalAlignment AVert, TColor ACouleurFondSuperposition);
// A picture of that size with the glyph centred on the colour, which then becomes transparent.
TGraphic BitmapInfoChar(const TypeInfoChar& AInfo, TSize ATaille, TColor ACouleurFond);
// The glyph inside a framed shape, in the icon font; an overlay is drawn by the glyph routine
// in the shape's square, over the shape's fill colour.
TShapeDrawResult TracerFormeInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo,
                                     TypeCharShape AForme, const TCtrlColors& ACouleurs, TypeSurface ASurface,
                                     TypePerimetre APerimetre, bool AMesureSeule, bool AAvecGDIPlus);
