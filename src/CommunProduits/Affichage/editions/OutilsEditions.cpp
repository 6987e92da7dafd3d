/*
 * Gives the edit controls their font in both forms and a colour conversion, and measures glyphs by
 * TailleTexteOrnaFont on a scratch canvas.
 */
#include "CommunProduits/Affichage/editions/OutilsEditions.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QImage>

QColor VersQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TFont PoliceTFontSaisie()
{
    TFont police;
    InitPoliceGras(&police, clWindowText);
    return police;
}

QFont PoliceSaisie()
{
    return QFontDepuisPolice(PoliceTFontSaisie());
}

int32_t LargeurGlyphes(const QString& AGlyphes)
{
    QImage brouillon(4, 4, QImage::Format_ARGB32);
    TPainterCanvas canvas(&brouillon);
    canvas.Font = PoliceTFontSaisie();
    const int32_t h = canvas.TextHeight(QStringLiteral("0"));
    // With a "0" 12 high the box given is 24 by 12; the width is read back from it after the call.
    TSize taille{2 * h, h};
    TailleTexteOrnaFont(canvas, taille, AGlyphes);
    return taille.cx;
}
