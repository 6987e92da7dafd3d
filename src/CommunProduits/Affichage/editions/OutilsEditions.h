#pragma once
// What the edits, the combo box and the spin edit share: the input font, colours as Qt's, and
// the width of the right-hand glyphs.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"

#include <QColor>
#include <QFont>
#include <QString>

QColor VersQColor(TColor ACouleur);
// Arial 8 bold in the text colour.
TFont PoliceTFontSaisie();
QFont PoliceSaisie();
// The glyphs' extent in a box twice as wide as "0" is high, in the input font.
int32_t LargeurGlyphes(const QString& AGlyphes);
