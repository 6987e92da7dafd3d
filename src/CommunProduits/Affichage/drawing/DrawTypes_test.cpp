/*
 * Checks rectangle placement, picture fitting, parity rounding and value comparison against
 * hand-computed results. Placement and fitting run through tables whose case name is printed on
 * failure, and solid-colour images serve as pictures, since their size alone matters. Drawing goes
 * to a recording canvas, so the tests can tell from the list of primitives which call was made and
 * with which rectangle. The tests share no state and can run in any order.
 */
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TGraphic Image(int w, int h)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(Qt::red);
    return TGraphic(i);
}

using H = TAlignment;
using V = TVerticalAlignment;

} // namespace

TEST(DrawTypes, RectAligne)
{
    // In the first case the difference is 5 and its half is 2: the horizontal edges become 2 and
    // 15 - 2 = 13, eleven pixels wide, while the bottom is the top plus the height, 2 + 10 = 12.
    // In the case larger than the cell, the negative difference pushes the edges outside it.
    struct Cas { int w, h; TRect r; H ha; V va; TRect attendu; const char* nom; };
    const Cas cas[] = {
        {10, 10, {0, 0, 15, 15}, H::taCenter, V::taVerticalCenter, {2, 2, 13, 12}, "odd difference: one wider, exact height"},
        {10, 10, {0, 0, 20, 20}, H::taCenter, V::taVerticalCenter, {5, 5, 15, 15}, "even difference"},
        {4, 3, {10, 20, 30, 40}, H::taLeftJustify, V::taAlignTop, {10, 20, 14, 23}, "left, top"},
        {4, 3, {10, 20, 30, 40}, H::taRightJustify, V::taAlignBottom, {26, 37, 30, 40}, "right, bottom"},
        {30, 30, {0, 0, 10, 10}, H::taCenter, V::taVerticalCenter, {-10, -10, 20, 20}, "larger than the cell"},
        {4, 3, {10, 20, 30, 40}, H(7), V(9), {10, 20, 30, 40}, "unknown alignments keep the rectangle"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(RectAligne(c.w, c.h, c.r, c.ha, c.va), c.attendu) << c.nom;
}

TEST(DrawTypes, RectGraphicAjuste)
{
    // The fourth case needs both limits: fitting 100x90 to a width of 40 gives a height of 36,
    // still over 20, so the height becomes 20 and the width 100 * 20 / 90, cut to 22.
    struct Cas { int gw, gh; TRect r; bool ok; TRect attendu; const char* nom; };
    const Cas cas[] = {
        {100, 50, {0, 0, 40, 40}, true, {0, 0, 40, 20}, "wide picture: width fitted"},
        {50, 100, {0, 0, 40, 40}, true, {0, 0, 20, 40}, "tall picture: height fitted"},
        {10, 8, {0, 0, 40, 40}, true, {0, 0, 10, 8}, "smaller picture keeps its size"},
        {100, 90, {0, 0, 40, 20}, true, {0, 0, 22, 20}, "narrowed, then still too high"},
        {10, 10, {5, 5, 5, 30}, false, {5, 5, 5, 30}, "rectangle without width"},
        {0, 0, {5, 5, 50, 30}, false, {5, 5, 5, 30}, "empty picture"},
    };
    for (const Cas& c : cas) {
        // A width of 0 stands for a default-constructed graphic, so no zero-sized image is built.
        const TGraphic g = c.gw ? Image(c.gw, c.gh) : TGraphic();
        TRect r;
        EXPECT_EQ(RectGraphicAjuste(c.r, &g, H::taLeftJustify, V::taAlignTop, r), c.ok) << c.nom;
        EXPECT_EQ(r, c.attendu) << c.nom;
    }
    // A null graphic is accepted and still sets the result: the right edge falls back to the left
    // one, 1, and the height is kept.
    TRect r;
    EXPECT_FALSE(RectGraphicAjuste({1, 2, 30, 40}, nullptr, H::taCenter, V::taAlignTop, r));
    EXPECT_EQ(r, (TRect{1, 2, 1, 40}));
}

TEST(DrawTypes, TracerGraphicAjusteDrawsUnscaledOnlyWhenItFits)
{
    TRecordingCanvas canvas;
    const TGraphic petit = Image(10, 8);
    EXPECT_EQ(TracerGraphicAjuste(canvas, 0, 0, 40, 40, &petit, H::taCenter, V::taVerticalCenter), (TRect{15, 16, 25, 24}));
    const TGraphic grand = Image(100, 50);
    EXPECT_EQ(TracerGraphicAjuste(canvas, {0, 0, 40, 40}, &grand, H::taLeftJustify, V::taAlignBottom), (TRect{0, 20, 40, 40}));
    TracerGraphicAjuste(canvas, {0, 0, 0, 40}, &grand, H::taLeftJustify, V::taAlignTop);

    // Three calls leave two primitives, because the last rectangle has no width. The first picture
    // is smaller than the cell and goes through Draw; the second is reduced from 100x50 to 40x20
    // and needs StretchDraw.
    ASSERT_EQ(canvas.Primitives().size(), 2u) << "nothing drawn in an empty rectangle";
    EXPECT_EQ(canvas.Primitives()[0].Type, TRecordedPrimitive::Genre::Draw);
    EXPECT_EQ(canvas.Primitives()[0].Rect, (TRect{15, 16, 25, 24}));
    EXPECT_EQ(canvas.Primitives()[1].Type, TRecordedPrimitive::Genre::StretchDraw);
    EXPECT_EQ(canvas.Primitives()[1].Rect, (TRect{0, 20, 40, 40}));
}

TEST(DrawTypes, Parite)
{
    struct Cas { int v; bool haut; int impair, pair; };
    // Zero counts as even, so it moves to -1 or 1 when an odd value is wanted. Down means towards
    // minus infinity for negatives too: -2 becomes -3.
    const Cas cas[] = {{0, false, -1, 0}, {0, true, 1, 0}, {7, true, 7, 8}, {7, false, 7, 6}, {-2, false, -3, -2}, {-3, true, -3, -2}};
    for (const Cas& c : cas) {
        EXPECT_EQ(RendreImpair(c.v, c.haut), c.impair) << c.v << (c.haut ? " up" : " down");
        EXPECT_EQ(RendrePair(c.v, c.haut), c.pair) << c.v << (c.haut ? " up" : " down");
    }
    // In C++ -1 % 2 is -1, so a parity test written as "== 1" would fail here.
    EXPECT_TRUE(EstImpair(-1));
    EXPECT_TRUE(EstPair(-4));
}

TEST(DrawTypes, EtatMarqueDiffersOnAnyField)
{
    const TypeEtatMarque base{true, false, true, false, false};
    EXPECT_EQ(base, base);
    for (int i = 0; i < 5; ++i) {
        TypeEtatMarque autre = base;
        // One field is flipped per pass on a fresh copy, so a field left out of the comparison
        // would show up by its index. A field added to the struct needs an entry here and a higher
        // loop bound.
        bool* champs[] = {&autre.Coche, &autre.Indetermine, &autre.Actif, &autre.Accentue, &autre.Rond};
        *champs[i] = !*champs[i];
        EXPECT_NE(autre, base) << "field " << i;
    }
    EXPECT_FALSE(TShapeInfos().Initialized());
    EXPECT_EQ(TCtrlColors::CreateOne(clRed), TCtrlColors::CreateMulti(clRed, clRed, clRed));
}
