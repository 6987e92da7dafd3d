// Cells with a picture: a graphic, an icon-font glyph, a shape or a check-box image, with an
// optional text beside it.
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/drawing/FormesCaractere.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QImage>
#include <QScopeGuard>
#include <map>
#include <utility>

namespace {

using E = TOkTDrawState;
// Kept as a one-element set so that it can be subtracted from a cell state: AEtat - Selection
// drops gdSelected and leaves the other flags in place.
const TListOkTDrawState Selection{E::gdSelected};

// Turns a glyph ratio into the element number that GetRectElement expects. A ratio outside the
// three listed gives 0, so a new enum value needs its own case here to get a size of its own.
int32_t GenreElement(TypeOrnaFontRatio ARatio)
{
    switch (ARatio) {
    case TypeOrnaFontRatio::rNormal: return 1;
    case TypeOrnaFontRatio::rMoyen: return 2;
    case TypeOrnaFontRatio::rPetit: return 3;
    default: return 0;
    }
}

// Tells the shapes that may grow with their text from those held to a square. DessinerImageEtTexte
// caps the width of the others at their height, and DrawShapeText measures the text for these two
// only.
bool FormeRectangle(TypeCharShape AForme)
{
    return AForme == TypeCharShape::csRect || AForme == TypeCharShape::csRoundRect;
}

} // namespace

