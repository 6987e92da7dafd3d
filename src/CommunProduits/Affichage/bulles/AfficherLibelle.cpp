/*
 * Draws a caption in dependent steps: the format settles the font, a first text call with that
 * font gives the text's size, and a second one draws inside the rectangle aligned from that size.
 * The font and brush changes stay on the caller's canvas.
 */
#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

void AppliquerFormatLibelle(TFont& AFont, TypePCaptionFormat AFormat)
{
    switch (AFormat) {
    case TypePCaptionFormat::pcfDefault: InitPoliceStandard(&AFont); break;
    case TypePCaptionFormat::pcfMainInformation:
        // The window text is black whatever the mode: in dark mode it takes the mode's text colour.
        InitPolice(&AFont, {TFontStyle::fsBold}, 8, EstModeSombre() ? CouleurTexte(true) : clWindowText);
        break;
    case TypePCaptionFormat::pcfCustomized: break;
    }
}

TRect AfficherLibelle(TCanvas& ACanvas, TColor ACouleurFond, const TRect& ARect, const QString& ATexte,
                      TAlignment AHAlign, TVerticalAlignment AVAlign, TypePCaptionFormat AFormat)
{
    if (ATexte.isEmpty()) return {};
    AppliquerFormatLibelle(ACanvas.Font, AFormat);
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = ACouleurFond;
    ACanvas.FillRect(ARect);
    TRect zone = ARect;
    const int32_t marge = ScaleSelonDPI(2);
    // Only the sides move in: at 96 pixels per inch, 10 to 310 becomes 12 to 308, while top and
    // bottom keep the full height.
    zone.Left += marge;
    zone.Right -= marge;

    const int32_t alignement = NumeroAlignement(AHAlign);
    const TFontStyles style = ACanvas.Font.Style;
    const TRect mesure = TracerTexteEnPosition(ACanvas, zone.Left, zone.Top, zone.Width(), ATexte, alignement, style, {});
    const TRect place = RectAligne(mesure.Width(), mesure.Height(), zone, AHAlign, AVAlign);
    // Still clear on return: a caller that fills or frames next sets the style back to solid
    // first.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    TracerTexteAligneDansRect(ACanvas, place, ATexte, alignement, style, {}, clNone);
    return place;
}
