/*
 * Checks the GDI+ primitives by drawing on a TRecordingCanvas and comparing the logged paths,
 * pens, brushes and settings with expected values, so no pixels are examined. The first test
 * covers the pure conversions; the others draw shapes and read the log back in drawing order.
 * Sizes are asserted before the log is indexed, because a missing primitive would otherwise lead
 * to a read past its end. The corner sizes expected for the rounded shapes assume that
 * ScaleSelonDPI leaves 6 and 8 unchanged.
 */
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "testing/ElementsCheminGP.h"

#include <gtest/gtest.h>

namespace {

using Genre = TRecordedPrimitive::Genre;
using E = TElementCheminGP::Genre;

} // namespace

// Covers the helpers that turn canvas state and coordinates into GDI+ values, including the
// special inputs: alpha 0, clNone, a hatch outside the range and a last index beyond either end of
// the array.
TEST(PrimitivesGP, Conversions)
{
    TRecordingCanvas c;
    EXPECT_EQ(CouleurGP(HtmlColor(0x112233), 0), 0xFF112233u) << "alpha 0 is opaque";
    EXPECT_EQ(CouleurGP(HtmlColor(0x112233), 128), 0x80112233u);
    EXPECT_EQ(CouleurGP(clNone, 0), 0u);

    struct CasPlume { TPenStyle style; TypeDashStyleGP attendu; };
    const CasPlume plumes[] = {
        {TPenStyle::psSolid, TypeDashStyleGP::Solid},       {TPenStyle::psDash, TypeDashStyleGP::Dash},
        {TPenStyle::psDot, TypeDashStyleGP::Dot},           {TPenStyle::psDashDot, TypeDashStyleGP::DashDot},
        {TPenStyle::psDashDotDot, TypeDashStyleGP::DashDotDot}, {TPenStyle::psClear, TypeDashStyleGP::Solid},
        {TPenStyle::psInsideFrame, TypeDashStyleGP::Solid}, {TPenStyle::psUserStyle, TypeDashStyleGP::Custom},
        {TPenStyle::psAlternate, TypeDashStyleGP::Solid},
    };
    // The clear style is expected to come out solid: PlumeGP does not hide anything, and skipping
    // a clear pen is left to the drawing functions.
    for (const CasPlume& p : plumes) {
        c.Pen = {clRed, 4, p.style};
        EXPECT_EQ(PlumeGP(c), (TPlumeGP{0xFFFF0000u, 4, p.attendu})) << int(p.style);
    }

    // Pen and brush get different colours so that a mix-up between hatch foreground and background
    // would show.
    c.Pen.Color = clBlue;
    c.Brush.Color = clLime;
    const TBrosseGP pleine = BrosseGP(c, HatchStyleTotal, 64);
    EXPECT_FALSE(pleine.EstHachuree());
    EXPECT_EQ(pleine.Couleur, 0x4000FF00u);
    const TBrosseGP hachee = BrosseGP(c, 21, 64);
    EXPECT_TRUE(hachee.EstHachuree());
    EXPECT_EQ(hachee.Hachure, 21);
    EXPECT_EQ(hachee.CouleurHachure, 0xFF0000FFu) << "foreground: the pen colour, opaque";
    EXPECT_EQ(hachee.Couleur, 0x4000FF00u) << "background: the brush colour with the alpha";

    struct CasContour { int largeur; TRectGP attendu; };
    // Widths 1 and 2 give the same inset of 1, and 3 moves on to 2, which pins the rounding up; a
    // width of 0 leaves the rectangle untouched.
    const CasContour contours[] = {{0, {0, 0, 20, 20}}, {1, {1, 1, 18, 18}}, {2, {1, 1, 18, 18}}, {3, {2, 2, 16, 16}}};
    for (const CasContour& k : contours) {
        c.Pen.Width = k.largeur;
        EXPECT_EQ(RectGPContour(c, {0, 0, 20, 20}), k.attendu) << k.largeur;
    }
    // The third and fourth values change meaning between the two types, from right and bottom to
    // width and height: 10 - 3 = 7 and 20 - 4 = 16.
    EXPECT_EQ(RectGP({3, 4, 10, 20}), (TRectGP{3, 4, 7, 16}));
    EXPECT_EQ(RectDepuisGP({3, 4, 7, 16}), (TRect{3, 4, 10, 20}));

    const TPointArr p = {{1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(PointsGP(p, 1).size(), 2u);
    EXPECT_EQ(PointsGP(p, 10).size(), 3u) << "a last position past the array is clamped";
    EXPECT_TRUE(PointsGP(p, -1).empty());
}

// Draws outlines and fills on the same 20 × 20 rectangle, so the recorded boxes differ only
// through the pen inset.
TEST(PrimitivesGP, OutlinesStayInsideFillsUseTheFullRectangle)
{
    TRecordingCanvas c;
    auto g = CreerGraphicsGDIPlus(c);
    EXPECT_EQ(g->Reglages(), (TReglagesGP{TypeSmoothingMode::AntiAlias8x8, TypeCompositingQuality::HighQuality,
                                          TypePixelOffsetMode::Half}));
    // An odd width above 1 makes the rounding visible: the inset is 2, where plain halving would
    // give 1.
    c.Pen.Width = 3;
    TracerEllipseGP(*g, c, {0, 0, 20, 20});
    RemplirEllipseGP(*g, c, {0, 0, 20, 20}, 0, HatchStyleTotal);
    TracerArcGP(*g, c, {0, 0, 20, 20}, 30, 60);
    RemplirSecteurGP(*g, c, {0, 0, 20, 20}, 30, 60, 0, HatchStyleTotal);
    // The pen is changed after the graphics object was created, and the last outline must follow
    // it, since the pen is converted again for each call.
    c.Pen.Width = 1;
    TracerEllipseGP(*g, c, {0, 0, 20, 20});

    const auto& p = c.Primitives();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].Type, Genre::DrawPathGP);
    EXPECT_EQ(p[0].Chemin.Elements()[0].Rect, (TRectGP{2, 2, 16, 16}));
    EXPECT_EQ(p[1].Type, Genre::FillPathGP);
    EXPECT_EQ(p[1].Chemin.Elements()[0].Rect, (TRectGP{0, 0, 20, 20}));
    EXPECT_EQ(p[2].Chemin.Elements()[0], ArcGP(2, 2, 16, 16, 30, 60));
    EXPECT_EQ(p[3].Chemin.Elements()[0].Type, E::Pie);
    EXPECT_EQ(p[3].Chemin.Elements()[0].Rect, (TRectGP{0, 0, 20, 20}));
    EXPECT_EQ(p[4].Chemin.Elements()[0].Rect, (TRectGP{1, 1, 18, 18}));
}