// Common routine behind the picture cells. One picture at most is handled: a non-empty graphic
// wins, then an initialised glyph, then an initialised shape. While a capture runs, nothing is
// painted on the grid and the cell is exported or measured from left to right. Otherwise the
// picture's width is worked out first, the cell is split between picture and text, the text is
// written, and the picture is drawn in its slot. AResultat receives both rectangles and whether
// the text was too wide.
void TDessinCellules::DessinerImageEtTexte(TypeResultatImageTexte& AResultat, const TRect& ARect,
                                           const TGraphic* AGraphic, const TypeInfoChar& AInfoChar,
                                           const TShapeInfos& AShape, TAlignment APicHAlign,
                                           TVerticalAlignment APicVAlign, TListOkTDrawState AEtat,
                                           const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle,
                                           TColor ACouleurPolice, TBrushStyle ABrushStyle, bool AAvecPadding)
{
    // Reset first, because several paths below set only some of the fields: without text, for
    // instance, FTexteTropLarge keeps the default set here.
    AResultat = {};
    // p is the margin at the cell's edges and g the gap between picture and text. The examples
    // below take p = 4 and g = 2.
    const int32_t p = AAvecPadding ? GetCellPadding() : 0;
    const int32_t g = GetPicturePadding();
    // The three flags exclude one another, so the if/else chains below may treat the last branch
    // as the shape once avecImage is known to be true.
    const bool graphique = AGraphic && !AGraphic->Empty();
    const bool glyphe = !graphique && AInfoChar.Initialized();
    const bool forme = !graphique && !glyphe && AShape.Initialized();
    const bool avecImage = graphique || glyphe || forme;
    // The height of a shape follows the check-box size and not the cell, so shapes keep one size
    // in rows of different heights.
    const int32_t hauteurForme = GetTailleCoche() - ValeurZoomeeDPI(2);

    // A capture lays the parts out one after the other from the left edge. The alignments only
    // decide which part comes first, not where it stands in the cell.
    if (EstEnCapture()) {
        // The text leads when the picture is on the right, or when it is centred and the text is
        // not right-aligned. This is the order in which the drawing branch shows them, so an
        // export reads like the screen.
        const bool texteDabord = !ATexte.isEmpty() && (APicHAlign == TAlignment::taRightJustify ||
                                                       (APicHAlign == TAlignment::taCenter &&
                                                        ATxtHAlign != TAlignment::taRightJustify));
        int32_t x = ARect.Left + p;
        // The text has to be captured before the picture here, since its measured right edge gives
        // the picture's x.
        if (texteDabord) {
            CapturerTexte(ARect, AResultat.FRectTexte, p, ATexte, AStyle, ACouleurPolice, clWhite);
            x = AResultat.FRectTexte.Right + g;
        }
        // When only sizes or cell information are collected, a glyph or shape adds its rectangle.
        // In the other captures it adds words in place of the picture.
        const bool mesure = EstEnCaptureTaille() || EstEnCaptureInfosCell();
        // Stays zero-width at x when there is no picture, so FRectImage still holds a position.
        TRect image = Rect(x, ARect.Top, x, ARect.Bottom);
        if (graphique) {
            // The gap is counted in the picture's width: a picture 10 wide at x = 4 gives 4 to 16,
            // and a text after it starts at 18.
            image = Bounds(x, ARect.Top, AGraphic->Width() + g, AGraphic->Height());
            // The capture canvas keeps the picture and, when measuring, its place.
            if (FCanvasCapture) FCanvasCapture->Draw(x, ARect.Top, *AGraphic);
        } else if (glyphe) {
            // A glyph counts as a square as high as the cell, plus the gap. In a text capture its
            // hint is written, so a glyph without a hint adds an empty text.
            image = Bounds(x, ARect.Top, ARect.Height() + g, ARect.Height());
            if (mesure) AjouterRectCapture(image);
            else CapturerTexteEnPosition(x, ARect.Top, AInfoChar.HintCommentaire, AStyle, ACouleurPolice, clWhite);
        } else if (forme) {
            // The call ending in true, false serves for the width it returns; the drawing branch
            // uses false, true to put the shape on the canvas. The width passed in is 0 because it
            // is the unknown.
            TShapeDrawResult m = TracerFormeCaractere(GetCanvas(), AShape.FShape, Bounds(x, ARect.Top, 0, hauteurForme),
                                                      AShape.FColors, AShape.FText, AShape.FSurface,
                                                      AShape.FPerimetre, true, false);
            int32_t w = m.FShapeRect.Width();
            // A round or other non-rectangular shape is held to a square: a measured width of 30
            // for a height of 18 becomes 18.
            if (!FormeRectangle(AShape.FShape)) w = std::min(w, hauteurForme);
            image = Bounds(x, ARect.Top, w, hauteurForme);
            if (mesure) AjouterRectCapture(image);
            else
                CapturerTexteEnPosition(x, ARect.Top, AShape.FText.isEmpty() ? AShape.FHint : AShape.FText, AStyle,
                                        ACouleurPolice, clWhite);
        }
        // Set before the text is captured, because a following text takes its left edge from
        // image.Right.
        AResultat.FRectImage = image;
        // After a picture the text gets no padding of its own, as the gap already separates them.
        // Without a picture it starts at the cell's edge with padding p.
        if (!texteDabord && !ATexte.isEmpty())
            CapturerTexte(Rect(avecImage ? image.Right + g : ARect.Left, ARect.Top, ARect.Right, ARect.Bottom),
                          AResultat.FRectTexte, avecImage ? 0 : p, ATexte, AStyle, ACouleurPolice, clWhite);
        return;
    }

    // Without a picture this is a plain text cell. FRectImage becomes an empty rectangle at the
    // point the alignments give, so a caller still gets a position: centred in a cell of 60 by 20
    // it is (30, 10, 30, 10).
    if (!avecImage) {
        AResultat.FRectImage = RectAligne(0, 0, ARect, APicHAlign, APicVAlign);
        DrawStdCell(AResultat.FRectTexte, ARect, ATexte, AEtat, ATxtHAlign, AStyle, ACouleurPolice, ABrushStyle,
                    APicVAlign, -1);
        return;
    }

    TCanvas& c = GetCanvas();
    // A clear brush means that the caller has already painted the background, as the group rows
    // and the shaded cells do. Filling here would wipe out their band.
    if (ABrushStyle != TBrushStyle::bsClear) FillStdCell(ARect, AEtat);
    // The style must be on the canvas before TextWidth is called: bold text is measured in bold,
    // otherwise the split between picture and text would be wrong.
    c.Font.Style = AStyle;
    c.Font.Color = ACouleurPolice;
    c.Brush.Style = ABrushStyle;
    const int32_t largeurTexte = ATexte.isEmpty() ? 0 : c.TextWidth(ATexte);

    // One pixel is left free above and below, so the picture does not touch the cell's horizontal
    // edges.
    TRect image = Rect(ARect.Left, ARect.Top + 1, ARect.Right, ARect.Bottom - 1);
    int32_t w = 0;
    if (graphique) {
        // For a 32 by 32 picture in a cell 16 high the width becomes 32 * 16 / 32 = 16. The
        // product is taken in 64 bits so that a large picture cannot overflow it, and the test on
        // the heights rules out a zero divisor.
        w = AGraphic->Width();
        // A picture taller than the cell is scaled down in proportion.
        if (ARect.Height() > 0 && AGraphic->Height() > ARect.Height())
            w = int32_t(int64_t(w) * ARect.Height() / AGraphic->Height());
    } else if (glyphe) {
        // Character height plus a gap on each side, but never wider than the slot is high. A
        // character height of 16 gives 20 in a cell 30 high, and 14 in a cell 16 high.
        w = std::min(2 * g + TailleCar().cy, image.Height());
    } else {
        // Measured at the origin, since only the width matters at this point. The place is known
        // after the split below.
        const TShapeDrawResult m = TracerFormeCaractere(c, AShape.FShape, Bounds(0, 0, 0, hauteurForme), AShape.FColors,
                                                        AShape.FText, AShape.FSurface, AShape.FPerimetre, true, false);
        w = m.FShapeRect.Width();
        if (!FormeRectangle(AShape.FShape)) w = std::min(w, hauteurForme);
    }

    if (!ATexte.isEmpty()) {
        // Both paddings and the gap count in the space needed. If it is lacking, the picture is
        // held to two thirds of the cell: in a cell 36 wide a picture of 60 is cut to 24, which
        // leaves the text from 30 to 32.
        AResultat.FTexteTropLarge = ARect.Width() < largeurTexte + w + 2 * p + g;
        if (AResultat.FTexteTropLarge) w = std::min(w, ARect.Width() * 2 / 3);
        TRect texte = ARect;
        TAlignment alignTexte = ATxtHAlign;
        // With a cell from 0 to 200 and a picture 10 wide, a picture on the left takes 4 to 14 and
        // leaves the text 16 to 196. On the right it takes 186 to 196 and the text gets 4 to 184.
        switch (APicHAlign) {
        case TAlignment::taLeftJustify:
            image.Left = ARect.Left + p;
            image.Right = image.Left + w;
            texte.Left = image.Right + g;
            texte.Right = ARect.Right - p;
            break;
        case TAlignment::taRightJustify:
            image.Right = ARect.Right - p;
            image.Left = image.Right - w;
            texte.Left = ARect.Left + p;
            texte.Right = image.Left - g;
            break;
        // Picture, gap and text are centred as one group. A text 48 wide with a picture of 10 in a
        // cell of 200 gives x = (200 - 48 - 10 - 2) / 2 = 70. If the text has to be cut, lt takes
        // what is left between the paddings and x comes down to the padding p.
        case TAlignment::taCenter: {
            const int32_t lt = std::min(largeurTexte, ARect.Width() - w - 2 * p - g);
            const int32_t x = ARect.Left + (ARect.Width() - lt - w - g) / 2;
            // Picture first. With x = 70 the picture takes 70 to 80 and the text starts at 82. The
            // text is aligned left, despite the alignment asked for, so that it stays next to the
            // picture and the group looks centred.
            if (ATxtHAlign == TAlignment::taRightJustify) {
                image.Left = x;
                image.Right = x + w;
                texte.Left = image.Right + g;
                texte.Right = ARect.Right - p;
                alignTexte = TAlignment::taLeftJustify;
            } else {
                // Text first, the mirror case: the text may use 4 to 118 and is aligned right
                // against the picture, which takes 120 to 130.
                texte.Left = ARect.Left + p;
                texte.Right = x + lt;
                image.Left = texte.Right + g;
                image.Right = image.Left + w;
                alignTexte = TAlignment::taRightJustify;
            }
            break;
        }
        }
        // The fixed cell is drawn over the whole rectangle with an empty text, for its look alone.
        // It must come before the text and the picture, which would otherwise be painted over.
        if (AEtat.Contient(E::gdFixed) && !AEtat.Contient(E::gdNotEditable)) {
            TRect vide;
            DrawFixedCell(vide, ARect, QString(), AEtat, ATxtHAlign, AStyle, ACouleurPolice, ABrushStyle);
        }
        // The text gets only its share of the cell and the alignment chosen above, which may
        // differ from ATxtHAlign for a centred picture.
        DrawStdCell(AResultat.FRectTexte, texte, ATexte, AEtat, alignTexte, AStyle, ACouleurPolice, ABrushStyle,
                    APicVAlign, 0);
        // The slot already has the picture's place and width, so the horizontal alignment is
        // spent: left is passed, and only the vertical alignment still counts.
        if (graphique) {
            AResultat.FRectImage = TracerGraphicAjuste(c, image, AGraphic, TAlignment::taLeftJustify, APicVAlign);
        } else if (glyphe) {
            DrawOrnaFontType(AResultat.FRectImage, image, AInfoChar, AEtat, TAlignment::taLeftJustify, APicVAlign,
                             AInfoChar.BkgColor);
        } else {
            // The slot is exactly w wide, so only the height difference leaves room for alignment
            // here.
            const TRect place = RectAligne(w, hauteurForme, image, APicHAlign, APicVAlign);
            TracerFormeCaractere(c, AShape.FShape, place, AShape.FColors, AShape.FText, AShape.FSurface,
                                 AShape.FPerimetre, false, true);
            AResultat.FRectImage = place;
        }
    } else {
        // With no text, the padding gives way before the picture does. A picture 16 wide in a cell
        // of 20 gets a margin of 2, not 4, and keeps its width; one wider than the cell gets no
        // margin at all.
        w = std::min(w, ARect.Width());
        const int32_t marge = std::max(0, std::min(p, (ARect.Width() - w) / 2));
        const TRect zone = Rect(ARect.Left + marge, ARect.Top + 1, ARect.Right - marge, ARect.Bottom - 1);
        if (graphique) {
            AResultat.FRectImage = TracerGraphicAjuste(c, zone, AGraphic, APicHAlign, APicVAlign);
        } else if (glyphe) {
            DrawOrnaFontType(AResultat.FRectImage, zone, AInfoChar, AEtat, APicHAlign, APicVAlign, AInfoChar.BkgColor);
        } else {
            const TRect place = RectAligne(w, hauteurForme, zone, APicHAlign, APicVAlign);
            TracerFormeCaractere(c, AShape.FShape, place, AShape.FColors, AShape.FText, AShape.FSurface,
                                 AShape.FPerimetre, false, true);
            AResultat.FRectImage = place;
        }
    }
    // Hints are tied to the rectangle where the picture was really placed, so they come after the
    // drawing. A graphic carries no hint of its own.
    if (!graphique) {
        if (glyphe) AjouterHintInfoChar(AInfoChar, AResultat.FRectImage);
        else AjouterHintShape(AShape, AResultat.FRectImage);
    }
}

