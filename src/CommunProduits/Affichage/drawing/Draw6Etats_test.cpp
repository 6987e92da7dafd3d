/*
 * Runs the drawing routines on a TRecordingCanvas and compares the recorded primitives, and the
 * rectangles returned, with literal values, so no pixel is looked at. Most tests walk a table of
 * cases with a fresh canvas for each row, because the recorded primitives and the pen and brush
 * stay on the canvas from one call to the next. Values outside the table, such as an unknown
 * orientation or an empty rectangle, are tried after the loop or in a test of their own.
 */
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "testing/ModeAffichage.h"

#include <gtest/gtest.h>

namespace {

using Genre = TRecordedPrimitive::Genre;
using S = EnumFBITypeImage;

// Expected greys are taken from the shared table by index, so changing a shade there does not
// break these tests, while choosing another index does.
constexpr TColor G(int i) { return NuancesGris[size_t(i)]; }

} // namespace

// Sizes 8 and 9 give the same 5 by 10 triangle in the first four orientations, while the corner
// takes 8 down to 7. The last two rectangles exceed the box of their points by the pen width of 2:
// 10 by 5 becomes 12 by 7, and 7 by 7 becomes 9 by 9.
TEST(Draw6Etats, Triangles)
{
    struct Cas { int x, y, taille, orientation; TPointArr points; TRect rect; };
    const Cas cas[] = {
        {0, 0, 8, 0, {{0, 0}, {5, 5}, {0, 10}}, {0, 0, 5, 10}},
        {0, 0, 8, 1, {{5, 0}, {0, 5}, {5, 10}}, {0, 0, 5, 10}},
        {10, 20, 9, 2, {{10, 25}, {15, 20}, {20, 25}}, {10, 20, 20, 25}},
        {0, 0, 9, 3, {{0, 0}, {5, 5}, {10, 0}}, {0, 0, 12, 7}},     // pen width 2 widens it
        {0, 0, 8, 4, {{0, 7}, {7, 7}, {7, 0}}, {0, 0, 9, 9}},        // the corner makes 8 odd downward
    };
    for (const Cas& c : cas) {
        TRecordingCanvas canvas;
        // Colours and styles differ from those the routine sets, so the recorded polygon shows the
        // change and the canvas afterwards shows the restoring. The width of 2 is not replaced and
        // must reach the polygon.
        canvas.Pen = {clBlue, 2, TPenStyle::psDot};
        canvas.Brush = {clYellow, TBrushStyle::bsClear};
        EXPECT_EQ(TracerTriangle(canvas, c.x, c.y, c.taille, c.orientation, clRed, clLime), c.rect) << c.orientation;
        const auto polygones = canvas.DuGenre(Genre::Polygon);
        // An assertion that ends the test is needed here, since the lines below read the first
        // element.
        ASSERT_EQ(polygones.size(), 1u);
        EXPECT_EQ(polygones[0].Points, c.points) << c.orientation;
        EXPECT_EQ(polygones[0].Pen, (TPen{clRed, 2, TPenStyle::psSolid}));
        EXPECT_EQ(polygones[0].Brush, (TBrush{clLime, TBrushStyle::bsSolid}));
        EXPECT_EQ(canvas.Pen, (TPen{clBlue, 2, TPenStyle::psDot})) << "pen given back";
        EXPECT_EQ(canvas.Brush, (TBrush{clYellow, TBrushStyle::bsClear})) << "brush given back";
    }
    // Orientation 5 is past the last one: an empty rectangle comes back and nothing is drawn.
    TRecordingCanvas canvas;
    EXPECT_EQ(TracerTriangle(canvas, 3, 3, 8, 5, clRed, clRed), TRect{});
    EXPECT_TRUE(canvas.Primitives().empty());
}

// Orientation 0 points left here, whereas for the triangle it points right, so the numbers cannot
// be shared between the two routines. At size 9 the arrow is 9 long and 10 across, and its shaft
// runs from 3 to 7 across.
TEST(Draw6Etats, Fleches)
{
    struct Cas { int orientation; TPointArr points; };
    const Cas cas[] = {
        {0, {{0, 5}, {5, 0}, {5, 3}, {9, 3}, {9, 7}, {5, 7}, {5, 10}}},
        {1, {{0, 3}, {4, 3}, {4, 0}, {9, 5}, {4, 10}, {4, 7}, {0, 7}}},
        {2, {{0, 5}, {5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}}},
        {3, {{0, 4}, {3, 4}, {3, 0}, {7, 0}, {7, 4}, {10, 4}, {5, 9}}},
    };
    for (const Cas& c : cas) {
        TRecordingCanvas canvas;
        canvas.Pen.Color = clGreen;
        const TRect r = TracerFleche(canvas, 0, 0, 9, c.orientation, clNone, clRed);
        const auto polygones = canvas.DuGenre(Genre::Polygon);
        ASSERT_EQ(polygones.size(), 1u);
        EXPECT_EQ(polygones[0].Points, c.points) << c.orientation;
        EXPECT_EQ(polygones[0].Pen.Color, clGreen) << "clNone keeps the pen colour";
        EXPECT_EQ(polygones[0].Brush.Color, clRed);
        EXPECT_EQ(r.Left, 0);
        EXPECT_EQ(r.Top, 0);
    }
    TRecordingCanvas canvas;
    // Orientation 1 has points from 0 to 9 in x and 0 to 10 in y, which is the box returned. The
    // extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(TracerFleche(canvas, 0, 0, 9, 1, clRed, clRed), (TRect{0, 0, 9, 10}));
    EXPECT_EQ(TracerFleche(canvas, 0, 0, 9, 4, clRed, clRed), TRect{});
}

