/*
 * Checks the picture cells by drawing them on a canvas that records its primitives, then comparing
 * the recorded rectangles, colours and texts with the ones returned. Each test builds a DcGrille,
 * calls methods of its FDessin and reads the records from FCanvas. The records pile up, so FCanvas
 * is emptied between two drawings whose counts matter. The cases cover check boxes, the split
 * between picture and text, group rows in both display modes, glyphs, shapes, and captures that
 * must draw nothing.
 */
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/listsupport/DessinCellulesEssai_test.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "testing/ModeAffichage.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using E = TOkTDrawState;
using G = TRecordedPrimitive::Genre;
using TA = TAlignment;
using TV = TVerticalAlignment;

// A filled picture of a chosen size: the drawing code treats it as a real graphic, and its width
// and height are the only things the tests rely on.
TGraphic DciImage(int32_t w, int32_t h)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(Qt::blue);
    return TGraphic(i);
}

// Fixes what the placement cases share: vertical centring, no font style and a solid brush. Only
// the horizontal alignments, the text and the sizes vary.
void DciPic(DcGrille& g, TypeResultatImageTexte& r, const TRect& cellule, const TGraphic* image, TA picH,
            const QString& texte, TA txtH = TA::taLeftJustify, TListOkTDrawState etat = {})
{
    g.FDessin.DrawPicCell(r, cellule, image, etat, picH, TV::taVerticalCenter, texte, txtH, {}, clNone,
                          TBrushStyle::bsSolid);
}

TEST(DessinCellulesImages, CochesSelonLeurGenre)
{
    DcGrille g;
    const TRect cellule = Rect(0, 0, 60, 30);
    TRect r;
    // No check: nothing drawn, the centred empty picture rectangle of the top band.
    g.FDessin.DrawStdCoche(r, cellule, TypeCocheSelec::csPasDeCoche, false);
    EXPECT_TRUE(g.FCanvas.Primitives().empty());
    // The band is 60 wide and 20 high, so its centre is at 30, 10. The rectangle is empty but
    // still placed.
    EXPECT_EQ(r, Rect(30, 10, 30, 10));
    // The leading check column is filled first.
    g.FDessin.FAvecColonneCoche = true;
    // No emptying is needed before this call, as the one above recorded nothing. The single fill
    // found next therefore comes from the check column.
    g.FDessin.DrawStdCoche(r, cellule, TypeCocheSelec::csPasDeCoche, false);
    ASSERT_EQ(g.Remplissages().size(), 1u);
    EXPECT_EQ(g.Remplissages()[0].Brush.Color, g.FDessin.FCouleurFond);
    g.FDessin.FAvecColonneCoche = false;

    // One active and one inactive kind, each in both sizes, go through the picture cache and then
    // through the drawing.
    for (TypeCocheSelec k : {TypeCocheSelec::csCocheVerteAvecCadre, TypeCocheSelec::csCocheVideInactiveAvecCadre}) {
        for (bool petite : {false, true}) {
            g.FCanvas.Vider();
            const TGraphic* image = TDessinCellules::ImageCoche(k, petite);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->Width(), petite ? 12 : 16);
            g.FDessin.DrawStdCoche(r, cellule, k, petite);
            const auto dessins = g.Du(G::Draw);
            ASSERT_EQ(dessins.size(), 1u);
            // Centred in the band as high as a check box (20 for rows of 30).
            EXPECT_EQ(r, dessins[0].Rect);
            // The middle is compared rather than the top because the two sizes start at different
            // heights: 2 + 16 / 2 and 4 + 12 / 2 both give 10.
            EXPECT_EQ(r.Top + r.Height() / 2, 10);
            EXPECT_EQ(r.Left + r.Width() / 2, 30);
        }
    }
    // The large and small names differ in the case of their first letter, so both are pinned here.
    EXPECT_EQ(TDessinCellules::NomImageCoche(TypeCocheSelec::csCocheVideInactiveAvecCadre, false),
              QStringLiteral("cocheInactiveAvecCadre"));
    EXPECT_EQ(TDessinCellules::NomImageCoche(TypeCocheSelec::csCocheVideInactiveAvecCadre, true),
              QStringLiteral("CocheInactiveAvecCadrePetit"));
}

