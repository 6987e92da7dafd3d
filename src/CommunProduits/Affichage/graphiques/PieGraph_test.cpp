/*
 * Draws pie charts onto a canvas that records its primitives, then compares the recording, and the
 * geometry the chart keeps from the drawing, with numbers worked out by hand. The usual path is to
 * fill the series, set the options, call TracerSur, and read angles, label rectangles, button
 * places or hit tests, which depend on that call having come first. Fixed text metrics keep the
 * layout arithmetic independent of installed fonts. The keyboard and mouse tests show a real
 * window instead and send it events. Other tests read texts, angles or settings without any
 * drawing.
 */
#include "CommunProduits/Affichage/graphiques/PieGraph.h"

#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "core/system/InfoSysteme.h"
#include "testing/ModeAffichage.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>

namespace {

// Every character 6 pixels wide, every line 13 high: the layout's arithmetic is then the
// one written down for a caption of 60 × 13.
class TCanvasMetriqueFixe : public TRecordingCanvas
{
public:
    using TRecordingCanvas::TRecordingCanvas;
    // size() counts UTF-16 units, so a precomposed accented letter is one unit of 6 pixels.
    // "Graphique1" has 10 characters and gives 60 × 13. The expected positions below rest on these
    // metrics.
    TSize TextExtent(const QString& ATexte) const override { return {int32_t(6 * ATexte.size()), 13}; }
};

// Scoped switch for a flag shared by the whole process. The old value comes back when the object
// goes out of scope, which also happens when a failed ASSERT returns early from a test, so the
// next test does not inherit the restriction.
class SansGDIPlus
{
public:
    SansGDIPlus() : FAncien(RestrictionsApiWindows.SansGDIPlus) { RestrictionsApiWindows.SansGDIPlus = true; }
    ~SansGDIPlus() { RestrictionsApiWindows.SansGDIPlus = FAncien; }

private:
    bool FAncien;
};

std::vector<const TRecordedPrimitive*> Secteurs(const TRecordingCanvas& C)
{
    // The pointers refer to the canvas's own recording, in drawing order. The canvas must outlive
    // them and must not be cleared or drawn on while they are in use.
    std::vector<const TRecordedPrimitive*> r;
    // The emptiness test comes before the first element is read. The icons of the two mode buttons
    // pass this filter too, so counts taken from the result include them.
    for (const TRecordedPrimitive& p : C.Primitives())
        if (p.Type == TRecordedPrimitive::Genre::FillPathGP && !p.Chemin.EstVide()
            && p.Chemin.Elements()[0].Type == TElementCheminGP::Genre::Pie)
            r.push_back(&p);
    return r;
}

// The point halfway between the centre and the circle, in the middle of the value's sector.
TPoint MilieuSecteur(const TVWPieGraph& G, const TGraphValue& V)
{
    // The angles are those stored by the last drawing, in degrees, with Y growing downwards. For a
    // start of 0, a sweep of -90, a radius of 50 and the centre at {150, 100}, the middle is at
    // -45°: 25 × 0.707 rounds to 18, which gives {168, 82}, up and to the right.
    const auto& p = V.ValPieInfo;
    const double a = (p.ValStartAngle + p.ValSweepAngle / 2) * std::numbers::pi / 180;
    return {G.Centre().X + int32_t(std::lround(G.Rayon() / 2.0 * std::cos(a))),
            G.Centre().Y + int32_t(std::lround(G.Rayon() / 2.0 * std::sin(a)))};
}

// Values are named A, B, C and so on by position, which the label tests rely on. The colours start
// again after the sixth value.
void Remplir(TVWPieGraph& G, std::initializer_list<double> AValeurs)
{
    const TColor couleurs[] = {HtmlColor(0x3273B5), HtmlColor(0xDC001E), HtmlColor(0x0A9B6A), HtmlColor(0xF39C12),
                               HtmlColor(0x8E44AD), HtmlColor(0x16A085)};
    int i = 0;
    for (double v : AValeurs) {
        G.Valeurs().AddValue(QString(QChar('A' + i)), v, couleurs[i % 6]);
        ++i;
    }
}

} // namespace

TEST(PieGraph, LayoutOfA300By200Chart)
{
    struct Cas { const char* nom; const char* titre; bool donut; bool gdiPlus; int32_t diametre, rayon; TPoint centre; };
    // The numbers follow from the height left under the caption: 200 - 19 = 181, and the centre is
    // at 19 + 181 / 2 = 109. A pie has a quarter of the diameter as radius (181 / 4 = 45), which
    // leaves room for labels, and a donut has half (181 / 2 = 90). The smoothed donut gives up two
    // pixels of diameter, 179 / 2 = 89, around the same centre.
    const Cas cas[] = {
        {"camembert titré", "Graphique1", false, true, 181, 45, {150, 109}},
        {"beignet titré, lissé", "Graphique1", true, true, 179, 89, {150, 109}},
        {"beignet titré, sans lissage", "Graphique1", true, false, 181, 90, {150, 109}},
        {"camembert sans titre", "", false, true, 200, 50, {150, 100}},
    };
    for (const Cas& c : cas) {
        // Declared outside the if so that the restriction, when set, lasts through the drawing and
        // ends with this iteration. The following case then starts from the normal setting.
        std::optional<SansGDIPlus> restriction;
        if (!c.gdiPlus)
            restriction.emplace();
        TVWPieGraph g;
        Remplir(g, {30, 70});
        g.SetCaption(QString::fromUtf8(c.titre));
        g.SetDonutMode(c.donut);
        TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
        g.TracerSur(canvas, 300, 200);
        EXPECT_EQ(g.Diametre(), c.diametre) << c.nom;
        EXPECT_EQ(g.Rayon(), c.rayon) << c.nom;
        EXPECT_EQ(g.Centre(), c.centre) << c.nom;
        EXPECT_EQ(g.RectPie(), Rect(c.centre.X - c.rayon, c.centre.Y - c.rayon, c.centre.X + c.rayon, c.centre.Y + c.rayon))
            << c.nom;
        // Secteurs recognises GP path primitives, so this check is limited to the cases drawn
        // without the restriction.
        if (c.gdiPlus) {
            // Both sectors on the pie's rectangle; the caption box is 90 × 19.
            const auto secteurs = Secteurs(canvas);
            ASSERT_GE(secteurs.size(), 2u) << c.nom;
            EXPECT_EQ(secteurs[0]->Chemin.Elements()[0].Rect, (TRectGP{c.centre.X - c.rayon, c.centre.Y - c.rayon, 2 * c.rayon, 2 * c.rayon}))
                << c.nom;
        }
        // True when the title has at least one character. An untitled chart has no caption box to
        // look for.
        if (*c.titre) {
            const auto rectangles = canvas.DuGenre(TRecordedPrimitive::Genre::Rectangle);
            ASSERT_FALSE(rectangles.empty()) << c.nom;
            // The box is centred: (300 - 90) / 2 = 105, and 105 + 90 = 195.
            EXPECT_EQ(rectangles.front().Rect, Rect(105, 1, 195, 19)) << c.nom;
        }
    }
}

