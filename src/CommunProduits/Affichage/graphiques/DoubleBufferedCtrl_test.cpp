/*
 * Checks a control that paints from an off-screen buffer: when the buffer is rebuilt, how large it
 * may grow, and which primitives its shapes become with and without anti-aliasing. A small
 * subclass counts the rebuilds through OnRecreateBuffer and can draw a fixed set of shapes. The
 * tests about timing show a window and wait until it is exposed, because rebuilding starts with
 * the first paint. The shape tests need no window: they trace onto a recording canvas and read its
 * primitives back.
 */
#include "CommunProduits/Affichage/graphiques/DoubleBufferedCtrl.h"

#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "core/system/InfoSysteme.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TControleCompte : public TVWDoubleBufferedCtrl
{
public:
    TControleCompte() { OnRecreateBuffer = [this](TVWDoubleBufferedCtrl*) { ++Reconstructions; }; }

    void Dessiner(int32_t AWidth, int32_t AHeight) override
    {
        // The base call comes first, so that whatever it prepares or clears is done before the
        // shapes are drawn.
        TVWDoubleBufferedCtrl::Dessiner(AWidth, AHeight);
        if (AvecLissage)
            CreerGraphics();
        if (Formes) {
            CanvasDessin().Pen = {clBlack, 3, TPenStyle::psDash};
            CanvasDessin().Brush = {clRed, TBrushStyle::bsSolid};
            MoveTo(1, 1);
            LineTo(50, 50);
            Ellipse(Rect(10, 10, 40, 40), 128, HatchStyleTotal);
            // Bounds from 10 to 90 put the centre at (50, 50). The radial points (90, 50) and (50,
            // 10) describe the same quarter as a start of 0 and a sweep of -90, and the two must
            // agree: the plain drawing is checked by its points, the anti-aliased one by its
            // sweep.
            Pie(Rect(10, 10, 90, 90), {90, 50}, {50, 10}, 0, -90, 0, HatchStyleTotal);
        }
    }

    int  Reconstructions = 0;
    bool AvecLissage = true;
    bool Formes = false;
};

} // namespace

TEST(DoubleBufferedCtrl, IgnoresRepaintsBeforeTheFirstPaint)
{
    TControleCompte c;
    c.Repaint();
    c.Invalidate();
    EXPECT_EQ(c.Reconstructions, 0);
    EXPECT_FALSE(c.Pret());
    int fins = 0;
    c.OnEndUpdate = [&fins] { ++fins; };
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    EXPECT_TRUE(c.Pret());
    EXPECT_EQ(c.Reconstructions, 1);
    EXPECT_EQ(fins, 1);   // after the first paint
    EXPECT_EQ(c.Buffer().size(), QSize(200, 200));

    // Paints copy; only a change rebuilds.
    c.repaint();
    EXPECT_EQ(c.Reconstructions, 1);
    // Unlike Qt's repaint just above, Repaint rebuilds the buffer; the two names differ only by
    // their capital.
    c.Repaint();
    EXPECT_EQ(c.Reconstructions, 2);
}

TEST(DoubleBufferedCtrl, UpdatesNestAndEndOnce)
{
    TControleCompte c;
    int fins = 0;
    c.OnEndUpdate = [&fins] { ++fins; };
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    // The first paint has already raised OnEndUpdate, so the count starts again from here.
    fins = 0;
    // With no update open, EndUpdate leaves the depth at 0 instead of taking it to -1, and raises
    // nothing.
    c.EndUpdate();
    EXPECT_EQ(c.NbMisesAJour(), 0);
    EXPECT_EQ(fins, 0);
    c.BeginUpdate();
    c.BeginUpdate();
    const int avant = c.Reconstructions;
    // Both requests arrive at depth 2 and are held back. The first EndUpdate only brings the depth
    // to 1; the second reaches 0 and makes a single rebuild for the two.
    c.Repaint();
    c.Invalidate();
    c.EndUpdate();
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(c.Reconstructions, avant);
    c.EndUpdate();
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(c.Reconstructions, avant + 1);
}

TEST(DoubleBufferedCtrl, BufferSizeIsBounded)
{
    TControleCompte c;
    c.Dessiner(70000, 10);
    EXPECT_EQ(c.Buffer().size(), QSize(65535, 10));
    EXPECT_EQ(c.RectBuffer(), Rect(0, 0, 65535, 10));
    // A zero width with a negative height must end in a null image, not in an attempt to allocate
    // one.
    c.Dessiner(0, -5);
    EXPECT_TRUE(c.Buffer().isNull());
}