// Both primitives switch the offset mode for their own drawing; the log must show the switched
// mode while the graphics object ends up with its original one.
TEST(PrimitivesGP, RectangleAndLineDropTheHalfPixelOffset)
{
    TRecordingCanvas c;
    auto g = CreerGraphicsGDIPlus(c);
    c.Pen.Width = 2;
    TracerRectangleGP(*g, c, {0, 0, 10, 10}, 0, 21);
    TracerLigneGP(*g, c, {0, 0}, {5, 5});
    EXPECT_EQ(g->GetPixelOffsetMode(), TypePixelOffsetMode::Half);
    const auto& p = c.Primitives();
    ASSERT_EQ(p.size(), 3u);
    // Each record holds the settings in force when it was drawn, so this still sees the temporary
    // mode after it has been restored.
    for (const auto& pr : p)
        EXPECT_EQ(pr.Reglages.DecalagePixels, TypePixelOffsetMode::Default);
    EXPECT_EQ(p[0].Type, Genre::FillPathGP);
    EXPECT_EQ(p[0].Brosse.Hachure, 21);
    EXPECT_EQ(p[0].Chemin.Elements()[0].Rect, (TRectGP{0, 0, 10, 10}));
    EXPECT_EQ(p[1].Type, Genre::DrawPathGP);
    // A pen width of 2 insets the outline by 1 on each side, while the fill above keeps the full
    // 10 × 10.
    EXPECT_EQ(p[1].Chemin.Elements()[0].Rect, (TRectGP{1, 1, 8, 8}));
    EXPECT_EQ(p[2].Chemin.Elements()[0], LigneGP({0, 0}, {5, 5}));
}