TEST(PieGraph, SectorsFollowTheOrientationFromTheStartAngle)
{
    TVWPieGraph g;
    Remplir(g, {25, 75});
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    g.TracerSur(canvas, 300, 200);
    // These references are read again after the second drawing below, so TracerSur has to update
    // the angles of the existing values in place.
    const auto& a = g.Valeurs().Items(0)->ValPieInfo;
    const auto& b = g.Valeurs().Items(1)->ValPieInfo;
    // A quarter of the total is 90°. Counter-clockwise sweeps are negative because Y grows
    // downwards: the first sector runs from the rightmost point of the circle to its top, and the
    // second covers the other 270° from there.
    EXPECT_FLOAT_EQ(a.ValStartAngle, 0);
    EXPECT_FLOAT_EQ(a.ValSweepAngle, -90);
    EXPECT_FLOAT_EQ(b.ValStartAngle, -90);
    EXPECT_FLOAT_EQ(b.ValSweepAngle, -270);
    EXPECT_EQ(a.ValANG1, (TPoint{g.Centre().X + g.Rayon(), g.Centre().Y}));
    EXPECT_EQ(a.ValANG2, (TPoint{g.Centre().X, g.Centre().Y - g.Rayon()}));

    // An angle of 90 points down on the screen. A clockwise quarter from there ends at 180°, the
    // leftmost point.
    g.Orientation = TVWPieGraph::TOrientation::ClockWise;
    g.SetStartAtAngle(90);
    g.TracerSur(canvas, 300, 200);
    EXPECT_FLOAT_EQ(a.ValStartAngle, 90);
    EXPECT_FLOAT_EQ(a.ValSweepAngle, 90);
    EXPECT_EQ(a.ValANG2, (TPoint{g.Centre().X - g.Rayon(), g.Centre().Y}));
}

TEST(PieGraph, SmallValuesAreGroupedUnderAutresDrawnLast)
{
    TVWPieGraph g;
    Remplir(g, {50, 46, 3, 1});
    // The threshold is compared with percentages, not degrees: the value of 3 % spans 10.8° and is
    // grouped all the same under a limit of 5.
    g.RegroupAngleLessThan = 5;
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    g.TracerSur(canvas, 300, 200);
    const bool groupees[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.Valeurs().Items(i)->ValPieInfo.ValGrouped, groupees[i]) << i;
    EXPECT_EQ(g.Autres().ValName, QStringLiteral("Autres"));
    // 3 + 1 = 4 on a total of 100, so the sum and the percentage are the same number here.
    EXPECT_DOUBLE_EQ(g.Autres().ValDouble, 4);
    EXPECT_DOUBLE_EQ(g.Autres().ValPerCent, 4);
    const auto secteurs = Secteurs(canvas);
    ASSERT_EQ(secteurs.size(), 3u + 2u);   // three sectors, then the two mode buttons
    // The third sector drawn is the grouped one, in opaque grey. It comes after the two values of
    // 50 and 46 that keep their own sectors.
    EXPECT_EQ(secteurs[2]->Brosse.Couleur, 0xFF808080u);
    EXPECT_FLOAT_EQ(g.Autres().ValPieInfo.ValSweepAngle, -4 * 3.6f);
    // The sectors close the circle: "Autres" ends where the first value starts.
    EXPECT_EQ(g.Autres().ValPieInfo.ValANG2, g.Valeurs().Items(0)->ValPieInfo.ValANG1);
}

TEST(PieGraph, OneValueIsAWholeDiscAndAThinOneALine)
{
    TVWPieGraph g;
    Remplir(g, {7});
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    g.TracerSur(canvas, 300, 200);
    const auto remplis = canvas.DuGenre(TRecordedPrimitive::Genre::FillPathGP);
    ASSERT_FALSE(remplis.empty());
    // A value that is the whole total is filled as an ellipse rather than as a sector closing on
    // itself.
    EXPECT_EQ(remplis.front().Chemin.Elements()[0].Type, TElementCheminGP::Genre::Ellipse);

    TVWPieGraph fin;
    // 1 in 1000 is 0.36°, an arc of about 0.3 pixel at this chart's radius of 50. Both ends fall
    // on the same pixel, so the value is expected as a line from the centre to the circle.
    Remplir(fin, {999, 1});
    // Without this the front primitive checked at the end would still be the ellipse of the first
    // chart.
    canvas.Vider();
    fin.TracerSur(canvas, 300, 200);
    const TGraphValue& v = *fin.Valeurs().Items(1);
    bool ligne = false;
    for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::DrawPathGP))
        ligne = ligne || (p.Chemin.Elements()[0].Type == TElementCheminGP::Genre::Line
                          && p.Chemin.Elements()[0].Points == TPointArr{fin.Centre(), v.ValPieInfo.ValANG2});
    EXPECT_TRUE(ligne);
    // Its neighbour of 999 closes on itself within a pixel: a whole disc under the line.
    EXPECT_EQ(Secteurs(canvas).size(), 2u);
    EXPECT_EQ(canvas.DuGenre(TRecordedPrimitive::Genre::FillPathGP).front().Chemin.Elements()[0].Type,
              TElementCheminGP::Genre::Ellipse);
}