// Passes an empty glyph and an empty shape, so a null or empty graphic falls through to the plain
// text cell.
void TDessinCellules::DrawPicCell(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                                  TListOkTDrawState AEtat, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                                  const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle,
                                  TColor ACouleurPolice, TBrushStyle ABrushStyle)
{
    TProcPeinture proc(*this, QStringLiteral("DrawPicCell"));
    DessinerImageEtTexte(AResultat, ARect, AGraphic, TypeInfoChar::Empty(), TShapeInfos{}, APicHAlign, APicVAlign,
                         AEtat, ATexte, ATxtHAlign, AStyle, ACouleurPolice, ABrushStyle, true);
}

// The null graphic lets the glyph be chosen. A glyph that is not initialised leaves a text cell.
void TDessinCellules::DrawOrnaFontCell(TypeResultatImageTexte& AResultat, const TRect& ARect,
                                       const TypeInfoChar& AInfoChar, TListOkTDrawState AEtat, TAlignment APicHAlign,
                                       TVerticalAlignment APicVAlign, const QString& ATexte, TAlignment ATxtHAlign,
                                       TFontStyles AStyle, TColor ACouleurPolice, TBrushStyle ABrushStyle)
{
    TProcPeinture proc(*this, QStringLiteral("DrawOrnaFontCell"));
    DessinerImageEtTexte(AResultat, ARect, nullptr, AInfoChar, TShapeInfos{}, APicHAlign, APicVAlign, AEtat, ATexte,
                         ATxtHAlign, AStyle, ACouleurPolice, ABrushStyle, true);
}

