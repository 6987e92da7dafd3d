/*
 * Checks the legend's texts, row order, hit rectangles, sizing and lifetime against a real
 * TVWPieGraph. The drawing test paints on a recording canvas with fixed text metrics and reads
 * back the recorded primitives, while the hovering and sizing tests show a real widget. Rows can
 * be hit only after a drawing has stored their rectangles in the chart's values, so those tests
 * draw or wait before they move the mouse.
 */
#include "CommunProduits/Affichage/graphiques/PieLegend.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/graphiques/PieGraph.h"

#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

class TCanvasMetriqueFixe : public TRecordingCanvas
{
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Six pixels a character and 13 a line whatever the font, so that the expected coordinates do
    // not depend on the machine.
    TSize TextExtent(const QString& ATexte) const override { return {int32_t(6 * ATexte.size()), 13}; }
};

// The written texts in drawing order, which gives the order of rows and columns.
QStringList Textes(const TRecordingCanvas& C)
{
    QStringList r;
    for (const TRecordedPrimitive& p : C.DuGenre(TRecordedPrimitive::Genre::TextOut))
        r << p.Texte;
    return r;
}

} // namespace

// With the French decimal separator of the console.
TEST(PieLegend, NumberAndPercentageFormats)
{
    struct Cas { double nombre; const char* texte; const char* pourcentage; };
    // 1e20 is beyond the 64-bit limit: the number is written without decimals, the percentage with
    // two.
    const Cas cas[] = {{2.5, "2,50", "2,50%"}, {3, "3", "3%"}, {12.5, "12,50", "12,50%"}, {25, "25", "25%"},
                       {0, "0", "0%"}, {1e20, "100000000000000000000", "100000000000000000000,00%"}};
    for (const Cas& c : cas) {
        EXPECT_EQ(TVWPieLegend::TexteNombre(c.nombre), QString::fromUtf8(c.texte)) << c.nombre;
        EXPECT_EQ(TVWPieLegend::TextePourcentage(c.nombre), QString::fromUtf8(c.pourcentage)) << c.nombre;
    }
}

TEST(PieLegend, RowsByGroupWithNullValuesApart)
{
    TVWPieGraph g;
    g.Valeurs().AddValue(QStringLiteral("Creuse"), 10, clNone);
    g.Valeurs().AddValue(QStringLiteral("Zéro"), 0, clRed);
    g.Valeurs().AddValue(QStringLiteral("Inconnue"), std::numeric_limits<double>::quiet_NaN(), clRed);
    g.Valeurs().AddValue(QStringLiteral("Grande"), 30, clBlue);
    g.Valeurs().AddValue(QStringLiteral("Petite"), 0.5, clGreen);
    // 0.5 out of 40.5 makes about 4.4 degrees, below 5, so "Petite" is grouped; "Creuse" takes
    // about 89 degrees and stays apart.
    g.RegroupAngleLessThan = 5;
    TCanvasMetriqueFixe chart(Rect(0, 0, 300, 200));
    // The chart is drawn before the legend, which reads the grouping and percentages held by the
    // chart's values.
    g.TracerSur(chart, 300, 200);

    TVWPieLegend l;
    g.SetLegend(&l);
    ASSERT_EQ(l.Chart(), &g);
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 300));
    l.TracerSur(canvas, 300, 300);
    const QStringList textes = Textes(canvas);
    // Ordinary rows first, then "Autres" with its grouped value, the null values without number or
    // percentage, and the total. NaN is listed among the null values, and 10 out of 40.5 gives
    // 24,69%.
    EXPECT_EQ(textes, (QStringList{QStringLiteral("Creuse"), QStringLiteral("10"), QStringLiteral("24,69%"),
                                   QStringLiteral("Grande"), QStringLiteral("30"), QStringLiteral("74,07%"),
                                   QStringLiteral("Autres"), QStringLiteral("0,50"), QStringLiteral("1,23%"),
                                   QStringLiteral("Petite"), QStringLiteral("0,50"), QStringLiteral("1,23%"),
                                   QStringLiteral("Valeurs nulles"), QStringLiteral("Zéro"),
                                   QStringLiteral("Inconnue"), QStringLiteral("Total"), QStringLiteral("40,50")}));
    // The value without colour gets a hollow box crossed by its diagonals.
    const auto rectangles = canvas.DuGenre(TRecordedPrimitive::Genre::Rectangle);
    ASSERT_FALSE(rectangles.empty());
    EXPECT_EQ(rectangles.front().Brush.Style, TBrushStyle::bsClear);
    // The margin of 2 places the corner, and the box side is the line height: 2 + 13 = 15.
    EXPECT_EQ(rectangles.front().Rect, Rect(2, 2, 15, 15));
    // Null rows have no height: hovering them gives nothing.
    const TGraphValue& zero = *g.Valeurs().Items(1);
    EXPECT_EQ(zero.ValPieInfo.ValLgdRect.Height(), 0);
    EXPECT_EQ(l.ValeurEnPoint(5, zero.ValPieInfo.ValLgdRect.Top), nullptr);
    const TRect& creuse = g.Valeurs().Items(0)->ValPieInfo.ValLgdRect;
    // One pixel inside the row's corner falls on the colour box, which belongs to the row.
    EXPECT_EQ(l.ValeurEnPoint(creuse.Left + 1, creuse.Top + 1), g.Valeurs().Items(0));

    l.DrawNullValues = false;
    // The canvas accumulates what is drawn, so it is emptied before each new drawing.
    canvas.Vider();
    l.TracerSur(canvas, 300, 300);
    EXPECT_FALSE(Textes(canvas).contains(QStringLiteral("Valeurs nulles")));
    EXPECT_FALSE(Textes(canvas).contains(QStringLiteral("Zéro")));

    l.SetColumns({TVWPieLegend::TColumn::colVal});
    canvas.Vider();
    l.TracerSur(canvas, 300, 300);
    EXPECT_FALSE(Textes(canvas).contains(QStringLiteral("24,69%")));
    EXPECT_TRUE(Textes(canvas).contains(QStringLiteral("10")));
}