TEST(DessinCellulesImages, PlaceDeLImageEtDuTexte)
{
    DcGrille g;
    TypeResultatImageTexte r;
    // A picture twice as high as the cell is scaled to half its width.
    const TGraphic haute = DciImage(32, 32);
    // The width computed is 32 * 16 / 32 = 16, while the slot is only 14 high because a pixel is
    // left free above and below. The checks therefore set upper bounds and ask for a square, not
    // an exact size.
    DciPic(g, r, Rect(0, 0, 200, 16), &haute, TA::taLeftJustify, QStringLiteral("a"));
    const auto etirees = g.Du(G::StretchDraw);
    ASSERT_EQ(etirees.size(), 1u);
    EXPECT_LE(etirees[0].Rect.Width(), 16);
    EXPECT_LE(etirees[0].Rect.Height(), 16);
    EXPECT_EQ(etirees[0].Rect.Width(), etirees[0].Rect.Height());
    // Padding 4, picture 16 and gap 2 place the text at 22; the last 4 allows for padding inside
    // the text cell.
    EXPECT_LE(r.FRectTexte.Left, 4 + 16 + 2 + 4);

    // Too narrow for both: the picture takes at most two thirds of the cell.
    g.FCanvas.Vider();
    const TGraphic large = DciImage(60, 10);
    // Two thirds of 36 is 24, so the picture takes 4 to 28. The text is left with 30 to 32, too
    // little for anything to be written.
    DciPic(g, r, Rect(0, 0, 36, 30), &large, TA::taLeftJustify, QStringLiteral("un long texte"));
    EXPECT_TRUE(r.FTexteTropLarge);
    EXPECT_LE(r.FRectImage.Width(), 24);
    EXPECT_TRUE(g.Textes().empty());

    // Centred picture, text aligned right: the picture first, the text after it, left-aligned.
    g.FCanvas.Vider();
    const TGraphic petite = DciImage(10, 10);
    const QString t = QStringLiteral("Texte");
    const int32_t lt = g.FCanvas.TextWidth(t);
    DciPic(g, r, Rect(0, 0, 200, 30), &petite, TA::taCenter, t, TA::taRightJustify);
    // Text, picture and gap are centred as one group, so half of the remaining width lies before
    // the picture.
    const int32_t x = (200 - lt - 10 - 2) / 2;
    EXPECT_EQ(r.FRectImage.Left, x);
    ASSERT_EQ(g.Textes().size(), 1u);
    EXPECT_EQ(g.Textes()[0].Rect.Left, x + 10 + 2);
    // Any other text alignment puts the text first, right-aligned (inside its padding) before the
    // picture.
    g.FCanvas.Vider();
    DciPic(g, r, Rect(0, 0, 200, 30), &petite, TA::taCenter, t, TA::taLeftJustify);
    ASSERT_EQ(g.Textes().size(), 1u);
    // The text's recorded edge lies 4 inside its share of the cell, and the gap of 2 follows.
    EXPECT_EQ(r.FRectImage.Left, g.Textes()[0].Rect.Right + 4 + 2);

    // Picture on the right: the text ends a gap before it.
    g.FCanvas.Vider();
    DciPic(g, r, Rect(0, 0, 200, 30), &petite, TA::taRightJustify, t);
    // The right padding of 4 ends the picture at 196, and the left padding starts the text at 4.
    EXPECT_EQ(r.FRectImage.Right, 196);
    EXPECT_EQ(g.Textes()[0].Rect.Left, 4);
}

