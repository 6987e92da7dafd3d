// Title cells: the title that fits, its framed background, and a picture or glyph beside it.
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

namespace {

using E = TOkTDrawState;

// One line per explicit line break.
TSize TailleLignes(const TCanvas& ACanvas, const QString& ATexte)
{
    // The width is that of the widest line and the height is the sum of the lines, so "Date\nde
    // naissance" is as wide as its second line and two lines high.
    TSize t{0, 0};
    const QStringList lignes = QString(ATexte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& l : lignes) {
        // An empty line is measured as a space, so that it still adds its height, while its width
        // counts as 0.
        const TSize e = ACanvas.TextExtent(l.isEmpty() ? QStringLiteral(" ") : l);
        t.cx = std::max(t.cx, l.isEmpty() ? 0 : e.cx);
        t.cy += e.cy;
    }
    return t;
}

} // namespace

// Paints one title cell: optional frame, background, then the text in bold. AResultat receives the
// text's rectangle. DrawTitle and the picture titles all end here, so a change to the background
// or the capture affects them too.
void TDessinCellules::DrawTitleExt(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                   TColor ACouleurCadre, TAlignment AHAlign, TVerticalAlignment AVAlign)
{
    TProcPeinture proc(*this, QStringLiteral("DrawTitleExt"));
    PreparerFonteTitre();
    const TFontStyles gras{TFontStyle::fsBold};
    // During a capture the text is only handed over with its style and colours; returning here
    // keeps anything from being painted.
    if (CapturerTexte(ARect, AResultat, GetCellPadding(), ATexte, gras, FCouleurPoliceTitre, FCouleurFondTitre))
        return;
    TCanvas& c = GetCanvas();
    TRect r = ARect;
    // The frame takes two pixels on each side. For a cell (10,10,110,40) the outline is drawn on
    // the cell, the fixed-line colour fills (11,11,109,39), and the background and text keep
    // (12,12,108,38).
    if (ACouleurCadre != clNone) {
        c.Pen = {ACouleurCadre, 1, TPenStyle::psSolid};
        c.Brush = {ACouleurCadre, TBrushStyle::bsSolid};
        c.Rectangle(r);
        r = Retreci(r, 1, 1);
        c.Brush.Color = FCouleurLignesFixes;
        c.FillRect(r);
        r = Retreci(r, 1, 1);
    }
    c.Brush = {FCouleurFondTitre, TBrushStyle::bsSolid};
    c.FillRect(r);
    // With no text the result has zero width at the cell's left edge but keeps the full height.
    if (ATexte.isEmpty()) {
        AResultat = Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
        return;
    }
    c.Font.Color = FCouleurPoliceTitre;
    DessinerTexteCellule(AResultat, r, ATexte, {E::gdFixed}, -1, AHAlign, AVAlign, gras, 0);
}