// Follows a border of width 3 through TracerFormeGDIPlus, checking the number of outlines, their
// order and the corners of each.
TEST(PrimitivesGP, RoundedRectangleDrawsNestedOneFifthOutlines)
{
    TRecordingCanvas c;
    c.Pen = {clRed, 3, TPenStyle::psSolid};
    c.Brush.Color = clWhite;
    TracerFormeGDIPlus(c, {0, 0, 40, 30}, 0, 6);
    const auto remplis = c.DuGenre(Genre::FillPathGP);
    const auto contours = c.DuGenre(Genre::DrawPathGP);
    ASSERT_EQ(remplis.size(), 1u);
    // One outline on the rectangle itself, then two for each of the two remaining pixels of width.
    ASSERT_EQ(contours.size(), 5u);
    // The first arc of each outline sits at the shrunk rectangle's top-left corner.
    const TPoint coins[] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(contours[i].Plume.Largeur, 1.0f) << i;
        const auto& el = contours[i].Chemin.Elements();
        ASSERT_EQ(el.size(), 5u);
        EXPECT_EQ((TPoint{el[0].Rect.X, el[0].Rect.Y}), coins[i]) << "outline " << i;
        // The shrinking is symmetrical, so the right and bottom edges follow from the corner. For
        // outline 3, at (2, 1), they are 38 and 29, which puts the bottom-right arc at (31, 22).
        const int r = 40 - coins[i].X, b = 30 - coins[i].Y;
        EXPECT_EQ(el[2], ArcGP(r - 6 - 1, b - 6 - 1, 6, 6, 0, 90)) << "outline " << i;
        EXPECT_EQ(el[4].Type, E::Close);
    }
    EXPECT_EQ(remplis[0].Chemin, contours[0].Chemin) << "the fill uses the given rectangle";
    EXPECT_EQ(c.Pen.Width, 3) << "the canvas pen is left as it was";
}

// Compares whole element lists, so the order of arcs and lines and the closing of the figure are
// checked along with the coordinates.
TEST(PrimitivesGP, CapsuleAndHalfRoundedPaths)
{
    TRecordingCanvas c;
    c.Pen.Width = 1;
    TracerGelule(c, {0, 0, 40, 20}, 0);
    const auto& p = c.Primitives();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Type, Genre::FillPathGP);
    EXPECT_EQ(p[1].Type, Genre::DrawPathGP);
    // Shrunk by the pen width, then by half of it rounded up: (2, 2, 36, 16), ends of 16.
    const std::vector<TElementCheminGP> gelule = {ArcGP(2, 2, 16, 16, -90, -180), ArcGP(22, 2, 16, 16, 90, -180),
                                                  FermerGP()};
    EXPECT_EQ(p[1].Chemin.Elements(), gelule);

    // Empties the log that p refers to, so the checks from here on ask the canvas again.
    c.Vider();
    // Only the style changes and the width stays 1, so RectGPContour still insets by 1 and the
    // ends come out 18 high instead of 16.
    c.Pen.Style = TPenStyle::psClear;
    TracerGelule(c, {0, 0, 40, 20}, 0);
    EXPECT_EQ(c.Primitives().size(), 1u) << "fill only";
    EXPECT_EQ(c.Primitives()[0].Chemin.Elements()[0], ArcGP(1, 1, 18, 18, -90, -180))
        << "without outline the rectangle is not shrunk by the pen width";

    c.Vider();
    c.Brush.Color = clBlue;
    // The pen is still clear from the capsule check, which has no effect here because this shape
    // looks at the brush alone.
    RemplirRectangleDemiArrondi(c, {0, 0, 50, 30}, 0, 8, 0);
    RemplirRectangleDemiArrondi(c, {0, 0, 50, 30}, 3, 8, 0);
    RemplirRectangleDemiArrondi(c, {0, 0, 50, 30}, 4, 8, 0);
    ASSERT_EQ(c.Primitives().size(), 2u) << "an unknown side draws nothing";
    const std::vector<TElementCheminGP> haut = {ArcGP(0, 0, 8, 8, 180, 90), ArcGP(41, 0, 8, 8, 270, 90),
                                                LigneGP({49, 30}, {0, 30}), FermerGP()};
    EXPECT_EQ(c.Primitives()[0].Chemin.Elements(), haut);
    const std::vector<TElementCheminGP> gauche = {ArcGP(0, 0, 8, 8, 180, 90), LigneGP({49, 0}, {49, 30}),
                                                  ArcGP(0, 21, 8, 8, 90, 90), FermerGP()};
    EXPECT_EQ(c.Primitives()[1].Chemin.Elements(), gauche);
    EXPECT_EQ(c.Primitives()[0].Brosse.Couleur, 0xFF0000FFu);
}