// Counts from a server may be anything: the chart then shows its empty circle and answers no
// value, and neither drawing nor hit testing divides by zero or turns an infinity into pixels.
TEST(PieGraph, UnusableSeriesDrawAnEmptyChart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Cas { const char* nom; std::vector<double> valeurs; };
    // The cases reach the empty chart by different routes: nothing to add, a total of zero with
    // parts that are not zero (5 - 5), a negative part in a positive total (10 - 3 + 4 = 11), an
    // infinite part, and a total that overflows to infinity from two finite values. The last case
    // has a finite total and is still expected to be refused.
    const Cas cas[] = {
        {"vide", {}},
        {"zéros", {0, 0, 0}},
        {"NaN seuls", {nan, nan}},
        {"somme nulle", {5, -5}},
        {"négatif", {10, -3, 4}},
        {"infini", {3, inf}},
        {"moins l'infini", {-inf, 2}},
        {"somme débordante", {1e308, 1e308}},
        {"énorme", {1e300, 1}},
    };
    for (const Cas& c : cas) {
        for (bool donut : {false, true}) {
            TVWPieGraph g;
            for (double v : c.valeurs)
                g.Valeurs().AddValue(QStringLiteral("V"), v, clRed);
            g.SetDonutMode(donut);
            g.RegroupAngleLessThan = 5;
            TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
            g.TracerSur(canvas, 300, 200);
            EXPECT_EQ(Secteurs(canvas).size(), 2u) << c.nom << " (the mode buttons only)";
            // A grid of 43 × 29 points over the whole control, so that the centre, the ring, the
            // buttons and the corners are all probed. The first point that answers a value ends
            // the test.
            for (int32_t x = 0; x < 300; x += 7)
                for (int32_t y = 0; y < 200; y += 7)
                    ASSERT_EQ(g.ValeurEnPoint(x, y), nullptr) << c.nom;
            for (double a : {0.0, 90.0, -45.0, 359.0, nan})
                EXPECT_EQ(g.ValeurAAngle(a), nullptr) << c.nom;
            // The values still exist although none is drawn, so hovering, selecting and asking for
            // a hint must work on them, and the hint must not be empty.
            if (g.Valeurs().Count() > 0) {
                g.SetValeurSurvolee(g.Valeurs().Items(0));
                g.SelectionnerValeur(g.Valeurs().Items(0), false);
                EXPECT_FALSE(g.TexteBulle(g.Valeurs().Items(0)).isEmpty());
            }
            // And in pixels.
            QImage image(300, 200, QImage::Format_ARGB32);
            TPainterCanvas peintre(&image);
            g.TracerSur(peintre, 300, 200);
        }
    }
}

TEST(PieGraph, NaNCountsAsZero)
{
    // Unlike a series made of NaN alone, one NaN beside a usable number leaves the chart usable:
    // it adds nothing to the total, and the other value takes 100 %.
    TVWPieGraph g;
    Remplir(g, {std::numeric_limits<double>::quiet_NaN(), 40});
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    g.TracerSur(canvas, 300, 200);
    EXPECT_DOUBLE_EQ(g.Total(), 40);
    EXPECT_DOUBLE_EQ(g.Valeurs().Items(1)->ValPerCent, 100);
    // The point is about 14 pixels from the centre, well inside the radius of 50 and off the
    // centre itself, which answers no value.
    EXPECT_EQ(g.ValeurEnPoint(g.Centre().X + 10, g.Centre().Y + 10), g.Valeurs().Items(1));
}

TEST(PieGraph, StartAtAngleIsNormalised)
{
    struct Cas { double donne, garde; };
    // The setter does not reduce modulo 360. The results are those of adding 360 once to a
    // negative angle and then limiting to 0..360: -90 gives 270, -400 gives -40 and then 0, while
    // 400 and 720 both stop at 360. NaN becomes 0.
    const Cas cas[] = {{-90, 270}, {400, 360}, {0, 0}, {45.5, 45.5}, {-360, 0}, {-400, 0}, {720, 360},
                       {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Cas& c : cas) {
        TVWPieGraph g;
        g.SetStartAtAngle(c.donne);
        EXPECT_DOUBLE_EQ(g.StartAtAngle(), c.garde) << c.donne;
    }
}

TEST(PieGraph, WheelTurnsSixDegreesPerNotch)
{
    TVWPieGraph g;
    Remplir(g, {1, 2, 3});
    // A delta of 120 is one notch of a usual wheel. sendEvent delivers the event before it
    // returns, so the new angle can be read at once, and the chart need not be shown.
    auto molette = [&g](int ADelta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&g, &e);
        return g.StartAtAngle();
    };
    // From 0, one notch back wraps to 354 instead of stopping at 0.
    EXPECT_DOUBLE_EQ(molette(-120), 354);
    EXPECT_DOUBLE_EQ(molette(-120), 348);
    EXPECT_DOUBLE_EQ(molette(-120), 342);
    g.SetStartAtAngle(354);
    // 354 + 6 lands on 360, which is kept as such. The next notch goes on to 6, so the wheel wraps
    // where SetStartAtAngle with 366 would stop at 360.
    EXPECT_DOUBLE_EQ(molette(120), 360);
    EXPECT_DOUBLE_EQ(molette(120), 6);
    EXPECT_DOUBLE_EQ(molette(120), 12);
}