// Both the graphic and the glyph are left empty, as either one would take precedence over the
// shape.
void TDessinCellules::DrawShapeCell(TypeResultatImageTexte& AResultat, const TRect& ARect, const TShapeInfos& AShape,
                                    TListOkTDrawState AEtat, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                                    const QString& ATexte, TAlignment ATxtHAlign, TFontStyles AStyle,
                                    TColor ACouleurPolice, TBrushStyle ABrushStyle)
{
    TProcPeinture proc(*this, QStringLiteral("DrawShapeCell"));
    DessinerImageEtTexte(AResultat, ARect, nullptr, TypeInfoChar::Empty(), AShape, APicHAlign, APicVAlign, AEtat,
                         ATexte, ATxtHAlign, AStyle, ACouleurPolice, ABrushStyle, true);
}

// With a picture the cell is made in two passes: the shade with an empty text, then picture and
// text over it. The order matters twice, since the second pass must not be covered and also takes
// its text colour from the canvas font as it stands after the first.
void TDessinCellules::DrawPicShadeCell(TypeResultatImageTexte& AResultat, const TRect& ARect,
                                       const TGraphic* AGraphic, TAlignment APicHAlign,
                                       TVerticalAlignment APicVAlign, TListOkTDrawState AEtat, const QString& ATexte,
                                       TAlignment ATxtHAlign, TFontStyles AStyle, int32_t AMarge)
{
    TProcPeinture proc(*this, QStringLiteral("DrawPicShadeCell"));
    AResultat = {};
    if (AGraphic && !AGraphic->Empty()) {
        TRect vide;
        DrawShadeCell(vide, ARect, QString(), AEtat, ATxtHAlign, AStyle, AMarge);
        // The empty state and the clear brush keep the second pass from filling over the shade.
        // Its rectangles are the ones returned; those of the first pass are dropped.
        DrawPicCell(AResultat, ARect, AGraphic, {}, APicHAlign, APicVAlign, ATexte, ATxtHAlign, AStyle,
                    GetCanvas().Font.Color, TBrushStyle::bsClear);
    } else {
        // With no picture the shaded cell writes the text itself, and FRectImage keeps its default
        // value.
        DrawShadeCell(AResultat.FRectTexte, ARect, ATexte, AEtat, ATxtHAlign, AStyle, AMarge);
    }
}