// Chooses between the two titles, then draws the choice centred and unframed. Without a short
// title nothing is measured and the long one is drawn whatever its size.
void TDessinCellules::DrawTitle(TRect& AResultat, const TRect& ARect, const QString& ATitre,
                                const QString& ATitreCourt)
{
    TProcPeinture proc(*this, QStringLiteral("DrawTitle"));
    QString titre = ATitre;
    if (!ATitreCourt.isEmpty()) {
        GetCanvas().Font.Style = {};
        PreparerFonteTitre();
        const TSize t = TailleLignes(GetCanvas(), ATitre);
        const bool calcul = EstEnCaptureTaille();
        // Automatic widths go by the short title when the user may size the columns, by the long
        // one otherwise.
        const bool garderLong = calcul && !FGrille.Options().Contient(TListOption::goColSizing) && !ATitre.isEmpty();
        // The comparisons are strict: a title exactly as wide as the cell stays, and one pixel
        // less room brings in the short one. A size capture takes the short title even when the
        // long one fits, unless garderLong holds.
        if (!garderLong && (t.cy > ARect.Height() || t.cx > ARect.Width() || calcul)) titre = ATitreCourt;
    }
    DrawTitleExt(AResultat, ARect, titre, clNone, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
}

// Draws the picture if there is one, otherwise the glyph, and returns the rectangle that callers
// store and lay the title against.
TRect TDessinCellules::PlacerImageTitre(const TRect& ARect, const TGraphic* AGraphic, const TypeInfoChar& AInfoChar,
                                        TAlignment AHAlign, TSize ATaille)
{
    const TRect place = RectAligne(ATaille.cx, ATaille.cy, ARect, AHAlign, TVerticalAlignment::taVerticalCenter);
    if (AGraphic)
        return TracerGraphicAjuste(GetCanvas(), place, AGraphic, TAlignment::taCenter,
                                   TVerticalAlignment::taVerticalCenter);
    TRect r;
    DrawOrnaFontType(r, place, AInfoChar, {E::gdFixed}, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                     AInfoChar.BkgColor == clNone ? FCouleurFondTitre : AInfoChar.BkgColor);
    // The glyph's own rectangle r is dropped: the layout relies on the reserved box, whatever the
    // glyph's shape.
    return place;
}

void TDessinCellules::DessinerTitreImage(TypeResultatImageTexte& AResultat, const TRect& ARect,
                                         const TGraphic* AGraphic, const TypeInfoChar& AInfoChar,
                                         TPicTextPosition APosition, const QString& ATitre,
                                         const QString& ATitreCourt)
{
    AResultat = {};
    // An empty picture is treated as none, so the glyph path and its sizes apply from here on.
    if (AGraphic && AGraphic->Empty()) AGraphic = nullptr;
    const int32_t g = GetTitlePicturePadding();
    TRect vide;
    // An empty title paints the background of the whole cell. It has to come before the picture,
    // which it would otherwise cover; the later title calls fill only the part left to the text.
    DrawTitleExt(vide, ARect, QString(), clNone, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);

    QString texte = ATitre.isEmpty() ? ATitreCourt : ATitre;
    TSize image{0, 0};
    int32_t tw = 0, th = 0;
    bool seule = false;
    if (!texte.isEmpty()) {
        PreparerFonteTitre();
        TCanvas& c = GetCanvas();
        TSize t = c.TextExtent(texte);
        tw = t.cx;
        th = t.cy;
        if (AGraphic)
            image = {std::min(AGraphic->Width(), ARect.Width()), std::min(AGraphic->Height(), ARect.Height())};
        else
            image = {th, th};
        // A capture skips the fitting: both flags stay false and the preferred title is handed
        // over unshortened.
        if (!EstEnCapture()) {
            AResultat.FTexteTropLarge = ARect.Width() < tw + g + image.cx;
            if (AResultat.FTexteTropLarge && !ATitre.isEmpty() && !ATitreCourt.isEmpty()) {
                texte = ATitreCourt;
                t = c.TextExtent(texte);
                tw = t.cx;
                th = t.cy;
            }
            // Tested again with the title now chosen. With a 12-pixel picture and a gap of 3, a
            // cell 20 pixels wider than the short title holds it (15 needed), so only
            // FTexteTropLarge remains set.
            AResultat.FToujoursTropLarge = ARect.Width() < tw + g + image.cx;
            const int32_t place = ARect.Width() - g - image.cx;
            // Wrapping needs a cell more than two lines high. DT_CALCRECT draws nothing and only
            // adjusts m, whose width then serves to centre the pair. The flags keep their values
            // from before the wrap.
            if (AResultat.FToujoursTropLarge && ARect.Height() > 2 * th && th < place) {
                TRect m = Rect(0, 0, place, 0);
                DrawText(c, texte, m, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
                tw = m.Width();
                th = std::min(m.Height(), ARect.Height());
            }
            // Too little room beside the picture: the picture alone, centred.
            if (place < 2 * TailleCar().cy) {
                // Clearing the text leads to the branch without a title below; image keeps the
                // size computed above, and seule overrides the requested side.
                texte.clear();
                seule = true;
            }
        }
    }
    if (texte.isEmpty()) {
        // A zero width means no title was there to set the size. A picture is then limited to the
        // cell less both gaps, and a glyph takes a square two pixels smaller than the height: 28
        // in a cell 30 high.
        if (image.cx == 0) {
            const int32_t cote = AGraphic ? 0 : std::max(0, ARect.Height() - 2);
            image = AGraphic ? TSize{std::min(AGraphic->Width(), ARect.Width() - 2 * g),
                                     std::min(AGraphic->Height(), ARect.Height())}
                             : TSize{cote, cote};
        }
        const TRect zone = Rect(ARect.Left + g, ARect.Top, ARect.Right - g, ARect.Bottom);
        const TAlignment a = seule                                                 ? TAlignment::taCenter
                             : APosition == TPicTextPosition::ptpLeftPicCenterTxt  ? TAlignment::taLeftJustify
                             : APosition == TPicTextPosition::ptpRightPicCenterTxt ? TAlignment::taRightJustify
                                                                                   : TAlignment::taCenter;
        if (AGraphic || AInfoChar.Initialized()) AResultat.FRectImage = PlacerImageTitre(zone, AGraphic, AInfoChar, a, image);
        AResultat.FRectTexte = Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
    } else {
        TPicTextPosition position = APosition;
        // A centred pair that does not fit changes to the matching side position and goes round
        // again. The side branches always reach the break, so a second pass is the last.
        for (int32_t essai = 0; essai < 3; ++essai) {
            if (position == TPicTextPosition::ptpCenterPicLeftTxt) {
                // With a width of 200, a title of 60, a gap of 3 and a picture of 12, the picture
                // starts at 62 + 63 = 125 and the title ends at 122. For an overlong title the
                // minimum holds the picture one gap from the right edge.
                const int32_t gauche = std::min(ARect.Right - g - image.cx,
                                                ARect.Left + (ARect.Width() - tw - g - image.cx) / 2 + tw + g);
                if (gauche < ARect.Left) {
                    position = TPicTextPosition::ptpRightPicCenterTxt;
                    continue;
                }
                AResultat.FRectImage = PlacerImageTitre(Rect(gauche, ARect.Top, ARect.Right, ARect.Bottom), AGraphic,
                                                        AInfoChar, TAlignment::taLeftJustify, image);
                DrawTitleExt(AResultat.FRectTexte, Rect(ARect.Left, ARect.Top, gauche - g, ARect.Bottom), texte,
                             clNone, TAlignment::taRightJustify, TVerticalAlignment::taVerticalCenter);
            } else if (position == TPicTextPosition::ptpCenterPicRightTxt) {
                // The same sizes put the picture at 62 and the title from 77. The division
                // truncates towards zero, so a pair one pixel too wide still starts at the edge;
                // two pixels too many give -1 and the left position.
                const int32_t gauche = ARect.Left + (ARect.Width() - tw - g - image.cx) / 2;
                if (gauche < ARect.Left) {
                    position = TPicTextPosition::ptpLeftPicCenterTxt;
                    continue;
                }
                AResultat.FRectImage = PlacerImageTitre(Rect(gauche, ARect.Top, ARect.Right, ARect.Bottom), AGraphic,
                                                        AInfoChar, TAlignment::taLeftJustify, image);
                DrawTitleExt(AResultat.FRectTexte,
                             Rect(AResultat.FRectImage.Right + g, ARect.Top, ARect.Right, ARect.Bottom), texte, clNone,
                             TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
            } else if (position == TPicTextPosition::ptpRightPicCenterTxt) {
                // The gap goes between the picture and the cell edge, and the title is centred in
                // all the rest. The short title passed is empty because the choice is already
                // made, so DrawTitle does not measure again.
                AResultat.FRectImage = PlacerImageTitre(Rect(ARect.Left, ARect.Top, ARect.Right - g, ARect.Bottom),
                                                        AGraphic, AInfoChar, TAlignment::taRightJustify, image);
                DrawTitle(AResultat.FRectTexte, Rect(ARect.Left, ARect.Top, AResultat.FRectImage.Left, ARect.Bottom),
                          texte, QString());
            } else {
                AResultat.FRectImage = PlacerImageTitre(Rect(ARect.Left + g, ARect.Top, ARect.Right, ARect.Bottom),
                                                        AGraphic, AInfoChar, TAlignment::taLeftJustify, image);
                DrawTitle(AResultat.FRectTexte, Rect(AResultat.FRectImage.Right, ARect.Top, ARect.Right, ARect.Bottom),
                          texte, QString());
            }
            break;
        }
    }
    // Comes last because the hint needs the glyph's final rectangle.
    if (!AGraphic) AjouterHintInfoChar(AInfoChar, AResultat.FRectImage);
}

void TDessinCellules::DrawPicTitle(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                                   TPicTextPosition APosition, const QString& ATitre, const QString& ATitreCourt)
{
    TProcPeinture proc(*this, QStringLiteral("DrawPicTitle"));
    DessinerTitreImage(AResultat, ARect, AGraphic, TypeInfoChar::Empty(), APosition, ATitre, ATitreCourt);
}

void TDessinCellules::DrawOrnaFontTitle(TypeResultatImageTexte& AResultat, const TRect& ARect,
                                        const TypeInfoChar& AInfoChar, TPicTextPosition APosition,
                                        const QString& ATitre, const QString& ATitreCourt)
{
    TProcPeinture proc(*this, QStringLiteral("DrawOrnaFontTitle"));
    // The defaults below go into a copy, leaving the caller's glyph unchanged.
    TypeInfoChar info = AInfoChar;
    if (!info.AUneSuperposition()) info.SuperposClr = TypeOrnaFontColor::fcBaseColor;
    // A glyph without a colour of its own takes the title's text colour.
    if (info.FontColor == clNone) info.FontColor = FCouleurPoliceTitre;
    DessinerTitreImage(AResultat, ARect, nullptr, info, APosition, ATitre, ATitreCourt);
}
