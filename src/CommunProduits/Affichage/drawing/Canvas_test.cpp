/*
 * Exercises the state that the canvas base class keeps, through a recording canvas that stores
 * primitives, and the choice of fonts. The tests cover saved states, pen movement, size
 * conversion, font lookup and text measures. The font family checks depend on the fonts installed
 * where they run.
 */
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Canvas, SaveAndRestoreState)
{
    TRecordingCanvas c({0, 0, 100, 50});
    c.Pen = {clRed, 3, TPenStyle::psDash};
    const int32_t n1 = c.SaveDC();
    c.Pen.Color = clBlue;
    c.Brush = {clGreen, TBrushStyle::bsClear};
    c.Font.Height = -20;
    c.SetBkMode(TBkMode::TRANSPARENT);
    c.IntersectClipRect({10, 10, 30, 30});
    const int32_t n2 = c.SaveDC();
    // The top 0 and the right edge 90 lie outside the current clip, so the result keeps 10 and 30
    // from it.
    c.IntersectClipRect({20, 0, 90, 20});
    EXPECT_EQ(c.ClipRect(), (TRect{20, 10, 30, 20})) << "clips intersect";
    c.Brush.Color = clYellow;

    // -1 takes back level 2 alone; level 1 stays for the next restore.
    EXPECT_TRUE(c.RestoreDC(-1));
    EXPECT_EQ(c.ClipRect(), (TRect{10, 10, 30, 30}));
    EXPECT_EQ(c.Brush, (TBrush{clGreen, TBrushStyle::bsClear}));
    EXPECT_TRUE(c.RestoreDC(n1));
    EXPECT_EQ(c.Pen, (TPen{clRed, 3, TPenStyle::psDash}));
    EXPECT_EQ(c.Font.Height, -11);
    EXPECT_EQ(c.GetBkMode(), TBkMode::OPAQUE);
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 100, 50})) << "no clip: the whole surface";
    EXPECT_FALSE(c.RestoreDC(n2)) << "a level already restored";
    // With the stack empty, -1 works out to level 0, which is refused.
    EXPECT_FALSE(c.RestoreDC(-1));
    {
        // The guard dies with the inner block, which brings back the width of 3.
        TCanvasStateGuard garde(c);
        c.Pen.Width = 9;
    }
    EXPECT_EQ(c.Pen.Width, 3);
}

TEST(Canvas, LinesFollowThePenPosition)
{
    TRecordingCanvas c;
    c.MoveTo(1, 2);
    c.LineTo(5, 6);
    c.LineTo(7, 8);
    const auto lignes = c.DuGenre(TRecordedPrimitive::Genre::Line);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].Points, (TPointArr{{1, 2}, {5, 6}}));
    EXPECT_EQ(lignes[1].Points, (TPointArr{{5, 6}, {7, 8}}));
}

TEST(Canvas, FontSizesAtDesignResolution)
{
    struct Cas { int32_t points, hauteur; };
    // 11 points make 14.67 pixels, rounded to 15; back again, 15 × 72 ÷ 96 = 11.25 gives 11, so
    // the size survives the round trip.
    const Cas cas[] = {{8, -11}, {9, -12}, {10, -13}, {11, -15}, {12, -16}};
    for (const Cas& c : cas) {
        TFont f;
        f.SetSize(c.points);
        EXPECT_EQ(f.Height, c.hauteur) << c.points;
        EXPECT_EQ(f.Size(), c.points) << c.points;
    }
}

TEST(Canvas, FacesResolveToInstalledFonts)
{
    struct Cas { const char* nom; const char* famille; };
    const Cas cas[] = {{"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"},
                       {"Times New Roman", "Liberation Serif"}, {"Police inexistante", "DejaVu Sans"}};
    for (const Cas& c : cas) {
        TFont f;
        f.Name = c.nom;
        const QFont q = QFontDepuisPolice(f);
        EXPECT_EQ(QFontInfo(q).family(), QString::fromLatin1(c.famille)) << c.nom;
        // The default height of -11 is a character height, so it serves as the pixel size without
        // its sign.
        EXPECT_EQ(q.pixelSize(), 11);
    }
    TFont gras;
    gras.Style = {TFontStyle::fsBold, TFontStyle::fsUnderline};
    gras.Height = 20;   // cell height: the em is smaller
    const QFont q = QFontDepuisPolice(gras);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.italic());
    EXPECT_LT(q.pixelSize(), 20);
    EXPECT_GT(q.pixelSize(), 14);
}

TEST(Canvas, MeasuresTextWithoutADevice)
{
    TRecordingCanvas c;
    const TSize vide = c.TextExtent(QString());
    const TSize mot = c.TextExtent(QStringLiteral("Élève"));
    EXPECT_EQ(vide.cx, 0);
    EXPECT_GT(mot.cx, 20);
    EXPECT_EQ(mot.cy, vide.cy);
    c.Font.Height = -22;
    // Twice the height need not give exactly twice the width, so the check only asks for more than
    // one and a half times.
    EXPECT_GT(c.TextWidth(QStringLiteral("Élève")), mot.cx * 3 / 2);
    c.TextOut(4, 5, QStringLiteral("Élève"));
    // The measures above recorded nothing: the one primitive is the TextOut.
    ASSERT_EQ(c.Primitives().size(), 1u);
    EXPECT_EQ(c.Primitives()[0].Texte, QStringLiteral("Élève"));
    EXPECT_EQ(c.Primitives()[0].Rect.TopLeft(), Point(4, 5));
}
