/*
 * Tests the drawing zone through its public face, with OnCustomDraw handlers that count the
 * drawings, note their contexts or paint known colours to be read back from the buffer. Tests that
 * depend on Repaint put the zone in a shown parent, because a hidden zone ignores it. The others
 * call methods that work without a window.
 */
#include "CommunProduits/Affichage/graphiques/DrawingZone.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QRgb Rgb(TColor C)
{
    // qRgb sets the alpha to 255, so comparing a pixel with this also checks that it is opaque.
    return qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
}

} // namespace

TEST(DrawingZone, NewZonePaintsItsColour)
{
    QWidget parent;
    parent.resize(200, 100);
    TVWDrawingZone z(&parent);
    EXPECT_EQ(z.size(), QSize(65, 17));
    z.Color = HtmlColor(0x3273B5);
    int dessins = 0;
    z.OnCustomDraw = [&dessins](TVWDrawingZone*, TCanvas&, TDrawContexts) { ++dessins; };
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QImage image = z.grab().toImage();
    EXPECT_EQ(image.pixel(30, 8), Rgb(HtmlColor(0x3273B5)));
    EXPECT_TRUE(z.Dessine());
    // Showing and grabbing may draw a number of times that doesn't matter here, so the count is
    // compared with itself and not with a fixed number.
    const int apres = dessins;
    // The same size again draws nothing new; a paint only copies.
    z.resize(65, 17);
    z.repaint();
    EXPECT_EQ(dessins, apres);
}

TEST(DrawingZone, GrowingKeepsThePixelsAndFillsTheNewStrips)
{
    QWidget parent;
    parent.resize(200, 100);
    TVWDrawingZone z(&parent);
    z.Color = clRed;
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    z.OnCustomDraw = [](TVWDrawingZone*, TCanvas& C, TDrawContexts) {
        C.Brush.Color = clBlue;
        C.FillRect(Rect(0, 0, 10, 10));
    };
    // Color and OnCustomDraw are plain fields that trigger nothing when assigned, so the drawing
    // is asked for here.
    z.Repaint();
    ASSERT_EQ(z.Buffer().pixel(5, 5), Rgb(clBlue));
    // Growing by hand: the brush of the last background clearing fills what is new.
    z.OnCustomDraw = nullptr;
    z.SetBuffered(true);
    z.Color = clLime;
    // The zone is visible and lies within its parent, so this resize draws at once, with the lime
    // set just before.
    z.resize(100, 40);
    EXPECT_EQ(z.Buffer().size(), QSize(100, 40));
    // (90, 5) lies in the strip added on the right of the old 65 by 17 image, (5, 35) in the one
    // added below it.
    EXPECT_EQ(z.Buffer().pixel(90, 5), Rgb(clLime));
    EXPECT_EQ(z.Buffer().pixel(5, 35), Rgb(clLime));
    z.resize(30, 10);
    EXPECT_EQ(z.Buffer().size(), QSize(30, 10));
}

TEST(DrawingZone, UnbufferedZoneSizesItself)
{
    TVWDrawingZone z;
    z.SetBuffered(false);
    // Without a buffer, the method resizes the widget itself and no image is made.
    z.DimensionnerBuffer(120, 30);
    EXPECT_EQ(z.size(), QSize(120, 30));
    EXPECT_TRUE(z.Buffer().isNull());
    z.DimensionnerBuffer(70000, -4);
    EXPECT_EQ(z.size(), QSize(65535, 0));
}

TEST(DrawingZone, DragDrawsOnceWithTheDragContext)
{
    TVWDrawingZone z;
    std::vector<bool> avecGlisser;
    z.OnCustomDraw = [&avecGlisser](TVWDrawingZone*, TCanvas& C, TDrawContexts AContextes) {
        avecGlisser.push_back(AContextes.Contient(TDrawContext::dcDrag));
        C.Brush.Color = AContextes.Contient(TDrawContext::dcDrag) ? clYellow : clWhite;
        C.FillRect(C.ClipRect());
    };
    // Works on a zone that was never shown, since ImageGlisser draws directly and doesn't go
    // through Repaint.
    const QImage image = z.ImageGlisser();
    // Two drawings, in this order: the picture to drag, then the normal look put back in the
    // buffer.
    EXPECT_EQ(avecGlisser, (std::vector<bool>{true, false}));
    EXPECT_FALSE(z.DrawContexts.Contient(TDrawContext::dcDrag));
    ASSERT_EQ(image.size(), QSize(65, 17));
    EXPECT_EQ(image.pixel(3, 3), Rgb(clYellow));
    EXPECT_EQ(z.Buffer().pixel(3, 3), Rgb(clWhite));
}

TEST(DrawingZone, HintAtAPoint)
{
    TVWDrawingZone z;
    z.Hint = QStringLiteral("Bulle");
    EXPECT_EQ(z.TexteBulle(3, 3), QStringLiteral("Bulle"));
    z.OnHintPoint = [](TVWCustomDrawingZone*, int32_t AX, int32_t, QString& ATexte) {
        if (AX > 30)
            ATexte.clear();
        else
            ATexte = QStringLiteral("Gauche");
    };
    // The limit is 30: a point at 3 takes the handler's text, one at 40 has its hint cleared.
    EXPECT_EQ(z.TexteBulle(3, 3), QStringLiteral("Gauche"));
    EXPECT_EQ(z.TexteBulle(40, 3), QString());
}

TEST(DrawingZone, HotTrackingSwitchesTheRollOverContext)
{
    QWidget parent;
    TVWDrawingZone z(&parent);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Called directly in place of a real mouse entry; with HotTracking still off, the context must
    // not change.
    z.EntreeSouris();
    EXPECT_FALSE(z.DrawContexts.Contient(TDrawContext::dcRollOver));
    z.HotTracking = true;
    TDrawContexts vus;
    z.OnCustomDraw = [&vus](TVWDrawingZone*, TCanvas&, TDrawContexts AContextes) { vus = AContextes; };
    z.EntreeSouris();
    // The set is filled by the drawing itself, so this shows both that the context changed and
    // that a redraw followed.
    EXPECT_TRUE(vus.Contient(TDrawContext::dcRollOver));
    z.SortieSouris();
    EXPECT_FALSE(vus.Contient(TDrawContext::dcRollOver));
}
