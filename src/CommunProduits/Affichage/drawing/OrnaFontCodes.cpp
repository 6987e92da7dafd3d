/*
 * Expands the macro list of glyphs into run-time entries that pair each constant's name with its
 * code.
 */
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"

TListeGlyphesOrnaFont ListeGlyphesOrnaFont()
{
    TListeGlyphesOrnaFont liste;
#define VW_GLYPHE_ORNA_FONT_ENTREE(ANom, ACode) liste.push_back({QStringLiteral(#ANom), ACode});
    VW_GLYPHES_ORNA_FONT(VW_GLYPHE_ORNA_FONT_ENTREE)
#undef VW_GLYPHE_ORNA_FONT_ENTREE
    return liste;
}