// Numbers follow the French decimal separator of the console.
TEST(PieGraph, LabelTexts)
{
    struct Cas { bool labels, valeurs; const char* attendu; };
    // With both switches off the label falls back to the name, so it is not empty. 12.5 on a total
    // of 100 is written with two decimals, and no drawing is needed to get the percentage.
    const Cas cas[] = {{true, true, "A - (12,50%)"}, {false, true, "(12,50%)"}, {true, false, "A"}, {false, false, "A"}};
    for (const Cas& c : cas) {
        TVWPieGraph g;
        Remplir(g, {12.5, 87.5});
        g.DrawLabels = c.labels;
        g.DrawValues = c.valeurs;
        EXPECT_EQ(g.TexteEtiquette(g.Valeurs().Items(0)), QString::fromUtf8(c.attendu));
    }
    TVWPieGraph g;
    Remplir(g, {12.5, 87.5});
    // The handler receives the text by reference, and what it leaves there replaces the default
    // label.
    g.OnValueDrawTxtEvent = [](TVWPieGraph*, TGraphValue* AValeur, QString& ATexte) { ATexte = AValeur->ValName + "!"; };
    EXPECT_EQ(g.TexteEtiquette(g.Valeurs().Items(0)), QStringLiteral("A!"));
}

TEST(PieGraph, DonutModeAndLabelSwitches)
{
    TVWPieGraph g;
    g.DrawLabels = false;
    g.DrawValues = false;
    // DonutMode() follows the drawing switches: with names and values both off it answers true
    // although SetDonutMode was never called. Leaving the mode turns names, lines and values back
    // on together, so it does not restore an earlier mix of switches.
    EXPECT_TRUE(g.DonutMode());
    g.SetDonutMode(false);
    EXPECT_TRUE(g.DrawLabels && g.DrawLines && g.DrawValues);
    EXPECT_FALSE(g.DonutMode());
}

// The search of a free place for a label, against the one-pixel walk it replaces: step while
// the label overlaps an earlier one, start again from the first, until a whole pass is clear.
TEST(PieGraph, LabelSearchMatchesThePixelWalk)
{
    using DetailPieGraph::PremierPasLibre;
    using DetailPieGraph::RectEtiquette;
    // The fixed seed lets a failing try be run again with the same data. Both searches work on the
    // same layout in each try.
    std::mt19937 alea(12345);
    std::uniform_int_distribution<int32_t> coord(0, 300), taille(5, 60), dir(0, 1), rayon(0, 80);
    for (int essai = 0; essai < 400; ++essai) {
        const TPoint centre{150, 150};
        const int32_t r = rayon(alea);
        std::vector<TRect> autres;
        // From 0 to 11 earlier labels. With none, the walk takes no step even from inside the
        // circle, because the circle is tested only while an earlier label is being examined.
        const int n = essai % 12;
        for (int i = 0; i < n; ++i)
            autres.push_back(Bounds(coord(alea), coord(alea), taille(alea), taille(alea) / 3 + 1));
        // An empty rectangle blocks nothing by itself, but its turn in the pass still tests the
        // circle.
        if (n > 2)
            autres[1] = {};   // a value without label
        const TPoint depart{coord(alea), coord(alea)};
        const TSize t{taille(alea), 13};
        const int32_t dx = dir(alea) ? 1 : -1, dy = dir(alea) ? 1 : -1;

        TPoint p = depart;
        // Edges that merely touch do not overlap: a label ending at 60 is clear of one starting at
        // 60. The circle, on the other hand, includes its edge, so a label whose position is
        // exactly r from the centre must still move. Only the position is tested against the
        // circle, not the whole rectangle.
        auto chevauche = [&](size_t j) {
            const TRect a = RectEtiquette(p, t), b = autres[j];
            const bool inter = !b.IsEmpty() && std::max(a.Left, b.Left) < std::min(a.Right, b.Right)
                            && std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
            const int64_t ddx = p.X - centre.X, ddy = p.Y - centre.Y;
            return inter || ddx * ddx + ddy * ddy <= int64_t(r) * r;
        };
        int64_t pas = 0;
        // Any move can push the label onto a rectangle that was already cleared, hence the return
        // to the first. The walk ends because the steps all go along one diagonal, which leaves
        // the finite set of obstacles behind.
        for (size_t j = 0; j < autres.size();) {
            bool bouge = false;
            while (chevauche(j)) {
                p.X += dx;
                p.Y += dy;
                ++pas;
                bouge = true;
            }
            j = bouge ? 0 : j + 1;
        }
        // The function returns the number of diagonal steps, not a position. An equal count means
        // the same place, since start and direction are shared.
        ASSERT_EQ(PremierPasLibre(depart, t, dx, dy, autres, centre, r), pas) << "essai " << essai;
    }
}