// Paints the group band with no text, then puts the picture and a bold text on top with a clear
// brush. The same state, level and maximum go to the band and to the text colour, so the two
// match.
void TDessinCellules::DrawPicCumul(TypeResultatImageTexte& AResultat, const TRect& ARect, const TGraphic* AGraphic,
                                   TAlignment APicHAlign, TVerticalAlignment APicVAlign, TListOkTDrawState AEtat,
                                   const QString& ATexte, int32_t ALevel, int32_t AMaxLevel, TAlignment ATxtHAlign)
{
    TProcPeinture proc(*this, QStringLiteral("DrawPicCumul"));
    const TFontStyles gras{TFontStyle::fsBold};
    TRect vide;
    DrawStdCumul(vide, ARect, QString(), AEtat, ALevel, AMaxLevel, TAlignment::taLeftJustify, gras, 0);
    // the text of the group row, as the row without a picture writes it on the same band
    const bool avant = std::exchange(FTexteSurBandeau, true);
    // Puts back the earlier value and not simply false, on every way out of the method, so a
    // drawing that already had the flag set finds it unchanged.
    const auto rendre = qScopeGuard([&] { FTexteSurBandeau = avant; });
    DessinerImageEtTexte(AResultat, ARect, AGraphic, TypeInfoChar::Empty(), TShapeInfos{}, APicHAlign, APicVAlign,
                         AEtat, ATexte, ATxtHAlign, gras, CouleurPoliceCumul(AEtat, ALevel, AMaxLevel),
                         TBrushStyle::bsClear, true);
}

// Same two passes as DrawPicCumul for an editable group row. The differences are that bold is
// added to the caller's style, the text colour is the ordinary cell's for this state, and
// FTexteSurBandeau is left as it is.
void TDessinCellules::DrawPicEditableCumul(TypeResultatImageTexte& AResultat, const TRect& ARect,
                                           const TGraphic* AGraphic, TAlignment APicHAlign,
                                           TVerticalAlignment APicVAlign, TListOkTDrawState AEtat,
                                           const QString& ATexte, int32_t ALevel, int32_t AMaxLevel,
                                           TAlignment ATxtHAlign, TFontStyles AStyle)
{
    TProcPeinture proc(*this, QStringLiteral("DrawPicEditableCumul"));
    TRect vide;
    DrawEditableCumul(vide, ARect, QString(), AEtat, TAlignment::taLeftJustify, ALevel, AMaxLevel, AStyle);
    DessinerImageEtTexte(AResultat, ARect, AGraphic, TypeInfoChar::Empty(), TShapeInfos{}, APicHAlign, APicVAlign,
                         AEtat, ATexte, ATxtHAlign, AStyle + TFontStyles{TFontStyle::fsBold},
                         CouleurPoliceCellule(AEtat, 0), TBrushStyle::bsClear, true);
}