TEST(DoubleBufferedCtrl, ABurstOfResizesRebuildsOnceWhenStill)
{
    TControleCompte c;
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    const int avant = c.Reconstructions;
    QElapsedTimer depuisLeDernier;
    for (int i = 0; i < 10; ++i) {
        c.resize(200 + i * 5, 150);
        // Restarted on each turn, so the time read later runs from the last resize and not from
        // the start of the burst.
        depuisLeDernier.start();
    }
    // The paints of the burst only copy the old picture.
    QCoreApplication::processEvents();
    EXPECT_EQ(c.Reconstructions, avant);
    EXPECT_TRUE(c.RedimensionnementEnAttente());
    ASSERT_TRUE(QTest::qWaitFor([&c, avant] { return c.Reconstructions > avant; }, 5000));
    EXPECT_GE(depuisLeDernier.elapsed(), TVWDoubleBufferedCtrl::DelaiRedimensionnementMs);
    // Leaves time for a second, unwanted rebuild to show up. The expected width is that of the
    // last turn: 200 + 9 * 5 = 245.
    QTest::qWait(20);
    EXPECT_EQ(c.Reconstructions, avant + 1);
    EXPECT_EQ(c.Buffer().size(), QSize(245, 150));
}

TEST(DoubleBufferedCtrl, PlainDrawingWhenAntiAliasingIsForbidden)
{
    const bool ancien = RestrictionsApiWindows.SansGDIPlus;
    // The restriction is shared by the whole process. It is put back before the first check,
    // because a failing ASSERT leaves the test at once and would keep it set for the tests that
    // follow.
    RestrictionsApiWindows.SansGDIPlus = true;
    TControleCompte c;
    c.Formes = true;
    TRecordingCanvas canvas(Rect(0, 0, 100, 100));
    c.TracerSur(canvas, 100, 100);
    RestrictionsApiWindows.SansGDIPlus = ancien;

    EXPECT_TRUE(canvas.DuGenre(TRecordedPrimitive::Genre::FillPathGP).empty());
    const auto lignes = canvas.DuGenre(TRecordedPrimitive::Genre::Line);
    ASSERT_EQ(lignes.size(), 1u);
    // The pen asked for was 3 wide; the plain line is recorded with a width of 1.
    EXPECT_EQ(lignes[0].Pen.Width, 1);
    const auto ellipses = canvas.DuGenre(TRecordedPrimitive::Genre::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].Brush.Style, TBrushStyle::bsFDiagonal);
    // The pie between its radial points, counter-clockwise: a quarter from the right to the top.
    const auto secteurs = canvas.DuGenre(TRecordedPrimitive::Genre::Polygon);
    ASSERT_EQ(secteurs.size(), 1u);
    EXPECT_EQ(secteurs[0].Brush.Style, TBrushStyle::bsSolid);
    EXPECT_EQ(secteurs[0].Points.front(), (TPoint{50, 50}));
    EXPECT_EQ(secteurs[0].Points[1], (TPoint{90, 50}));
    EXPECT_EQ(secteurs[0].Points.back(), (TPoint{50, 10}));
    // Y grows downwards, so the upper right quarter around (50, 50) is X >= 50 with Y <= 50.
    for (const TPoint& p : secteurs[0].Points)
        EXPECT_TRUE(p.X >= 50 && p.Y <= 50) << p.X << "," << p.Y;
}

TEST(DoubleBufferedCtrl, AntiAliasedDrawingGoesThroughPaths)
{
    TControleCompte c;
    c.Formes = true;
    TRecordingCanvas canvas(Rect(0, 0, 100, 100));
    c.TracerSur(canvas, 100, 100);
    EXPECT_TRUE(canvas.DuGenre(TRecordedPrimitive::Genre::Line).empty());
    const auto remplis = canvas.DuGenre(TRecordedPrimitive::Genre::FillPathGP);
    // The paths come in drawing order: the ellipse at index 0, the pie at index 1.
    ASSERT_EQ(remplis.size(), 2u);
    EXPECT_EQ(remplis[1].Chemin.Elements()[0].Type, TElementCheminGP::Genre::Pie);
    EXPECT_FLOAT_EQ(remplis[1].Chemin.Elements()[0].Balayage, -90);
    // The drawing on the caller's canvas leaves the buffer alone.
    EXPECT_TRUE(c.Buffer().isNull());
    EXPECT_TRUE(c.Perime());
}