// Crowded sectors: the labels written do not overlap and stay inside the control; those that
// find no room there are the smallest values', left to the legend.
TEST(PieGraph, LabelsOfCrowdedSectorsDoNotOverlap)
{
    // 25 values of 1 and 5 of 40 make a total of 225. A small sector is 1.6° wide and a large one
    // 64°, so the small ones compete for almost the same place.
    TVWPieGraph g;
    for (int i = 0; i < 30; ++i)
        g.Valeurs().AddValue(QStringLiteral("Valeur %1").arg(i), i < 25 ? 1 : 40, clRed);
    TCanvasMetriqueFixe canvas(Rect(0, 0, 600, 400));
    g.TracerSur(canvas, 600, 400);
    int ecrites = 0;
    for (int i = 0; i < g.Valeurs().Count(); ++i) {
        const TGraphValue& a = *g.Valeurs().Items(i);
        // An empty rectangle is how the chart marks a value whose label was not written.
        if (a.ValRect.IsEmpty()) {
            EXPECT_LT(i, 25) << "only small values are left out";
            continue;
        }
        ++ecrites;
        EXPECT_TRUE(a.ValRect.Left >= 0 && a.ValRect.Top >= 0 && a.ValRect.Right <= 600 && a.ValRect.Bottom <= 400) << i;
        // ValM2 is the label's top-left position. It must be strictly outside the circle, which
        // agrees with the search, where a point on the circle is still taken.
        const int64_t dx = a.ValPieInfo.ValM2.X - g.Centre().X, dy = a.ValPieInfo.ValM2.Y - g.Centre().Y;
        EXPECT_GT(dx * dx + dy * dy, int64_t(g.Rayon()) * g.Rayon()) << i;
        // Comparing with earlier values covers each pair once. The rectangle of a label left out
        // has no area, so it cannot count as an overlap.
        for (int j = 0; j < i; ++j) {
            const TRect& b = g.Valeurs().Items(j)->ValRect;
            EXPECT_FALSE(std::max(a.ValRect.Left, b.Left) < std::min(a.ValRect.Right, b.Right)
                         && std::max(a.ValRect.Top, b.Top) < std::min(a.ValRect.Bottom, b.Bottom))
                << i << " sur " << j;
        }
    }
    EXPECT_GE(ecrites, 15);
    // Each label is written where its rectangle says, one pixel inside it, whole or shortened.
    int textes = 0;
    for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::TextOut))
        for (int i = 0; i < g.Valeurs().Count(); ++i) {
            const QString complet = g.TexteEtiquette(g.Valeurs().Items(i));
            // A shortened text may be the start of several labels: "Valeur 1…" fits value 1 as
            // well as values 10 to 19. That is why the position must match too before it is
            // counted for a value.
            const bool abrege = p.Texte.endsWith(QChar(0x2026)) && complet.startsWith(p.Texte.chopped(1));
            if (p.Texte == complet || (abrege && p.Rect.TopLeft() == g.Valeurs().Items(i)->ValPieInfo.ValM2)) {
                EXPECT_EQ(p.Rect.TopLeft(), g.Valeurs().Items(i)->ValPieInfo.ValM2);
                ++textes;
            }
        }
    // As many texts as rectangles that are not empty: no label is reserved without being written,
    // or written twice.
    EXPECT_EQ(textes, ecrites);
}

namespace {

void RemplirCours(TVWPieGraph& G)
{
    // The total is 101, not 100, so the percentages differ slightly from the values: 34 is 33.66
    // %. Four courses are above 10 % (34, 28, 15 and 12), and the tests that expect at least four
    // labels lean on this. The seven percentages are also distinct, which the contrast test needs.
    const std::pair<const char*, double> cours[] = {{"Mathématiques", 34}, {"Français", 28}, {"Histoire", 12},
                                                    {"Anglais", 15}, {"Physique", 9}, {"Musique", 2}, {"Latin", 1}};
    const TColor couleurs[] = {HtmlColor(0x3273B5), HtmlColor(0xDC001E), HtmlColor(0x0A9B6A), HtmlColor(0xF39C12)};
    int i = 0;
    for (const auto& [nom, valeur] : cours)
        G.Valeurs().AddValue(QString::fromUtf8(nom), valeur, couleurs[i++ % 4]);
}

bool Chevauchent(const TRect& A, const TRect& B)
{
    // Strict comparisons: rectangles that share an edge do not overlap.
    return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

bool Contient(const TRect& Z, const TRect& R)
{
    return R.Left >= Z.Left && R.Top >= Z.Top && R.Right <= Z.Right && R.Bottom <= Z.Bottom;
}

// WCAG contrast ratio of two colours.
double Contraste(TColor A, TColor B)
{
    // Each channel is made linear before it is weighted. ColorToRGB comes first because a TColor
    // may be a system colour, whose bytes are not channels.
    auto luminance = [](TColor C) {
        auto canal = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const TColor c = ColorToRGB(C);
        return 0.2126 * canal(GetRValue(c)) + 0.7152 * canal(GetGValue(c)) + 0.0722 * canal(GetBValue(c));
    };
    // The lighter colour goes on top whatever the order of the arguments, so the ratio is at least
    // 1. Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and the 0.05 keeps the divisor above
    // zero.
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

// At 300 × 220 every label that is written lies inside the control, clear of the other labels
// and of the mode buttons, and no leader line crosses the buttons; labels too long are shortened
// with an ellipsis, and those that find no room are left to the legend, smallest first.
TEST(PieGraph, LabelsStayInsideTheZoneAndClearOfTheButtons)
{
    struct Cas { const char* nom; std::function<void(TVWPieGraph&)> preparer; };
    const Cas cas[] = {
        {"matières, titre", [](TVWPieGraph& g) { RemplirCours(g); g.SetCaption(QStringLiteral("Heures par matière")); }},
        {"matières, sens horaire", [](TVWPieGraph& g) {
             RemplirCours(g);
             g.Orientation = TVWPieGraph::TOrientation::ClockWise;
             g.SetStartAtAngle(270);
         }},
        {"nombreuses petites valeurs", [](TVWPieGraph& g) {
             for (int i = 0; i < 24; ++i)
                 g.Valeurs().AddValue(QStringLiteral("Salle %1").arg(i + 1), i < 18 ? 1 + i % 3 : 30, clRed);
         }},
    };
    for (const Cas& c : cas) {
        // With the restriction on, the leader lines are read below as plain Line primitives with
        // two end points. It is set before the drawing and lifted at the end of the iteration.
        SansGDIPlus lignesSimples;
        TVWPieGraph g;
        c.preparer(g);
        TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 220));
        g.TracerSur(canvas, 300, 220);
        const TRect zone = Rect(0, 0, 300, 220);
        std::vector<TRect> etiquettes;
        for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::TextOut)) {
            // The caption is written with TextOut as well and is not a label, so it stays out of
            // the count and of the overlap checks.
            if (p.Texte == g.Caption())
                continue;
            EXPECT_TRUE(Contient(zone, p.Rect)) << c.nom << ": " << p.Texte.toStdString();
            EXPECT_FALSE(Chevauchent(p.Rect, g.BoutonPie()) || Chevauchent(p.Rect, g.BoutonDonut()))
                << c.nom << ": " << p.Texte.toStdString();
            for (const TRect& autre : etiquettes)
                EXPECT_FALSE(Chevauchent(p.Rect, autre)) << c.nom << ": " << p.Texte.toStdString();
            etiquettes.push_back(p.Rect);
        }
        EXPECT_GE(etiquettes.size(), 4u) << c.nom;
        for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::Line))
            for (const TRect& b : {g.BoutonPie(), g.BoutonDonut()})
                EXPECT_TRUE(DetailPieGraph::SegmentCoupeRect(p.Points[0], p.Points[1], b) == false) << c.nom;
        // Labels are placed largest first: the large values always keep theirs.
        for (int i = 0; i < g.Valeurs().Count(); ++i) {
            const TGraphValue& v = *g.Valeurs().Items(i);
            // In the third case the total is 216: the six values of 30 weigh 13.9 % each and must
            // keep their labels, while those of 1 to 3 weigh under 2 % and may lose theirs.
            if (v.ValPerCent >= 10) {
                EXPECT_FALSE(v.ValRect.IsEmpty()) << c.nom << ": " << v.ValName.toStdString();
            }
        }
    }
    // A label too wide for the room left is shortened, not cut by the edge.
    TVWPieGraph g;
    // With a percentage such as " - (60,00%)" the text has 54 characters, or 324 pixels on this
    // canvas, more than the 300 of the control. It cannot be written whole wherever it is placed.
    g.Valeurs().AddValue(QStringLiteral("Salle des professeurs du bâtiment principal"), 60, clRed);
    g.Valeurs().AddValue(QStringLiteral("Cour"), 40, clBlue);
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 220));
    g.TracerSur(canvas, 300, 220);
    bool abrege = false;
    for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::TextOut)) {
        EXPECT_TRUE(Contient(Rect(0, 0, 300, 220), p.Rect)) << p.Texte.toStdString();
        abrege = abrege || p.Texte.endsWith(QChar(0x2026));
    }
    EXPECT_TRUE(abrege);
}