// Draws one glyph aligned in ARect and returns the rectangle it took. A glyph without a background
// of its own follows the cell's state, including the selection colour. One with its own background
// keeps its colours when selected and gets a frame instead.
void TDessinCellules::DrawOrnaFontType(TRect& AResultat, const TRect& ARect, const TypeInfoChar& AInfoChar,
                                       TListOkTDrawState AEtat, TAlignment AHAlign, TVerticalAlignment AVAlign,
                                       TColor ACouleurFond)
{
    TProcPeinture proc(*this, QStringLiteral("DrawOrnaFontType"));
    // The rectangle returned has no width, so a caller that goes on from its right edge stays at
    // ARect.Left.
    if (EstEnCapture()) {
        AResultat = Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
        return;
    }
    const bool selection = AEtat.Contient(E::gdSelected);
    // Worked on as a copy because the colours are adapted to the cell; the caller's glyph stays as
    // it was and still supplies the hint at the end.
    TypeInfoChar info = AInfoChar;
    // With no own background the glyph sits on the cell's, so its colour depends on the state. On
    // a selected cell the superposed sign is also switched to the base colour, or it would keep a
    // colour chosen for an unselected cell.
    if (info.BkgColor == clNone) {
        info.FontColor = CouleurPoliceCellule(AEtat, info.FontColor);
        if (selection)
            info.UpdateSuperposition(info.FSuperposition, TypeOrnaFontColor::fcBaseColor, info.FSupVAlign);
    } else {
        // The selection flag is removed first: the glyph stands on its own background, where the
        // text colour of a selected cell would not fit.
        info.FontColor = CouleurPoliceCellule(AEtat - Selection, info.FontColor);
    }
    // Must come before the contrast step below, which needs a real background to compare the
    // glyph's colour with.
    if (ACouleurFond == clNone) ACouleurFond = CouleurFondCellule(AEtat);
    // the dark mode's light shades lightened a little more where the cell's grey is light; in the light
    // mode a coloured glyph (a gold star on a grey row) darkened just enough, greys keep their faintness
    if (info.BkgColor == clNone && info.FontColor != clNone && ACouleurFond != clNone)
        info.FontColor = EstModeSombre() ? CouleurRapprocheeLisible(ACouleurFond, info.FontColor, 3.0)
                                         : CouleurTeinteLisibleSur(ACouleurFond, info.FontColor, 3.0);
    // Only the width and height of this rectangle are used; the position comes from the alignments
    // on the next line.
    const TRect element = GetRectElement(ARect, GenreElement(info.FRatio));
    const TRect boite = RectAligne(element.Width(), element.Height(), ARect, AHAlign, AVAlign);
    TCanvas& c = GetCanvas();
    AResultat = TracerInfoCharCouleurs(c, boite, info, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                                       ACouleurFond);
    // The own background hides the selection colour behind the glyph, so the selection is shown by
    // a frame in the selection's text colour. The guard object confines the pen and brush changes
    // to this block.
    if (AInfoChar.BkgColor != clNone && selection) {
        TCanvasStateGuard garde(c);
        c.Pen = {CouleurTexteSelection(), 1, TPenStyle::psSolid};
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(Retreci(boite, -1, -1));
    }
    AjouterHintInfoChar(AInfoChar, AResultat);
}

// Draws a glyph inside a square shape, a little smaller than a check box, whatever the cell's
// state. It returns the rectangle of the shape, to which the glyph's hint is attached.
void TDessinCellules::DrawShapeOrnaFont(TRect& AResultat, const TRect& ARect, const TypeInfoChar& AInfoChar,
                                        TListOkTDrawState AEtat, TypeCharShape AShape, const TCtrlColors& ACouleurs,
                                        TypeSurface ASurface, TypePerimetre APerimetre, TAlignment AHAlign,
                                        TVerticalAlignment AVAlign)
{
    TProcPeinture proc(*this, QStringLiteral("DrawShapeOrnaFont"));
    (void)AEtat;
    if (EstEnCapture()) {
        AResultat = Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
        return;
    }
    const int32_t m = ValeurZoomeeDPI(1);
    // One zoomed pixel is taken off each side: a check-box size of 20 gives a side of 18 when that
    // pixel is 1.
    const int32_t cote = GetTailleCoche() - 2 * m;
    TRect boite = RectAligne(cote, cote, ARect, AHAlign, AVAlign);
    // Moves the square in from the aligned edge by the padding less that one pixel: 4 - 1 = 3. A
    // centred square is not moved.
    if (AHAlign == TAlignment::taLeftJustify) boite.Offset(GetCellPadding() - m, 0);
    else if (AHAlign == TAlignment::taRightJustify) boite.Offset(-(GetCellPadding() - m), 0);
    const TShapeDrawResult r =
        TracerFormeInfoChar(GetCanvas(), boite, AInfoChar, AShape, ACouleurs, ASurface, APerimetre, false, true);
    AResultat = r.FShapeRect;
    AjouterHintInfoChar(AInfoChar, AResultat);
}

