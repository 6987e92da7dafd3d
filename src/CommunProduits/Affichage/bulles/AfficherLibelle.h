#pragma once
// The caption that frames, skinned panels and forms draw on their background.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "core/TypeInfo.h"

VW_ENUM(TypePCaptionFormat, uint8_t, pcfDefault, pcfMainInformation, pcfCustomized);

// pcfDefault the standard font, pcfMainInformation Arial bold 8 in the window-text colour,
// pcfCustomized the font as it is.
void AppliquerFormatLibelle(TFont& AFont, TypePCaptionFormat AFormat);

// Fills the rectangle with the colour and draws the text in it, placed by both alignments, 2
// pixels in from each side. Returns where the text went; an empty text paints nothing and
// returns an empty rectangle.
TRect AfficherLibelle(TCanvas& ACanvas, TColor ACouleurFond, const TRect& ARect, const QString& ATexte,
                      TAlignment AHAlign, TVerticalAlignment AVAlign, TypePCaptionFormat AFormat);