// Rotated labels never overlap one another, nor leave the control.
TEST(PieGraph, RotatedLabelsDoNotOverlap)
{
    for (const int n : {7, 24}) {
        TVWPieGraph g;
        if (n == 7)
            RemplirCours(g);
        else
            for (int i = 0; i < n; ++i)
                g.Valeurs().AddValue(QStringLiteral("Salle %1").arg(i + 1), 1 + i % 3, clRed);
        g.TextStyle = TVWPieGraph::TTextStyle::tsAngular;
        // Names alone keep the rotated texts short. No caption is set, so the texts recorded are
        // labels.
        g.DrawValues = false;
        TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 220));
        g.TracerSur(canvas, 300, 220);
        std::vector<std::array<TPoint, 4>> quads;
        for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::TextOut)) {
            // The font orientation is in tenths of a degree, counter-clockwise. (ux, uy) runs
            // along the text and (vx, vy) from its top to its bottom, with the sine negated
            // because Y grows downwards. At 900 the first is (0, -1) and the second (1, 0): the
            // text climbs and its height extends to the right.
            const double a = p.Font.Orientation / 10.0 * std::numbers::pi / 180;
            const double w = p.Rect.Width(), h = p.Rect.Height();
            const double ux = std::cos(a), uy = -std::sin(a), vx = std::sin(a), vy = std::cos(a);
            const TPoint o = p.Rect.TopLeft();
            auto coin = [&](double l, double k) {
                return TPoint{int32_t(std::lrint(o.X + l * ux + k * vx)), int32_t(std::lrint(o.Y + l * uy + k * vy))};
            };
            // The corners go round the outline in order, so that consecutive points are the sides
            // of the quadrilateral.
            const std::array<TPoint, 4> q = {coin(0, 0), coin(w, 0), coin(w, h), coin(0, h)};
            for (const TPoint& k : q)
                EXPECT_TRUE(k.X >= 0 && k.X <= 300 && k.Y >= 0 && k.Y <= 220) << n << " " << p.Texte.toStdString();
            for (const auto& autre : quads)
                EXPECT_FALSE(DetailPieGraph::QuadrilateresSeCoupent(q, autre)) << n << " " << p.Texte.toStdString();
            quads.push_back(q);
        }
        EXPECT_GE(quads.size(), 4u) << n;
    }
}

// A donut in a small square moves down below the mode buttons instead of lying under them.
TEST(PieGraph, ModeButtonsKeepClearOfTheDonut)
{
    for (const int cote : {120, 200}) {
        TVWPieGraph g;
        RemplirCours(g);
        g.SetDonutMode(true);
        TCanvasMetriqueFixe canvas(Rect(0, 0, cote, cote));
        g.TracerSur(canvas, cote, cote);
        // An ordinary pie has a quarter of the side as radius. Asking for more shows that the
        // donut was kept large and moved, not shrunk until the buttons were clear.
        ASSERT_GT(g.Rayon(), cote / 4) << cote;
        for (const TRect& b : {g.BoutonPie(), g.BoutonDonut()}) {
            // The clamp gives the point of the button nearest to the centre. If even that point is
            // farther than the radius, the whole button is outside the circle. An offset is 0 when
            // the centre lies within the button's span on that axis.
            const int64_t px = std::clamp(g.Centre().X, b.Left, b.Right) - int64_t(g.Centre().X);
            const int64_t py = std::clamp(g.Centre().Y, b.Top, b.Bottom) - int64_t(g.Centre().Y);
            EXPECT_GT(px * px + py * py, int64_t(g.Rayon()) * g.Rayon()) << cote;
        }
        // Moving down must not push the circle past the bottom edge.
        EXPECT_LE(g.Centre().Y + g.Rayon(), cote) << cote;
    }
}

