/*
 * Draws each mark on a TRecordingCanvas and checks the recorded primitives, so geometry, colours
 * and drawing order are compared as exact values and not as pixels. Tests fetch primitives by kind
 * with DuGenre, assert how many there are, then index into them. Several set an unusual pen or
 * brush beforehand, to see whether the drawing function puts it back.
 */
#include "CommunProduits/Affichage/drawing/Marques.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Genre = TRecordedPrimitive::Genre;
using E = TElementCheminGP::Genre;

constexpr TColor G(int i) { return NuancesGris[size_t(i)]; }

// Rond is left false even for the radio button and the switch, because those functions set it
// themselves.
TypeEtatMarque Etat(bool coche, bool indetermine, bool actif, bool accentue = false)
{
    return {coche, indetermine, actif, accentue, false};
}

} // namespace

TEST(Marques, CouleursEtatMarque)
{
    // The state's fields are, in order, checked, indeterminate, enabled, accented and round.
    struct Cas { TypeEtatMarque etat; TypeCouleursMarque attendu; const char* nom; };
    const TColor gris999 = HtmlColor(0x999999), grisB0 = HtmlColor(0xB0B0B0);
    // The second row is accented and round and still expects the highlight border, so the accent
    // wins. The sixth sets both flags on a disabled mark and expects plain greys.
    const Cas cas[] = {
        {{true, false, true, true, false}, {clHighlight, clBlack, clWhite}, "actif accentué"},
        {{true, true, true, true, true}, {clHighlight, gris999, clWhite}, "actif accentué indéterminé"},
        {{true, false, true, false, true}, {G(7), clBlack, clWhite}, "actif rond"},
        {{true, false, true, false, false}, {grisB0, clBlack, clWhite}, "actif carré"},
        {{true, true, true, false, false}, {grisB0, gris999, clWhite}, "actif indéterminé"},
        {{true, false, false, true, true}, {G(5), G(7), G(2)}, "inactif"},
        {{true, true, false, false, false}, {G(5), G(5), G(2)}, "inactif indéterminé"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CouleursEtatMarque(c.etat), c.attendu) << c.nom;
}

TEST(Marques, CheckBoxTick)
{
    // The field a is the expected stroke width, tick the three points of the polyline.
    struct Cas { TRect rect; int a; TPointArr tick; };
    // In the second row the box is 20 high, so b is 19 % of it, 3.8 rounded to 4. The points are
    // (10 + 4, 40 - 10), (10 + 8, 40 - 4 - 1) and (30 - 4, 20 + 4). In the third, a tenth of 10 is
    // raised to the minimum stroke of 2.
    const Cas cas[] = {
        // 16 high: a = 2, b = 3; the box is 16 × 16 even in a wider rectangle.
        {{0, 0, 40, 16}, 2, {{3, 8}, {6, 12}, {13, 3}}},
        {{10, 20, 30, 40}, 2, {{14, 30}, {18, 35}, {26, 24}}},
        {{0, 0, 10, 10}, 2, {{2, 5}, {4, 7}, {8, 2}}},
    };
    for (const Cas& c : cas) {
        // A new canvas per case keeps the primitives of earlier cases out of the counts.
        TRecordingCanvas canvas;
        canvas.Pen = {clRed, 1, TPenStyle::psSolid};
        // A clear blue brush would leave the box unfilled if it were used as it stands, and it
        // makes the final restoration visible.
        canvas.Brush = {clBlue, TBrushStyle::bsClear};
        auto g = CreerGraphicsGDIPlus(canvas);
        TracerCaseACocher(*g, canvas, c.rect, Etat(true, false, true));
        const auto boite = canvas.DuGenre(Genre::Rectangle);
        ASSERT_EQ(boite.size(), 1u);
        const int w = c.rect.Height();
        EXPECT_EQ(boite[0].Rect, Bounds(c.rect.Left, c.rect.Top, w, w));
        EXPECT_EQ(boite[0].Pen.Color, HtmlColor(0xB0B0B0));
        EXPECT_EQ(boite[0].Brush, (TBrush{clWhite, TBrushStyle::bsSolid})) << "the box is filled whatever the brush";
        const auto traits = canvas.DuGenre(Genre::DrawPathGP);
        ASSERT_EQ(traits.size(), 1u);
        EXPECT_EQ(traits[0].Plume.Largeur, float(c.a));
        EXPECT_EQ(traits[0].Plume.Couleur, 0xFF000000u);
        // The tick is one polyline element, not two separate strokes.
        ASSERT_EQ(traits[0].Chemin.Elements().size(), 1u);
        EXPECT_EQ(traits[0].Chemin.Elements()[0].Points, c.tick) << "box " << w;
        EXPECT_EQ(canvas.Pen, (TPen{clRed, 1, TPenStyle::psSolid}));
        EXPECT_EQ(canvas.Brush, (TBrush{clBlue, TBrushStyle::bsClear}));
    }

    TRecordingCanvas canvas;
    auto g = CreerGraphicsGDIPlus(canvas);
    TracerCaseACocher(*g, canvas, {0, 0, 16, 16}, Etat(false, false, true));
    EXPECT_TRUE(canvas.DuGenre(Genre::DrawPathGP).empty()) << "unchecked: no tick";
}

TEST(Marques, IndeterminateCheckBoxIsHatchedWithoutTick)
{
    TRecordingCanvas canvas;
    auto g = CreerGraphicsGDIPlus(canvas);
    // Checked and indeterminate are both set, which shows that the hatch takes precedence over the
    // tick.
    TracerCaseACocher(*g, canvas, {0, 0, 16, 16}, Etat(true, true, true));
    EXPECT_TRUE(canvas.DuGenre(Genre::DrawPathGP).empty());
    const auto remplis = canvas.DuGenre(Genre::FillPathGP);
    ASSERT_EQ(remplis.size(), 1u);
    // The box runs from 0 to 16; shrinking it by 2 gives 2 to 14, and one pixel less on the right
    // and bottom gives 2 to 13, hence a side of 11.
    EXPECT_EQ(remplis[0].Chemin.Elements()[0].Rect, (TRectGP{2, 2, 11, 11}));
    EXPECT_EQ(remplis[0].Brosse.Hachure, HatchStyleDarkUpwardDiagonal);
    EXPECT_EQ(remplis[0].Brosse.CouleurHachure, CouleurGP(HtmlColor(0xB0B0B0), 0)) << "hatch in the border colour";
    EXPECT_EQ(remplis[0].Brosse.Couleur, 0xFFFFFFFFu) << "over the fill";
    EXPECT_EQ(remplis[0].Reglages.DecalagePixels, TypePixelOffsetMode::Default);
}

TEST(Marques, RadioButton)
{
    TRecordingCanvas canvas;
    auto g = CreerGraphicsGDIPlus(canvas);
    canvas.Brush.Color = clAqua;
    TracerBoutonRadio(*g, canvas, {0, 0, 16, 16}, Etat(true, false, false));
    const auto remplis = canvas.DuGenre(Genre::FillPathGP);
    const auto contours = canvas.DuGenre(Genre::DrawPathGP);
    // Two fills are expected, the disc and then the dot, in drawing order.
    ASSERT_EQ(remplis.size(), 2u);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(remplis[0].Brosse.Couleur, CouleurGP(G(2), 0)) << "disabled fill";
    EXPECT_EQ(remplis[0].Chemin.Elements()[0].Rect, (TRectGP{0, 0, 16, 16}));
    EXPECT_EQ(contours[0].Plume.Couleur, CouleurGP(G(5), 0)) << "disabled border";
    EXPECT_EQ(contours[0].Plume.Largeur, 2.0f) << "a tenth of 16, rounded";
    // A ring 2 wide is centred 1 inside the rectangle, so its outer edge stays within the 16
    // pixels.
    EXPECT_EQ(contours[0].Chemin.Elements()[0].Rect, (TRectGP{1, 1, 14, 14}));
    EXPECT_EQ(remplis[1].Brosse.Couleur, CouleurGP(G(7), 0)) << "disabled dot";
    // The dot margin is 19 % of 16, 3.04 rounded to 3: the outline from 1 to 15 becomes 4 to 12.
    EXPECT_EQ(remplis[1].Chemin.Elements()[0].Rect, (TRectGP{4, 4, 8, 8})) << "outline shrunk by 3";
    EXPECT_EQ(canvas.Pen.Width, 2) << "the pen keeps the width set for the ring";
    EXPECT_EQ(canvas.Brush.Color, clAqua);
}

TEST(Marques, SwitchKnob)
{
    struct Cas { bool coche; int x; };
    // The outline is 38 × 18 starting at 1, the knob 12 wide with a gap of 3. Unchecked it starts
    // at 1 + 3 = 4, checked at 1 + 38 - 18 + 3 = 24.
    const Cas cas[] = {{false, 4}, {true, 24}};
    for (const Cas& c : cas) {
        TRecordingCanvas canvas;
        auto g = CreerGraphicsGDIPlus(canvas);
        // Set explicitly because the outline is measured with the canvas pen.
        canvas.Pen.Width = 1;
        TracerInterrupteur(*g, canvas, {0, 0, 40, 20}, Etat(c.coche, false, true), 1);
        const auto remplis = canvas.DuGenre(Genre::FillPathGP);
        const auto contours = canvas.DuGenre(Genre::DrawPathGP);
        ASSERT_EQ(remplis.size(), 2u);
        ASSERT_EQ(contours.size(), 1u);
        const std::vector<TElementCheminGP>& gelule = contours[0].Chemin.Elements();
        // Two arcs and the closing of the figure.
        ASSERT_EQ(gelule.size(), 3u);
        EXPECT_EQ(gelule[0].Rect, (TRectGP{1, 1, 18, 18}));
        EXPECT_EQ(gelule[1].Rect, (TRectGP{21, 1, 18, 18}));
        EXPECT_EQ(contours[0].Plume.Couleur, CouleurGP(G(7), 0)) << "an enabled round control";
        // Fill and border must share one path, or the border would not follow the edge of the
        // fill.
        EXPECT_EQ(remplis[0].Chemin, contours[0].Chemin);
        const TElementCheminGP& bouton = remplis[1].Chemin.Elements()[0];
        EXPECT_EQ(bouton.Type, E::Ellipse);
        EXPECT_EQ(bouton.Rect, (TRectGP{c.x, 4, 12, 12})) << (c.coche ? "checked" : "unchecked");
        EXPECT_EQ(remplis[1].Brosse.Couleur, 0xFF000000u);
    }
}

TEST(Marques, PlusAndDots)
{
    TRecordingCanvas canvas;
    auto g = CreerGraphicsGDIPlus(canvas);
    TracerSignePlus(*g, canvas, clGreen, {0, 0, 17, 20});
    const auto cercle = canvas.DuGenre(Genre::DrawPathGP);
    ASSERT_EQ(cercle.size(), 1u);
    EXPECT_EQ(cercle[0].Chemin.Elements()[0].Rect, (TRectGP{1, 1, 14, 14})) << "side 16, made even downward";
    const auto barres = canvas.DuGenre(Genre::FillRect);
    ASSERT_EQ(barres.size(), 2u);
    // The circle's square of 16 loses 3 on each side, leaving 3 to 13; a bar 2 thick is centred at
    // 7 to 9.
    EXPECT_EQ(barres[0].Rect, (TRect{3, 7, 13, 9}));
    EXPECT_EQ(barres[1].Rect, (TRect{7, 3, 9, 13}));
    EXPECT_EQ(barres[0].Brush.Color, clGreen);

    // The circle and bars are cleared so that only the dots are counted.
    canvas.Vider();
    canvas.Brush = {clAqua, TBrushStyle::bsClear};
    TracerTroisPoints(canvas, {10, 0, 40, 20}, 4, clNone);
    const auto points = canvas.DuGenre(Genre::FillPathGP);
    ASSERT_EQ(points.size(), 3u);
    // The first dot is at 10 + 8, and the next ones follow at steps of 5, a dot of 4 and a gap of
    // 1.
    const int xs[] = {18, 23, 28};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points[size_t(i)].Chemin.Elements()[0].Rect, (TRectGP{xs[i], 8, 4, 4})) << i;
    // Compared with the accessor and not with a literal, so the check holds in either display
    // mode.
    EXPECT_EQ(points[0].Brosse.Couleur, CouleurGP(CouleurTexte(true), 0));
    EXPECT_EQ(canvas.Brush, (TBrush{clAqua, TBrushStyle::bsClear}));
}