// Draws a short text inside a shape. The shape is a square unless it is a rectangle holding
// several characters. What comes back is the text's rectangle inside the shape, not the shape's
// own as in DrawShapeOrnaFont.
void TDessinCellules::DrawShapeText(TRect& AResultat, const TRect& ARect, const QString& ATexte,
                                    TListOkTDrawState AEtat, TypeCharShape AShape, const TCtrlColors& ACouleurs,
                                    TypeSurface ASurface, TypePerimetre APerimetre, TAlignment AHAlign,
                                    TVerticalAlignment AVAlign)
{
    TProcPeinture proc(*this, QStringLiteral("DrawShapeText"));
    (void)AEtat;
    if (EstEnCapture()) {
        AResultat = Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
        return;
    }
    TCanvas& c = GetCanvas();
    const int32_t m = ValeurZoomeeDPI(1);
    const int32_t h = GetTailleCoche() - 2 * m;
    int32_t w = h;
    // The measuring call supplies the width for texts of two characters or more. An empty text, a
    // single character or a shape of another form stays at h by h.
    if (FormeRectangle(AShape) && ATexte.size() > 1)
        w = TracerFormeCaractere(c, AShape, Bounds(0, 0, h, h), ACouleurs, ATexte, ASurface, APerimetre, true, false)
                .FShapeRect.Width();
    TRect boite = RectAligne(w, h, ARect, AHAlign, AVAlign);
    if (AHAlign == TAlignment::taLeftJustify) boite.Offset(GetCellPadding() - m, 0);
    else if (AHAlign == TAlignment::taRightJustify) boite.Offset(-(GetCellPadding() - m), 0);
    // A wide shape may start left of the cell after alignment. It is pushed back to the left edge,
    // so the beginning of its text stays visible: a box at -23 in a cell starting at 0 moves by
    // 23.
    if (boite.Left < ARect.Left) boite.Offset(ARect.Left - boite.Left, 0);
    AResultat = TracerFormeCaractere(c, AShape, boite, ACouleurs, ATexte, ASurface, APerimetre, false, true).FTextRect;
}

// Centres the check box in a band at the top of the cell, as high as a check box, so in a tall row
// it stays level with the first line. For a band of 20 in a row of 30 the middle is at 10, not 15.
void TDessinCellules::DrawStdCoche(TRect& AResultat, const TRect& ARect, TypeCocheSelec AKind, bool ASmall)
{
    TProcPeinture proc(*this, QStringLiteral("DrawStdCoche"));
    TCanvas& c = GetCanvas();
    // A cell that starts inside the first column, when that column holds the checks, is filled
    // over its full height first. This happens even if there is no check to draw.
    if (FAvecColonneCoche && ARect.Left < FGrille.ColWidth(0)) {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = FCouleurFond;
        c.FillRect(ARect);
    }
    const TRect bande = Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + GetTailleCoche());
    TypeResultatImageTexte r;
    // For csPasDeCoche the image is null and the text empty, so DrawPicCell draws nothing and
    // returns an empty, centred rectangle. The clear brush keeps the fill made above.
    DrawPicCell(r, bande, ImageCoche(AKind, ASmall), {}, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                QString(), TAlignment::taLeftJustify, {TFontStyle::fsBold}, 0, TBrushStyle::bsClear);
    AResultat = r.FRectImage;
}

// Title version of DrawStdCoche: the check is centred in the full height of the cell and always
// uses the large picture.
void TDessinCellules::DrawStdCocheTitle(TRect& AResultat, const TRect& ARect, TypeCocheSelec AKind)
{
    TProcPeinture proc(*this, QStringLiteral("DrawStdCocheTitle"));
    TCanvas& c = GetCanvas();
    if (FAvecColonneCoche && ARect.Left < FGrille.ColWidth(0)) {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = FCouleurFond;
        c.FillRect(ARect);
    }
    TypeResultatImageTexte r;
    DrawPicCell(r, ARect, ImageCoche(AKind, false), {}, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                QString(), TAlignment::taLeftJustify, {TFontStyle::fsBold}, 0, TBrushStyle::bsClear);
    AResultat = r.FRectImage;
}