// Contrasted labels stay readable in the dark theme: the text against its halo, and the halo
// is the chart's background rather than a white smudge.
TEST(PieGraph, ContrastedLabelsReadableInBothThemes)
{
    for (const bool sombre : {false, true}) {
        // Created before the chart and alive until the end of the iteration, so that both building
        // and drawing happen in the chosen theme.
        ModeAffichage mode(sombre);
        TVWPieGraph g;
        g.Color = sombre ? HtmlColor(0x202124) : HtmlColor(0xF8F8F8);
        RemplirCours(g);
        g.ContrastedText = true;
        // The values stay on, so the labels are the percentages alone and the chart does not turn
        // into a donut.
        g.DrawLabels = false;
        // a selected value's label reads as the others do
        g.SelectionnerValeur(g.Valeurs().Items(1), false);
        TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 220));
        g.TracerSur(canvas, 300, 220);
        int etiquettes = 0;
        const auto textes = canvas.DuGenre(TRecordedPrimitive::Genre::TextOut);
        // A label with a halo is a run of equal texts, and the last of the run is the text itself.
        // Telling labels apart by their text works because the percentages of this series are all
        // different.
        for (size_t i = 0; i < textes.size(); ++i) {
            // the halo is written first, around; the text last, at the label's place
            if (i + 1 < textes.size() && textes[i + 1].Texte == textes[i].Texte)
                continue;
            const TColor texte = textes[i].Font.Color;
            EXPECT_GE(Contraste(texte, g.Color), 4.5) << sombre << " " << textes[i].Texte.toStdString();
            // The previous entry with the same text is the halo. It must contrast with the text
            // but hardly differ from the background, hence one lower bound and one upper bound.
            if (i > 0 && textes[i - 1].Texte == textes[i].Texte) {
                EXPECT_GE(Contraste(texte, textes[i - 1].Font.Color), 4.5) << sombre;
                EXPECT_LT(Contraste(textes[i - 1].Font.Color, g.Color), 1.5) << "halo of the background, " << sombre;
            }
            ++etiquettes;
        }
        EXPECT_GE(etiquettes, 4) << sombre;
    }
}

TEST(PieGraph, HitTests)
{
    for (auto orientation : {TVWPieGraph::TOrientation::CounterClockWise, TVWPieGraph::TOrientation::ClockWise})
        for (double depart : {0.0, 90.0, 200.0}) {
            TVWPieGraph g;
            Remplir(g, {10, 20, 30, 40});
            g.Orientation = orientation;
            g.SetStartAtAngle(depart);
            TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
            g.TracerSur(canvas, 300, 200);
            for (int i = 0; i < 4; ++i) {
                // The middle of a sector is away from its borders, so rounding to pixels cannot
                // fall into a neighbour, whatever the start angle and direction.
                const TPoint m = MilieuSecteur(g, *g.Valeurs().Items(i));
                EXPECT_EQ(g.ValeurEnPoint(m.X, m.Y), g.Valeurs().Items(i)) << i << " depuis " << depart;
            }
            EXPECT_EQ(g.ValeurEnPoint(2, 198), nullptr);
            EXPECT_EQ(g.ValeurEnPoint(g.Centre().X, g.Centre().Y), nullptr);
            // A value's label outside the circle gives that value.
            const TRect& etiquette = g.Valeurs().Items(3)->ValRect;
            EXPECT_EQ(g.ValeurEnPoint(etiquette.Left + 2, etiquette.Top + 2), g.Valeurs().Items(3));
        }

    TVWPieGraph donut;
    Remplir(donut, {10, 20, 30, 40});
    donut.SetDonutMode(true);
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    donut.TracerSur(canvas, 300, 200);
    // In a donut the points near the centre belong to the hole, not to a sector.
    EXPECT_EQ(donut.ValeurEnPoint(donut.Centre().X + 3, donut.Centre().Y + 3), nullptr);
    // Three pixels inside the outer edge and one above the horizontal. Sectors start at 0 and go
    // counter-clockwise, so this point is just after the start of the first value, which covers
    // 36°.
    const TPoint bord = {donut.Centre().X + donut.Rayon() - 3, donut.Centre().Y - 1};
    EXPECT_EQ(donut.ValeurEnPoint(bord.X, bord.Y), donut.Valeurs().Items(0));

    // "Autres" answers no value.
    TVWPieGraph groupe;
    Remplir(groupe, {50, 46, 3, 1});
    groupe.RegroupAngleLessThan = 5;
    // The canvas still holds the donut's recording, which does not matter here: the hit tests read
    // the geometry kept by the chart.
    groupe.TracerSur(canvas, 300, 200);
    EXPECT_EQ(groupe.ValeurEnPoint(MilieuSecteur(groupe, groupe.Autres()).X, MilieuSecteur(groupe, groupe.Autres()).Y),
              nullptr);
    const TRect& autres = groupe.Autres().ValRect;
    EXPECT_EQ(groupe.ValeurEnPoint(autres.Left + 2, autres.Top + 2), nullptr);
}

TEST(PieGraph, HintText)
{
    TVWPieGraph g;
    g.Valeurs().AddValue(QStringLiteral("A"), 12.5, clRed);
    g.Valeurs().AddValue(QStringLiteral("B"), 87.5, clBlue);
    // The hint is the name, a CR LF, then value/total and the percentage. Numbers drop their
    // trailing zeros here, whereas labels write two decimals.
    EXPECT_EQ(g.TexteBulle(g.Valeurs().Items(0)), QStringLiteral("A\r\n12,5/100 (12,5%)"));
    // Clearing the flag suppresses the hint: the text returned is empty.
    g.OnValueHint = [](TVWPieGraph*, TGraphValue*, bool& AMontrer, QString&) { AMontrer = false; };
    EXPECT_EQ(g.TexteBulle(g.Valeurs().Items(0)), QString());
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    // The drawing comes before the button rectangles are read and used for the hit points.
    g.TracerSur(canvas, 300, 200);
    EXPECT_EQ(g.TexteBulleEnPoint(g.BoutonPie().Left + 2, g.BoutonPie().Top + 2), QStringLiteral("Mode camembert"));
    EXPECT_EQ(g.TexteBulleEnPoint(g.BoutonDonut().Left + 2, g.BoutonDonut().Top + 2), QStringLiteral("Mode beignet"));
}