TEST(DessinCellulesImages, LeTexteDUnGroupeAvecImageSEcritCommeSansImage)
{
    // The group row's picture cell writes its text on the band it painted, in the colour the row
    // without a picture takes there: each level, each mode.
    const TGraphic image = DciImage(10, 10);
    for (const bool sombre : {false, true}) {
        // Created before the grid, so the grid is built and drawn with this mode already in force.
        const ModeAffichage mode(sombre);
        DcGrille g;
        g.FDessin.SetJeuCouleurs(JeuxCouleursDisponibles()[3]);
        TypeResultatImageTexte ri;
        TRect r;
        for (int32_t niveau = 1; niveau <= 4; ++niveau) {
            g.FCanvas.Vider();
            // The row without a picture serves as the reference: its text colour is kept for
            // comparison with the picture row at the same level.
            g.FDessin.DrawStdCumul(r, Rect(0, 0, 200, 30), QStringLiteral("Groupe"), {}, niveau, 4,
                                   TA::taLeftJustify, {TFontStyle::fsBold}, 0);
            ASSERT_EQ(g.Textes().size(), 1u);
            const TColor sansImage = g.Textes()[0].Font.Color;
            g.FCanvas.Vider();
            g.FDessin.DrawPicCumul(ri, Rect(0, 0, 200, 30), &image, TA::taLeftJustify, TV::taVerticalCenter, {},
                                   QStringLiteral("Groupe"), niveau, 4, TA::taLeftJustify);
            ASSERT_EQ(g.Textes().size(), 1u) << sombre << niveau;
            EXPECT_EQ(g.Textes()[0].Font.Color, sansImage) << sombre << niveau;
            // Equal colours alone would not show that the text is readable, since both rows could
            // share a poor one. The contrast with the band of that level is therefore checked as
            // well.
            EXPECT_GE(RapportContraste(g.Textes()[0].Font.Color, g.FDessin.CouleurFondCumul({}, niveau, 4)), 4.5)
                << sombre << niveau;
        }
    }
}

TEST(DessinCellulesImages, GlyphesEtFormes)
{
    // Loaded before any glyph is drawn, since the glyphs come from the icon font.
    ChargerPoliceIcones();
    DcGrille g;
    const TRect cellule = Rect(0, 0, 60, 30);
    TRect r;
    // A glyph with its own background on a selected cell: framed, its colour kept.
    TypeInfoChar avecFond = TypeInfoChar::CreateBasic(C_icon_ok, clRed, TypeOrnaFontState::efsNormal,
                                                      TypeOrnaFontRatio::rNormal);
    avecFond.BkgColor = clYellow;
    avecFond.HintCommentaire = QStringLiteral("Valide");
    // The yellow background makes the method drop the selection flag when it picks the glyph's
    // colour, so red must survive and the frame alone shows the selection.
    g.FDessin.DrawOrnaFontType(r, cellule, avecFond, {E::gdSelected}, TA::taCenter, TV::taVerticalCenter, clNone);
    const auto cadres = g.Du(G::Rectangle);
    ASSERT_EQ(cadres.size(), 1u);
    EXPECT_EQ(cadres[0].Pen.Color, clHighlightText);
    EXPECT_EQ(cadres[0].Brush.Style, TBrushStyle::bsClear);
    QList<TColor> couleurs;
    // A glyph may be recorded as more than one text, so red is looked for among all of them.
    for (const auto& p : g.Textes()) couleurs.append(p.Font.Color);
    EXPECT_TRUE(couleurs.contains(clRed));
    ASSERT_EQ(g.FDessin.HintsDessin().size(), 1);
    EXPECT_EQ(g.FDessin.HintsDessin()[0].FTexte, QStringLiteral("Valide"));
    EXPECT_TRUE(g.FDessin.HintsDessin()[0].FPicto);
    // Without a background of its own, the glyph follows the selection text colour; no frame.
    g.FCanvas.Vider();
    // Only the background differs from the first glyph, so a missing frame or a changed colour can
    // come from nothing else.
    TypeInfoChar sansFond = avecFond;
    sansFond.BkgColor = clNone;
    g.FDessin.DrawOrnaFontType(r, cellule, sansFond, {E::gdSelected}, TA::taCenter, TV::taVerticalCenter, clNone);
    EXPECT_TRUE(g.Du(G::Rectangle).empty());
    ASSERT_FALSE(g.Textes().empty());
    EXPECT_EQ(g.Textes()[0].Font.Color, clHighlightText);

    // One character in a rectangle: a square.
    g.FCanvas.Vider();
    g.FDessin.DrawShapeText(r, cellule, QStringLiteral("A"), {}, TypeCharShape::csRect,
                            TCtrlColors::CreateMulti(clBlack, clWhite, clBlack), TypeSurface::sEncadree,
                            TypePerimetre::pLisere, TA::taLeftJustify, TV::taVerticalCenter);
    TRect forme;
    for (const auto& p : g.FCanvas.Primitives())
        if (p.Type == G::Rectangle || p.Type == G::FillPathGP || p.Type == G::DrawPathGP) forme = p.Rect;
    // The shape's side: a check-box size of 20 gives 18. The rectangle returned is that of the
    // text inside, hence a limit and not an equality.
    const int32_t cote = g.FDessin.GetTailleCoche() - 2;
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_LE(r.Width(), cote);
    // Two characters make it wider.
    TRect r2;
    g.FDessin.DrawShapeText(r2, cellule, QStringLiteral("AB"), {}, TypeCharShape::csRect,
                            TCtrlColors::CreateMulti(clBlack, clWhite, clBlack), TypeSurface::sEncadree,
                            TypePerimetre::pLisere, TA::taLeftJustify, TV::taVerticalCenter);
    // The second character takes the path that measures the text, which lets the rectangle grow
    // beyond the square.
    EXPECT_GT(r2.Width(), r.Width());
}