TEST(Draw6Etats, Symboles)
{
    struct Cas { int genre; Genre primitive; TRect rect; };
    const Cas cas[] = {
        {0, Genre::Rectangle, {2, 3, 12, 13}},
        {1, Genre::Ellipse, {2, 3, 12, 13}},
        {2, Genre::Rectangle, {2, 3, 12, 5}},
        {3, Genre::Rectangle, {2, 3, 12, 4}},
        {4, Genre::Polygon, {2, 3, 13, 15}},
    };
    for (const Cas& c : cas) {
        TRecordingCanvas canvas;
        canvas.Pen.Color = clAqua;
        canvas.Brush.Color = clAqua;
        EXPECT_EQ(TracerSymbole(canvas, 2, 3, 10, c.genre, clRed, clBlue), c.rect) << c.genre;
        ASSERT_EQ(canvas.Primitives().size(), 1u) << c.genre;
        const TRecordedPrimitive& p = canvas.Primitives()[0];
        EXPECT_EQ(p.Type, c.primitive) << c.genre;
        EXPECT_EQ(p.Brush.Color, c.genre == 3 ? clRed : clBlue) << "the thin line is filled in the pen colour";
        EXPECT_EQ(canvas.Pen.Color, clAqua);
        EXPECT_EQ(canvas.Brush.Color, clAqua);
    }
    TRecordingCanvas canvas;
    EXPECT_EQ(TracerSymbole(canvas, 2, 3, 10, 5, clRed, clBlue), TRect{});
    EXPECT_TRUE(canvas.Primitives().empty());
}

// Each state is drawn in light and in dark mode with three distinct colours for text, active text
// and background, so the table shows which one a state uses and where a grey replaces it.
TEST(Draw6Etats, FondEtat)
{
    struct Cas { S etat; bool sombre; TColor police, pinceau, crayon; };
    const TColor texte = clMaroon, actif = clNavy, fond = clTeal;
    const Cas cas[] = {
        {S::FBITI_Normal, false, texte, fond, G(5)},
        {S::FBITI_Disabled, false, G(5), fond, G(5)},
        {S::FBITI_Click, false, actif, G(7), G(7)},
        {S::FBITI_Down, false, actif, G(7), G(7)},
        {S::FBITI_MouseOn, false, texte, G(3), G(7)},     // the background colour given is ignored
        {S::FBITI_DownMouseOn, false, actif, G(8), G(7)},
        {S::FBITI_Normal, true, texte, fond, clWhite},
        {S::FBITI_Disabled, true, G(7), fond, clWhite},
        {S::FBITI_Click, true, actif, G(7), G(0)},
        {S::FBITI_Down, true, actif, G(7), G(0)},
        {S::FBITI_MouseOn, true, texte, G(7), G(3)},
        {S::FBITI_DownMouseOn, true, actif, G(8), G(3)},
    };
    for (const Cas& c : cas) {
        // The mode must be set before drawing, as the expected colours depend on it: the frame of
        // the normal state is G(5) in light mode and white in dark mode.
        ModeAffichage mode(c.sombre);
        TRecordingCanvas canvas;
        TracerFondEtat(canvas, {0, 0, 30, 20}, c.etat, true, fond, texte, actif);
        // Frame and fill come as one rectangle, which carries the font, brush and pen as they were
        // when it was drawn.
        ASSERT_EQ(canvas.Primitives().size(), 1u);
        const TRecordedPrimitive& p = canvas.Primitives()[0];
        const std::string nom = std::to_string(int(c.etat)) + (c.sombre ? " sombre" : " clair");
        EXPECT_EQ(p.Type, Genre::Rectangle) << nom;
        EXPECT_EQ(p.Font.Color, c.police) << nom;
        EXPECT_EQ(p.Brush.Color, c.pinceau) << nom;
        EXPECT_EQ(p.Pen.Color, c.crayon) << nom;
        EXPECT_EQ(canvas.Brush.Color, c.pinceau) << "the colours stay on the canvas";
    }

    // With clNone for all three colours the defaults show: G(0) behind the normal state, G(2)
    // behind the disabled one, and white text when down. The calls share one canvas, so the
    // primitives follow their order.
    ModeAffichage clair(false);
    TRecordingCanvas canvas;
    TracerFondEtat(canvas, {0, 0, 30, 20}, S::FBITI_Normal, false, clNone, clNone, clNone);
    TracerFondEtat(canvas, {0, 0, 30, 20}, S::FBITI_Disabled, false, clNone, clNone, clNone);
    TracerFondEtat(canvas, {0, 0, 30, 20}, S::FBITI_Down, false, clNone, clNone, clNone);
    const auto& p = canvas.Primitives();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].Type, Genre::FillRect) << "without frame: only filled";
    EXPECT_EQ(p[0].Font.Color, CouleurGlyphe(true));
    EXPECT_EQ(p[0].Brush.Color, G(0));
    EXPECT_EQ(p[1].Brush.Color, G(2));
    EXPECT_EQ(p[2].Font.Color, clWhite);
}