TEST(PieGraph, KeyboardWalksTheSectorsInOrder)
{
    TVWPieGraph g;
    Remplir(g, {10, 20, 30});
    std::vector<TGraphValue*> cliques;
    g.OnValueClick = [&](TVWPieGraph*, TGraphValue* AValeur, int32_t, int32_t) { cliques.push_back(AValeur); };
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.setFocus();
    TSerie& s = g.Valeurs();
    // With no current value, the first key press takes the first one. Left then follows the order
    // of the series and wraps from the last to the first, and Right goes the other way, from the
    // first to the last.
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_EQ(g.ValeurCourante(), s.Items(0));
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_EQ(g.ValeurCourante(), s.Items(1));
    QTest::keyClick(&g, Qt::Key_Left);
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_EQ(g.ValeurCourante(), s.Items(0));
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(g.ValeurCourante(), s.Items(2));
    // Moving by keyboard raises OnValueClick as a mouse click does, once per key press, including
    // those that wrap.
    EXPECT_EQ(cliques, (std::vector<TGraphValue*>{s.Items(0), s.Items(1), s.Items(2), s.Items(0), s.Items(2)}));
    // Only the current value stays selected.
    EXPECT_FALSE(s.Items(0)->ValSelected);
    EXPECT_TRUE(s.Items(2)->ValSelected);

    TVWPieGraph vide;
    // An empty series leaves nothing to select: the key press must be harmless and the current
    // value stays null.
    QTest::keyClick(&vide, Qt::Key_Right);
    EXPECT_EQ(vide.ValeurCourante(), nullptr);
}

TEST(PieGraph, ClicksAndDoubleClicksOnSectors)
{
    TVWPieGraph g;
    g.resize(300, 200);
    Remplir(g, {10, 20, 30, 40});
    int clics = 0, doubles = 0;
    TGraphValue* derniere = nullptr;
    g.OnValueClick = [&](TVWPieGraph*, TGraphValue* AValeur, int32_t, int32_t) { ++clics; derniere = AValeur; };
    g.OnValueDblClick = [&](TVWPieGraph*, TGraphValue* AValeur, int32_t, int32_t) { ++doubles; derniere = AValeur; };
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QTest::qWait(150);   // the buffer drawn at the final size
    // 200 / 4 = 50 shows that the layout was made at the final size. The click positions come from
    // this geometry, so an earlier layout would put them in the wrong place.
    ASSERT_EQ(g.Rayon(), 50);
    const TPoint m = MilieuSecteur(g, *g.Valeurs().Items(2));
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(m.X, m.Y));
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(derniere, g.Valeurs().Items(2));
    // One pixel away and right after the first, this click is expected as a double click and does
    // not add to clics. The next one counts as a simple click again.
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(m.X + 1, m.Y));
    EXPECT_EQ(doubles, 1);
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(m.X, m.Y));
    EXPECT_EQ(clics, 2);
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(2, 190));
    // Two clicks and one double click so far: the click in the corner, outside the circle, adds
    // nothing.
    EXPECT_EQ(clics + doubles, 3);

    // Hovering highlights; the mode buttons switch the mode.
    QTest::mouseMove(&g, QPoint(m.X, m.Y));
    EXPECT_EQ(g.ValeurSurvolee(), g.Valeurs().Items(2));
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(g.BoutonDonut().Left + 3, g.BoutonDonut().Top + 3));
    EXPECT_TRUE(g.DonutMode());
}

TEST(PieGraph, RemovedValuesAreNoLongerHoveredNorCurrent)
{
    TVWPieGraph g;
    Remplir(g, {10, 20});
    g.SetValeurSurvolee(g.Valeurs().Items(1));
    g.SelectionnerValeur(g.Valeurs().Items(1), false);
    // The chart holds pointers to the hovered and current values. Deleting the value must reset
    // both, or the next drawing would follow pointers to a destroyed object.
    g.Valeurs().Delete(1);
    EXPECT_EQ(g.ValeurSurvolee(), nullptr);
    EXPECT_EQ(g.ValeurCourante(), nullptr);
    g.Valeurs().Clear();
    TCanvasMetriqueFixe canvas(Rect(0, 0, 300, 200));
    // Drawing after Clear checks that nothing of the removed values is still used.
    g.TracerSur(canvas, 300, 200);
}

TEST(PieGraph, AssignCopiesSettingsAndValues)
{
    TVWPieGraph source;
    Remplir(source, {3, 4});
    source.SetCaption(QStringLiteral("Titre"));
    // An outline of clNone does not survive the copy as such: the copy ends up with the source's
    // background colour, yellow, as its outline.
    source.FCouleurContour = clNone;
    source.Color = clYellow;
    source.Orientation = TVWPieGraph::TOrientation::ClockWise;
    source.SetStartAtAngle(-30);
    source.RegroupAngleLessThan = 2;
    TVWPieGraph copie;
    copie.Assign(source);
    EXPECT_EQ(copie.Caption(), QStringLiteral("Titre"));
    EXPECT_EQ(copie.FCouleurContour, clYellow);
    EXPECT_EQ(copie.Orientation, TVWPieGraph::TOrientation::ClockWise);
    EXPECT_DOUBLE_EQ(copie.StartAtAngle(), 330);
    EXPECT_DOUBLE_EQ(copie.RegroupAngleLessThan, 2);
    ASSERT_EQ(copie.Valeurs().Count(), 2);
    // The copy owns values of its own, so the two charts can change or be destroyed independently.
    // Its total of 3 + 4 = 7 is available without a drawing.
    EXPECT_NE(copie.Valeurs().Items(0), source.Valeurs().Items(0));
    EXPECT_DOUBLE_EQ(copie.Total(), 7);
}