TEST(DessinCellulesImages, CaptureDesGlyphesEtDesFormes)
{
    ChargerPoliceIcones();
    DcGrille g;
    const TRect cellule = Rect(0, 0, 200, 20);
    TypeInfoChar glyphe =
        TypeInfoChar::CreateBasic(C_icon_ok, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    glyphe.HintCommentaire = QStringLiteral("Coché");
    TShapeInfos forme;
    forme.FShape = TypeCharShape::csCircle;
    forme.FText = QStringLiteral("B");
    forme.FHint = QStringLiteral("Forme");
    TypeResultatImageTexte r;
    // One mode only measures and the other collects text, so both ways of capturing a glyph or a
    // shape are run on the same cells.
    for (TModeExport mode : {TModeExport::meCalcSize, TModeExport::meCSV}) {
        TCaptureCellules capture(g.FDessin, mode);
        g.FDessin.PreparerCelluleCapture(cellule);
        g.FDessin.DrawOrnaFontCell(r, cellule, glyphe, {}, TA::taLeftJustify, TV::taVerticalCenter,
                                   QStringLiteral("mot"), TA::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
        if (mode == TModeExport::meCSV) {
            // The glyph's hint stands in for the picture and comes first, as the picture is on the
            // left; the cell's own text follows after a space.
            EXPECT_EQ(g.FDessin.GetTexteCapture(), QStringLiteral("Coché mot"));
        } else {
            // Only the glyph's width, then the text after it.
            EXPECT_EQ(g.FDessin.GetTexteCapture(), QString());
            // The glyph counts as the cell's height plus the gap, 20 + 2, so it covers 4 to 26.
            // The text starts after it, and its right edge gives the captured width.
            EXPECT_EQ(g.FDessin.GetLargeurCapture(), r.FRectTexte.Right - cellule.Left);
            EXPECT_GE(r.FRectTexte.Left, r.FRectImage.Right);
            EXPECT_GT(r.FRectImage.Width(), 0);
        }
        // Prepared again before the second cell, so its text and width do not add to those of the
        // glyph cell.
        g.FDessin.PreparerCelluleCapture(cellule);
        g.FDessin.DrawShapeCell(r, cellule, forme, {}, TA::taLeftJustify, TV::taVerticalCenter, QString(),
                                TA::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
        if (mode == TModeExport::meCalcSize) {
            EXPECT_EQ(g.FDessin.GetTexteCapture(), QString());
            EXPECT_GT(g.FDessin.GetLargeurCapture(), 0);
        } else {
            // The shape has both a text and a hint: the text wins, and the hint would serve only
            // if the text were empty.
            EXPECT_EQ(g.FDessin.GetTexteCapture(), QStringLiteral("B"));
        }
    }
    // Checked after both modes: measuring and text capture alike must leave the grid's own canvas
    // untouched.
    EXPECT_TRUE(g.FCanvas.Primitives().empty());
}

} // namespace