TEST(Draw6Etats, VoilesEtRectanglesVides)
{
    TRecordingCanvas canvas;
    canvas.Brush.Color = clAqua;
    // The first rectangle has no width and the second has its bottom above its top; both count as
    // empty.
    RemplirRectTransparent(canvas, 80, {5, 5, 5, 20}, clRed, clGreen);
    RemplirRectTransparent(canvas, 80, {5, 5, 20, 4}, clRed, clGreen);
    EXPECT_TRUE(canvas.Primitives().empty());
    EXPECT_EQ(canvas.Brush.Color, clAqua) << "an empty rectangle changes nothing, not even the brush";

    // Colour 1 gives one veil and colour 2 none, hence a single primitive after both calls.
    VoilerRectRougeVert(canvas, {0, 0, 10, 10}, 1);
    VoilerRectRougeVert(canvas, {0, 0, 10, 10}, 2);
    ASSERT_EQ(canvas.Primitives().size(), 1u) << "no frame, and nothing for an unknown colour";
    EXPECT_EQ(canvas.Primitives()[0].Type, Genre::AlphaBlend);
    EXPECT_EQ(canvas.Primitives()[0].Opacite, 80);
}

// A tick takes two polylines per pixel of pen width, so width 0 leaves the box without a tick. The
// width is read before it is set to 1, which is why each row needs its own canvas.
TEST(Draw6Etats, CasesEtRadiosSansAnticrenelage)
{
    const TypeEtatMarque coche{true, false, true, false, false};
    struct Cas { int largeurCrayon; size_t traits; };
    const Cas cas[] = {{0, 0}, {1, 2}, {2, 4}};
    for (const Cas& c : cas) {
        TRecordingCanvas canvas;
        canvas.Pen.Width = c.largeurCrayon;
        EXPECT_EQ(TracerCaseACocherGDI(canvas, 0, 0, 13, coche), (TRect{0, 0, 13, 13}));
        const auto boites = canvas.DuGenre(Genre::Rectangle);
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].Pen.Color, G(8));
        EXPECT_EQ(boites[0].Brush.Color, clWhite);
        const auto traits = canvas.DuGenre(Genre::Polyline);
        ASSERT_EQ(traits.size(), c.traits) << "pen width " << c.largeurCrayon;
        if (c.largeurCrayon == 1) {
            // b = 2, m = 4: from (2, 6) down to (4, 9) and up to (11, 2), then one pixel lower.
            EXPECT_EQ(traits[0].Points, (TPointArr{{2, 6}, {4, 9}, {11, 2}}));
            EXPECT_EQ(traits[1].Points, (TPointArr{{2, 7}, {4, 10}, {11, 3}}));
            EXPECT_EQ(traits[0].Pen.Width, 1);
            EXPECT_EQ(traits[0].Pen.Color, G(8));
        }
        EXPECT_EQ(canvas.Pen.Width, 1) << "the pen width stays 1 after a tick";
    }

    TRecordingCanvas canvas;
    const TypeEtatMarque inactif{true, false, false, true, false};
    TracerBoutonRadioGDI(canvas, 0, 0, 12, inactif);
    const auto ellipses = canvas.DuGenre(Genre::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].Rect, (TRect{0, 0, 13, 13})) << "the size is made odd";
    EXPECT_EQ(ellipses[0].Pen.Color, G(7));
    EXPECT_EQ(ellipses[0].Brush.Color, G(2));
    // With size 13 the inset is 3 + 1 = 4, so the mark runs from 4 to 13 - 4 = 9 and stays
    // centred.
    EXPECT_EQ(ellipses[1].Rect, (TRect{4, 4, 9, 9})) << "inset 13 div 4 + 1";
    EXPECT_EQ(ellipses[1].Brush.Color, G(7));

    canvas.Vider();
    const TypeEtatMarque accentue{true, false, true, true, false};
    // An inset of 1 on each side would leave a single pixel of a box of size 3, so the mark fills
    // the whole box instead.
    TracerRadio(canvas, 0, 0, 3, 1, ShapeKind::Rectangle, accentue);
    const auto rects = canvas.DuGenre(Genre::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].Pen.Color, clHighlight);
    EXPECT_EQ(rects[1].Rect, (TRect{0, 0, 3, 3})) << "too small for the inset: none";
}