// These names are the keys of the cache in ImageCoche, so each kind and size must keep a name of
// its own. Two that shared one would both show whichever was drawn first.
QString TDessinCellules::NomImageCoche(TypeCocheSelec AKind, bool ASmall)
{
    switch (AKind) {
    case TypeCocheSelec::csPasDeCoche: return {};
    case TypeCocheSelec::csCocheVerteAvecCadre:
        return ASmall ? QStringLiteral("CocheVerteAvecCadrePetit") : QStringLiteral("CocheVerteAvecCadre");
    case TypeCocheSelec::csCocheGriseAvecCadre:
        return ASmall ? QStringLiteral("CocheGriseAvecCadrePetit") : QStringLiteral("CocheGriseAvecCadre");
    case TypeCocheSelec::csCocheVideAvecCadre:
        return ASmall ? QStringLiteral("CocheVideAvecCadrePetit") : QStringLiteral("CocheVideAvecCadre");
    case TypeCocheSelec::csCocheVerteInactiveAvecCadre:
        return ASmall ? QStringLiteral("CocheCocheeInactiveAvecCadrePetit")
                      : QStringLiteral("CocheCocheeInactiveAvecCadre");
    case TypeCocheSelec::csCocheGriseInactiveAvecCadre:
        return ASmall ? QStringLiteral("CocheCocheeGriseInactiveAvecCadrePetit")
                      : QStringLiteral("CocheCocheeGriseInactiveAvecCadre");
    case TypeCocheSelec::csCocheVideInactiveAvecCadre:
        // The large picture's name starts with a lower-case letter, unlike its siblings.
        return ASmall ? QStringLiteral("CocheInactiveAvecCadrePetit") : QStringLiteral("cocheInactiveAvecCadre");
    }
    // Reached for a value outside the enum, which gets the same empty name as csPasDeCoche.
    return {};
}

// Returns the check-box picture for a kind and size, drawing it on the first request. The static
// map owns the picture: callers must not delete it and may keep the pointer, since entries are
// neither removed nor replaced.
const TGraphic* TDessinCellules::ImageCoche(TypeCocheSelec AKind, bool ASmall)
{
    // Leaves before the map is touched, so no entry is made for the empty name. Callers pass the
    // null on to DrawPicCell, which accepts it.
    if (AKind == TypeCocheSelec::csPasDeCoche) return nullptr;
    // The program carries no picture files for the check boxes: each is drawn once, by name, with
    // the anti-aliased check box of the drawing layer, and kept for the process.
    static std::map<QString, std::unique_ptr<TGraphic>> images;
    const QString nom = NomImageCoche(AKind, ASmall);
    // The first lookup of a name inserts an empty pointer. The reference is then filled below,
    // which saves a second lookup.
    auto& place = images[nom];
    if (!place) {
        // The size is in plain pixels and does not follow the zoom, unlike the band of
        // GetTailleCoche in which the picture is placed.
        const int32_t cote = ASmall ? 12 : 16;
        QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The canvas lives in its own block so that it is destroyed, after gp, before the
            // image is copied into a TGraphic.
            TPainterCanvas c(&image);
            const bool inactive = AKind == TypeCocheSelec::csCocheVerteInactiveAvecCadre ||
                                  AKind == TypeCocheSelec::csCocheGriseInactiveAvecCadre ||
                                  AKind == TypeCocheSelec::csCocheVideInactiveAvecCadre;
            const bool vide = AKind == TypeCocheSelec::csCocheVideAvecCadre ||
                              AKind == TypeCocheSelec::csCocheVideInactiveAvecCadre;
            // vide and grise are never both true, and neither being true means checked. A green
            // active box thus passes true, false, true to the mark, and a grey inactive one false,
            // true, false.
            const bool grise = AKind == TypeCocheSelec::csCocheGriseAvecCadre ||
                               AKind == TypeCocheSelec::csCocheGriseInactiveAvecCadre;
            c.Pen = {grise ? HtmlColor(0x949494) : HtmlColor(0x008000), 1, TPenStyle::psSolid};
            c.Brush = {clWhite, TBrushStyle::bsSolid};
            auto gp = CreerGraphicsGDIPlus(c);
            // a mixed state is its own mark: the mark's colour comes from its state, not from the pen,
            // so a grey check drew exactly as a checked one
            TracerCaseACocher(*gp, c, Bounds(0, 0, cote, cote), TypeEtatMarque{!vide && !grise, grise, !inactive, false, false});
        }
        place = std::make_unique<TGraphic>(image);
    }
    return place.get();
}