TEST(PieLegend, HoveringARowHighlightsTheSector)
{
    TVWPieGraph g;
    g.Valeurs().AddValue(QStringLiteral("A"), 10, clRed);
    g.Valeurs().AddValue(QStringLiteral("B"), 0, clBlue);
    g.Valeurs().AddValue(QStringLiteral("C"), 30, clGreen);
    TVWPieLegend l;
    g.SetLegend(&l);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    // Leaves time for a paint, without which the rectangles read below would still be empty.
    QTest::qWait(150);
    const TRect& c = g.Valeurs().Items(2)->ValPieInfo.ValLgdRect;
    ASSERT_FALSE(c.IsEmpty());
    QTest::mouseMove(&l, QPoint(c.Left + 3, c.Top + 3));
    EXPECT_EQ(g.ValeurSurvolee(), g.Valeurs().Items(2));
    const TRect& b = g.Valeurs().Items(1)->ValPieInfo.ValLgdRect;
    // The top of a null row lies within no rectangle, so moving there also removes the highlight
    // set on "C".
    QTest::mouseMove(&l, QPoint(b.Left + 3, b.Top));
    EXPECT_EQ(g.ValeurSurvolee(), nullptr);
}

TEST(PieLegend, SizesItselfToItsContent)
{
    TVWPieGraph g;
    g.Valeurs().AddValue(QStringLiteral("Un nom assez long"), 10, clRed);
    g.Valeurs().AddValue(QStringLiteral("B"), 30, clGreen);
    TVWPieLegend l;
    l.resize(500, 500);
    g.SetLegend(&l);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    // Runs the measuring pass at once, so that Sizes and the widget's size can be read straight
    // after.
    l.Repaint();
    const TSize mesure = l.Sizes();
    EXPECT_GT(mesure.cx, 0);
    EXPECT_GT(mesure.cy, 0);
    EXPECT_LT(l.width(), 500);
    EXPECT_LT(l.height(), 500);

    TVWPieLegend haut;
    haut.resize(400, 10);
    haut.Align = TAlign::alTop;
    // A chart has one legend: setting the new one detaches the first, whose Chart becomes null.
    g.SetLegend(&haut);
    EXPECT_EQ(g.Legend(), &haut);
    EXPECT_EQ(l.Chart(), nullptr);
    haut.Repaint();
    EXPECT_EQ(haut.width(), 400);
    // The height is the measured content plus one text height, hence strictly greater; the width
    // of 400 is kept because of alTop.
    EXPECT_GT(haut.height(), haut.Sizes().cy);
}

TEST(PieLegend, OutlivesOrIsOutlivedByItsChart)
{
    // Held by pointer so that both orders of destruction can be tried, first the chart, then the
    // legend.
    auto l = std::make_unique<TVWPieLegend>();
    {
        TVWPieGraph g;
        g.SetLegend(l.get());
    }
    EXPECT_EQ(l->Chart(), nullptr);
    // Repainting without a chart must only measure an empty content.
    l->Repaint();
    TVWPieGraph g;
    g.SetLegend(l.get());
    l.reset();
    EXPECT_EQ(g.Legend(), nullptr);
}
