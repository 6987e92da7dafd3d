/*
 * Draws a series of values as a pie or a donut and answers the mouse, wheel and keyboard.
 * TracerGraphe places the disc, refreshes the percentages, gathers small values into FAutres and
 * runs GeometrieSecteur over the sectors, which pass a running sum and the last rim point to one
 * another. Labels are then placed from the largest value down, each avoiding the rectangles
 * already taken. The hovered sector, the donut's centre and the mode buttons are drawn last. Hit
 * tests read the centre, radius and label rectangles left by the latest drawing.
 */
#include "CommunProduits/Affichage/graphiques/PieGraph.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/graphiques/Bulle.h"
#include "CommunProduits/Affichage/graphiques/PieLegend.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

VW_RESOURCESTRING(SSecteurAutres, "Autres");
VW_RESOURCESTRING(SModeCamembert, "Mode camembert");
VW_RESOURCESTRING(SModeBeignet, "Mode beignet");

namespace {

// Tells when the two rim ends of a sector fall on the same spot. That happens both for a sliver
// and for a nearly full turn, so callers must look at the sweep as well.
bool ProchesAuPixel(TPoint A, TPoint B)
{
    return std::abs(A.X - B.X) <= 1 && std::abs(A.Y - B.Y) <= 1;
}

// Computed in 64 bits, because the square of a difference between two 32-bit coordinates can
// overflow 32 bits. Comparing squares also avoids a square root.
int64_t Distance2(TPoint A, TPoint B)
{
    const int64_t dx = int64_t(A.X) - B.X, dy = int64_t(A.Y) - B.Y;
    return dx * dx + dy * dy;
}

// "%.1f" when the number has a fractional part, else "%.0f".
QString TexteNombreBulle(double ANombre)
{
    return Format(ANombre - std::trunc(ANombre) != 0 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"), ANombre);
}

} // namespace

namespace DetailPieGraph {

// The label rectangle of an anchor: the text's extent and one pixel around it.
TRect RectEtiquette(TPoint AAncre, TSize ATaille)
{
    // The anchor is the top-left corner of the text. For an anchor at (10, 20) and a text of 30 ×
    // 8 the result is (9, 19, 41, 29); code that needs the anchor back adds 1 to Left and Top.
    return Rect(AAncre.X - 1, AAncre.Y - 1, AAncre.X + ATaille.cx + 1, AAncre.Y + ATaille.cy + 1);
}

// The steps t >= 0 (all integers of [Lo, Hi]) for which the label moved t steps along (dx, dy)
// from its anchor overlaps the rectangle; empty when Lo > Hi.
struct TIntervalle
{
    int64_t Lo;
    int64_t Hi;
};

// Works on one axis, with ADirection either 1 or -1. The last +1 and -1 in the bounds turn strict
// inequalities into inclusive integer ones. A label at 0 of length 10 against [20, 30) gives u
// from 10 to 30: at 10 it covers [9, 21), and at 31 it starts at 30, just past the end.
TIntervalle IntervalleAxe(int64_t ADebutLabel, int64_t ALongueur, int32_t ADirection, int64_t AGauche, int64_t ADroite)
{
    // Rectangles intersect when each starts before the other ends (ends excluded):
    // label [a - 1 + u, a + len + 1 + u) against [l, r), u = direction × t.
    const int64_t uMin = AGauche - ADebutLabel - ALongueur - 1 + 1;
    const int64_t uMax = ADroite - ADebutLabel + 1 - 1;
    // Moving left or up, u = -t, so the bounds change sign and swap places: u from -30 to -10
    // becomes t from 10 to 30.
    return ADirection > 0 ? TIntervalle{uMin, uMax} : TIntervalle{-uMax, -uMin};
}

// The steps at which the anchor lies at most R from the centre.
TIntervalle IntervalleCercle(TPoint AAncre, int32_t ADx, int32_t ADy, TPoint ACentre, int32_t ARayon)
{
    const int64_t px = int64_t(AAncre.X) - ACentre.X, py = int64_t(AAncre.Y) - ACentre.Y;
    const int64_t r2 = int64_t(ARayon) * ARayon;
    // The exact test, in integers, that settles what the floating-point roots leave uncertain by a
    // step.
    auto dedans = [&](int64_t t) {
        const int64_t x = px + ADx * t, y = py + ADy * t;
        return x * x + y * y <= r2;
    };
    // 2t² + 2(px dx + py dy) t + px² + py² - R² <= 0
    const double b = 2.0 * double(px * ADx + py * ADy);
    const double c = double(px * px + py * py - r2);
    // Both directions are 1 or -1, so the coefficient of t² is 2 and the discriminant is b² - 4 ×
    // 2 × c. With the anchor 10 to the left of the centre, a move of (1, 1) and a radius of 10, b
    // = -20 and c = 0, and the roots are 0 and 10.
    const double disc = b * b - 8.0 * c;
    // The path misses the circle; Lo above Hi is the empty interval.
    if (disc < 0)
        return {1, 0};
    const double s = std::sqrt(disc);
    int64_t lo = int64_t(std::ceil((-b - s) / 4.0)), hi = int64_t(std::floor((-b + s) / 4.0));
    // The roots are real numbers; the integers around them are checked exactly.
    while (dedans(lo - 1))
        --lo;
    // The loops first widen the interval, then narrow it. The test lo <= hi stops the narrowing
    // when no whole step lies inside, which leaves an empty interval.
    while (lo <= hi && !dedans(lo))
        ++lo;
    while (dedans(hi + 1))
        ++hi;
    while (hi >= lo && !dedans(hi))
        --hi;
    return {lo, hi};
}

// The first step count, from 0, at which the label overlaps none of the rectangles and its
// anchor lies outside the circle: the place where moving one pixel at a time while it overlaps
// ends. The overlaps along the path are intervals of steps, so the cost does not depend on the
// distance travelled.
int64_t PremierPasLibre(TPoint AAncre, TSize ATaille, int32_t ADx, int32_t ADy, const std::vector<TRect>& AAutres,
                        TPoint ACentre, int32_t ARayon)
{
    // With no rectangle to avoid, the label stays where it is and the circle is not consulted
    // either.
    if (AAutres.empty())
        return 0;
    std::vector<TIntervalle> intervalles;
    intervalles.reserve(AAutres.size() + 1);
    for (const TRect& r : AAutres) {
        if (r.IsEmpty())
            continue;
        const TIntervalle ix = IntervalleAxe(AAncre.X, ATaille.cx, ADx, r.Left, r.Right);
        const TIntervalle iy = IntervalleAxe(AAncre.Y, ATaille.cy, ADy, r.Top, r.Bottom);
        // Rectangles overlap when they overlap on both axes at the same step, so the two intervals
        // are intersected, and cut at 0 because the label moves forward only.
        const TIntervalle i{std::max<int64_t>({ix.Lo, iy.Lo, 0}), std::min(ix.Hi, iy.Hi)};
        if (i.Lo <= i.Hi)
            intervalles.push_back(i);
    }
    const TIntervalle cercle = IntervalleCercle(AAncre, ADx, ADy, ACentre, ARayon);
    if (std::max<int64_t>(cercle.Lo, 0) <= cercle.Hi)
        intervalles.push_back({std::max<int64_t>(cercle.Lo, 0), cercle.Hi});
    // Sorting by start lets a single pass find the first gap. With [0, 4], [3, 9] and [12, 15], t
    // goes to 5, then to 10, and stops there because the next interval starts at 12. Unsorted, the
    // early break could skip an interval that still covers t.
    std::sort(intervalles.begin(), intervalles.end(), [](const TIntervalle& A, const TIntervalle& B) { return A.Lo < B.Lo; });
    int64_t t = 0;
    for (const TIntervalle& i : intervalles) {
        if (i.Lo > t)
            break;
        t = std::max(t, i.Hi + 1);
    }
    return t;
}

// Both shapes must be convex with their corners listed in order around the outline, since each
// corner and the next one are taken as an edge.
bool QuadrilateresSeCoupent(const std::array<TPoint, 4>& A, const std::array<TPoint, 4>& B)
{
    // Separating axes: the normals of both shapes' edges.
    auto separes = [](const std::array<TPoint, 4>& P, const std::array<TPoint, 4>& Q) {
        for (size_t i = 0; i < 4; ++i) {
            const TPoint a = P[i], b = P[(i + 1) % 4];
            // The edge turned by a quarter, so projecting onto it measures distance across the
            // edge. Its length does not matter, because both shapes are projected onto the same
            // axis.
            const double nx = double(b.Y) - a.Y, ny = double(a.X) - b.X;
            double pMin = DBL_MAX, pMax = -DBL_MAX, qMin = DBL_MAX, qMax = -DBL_MAX;
            for (const TPoint& p : P) {
                const double v = nx * p.X + ny * p.Y;
                pMin = std::min(pMin, v);
                pMax = std::max(pMax, v);
            }
            for (const TPoint& q : Q) {
                const double v = nx * q.X + ny * q.Y;
                qMin = std::min(qMin, v);
                qMax = std::max(qMax, v);
            }
            // Equality counts as separate, so shapes that merely touch do not cut each other. An
            // edge of zero length projects everything to 0 and also counts as separating.
            if (pMax <= qMin || qMax <= pMin)
                return true;
        }
        return false;
    };
    // Both orders are needed: a turned label and an upright rectangle may be separated only along
    // an edge of one of them.
    return !separes(A, B) && !separes(B, A);
}

bool SegmentCoupeRect(TPoint A, TPoint B, const TRect& R)
{
    if (R.IsEmpty())
        return false;
    // Liang-Barsky: the part of the segment inside the rectangle's closed bounds.
    double t0 = 0, t1 = 1;
    const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
    // One entry per side: left, right, top, bottom. A negative p means that the segment enters
    // through that side and raises t0; a positive one means that it leaves and lowers t1. From (0,
    // 5) to (20, 5) across Rect(10, 0, 15, 10), t0 becomes 0.5 and t1 0.75, so they cross.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(A.X) - R.Left, double(R.Right) - A.X, double(A.Y) - R.Top, double(R.Bottom) - A.Y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the division below would be by zero, and the segment is either
        // wholly outside it or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace DetailPieGraph

using namespace DetailPieGraph;

namespace {

// The corners go around the rectangle, as QuadrilateresSeCoupent needs; listed row by row, two of
// the "edges" would be diagonals.
std::array<TPoint, 4> CoinsRect(const TRect& R)
{
    return {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Right, R.Bottom}, TPoint{R.Left, R.Bottom}};
}

// Strict comparisons: rectangles that share a border do not overlap, so labels may stand edge to
// edge.
bool SeChevauchent(const TRect& A, const TRect& B)
{
    return !A.IsEmpty() && !B.IsEmpty() && std::max(A.Left, B.Left) < std::min(A.Right, B.Right)
        && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

bool Contient(const TRect& AZone, const TRect& R)
{
    return R.Left >= AZone.Left && R.Top >= AZone.Top && R.Right <= AZone.Right && R.Bottom <= AZone.Bottom;
}

} // namespace

// FAutres, the sector of the grouped values, is owned apart from FValeurs. Loops over the series,
// its notifications and its Contains therefore do not meet it, and code that needs it must name
// it.
TVWPieGraph::TVWPieGraph(QWidget* AOwner)
    : TVWDoubleBufferedCtrl(AOwner), FAutres(std::make_unique<TGraphValue>()), FValeurs(std::make_unique<TSerie>())
{
    // the page's ground: #F8F8F8 in the light mode, where the dark mode's white labels could not be read
    Color = CouleurFond();
    FCouleurFondTitre = Color;
    FCouleurTexteTitre = CouleurTexte(true);
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    FValeurs->SetOnNotify([this](TGraphValue* AItem, TCollectionNotification AAction) { SerieNotifiee(AItem, AAction); });
}

// The legend holds a plain pointer to this chart and may outlive it, so the link is cut here. The
// series' callback captures this chart and is detached before the members are destroyed.
TVWPieGraph::~TVWPieGraph()
{
    if (FLegend != nullptr)
        FLegend->FChart = nullptr;
    FValeurs->SetOnNotify(nullptr);
}

void TVWPieGraph::SerieNotifiee(TGraphValue* AItem, TCollectionNotification AAction)
{
    // A value leaving the series must not stay hovered or current.
    if (AAction == TCollectionNotification::cnRemoved || AAction == TCollectionNotification::cnExtracted
        || AAction == TCollectionNotification::cnDeleting || AAction == TCollectionNotification::cnExtracting) {
        if (FValeurSurvolee == AItem)
            FValeurSurvolee = nullptr;
        if (FValeurCourante == AItem)
            FValeurCourante = nullptr;
    }
    CalculerPourcentages();
}

void TVWPieGraph::Assign(const TVWPieGraph& ASource)
{
    AssignerApparence(ASource);
    FCaption = ASource.FCaption;
    FCouleurFondTitre = ASource.FCouleurFondTitre;
    FCouleurTexteTitre = ASource.FCouleurTexteTitre;
    FCouleurAutres = ASource.FCouleurAutres;
    FCouleurSelection = ASource.FCouleurSelection;
    RegroupAngleLessThan = ASource.RegroupAngleLessThan;
    Orientation = ASource.Orientation;
    // The resolved colour is copied: a source whose contour follows its background gives this
    // chart that background as a fixed contour.
    FCouleurContour = ASource.CouleurContourEffective();
    DrawLabels = ASource.DrawLabels;
    DrawLines = ASource.DrawLines;
    DrawValues = ASource.DrawValues;
    ContrastedText = ASource.ContrastedText;
    TextStyle = ASource.TextStyle;
    SetStartAtAngle(ASource.FStartAtAngle);
    ValuesSpacePerCent = ASource.ValuesSpacePerCent;
    // Both pointers refer to items of this chart's old series, so they are cleared before Assign
    // replaces its content.
    FValeurSurvolee = nullptr;
    FValeurCourante = nullptr;
    FValeurs->Assign(*ASource.FValeurs);
}

// Keeps the link the same from both ends: a chart's FLegend and that legend's FChart point at each
// other or at nothing. The old legend is released first and repainted, since it has no chart left
// to describe.
void TVWPieGraph::SetLegend(TVWPieLegend* ALegend)
{
    if (FLegend == ALegend)
        return;
    if (FLegend != nullptr) {
        FLegend->FChart = nullptr;
        FLegend->Repaint();
    }
    FLegend = ALegend;
    if (FLegend != nullptr) {
        // A legend taken from another chart must be dropped by that chart too; otherwise both
        // would claim it, and the first one destroyed would cut the other's link.
        if (FLegend->FChart != nullptr && FLegend->FChart != this)
            FLegend->FChart->FLegend = nullptr;
        FLegend->FChart = this;
        FLegend->Repaint();
    }
}

// Going back to the pie switches labels, lines and values on, whatever they were before; going to
// the donut leaves those three alone. The mode buttons take this path too.
void TVWPieGraph::SetDonutMode(bool AValeur)
{
    FDonut = AValeur;
    if (!AValeur) {
        DrawLabels = true;
        DrawLines = true;
        DrawValues = true;
    }
    Repaint();
}

void TVWPieGraph::SetStartAtAngle(double AValeur)
{
    // NaN becomes 0, because clamp would let it through. Negative angles gain a full turn: -90 is
    // kept as 270 and -360 as 0, while 360 stays 360.
    double a = std::isnan(AValeur) ? 0 : std::clamp(AValeur, -360.0, 360.0);
    if (a < 0)
        a += 360;
    FStartAtAngle = a;
    Repaint();
}

void TVWPieGraph::SetCaption(const QString& ACaption)
{
    FCaption = ACaption;
    Repaint();
}

TColor TVWPieGraph::CouleurContourEffective() const
{
    return FCouleurContour == clNone ? Color : FCouleurContour;
}

// Sets the total, the flag that the drawing and hit tests check before dividing by it, and each
// value's share. A negative or infinite value, or a total of 0, makes the chart undrawable.
void TVWPieGraph::CalculerPourcentages()
{
    double total = 0;
    bool valides = true;
    for (int32_t i = 0; i < FValeurs->Count(); ++i) {
        const double n = FValeurs->Items(i)->ValDoubleNoNan();
        valides = valides && std::isfinite(n) && n >= 0;
        total += n;
    }
    FTotal = total;
    // The geometry is kept in 32-bit floats: a total beyond their range cannot be drawn.
    FTracable = valides && std::isfinite(total) && total > 0 && total <= FLT_MAX;
    // The shares need only a finite total other than 0, so a series that cannot be drawn may still
    // get them: 30 and -10 give 150 and -50. With a total of 0 the previous shares remain.
    if (total != 0 && std::isfinite(total))
        for (int32_t i = 0; i < FValeurs->Count(); ++i) {
            TGraphValue* v = FValeurs->Items(i);
            v->ValPerCent = v->ValDoubleNoNan() / total * 100;
        }
}

// Turns a running sum of values into degrees: 25 out of 200 is 45. FTotal must not be 0, which
// FTracable guarantees to the callers.
double TVWPieGraph::AngleDuCumul(double AC) const
{
    return AC / FTotal * 360;
}

// AF is the distance from the centre in radii: 1 is the rim. Y grows downwards, so a growing angle
// turns clockwise on the screen. Clockwise from a start of 0, with centre (100, 100) and radius
// 50, a quarter of the total gives (100, 150), straight below the centre.
TPoint TVWPieGraph::PointAuCumul(double AC, double AF) const
{
    if (!FTracable)
        return FCentre;
    const double a = Orientation == TOrientation::ClockWise ? FStartAtAngle + AngleDuCumul(AC)
                                                            : -FStartAtAngle - AngleDuCumul(AC);
    // An infinite or NaN angle has no pixel to be rounded to.
    if (!std::isfinite(a))
        return FCentre;
    const double r = a * std::numbers::pi / 180;
    return {int32_t(std::lrint(FRayon * AF * std::cos(r))) + FCentre.X,
            int32_t(std::lrint(FRayon * AF * std::sin(r))) + FCentre.Y};
}

void TVWPieGraph::PreparerCanvasValeur(TCanvas& ACanvas, const TGraphValue& AValeur) const
{
    ACanvas.Brush.Style = AValeur.ValBrushStyle;
    if (AValeur.ValSelected) {
        ACanvas.Brush.Color = FCouleurSelection;
        ACanvas.Pen.Color = clHighlightText;
    } else {
        ACanvas.Brush.Color = AValeur.ValColor;
        ACanvas.Pen.Color = CouleurContourEffective();
    }
}

// Without DrawValues the text is the name, even when DrawLabels is off as well. With both it reads
// like "Nord - (12.50%)". The donut's centre uses this text too, so the event handler acts on
// both.
QString TVWPieGraph::TexteEtiquette(TGraphValue* AValeur)
{
    QString texte;
    if (!DrawValues)
        texte = AValeur->ValName;
    else if (DrawLabels)
        texte = Format(QStringLiteral("%s - (%.2f%%)"), AValeur->ValName, AValeur->ValPerCent);
    else
        texte = Format(QStringLiteral("(%.2f%%)"), AValeur->ValPerCent);
    if (OnValueDrawTxtEvent)
        OnValueDrawTxtEvent(this, AValeur, texte);
    return texte;
}

// The arc direction must be set before the first sector. The hovered sector comes after the others
// so that it covers its neighbours, and the buttons come last so that nothing hides them.
void TVWPieGraph::Dessiner(int32_t AWidth, int32_t AHeight)
{
    TVWDoubleBufferedCtrl::Dessiner(AWidth, AHeight);
    CreerGraphics();
    SetArcsHoraires(Orientation == TOrientation::ClockWise);
    const TRect r = RectBuffer();
    TracerGraphe(r.Width(), r.Height(), r.Left, r.Top);
    TracerSurvolEtCentre();
    TracerBoutonsMode(r.Width());
}

void TVWPieGraph::TracerGraphe(int32_t AW, int32_t AH, int32_t ALeft, int32_t ATop)
{
    TCanvas& c = CanvasDessin();
    int32_t bw = 0, bh = 0;
    TSize titre{0, 0};
    if (FCaption.isEmpty())
        FHauteurTexte = c.TextHeight(QStringLiteral("0"));
    else {
        c.Font.SetSize(TitleFontSize);
        c.Font.Style = {TFontStyle::fsBold};
        titre = c.TextExtent(FCaption);
        FHauteurTexte = titre.cy;
        bw = int32_t(titre.cx * 1.5);
        bh = int32_t(titre.cy * 1.5);
    }

    const bool donut = DonutMode();
    const int32_t a = donut && UtiliserGDIPlus() ? Echelle(2) : 0;
    // The buttons are placed before the disc, which has to keep clear of them.
    PlacerBoutonsMode(AW);
    TRect boutons = Rect(FBoutonPie.Left, FBoutonPie.Top, FBoutonDonut.Right, FBoutonDonut.Bottom);
    boutons.Inflate(Echelle(2) + 1, Echelle(2) + 1);
    // The donut fills the smaller side, while the pie takes half of it to leave room for labels. A
    // 400 × 300 area without caption gives a pie of diameter 300 / 2, so a radius of 75 around
    // (200, 150).
    auto disposer = [&](int32_t AHaut) {
        FDiametre = std::max(0, AW < AH - AHaut ? AW - a : AH - a - AHaut);
        FRayon = donut ? FDiametre / 2 : FDiametre / 4;
        FCentre = {ALeft + AW / 2, ATop + AHaut + (AH - AHaut) / 2};
    };
    disposer(bh);
    {
        // A disc that reaches the mode buttons goes down below them.
        const int64_t px = std::clamp(FCentre.X, boutons.Left, boutons.Right) - int64_t(FCentre.X);
        const int64_t py = std::clamp(FCentre.Y, boutons.Top, boutons.Bottom) - int64_t(FCentre.Y);
        // (px, py) leads from the centre to the nearest point of the buttons' rectangle; shorter
        // than the radius means that the disc reaches into it. The disc is then laid out again in
        // the height left below the buttons, and may get smaller.
        if (px * px + py * py < int64_t(FRayon) * FRayon)
            disposer(std::max(bh, boutons.Bottom - ATop));
    }
    FRectPie = Rect(FCentre.X - FRayon, FCentre.Y - FRayon, FCentre.X + FRayon, FCentre.Y + FRayon);
    FZoneEtiquettes = Rect(ALeft + 1, ATop + 1, ALeft + AW - 1, ATop + AH - 1);
    FRectsOccupes.clear();
    // The buttons must stay the first entry: TracerEtiquette takes front() as the rectangle that
    // leader lines may not cross.
    FRectsOccupes.push_back(boutons);
    if (!FCaption.isEmpty())
        FRectsOccupes.push_back(Rect((AW - bw) / 2, 0, (AW - bw) / 2 + bw, bh + 1));
    FEtiquettesTournees.clear();
    c.Pen = {CouleurContourEffective(), 1, TPenStyle::psSolid};

    // Reset at each drawing, because the grouped values are added to it below. The percentages
    // must also be fresh before the regrouping compares them.
    FAutres->ValDouble = 0;
    FAutres->ValName = LoadResString(SSecteurAutres);
    FAutres->ValColor = FCouleurAutres;
    FAutres->ValPieInfo.ValGrouped = false;
    CalculerPourcentages();

    if (FValeurSurvolee != nullptr && FValeurSurvolee != FAutres.get() && !FValeurs->Contains(FValeurSurvolee))
        FValeurSurvolee = nullptr;

    if (FTracable) {
        for (int32_t i = 0; i < FValeurs->Count(); ++i) {
            TGraphValue* v = FValeurs->Items(i);
            // The threshold is compared with a percentage: at 2, a value worth 1.5% of the total
            // goes into the shared sector.
            v->ValPieInfo.ValGrouped = v->ValPerCent < RegroupAngleLessThan;
            if (v->ValPieInfo.ValGrouped)
                FAutres->ValDouble += v->ValDoubleNoNan();
        }
        if (FAutres->ValDouble > 0)
            FAutres->ValPerCent = FAutres->ValDouble / FTotal * 100;
        // The sum and the rim point run through all the calls. Grouped values do not advance them,
        // so the shared sector closes the turn: with 60, 38, 1, 1 and a threshold of 2 it runs
        // from 98 to 100.
        double cumul = 0;
        TPoint precedent = PointAuCumul(0, 1);
        for (int32_t i = 0; i < FValeurs->Count(); ++i)
            GeometrieSecteur(*FValeurs->Items(i), cumul, precedent);
        if (FAutres->ValDouble > 0)
            GeometrieSecteur(*FAutres, cumul, precedent);
    } else {
        // An empty chart: no value keeps a place from an earlier drawing.
        for (int32_t i = 0; i < FValeurs->Count(); ++i) {
            TGraphValue* v = FValeurs->Items(i);
            const TRect legende = v->ValPieInfo.ValLgdRect;
            v->ValPieInfo = {};
            v->ValPieInfo.ValLgdRect = legende;
            v->ValRect = {};
        }
        FAutres->ValPieInfo = {};
        c.Brush.Style = TBrushStyle::bsClear;
        Ellipse(FRectPie, 0, HatchStyleTotal);
    }

    if (FTracable && !donut && (DrawLabels || DrawLines || DrawValues))
        TracerEtiquettes();

    if (!FCaption.isEmpty()) {
        c.Font.Color = FCouleurTexteTitre;
        c.Font.Style = {TFontStyle::fsBold};
        c.Font.SetSize(TitleFontSize);
        c.Brush = {FCouleurFondTitre, TBrushStyle::bsSolid};
        c.Pen = {FCouleurFondTitre, 1, TPenStyle::psSolid};
        const int32_t x = (AW - bw) / 2;
        c.Rectangle(x, 1, x + bw, bh);
        c.TextOut(x + (bw - titre.cx) / 2, (bh - titre.cy) / 2 + 1, FCaption);
    }

    if (donut) {
        // The donut is the full pie with a disc of the background colour, of half the radius,
        // painted over its middle. The same rectangle bounds the centre text and excludes the hole
        // from hit tests.
        const int32_t r2 = FRayon / 2;
        FRectTrou = Rect(FCentre.X - r2, FCentre.Y - r2, FCentre.X + r2, FCentre.Y + r2);
        c.Brush = {Color, TBrushStyle::bsSolid};
        c.Pen = {CouleurContourEffective(), 1, TPenStyle::psSolid};
        Ellipse(FRectTrou, 0, HatchStyleTotal);
    } else
        FRectTrou = {};

    if (FLegend != nullptr) {
        // Later, from the event loop: this drawing may be running inside a paint.
        QPointer<TVWPieLegend> legende(FLegend);
        QMetaObject::invokeMethod(
            FLegend, [legende] { if (legende) legende->Repaint(); }, Qt::QueuedConnection);
    }
}

// Clears the old geometry before anything else, so that a grouped value keeps none. ValM1 and
// ValM2 at (0, 0) mean "no place", and TracerEtiquette tests for that.
void TVWPieGraph::GeometrieSecteur(TGraphValue& AValeur, double& AC, TPoint& APrecedent)
{
    TGraphValue::TPieValueRec& p = AValeur.ValPieInfo;
    p.ValM1 = {0, 0};
    p.ValM2 = {0, 0};
    p.ValMedianAngle = 0;
    AValeur.ValRect = {};
    if (p.ValGrouped)
        return;
    const double n = AValeur.ValDoubleNoNan();
    const double median = AC + n / 2;
    // This field holds a running sum in the unit of the values, not degrees; TracerEtiquette
    // divides it by FTotal to get the direction of a turned label.
    p.ValMedianAngle = float(median);
    if (Orientation == TOrientation::CounterClockWise) {
        p.ValStartAngle = float(-FStartAtAngle - AngleDuCumul(AC));
        p.ValSweepAngle = float(-std::abs(n) / FTotal * 360);
    } else {
        p.ValStartAngle = float(FStartAtAngle + AngleDuCumul(AC));
        p.ValSweepAngle = float(std::abs(n) / FTotal * 360);
    }
    AC += n;
    // The sector starts at the very pixel where the previous one ended, so rounding leaves no gap
    // between them.
    p.ValANG1 = APrecedent;
    p.ValANG2 = PointAuCumul(AC, 1);
    APrecedent = p.ValANG2;
    if (&AValeur != FValeurSurvolee)
        TracerSecteur(AValeur);
    else if (FValeurs->Count() > 1) {
        // The hovered sector stands out by 5° on each side; TracerSurvolEtCentre draws it.
        if (Orientation == TOrientation::CounterClockWise) {
            // Sweeps are negative in this direction, so widening adds to the start and subtracts
            // from the sweep: -30 and -60 become -25 and -70, covering -25 to -95.
            p.ValStartAngle += 5;
            p.ValSweepAngle -= 10;
        } else {
            p.ValStartAngle -= 5;
            p.ValSweepAngle += 10;
        }
    }
    // The leader line starts on the rim at the middle of the sector. Its other end lies
    // ValuesSpacePerCent beyond it: 20 gives 1.2 radii.
    p.ValM1 = PointAuCumul(median, 1);
    p.ValM2 = PointAuCumul(median, 1 + ValuesSpacePerCent / 100.0);
}

void TVWPieGraph::TracerSecteur(TGraphValue& AValeur)
{
    TCanvas& c = CanvasDessin();
    const TGraphValue::TPieValueRec& p = AValeur.ValPieInfo;
    PreparerCanvasValeur(c, AValeur);
    // When both ends round to the same spot the points no longer tell a full disc from a sliver. A
    // share of nearly the whole turn is drawn as an ellipse, anything else as a single radius.
    if (ProchesAuPixel(p.ValANG1, p.ValANG2)) {
        if (AValeur.ValDoubleNoNan() == FTotal || std::abs(p.ValSweepAngle) > 350)
            Ellipse(FRectPie, 0, HatchStyleTotal);
        else {
            MoveTo(FCentre.X, FCentre.Y);
            LineTo(p.ValANG2.X, p.ValANG2.Y);
        }
        return;
    }
    TRect r = FRectPie;
    // A selected sector stands out by half a text height, outwards in the pie. The donut already
    // fills the space available, so there its sector shrinks instead.
    if (AValeur.ValSelected) {
        const int32_t d = FHauteurTexte / 2;
        r.Inflate(DonutMode() ? -d : d, DonutMode() ? -d : d);
    }
    Pie(r, p.ValANG1, p.ValANG2, p.ValStartAngle, p.ValSweepAngle, 0, HatchStyleTotal);
}

void TVWPieGraph::TracerSurvolEtCentre()
{
    if (!FTracable)
        return;
    TCanvas& c = CanvasDessin();
    // A grouped value has no geometry of its own, so hovering it draws nothing here.
    TGraphValue* survol = FValeurSurvolee != nullptr && !FValeurSurvolee->ValPieInfo.ValGrouped ? FValeurSurvolee : nullptr;
    if (survol != nullptr) {
        const TGraphValue::TPieValueRec& p = survol->ValPieInfo;
        // With a radius of 80 the hovered sector grows to 90 in the pie and shrinks to 75 in the
        // donut.
        TRect r = FRectPie;
        if (DonutMode())
            r.Inflate(-(FRayon / 16), -(FRayon / 16));
        else
            r.Inflate(FRayon / 8, FRayon / 8);
        PreparerCanvasValeur(c, *survol);
        // Set after PreparerCanvasValeur, and put back to 1 below because later drawing shares
        // this pen.
        c.Pen.Width = 2;
        Pie(r, p.ValANG1, p.ValANG2, p.ValStartAngle, p.ValSweepAngle, 0, HatchStyleTotal);
        c.Pen.Width = 1;
    }
    if (!DonutMode())
        return;

    // The centre describes the hovered value or, failing that, the one selected value.
    TGraphValue* v = survol;
    if (v == nullptr)
        for (int32_t i = 0; i < FValeurs->Count(); ++i)
            if (FValeurs->Items(i)->ValSelected) {
                if (v != nullptr) {
                    v = nullptr;   // several selected: no centre text
                    // Without this break a third selected value would be taken as if it were
                    // alone.
                    break;
                }
                v = FValeurs->Items(i);
            }
    if (v == nullptr)
        return;

    const TGraphValue::TPieValueRec& p = v->ValPieInfo;
    const TRect trou = Retreci(FRectTrou, FRayon / 16, FRayon / 16);
    c.Brush = {Color, TBrushStyle::bsSolid};
    c.Pen = {Color, 1, TPenStyle::psSolid};
    Ellipse(trou, 0, HatchStyleTotal);
    c.Pen = {CouleurContourEffective(), 2, TPenStyle::psSolid};
    c.Brush.Style = TBrushStyle::bsClear;
    Arc(trou, p.ValANG1, p.ValANG2, p.ValStartAngle, p.ValSweepAngle);
    c.Pen.Width = 1;

    QString nombre = Format(QStringLiteral("%.1f"), v->ValDoubleNoNan());
    QString description = TexteEtiquette(v);
    // A handler that returns false leaves the coloured ring in place and no text inside it.
    if (OnValueDonut && !OnValueDonut(this, v, nombre, description))
        return;

    // Both texts are measured before either is drawn, since the block is centred as a whole.
    int32_t hauteur = 0;
    if (!nombre.isEmpty()) {
        c.Font.SetSize(24);
        c.Font.Style = {TFontStyle::fsBold};
        hauteur += c.TextHeight(nombre);
    }
    if (!description.isEmpty()) {
        c.Font.SetSize(12);
        TRect mesure = Rect(0, 0, FRectTrou.Width(), 0);
        // DT_CALCRECT only measures: it sets the height of the wrapped text in the rectangle and
        // draws nothing.
        DrawText(c, description, mesure, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        hauteur += mesure.Height();
    }
    // In a hole 120 high, a number of 36 and a description of 30 leave 54, so the number starts 27
    // below the top. Each font is set again before drawing because the measuring changed it.
    int32_t y = FRectTrou.Top + (FRectTrou.Height() - hauteur) / 2;
    c.Brush.Style = TBrushStyle::bsClear;
    if (!nombre.isEmpty()) {
        c.Font.SetSize(24);
        c.Font.Style = {TFontStyle::fsBold};
        // the value's colour, its hue kept, moved just enough to read on the hole
        const TColor couleur = v->ValColor == clNone ? CouleurTexte(true) : CouleurRapprocheeLisible(Color, v->ValColor);
        c.Font.Color = couleur;
        const TSize t = c.TextExtent(nombre);
        const int32_t x = FRectTrou.Left + (FRectTrou.Width() - t.cx) / 2;
        // Where white is the contrasting colour, the number is dark enough to stand alone; a
        // lighter one gets a darker outline of its own colour.
        if (CouleurContrastee(couleur) == clWhite)
            c.TextOut(x, y, nombre);
        else
            TexteAvecContour(c, x, y, nombre, couleur, CouleurAssombrie(couleur, 80));
        y += t.cy;
    }
    if (!description.isEmpty()) {
        c.Font.SetSize(12);
        c.Font.Color = EstModeSombre() ? CouleurTexte(true) : clBlack;
        TracerTexteAligneDansRect(c, Rect(FRectTrou.Left, y, FRectTrou.Right, FRectTrou.Bottom), description, 2,
                                  c.Font.Style, {}, clNone);
    }
}

// Counted from the right edge: with a width of 200 and no scaling, the donut button starts at x =
// 180 and the pie button at 160, both at y = 4. Drawing, tooltips and clicks share these squares.
void TVWPieGraph::PlacerBoutonsMode(int32_t AW)
{
    const int32_t s16 = Echelle(16), s4 = Echelle(4);
    FBoutonDonut = Bounds(AW - s16 - s4, s4, s16, s16);
    FBoutonPie = Bounds(AW - 2 * s16 - 2 * s4, s4, s16, s16);
}

void TVWPieGraph::TracerBoutonsMode(int32_t AW)
{
    TCanvas& c = CanvasDessin();
    const int32_t s2 = Echelle(2);
    const bool donut = DonutMode();

    // Each button is a miniature chart: an empty circle, a filled sector of 70° and, for the
    // donut, a disc of the background colour over the middle.
    auto bouton = [&](const TRect& ACarre, TColor ACouleur, bool ATrou) {
        c.Pen = {ACouleur, 1, TPenStyle::psSolid};
        c.Brush = {ACouleur, TBrushStyle::bsClear};
        Ellipse(ACarre, 0, HatchStyleTotal);
        c.Brush = {ACouleur, TBrushStyle::bsSolid};
        // Both radial points at (0, 0): the plain drawing fills the whole disc.
        Pie(ACarre, {0, 0}, {0, 0}, 135, 70, 0, HatchStyleTotal);
        if (ATrou) {
            c.Brush = {Color, TBrushStyle::bsSolid};
            Ellipse(Retreci(ACarre, 2 * s2, 2 * s2), 0, HatchStyleTotal);
        }
    };

    PlacerBoutonsMode(AW);
    bouton(FBoutonDonut, donut ? clHighlight : clSilver, true);
    bouton(FBoutonPie, donut ? clSilver : clHighlight, false);

    TRect actif = donut ? FBoutonDonut : FBoutonPie;
    actif.Inflate(s2, s2);
    actif.Right += 1;
    actif.Bottom += 1;
    CadreCouleur(actif, clHighlight);
}

void TVWPieGraph::TracerTexteValeur(int32_t AX, int32_t AY, const QString& ATexte, bool AEnSurbrillance)
{
    TCanvas& c = CanvasDessin();
    if (AEnSurbrillance) {
        c.Brush = {FCouleurSelection, TBrushStyle::bsSolid};
        c.Font.Color = CouleurLisibleSur(FCouleurSelection, CouleurContrastee(ColorToRGB(FCouleurSelection)));
    } else {
        c.Brush.Style = TBrushStyle::bsClear;
        c.Font.Color = Font.Color;
    }
    if (ContrastedText) {
        // The halo takes the colour of what lies around the label, the text the opposite one:
        // black on white in a light theme, white on the dark background in a dark one. A selected
        // value's label too: a halo of the selection's colour left its white letters on the
        // chart's light ground, outlined in a blue that does not read there.
        const TColor halo = EstModeSombre() ? Color : clWhite;
        TexteAvecContour(c, AX, AY, ATexte, CouleurLisibleSur(halo, CouleurContrastee(ColorToRGB(halo))), halo);
    } else
        c.TextOut(AX, AY, ATexte);
}

void TVWPieGraph::PlacerEtiquetteHorizontale(TGraphValue& AValeur, TSize ATaille)
{
    TGraphValue::TPieValueRec& p = AValeur.ValPieInfo;
    const TPoint centre = FCentre;
    TPoint ancre = p.ValM2;
    // Within one text height of the vertical axis, the label is centred on its anchor and sits
    // above or below it. Elsewhere it grows away from the disc: on the left its end meets the
    // anchor, on the right its beginning does.
    const bool procheAxe = std::abs(ancre.X - centre.X) <= ATaille.cy;
    if (procheAxe) {
        ancre.X -= ATaille.cx / 2;
        if (ancre.Y < centre.Y)
            ancre.Y -= ATaille.cy;
    } else if (ancre.X < centre.X)
        ancre.X -= ATaille.cx;

    // The label moves diagonally, one pixel across and one up or down per step, and always away
    // from the centre horizontally. On the left, a sector counts as high only when its rim point
    // is more than a text height above the centre.
    const int32_t dx = p.ValM1.X < centre.X ? -1 : 1;
    const bool hautGauche = p.ValM1.Y + FHauteurTexte < centre.Y;
    const bool haut = dx < 0 ? hautGauche : !(centre.Y < p.ValM1.Y);
    const int32_t dyLoin = haut ? -1 : 1;

    // Only what was placed before this label counts: the buttons, the caption, larger labels.
    const std::vector<TRect>& places = FRectsOccupes;

    auto chercher = [&](int32_t ADy) {
        const int64_t t = PremierPasLibre(ancre, ATaille, dx, ADy, places, centre, FRayon);
        return TPoint{int32_t(ancre.X + dx * t), int32_t(ancre.Y + ADy * t)};
    };
    TPoint resultat = chercher(dyLoin);
    // Away from the axis the opposite vertical direction is tried as well, and wins when it ends
    // at least as close to the sector. A label that already lies on its rim point cannot do
    // better.
    if (!procheAxe && Distance2(p.ValM1, resultat) > 0) {
        const TPoint vers = chercher(-dyLoin);
        if (Distance2(p.ValM1, vers) <= Distance2(p.ValM1, resultat))
            resultat = vers;
    }
    p.ValM2 = resultat;
    AValeur.ValRect = RectEtiquette(resultat, ATaille);
}

// Each label placed becomes an obstacle for the next, so the largest values go first and get the
// nearest places. The stable sort keeps the order of the series between equal values, so labels do
// not swap from one drawing to the next.
void TVWPieGraph::TracerEtiquettes()
{
    std::vector<TGraphValue*> valeurs;
    for (int32_t i = 0; i < FValeurs->Count(); ++i)
        valeurs.push_back(FValeurs->Items(i));
    valeurs.push_back(FAutres.get());
    for (TGraphValue* v : valeurs)
        v->ValRect = {};
    std::stable_sort(valeurs.begin(), valeurs.end(), [](const TGraphValue* A, const TGraphValue* B) {
        return A->ValDoubleNoNan() > B->ValDoubleNoNan();
    });
    for (TGraphValue* v : valeurs)
        TracerEtiquette(*v);
}

QString TVWPieGraph::TexteAjuste(const QString& ATexte, int32_t ALargeur) const
{
    TCanvas& c = CanvasDessin();
    if (c.TextExtent(ATexte).cx <= ALargeur)
        return ATexte;
    const QString points = QStringLiteral("\u2026");
    // The longest start that fits with the ellipsis, by halving.
    qsizetype bas = 0, haut = ATexte.size() - 1;
    // The first bas characters are known to fit, and haut is the longest start still possible.
    // Rounding milieu up makes each turn progress. For 10 characters of which 4 fit, the tries are
    // 5, 2, 3 and 4. An empty result means that not even one character fits beside the ellipsis.
    while (bas < haut) {
        const qsizetype milieu = (bas + haut + 1) / 2;
        if (c.TextExtent(ATexte.left(milieu).trimmed() + points).cx <= ALargeur)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return bas == 0 ? QString() : ATexte.left(bas).trimmed() + points;
}

// The final check, needed because moving a label into the zone or shortening it can put it back
// over something the search had avoided.
bool TVWPieGraph::PlaceLibre(const TRect& ARect) const
{
    if (ARect.IsEmpty() || !Contient(FZoneEtiquettes, ARect))
        return false;
    for (const TRect& r : FRectsOccupes)
        if (SeChevauchent(r, ARect))
            return false;
    // As the search along the leader line asks: the label's anchor lies beyond the radius.
    const int64_t px = int64_t(ARect.Left) + 1 - FCentre.X, py = int64_t(ARect.Top) + 1 - FCentre.Y;
    return px * px + py * py > int64_t(FRayon) * FRayon;
}

void TVWPieGraph::TracerEtiquette(TGraphValue& AValeur)
{
    TCanvas& c = CanvasDessin();
    TGraphValue::TPieValueRec& p = AValeur.ValPieInfo;
    const double n = AValeur.ValDoubleNoNan();
    // No label for a zero or grouped value, one without geometry, or a sliver of less than 1°.
    if (n == 0 || p.ValGrouped || p.ValM1 == TPoint{0, 0} || p.ValM2 == TPoint{0, 0}
        || (ProchesAuPixel(p.ValANG1, p.ValANG2) && std::abs(p.ValSweepAngle) < 1))
        return;
    PreparerCanvasValeur(c, AValeur);
    TPoint fin = p.ValM2;
    const TRect boutons = FRectsOccupes.empty() ? TRect{} : FRectsOccupes.front();
    if (DrawValues || DrawLabels) {
        c.Font.Style = {};
        QString texte = TexteEtiquette(&AValeur);
        if (TextStyle == TTextStyle::tsNormal) {
            TSize t = c.TextExtent(texte);
            // Read before the placement, which replaces ValM2 with the final anchor. It must stay
            // the same test as in PlacerEtiquetteHorizontale, so that the leader line meets the
            // side the label was laid out for.
            const bool procheAxe = std::abs(p.ValM2.X - FCentre.X) <= t.cy;
            PlacerEtiquetteHorizontale(AValeur, t);
            // Into the zone: up and down the label moves; across, it loses its end to an
            // ellipsis, keeping the edge next to its sector.
            TRect r = AValeur.ValRect;
            const TRect& z = FZoneEtiquettes;
            if (r.Top < z.Top)
                r.Offset(0, z.Top - r.Top);
            else if (r.Bottom > z.Bottom)
                r.Offset(0, z.Bottom - r.Bottom);
            if (r.Left < z.Left || r.Right > z.Right) {
                const int32_t gauche = std::max(r.Left, z.Left), droite = std::min(r.Right, z.Right);
                // The 2 is the one-pixel border on each side. With a zone starting at 1 and a
                // label from -19 to 61, the text may take 61 - 1 - 2 = 58 pixels.
                texte = TexteAjuste(texte, droite - gauche - 2);
                t.cx = c.TextExtent(texte).cx;
                if (r.Left < z.Left)
                    r = Rect(droite - t.cx - 2, r.Top, droite, r.Bottom);
                else
                    r.Right = r.Left + t.cx + 2;
            }
            // The line ends on the side of the label that faces the disc: the middle of its lower
            // or upper edge near the axis, else the middle of its left or right edge.
            if (procheAxe)
                fin = {r.Left + 1 + t.cx / 2, p.ValM1.Y < FCentre.Y ? r.Bottom - 1 : r.Top + 1};
            else if (p.ValM1.X > FCentre.X)
                fin = {r.Left + 1, r.Top + r.Height() / 2};
            else
                fin = {r.Left + 1 + t.cx, r.Top + r.Height() / 2};
            if (texte.isEmpty() || !PlaceLibre(r) || (DrawLines && SegmentCoupeRect(p.ValM1, fin, boutons))) {
                AValeur.ValRect = {};   // left to the legend and the hint
                return;
            }
            // The rectangle kept here is what ValeurEnPoint tests outside the disc, and the entry
            // added below makes later labels avoid this one.
            AValeur.ValRect = r;
            p.ValM2 = {r.Left + 1, r.Top + 1};
            FRectsOccupes.push_back(r);
            TracerTexteValeur(p.ValM2.X, p.ValM2.Y, texte, AValeur.ValSelected);
        } else {
            // Along the radius through the sector's middle, never upside down.
            const double m = p.ValMedianAngle;
            int32_t direction = 0;
            // The orientation is in tenths of a degree, counter-clockwise positive, hence 3600 for
            // a turn and the minus sign for a clockwise chart. With a start of 0 and a middle at
            // one eighth of the total, it is -450: the text runs down to the right.
            if (FTotal != 0)
                direction = Orientation == TOrientation::ClockWise
                                ? int32_t(std::trunc(-m * 3600 / FTotal - FStartAtAngle * 10))
                                : int32_t(std::trunc(m * 3600 / FTotal + FStartAtAngle * 10));
            const bool gauche = p.ValM2.X < FCentre.X;
            // Half a turn more, so that text on the left half reads from left to right.
            if (gauche)
                direction -= 1800;
            // Kept to be restored on both ways out, or the next labels would be turned and bold as
            // well.
            const TFont police = c.Font;
            c.Font.Orientation = direction;
            c.Font.Style = {TFontStyle::fsBold};
            const TSize t = c.TextExtent(texte);
            const bool enHaut = p.ValM2.Y < FCentre.Y;
            TPoint pos;
            if (gauche)
                pos = enHaut ? TPoint{p.ValM2.X - t.cy / 2, p.ValM2.Y} : TPoint{p.ValM2.X, p.ValM2.Y + t.cy / 2};
            else
                pos = enHaut ? TPoint{p.ValM2.X, p.ValM2.Y - t.cy / 2} : TPoint{p.ValM2.X + t.cy / 2, p.ValM2.Y};
            const double a = direction / 10.0 * std::numbers::pi / 180;
            // (ux, uy) runs along the text and (vx, vy) from its top to its bottom; uy is negated
            // because Y grows downwards. At 0 they are (1, 0) and (0, 1); at 900 the text climbs
            // along (0, -1).
            const double ux = std::cos(a), uy = -std::sin(a), vx = std::sin(a), vy = std::cos(a);
            if (gauche) {
                // Aligned on its bottom-right corner: the top-left lies back along both text axes.
                pos.X -= int32_t(std::lrint(t.cx * ux + t.cy * vx));
                pos.Y -= int32_t(std::lrint(t.cx * uy + t.cy * vy));
            }
            auto coin = [&](double AL, double AH) {
                return TPoint{int32_t(std::lrint(pos.X + AL * ux + AH * vx)), int32_t(std::lrint(pos.Y + AL * uy + AH * vy))};
            };
            const std::array<TPoint, 4> coins = {coin(0, 0), coin(t.cx, 0), coin(t.cx, t.cy), coin(0, t.cy)};
            bool libre = true;
            for (const TPoint& k : coins)
                libre = libre && k.X >= FZoneEtiquettes.Left && k.X <= FZoneEtiquettes.Right
                     && k.Y >= FZoneEtiquettes.Top && k.Y <= FZoneEtiquettes.Bottom;
            // Turned labels are compared by their four corners and kept in a list of their own,
            // because an upright rectangle around them would claim far more room than they use. A
            // label that finds no room gives up its leader line too.
            for (const TRect& r : FRectsOccupes)
                libre = libre && !QuadrilateresSeCoupent(coins, CoinsRect(r));
            for (const auto& autre : FEtiquettesTournees)
                libre = libre && !QuadrilateresSeCoupent(coins, autre);
            if (!libre) {
                c.Font = police;
                return;
            }
            FEtiquettesTournees.push_back(coins);
            TracerTexteValeur(pos.X, pos.Y, texte, AValeur.ValSelected);
            c.Font = police;
        }
    }
    if (DrawLines) {
        // Drawing the text changed the brush, so the value's colours are set again for the line.
        PreparerCanvasValeur(c, AValeur);
        MoveTo(p.ValM1.X, p.ValM1.Y);
        LineTo(fin.X, fin.Y);
    }
}

// Finds the value by adding up sweeps in the drawing order until they reach the angle, measured
// from the chart's start. Clockwise from 90 with shares of 25% and 75%, an angle of -170 becomes
// 190, then 100: past the first 90, so the second value. Grouped values are skipped as in the
// drawing, so a point on the shared sector usually gives null.
TGraphValue* TVWPieGraph::ValeurAAngle(double AAngle) const
{
    if (!FTracable || !std::isfinite(AAngle))
        return nullptr;
    double somme = 0;
    if (Orientation == TOrientation::ClockWise) {
        double x = AAngle < 0 ? AAngle + 360 : AAngle;
        x -= FStartAtAngle;
        if (x < 0)
            x += 360;
        for (int32_t i = 0; i < FValeurs->Count(); ++i) {
            TGraphValue* v = FValeurs->Items(i);
            if (v->ValPieInfo.ValGrouped)
                continue;
            somme += v->ValDoubleNoNan() / FTotal * 360;
            if (somme >= x)
                return v;
        }
    } else {
        // The mirror of the case above, with angles and sums from 0 down to -360. Starting at 90,
        // an angle of -135 becomes -45, which a first share of 25% reaches at -90.
        double x = AAngle > 0 ? AAngle - 360 : AAngle;
        x += FStartAtAngle;
        if (x > 0)
            x -= 360;
        for (int32_t i = 0; i < FValeurs->Count(); ++i) {
            TGraphValue* v = FValeurs->Items(i);
            if (v->ValPieInfo.ValGrouped)
                continue;
            somme -= v->ValDoubleNoNan() / FTotal * 360;
            if (somme <= x)
                return v;
        }
    }
    return nullptr;
}

// Inside the circle the angle alone decides; the label rectangles count only outside it. The
// donut's hole belongs to no value.
TGraphValue* TVWPieGraph::ValeurEnPoint(int32_t AX, int32_t AY) const
{
    const double dx = double(AX) - FCentre.X, dy = double(AY) - FCentre.Y;
    const double distance = std::hypot(dx, dy);
    if (DonutMode() && distance <= FRectTrou.Width() / 2.0)
        return nullptr;
    if (distance <= FRayon) {
        double angle;
        // Straight above and below get their angle directly, and the exact centre has no
        // direction, so it gives null.
        if (AX == FCentre.X && AY < FCentre.Y)
            angle = 270;
        else if (AX == FCentre.X && AY > FCentre.Y)
            angle = 90;
        else if (AX == FCentre.X)
            return nullptr;
        else
            angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
        return ValeurAAngle(angle);
    }
    for (int32_t i = 0; i < FValeurs->Count(); ++i) {
        TGraphValue* v = FValeurs->Items(i);
        if (v->ValRect.Contains({AX, AY}))
            return v;
    }
    return nullptr;
}

void TVWPieGraph::SetValeurSurvolee(TGraphValue* AValeur)
{
    // Mouse moves call this continually; without the test each of them would redraw the chart.
    if (AValeur == FValeurSurvolee)
        return;
    FValeurSurvolee = AValeur;
    Repaint();
}

// Adds to the selection without clearing the others, so a caller that wants a single value calls
// DeselectionnerTout first. Null, or a value that is not in the series, just leaves no current
// value. With no mouse position to report, the click handler receives the centre.
void TVWPieGraph::SelectionnerValeur(TGraphValue* AValeur, bool ANotifier)
{
    FValeurCourante = nullptr;
    if (AValeur != nullptr && FValeurs->Contains(AValeur)) {
        FValeurCourante = AValeur;
        AValeur->ValSelected = true;
        if (ANotifier && OnValueClick)
            OnValueClick(this, AValeur, FCentre.X, FCentre.Y);
    }
    Repaint();
}

void TVWPieGraph::DeselectionnerTout()
{
    for (int32_t i = 0; i < FValeurs->Count(); ++i)
        FValeurs->Items(i)->ValSelected = false;
    FValeurCourante = nullptr;
    Repaint();
}

void TVWPieGraph::SelectionnerSuivante()
{
    SelectionnerVoisine(1);
}

void TVWPieGraph::SelectionnerPrecedente()
{
    SelectionnerVoisine(-1);
}

void TVWPieGraph::SelectionnerVoisine(int32_t ASens)
{
    const int32_t n = FValeurs->Count();
    if (n == 0)
        return;
    int32_t position = 0;
    if (FValeurCourante != nullptr) {
        // A current value gone from the series: the walk starts again from an end.
        const int32_t i = FValeurs->IndexOf(FValeurCourante);
        // Adding n keeps the remainder from being negative: from the first of 4 values, one step
        // back is (0 - 1 + 4) % 4 = 3.
        position = i < 0 ? (ASens > 0 ? 0 : n - 1) : (i + ASens + n) % n;
    }
    TGraphValue* v = FValeurs->Items(position);
    // Done once the position is known, because it clears the current value from which the position
    // was computed.
    DeselectionnerTout();
    SelectionnerValeur(v, true);
}

QString TVWPieGraph::TexteBulle(TGraphValue* AValeur)
{
    if (AValeur == nullptr)
        return {};
    // For 12.5 out of 80 the second line reads "12.5/80 (15.6%)".
    QString bulle = Format(QStringLiteral("%s\r\n%s/%s (%.1f%%)"), AValeur->ValName,
                           TexteNombreBulle(AValeur->ValDoubleNoNan()), TexteNombreBulle(FTotal), AValeur->ValPerCent);
    bool montrer = true;
    if (OnValueHint)
        OnValueHint(this, AValeur, montrer, bulle);
    return montrer ? bulle : QString();
}

QString TVWPieGraph::TexteBulleEnPoint(int32_t AX, int32_t AY)
{
    // The buttons are asked first, since they are drawn over the chart.
    if (FBoutonPie.Contains({AX, AY}))
        return LoadResString(SModeCamembert);
    if (FBoutonDonut.Contains({AX, AY}))
        return LoadResString(SModeBeignet);
    return TexteBulle(ValeurEnPoint(AX, AY));
}

void TVWPieGraph::mouseMoveEvent(QMouseEvent* AEvent)
{
    TVWDoubleBufferedCtrl::mouseMoveEvent(AEvent);
    const QPoint p = AEvent->position().toPoint();
    if (FBoutonPie.Contains({p.x(), p.y()}) || FBoutonDonut.Contains({p.x(), p.y()}))
        setCursor(Qt::PointingHandCursor);
    else {
        unsetCursor();
        SetValeurSurvolee(ValeurEnPoint(p.x(), p.y()));
    }
}

void TVWPieGraph::mousePressEvent(QMouseEvent* AEvent)
{
    TVWDoubleBufferedCtrl::mousePressEvent(AEvent);
    if (AEvent->button() != Qt::LeftButton)
        return;
    const QPoint p = AEvent->position().toPoint();
    // Kept for mouseReleaseEvent, which compares the release with it to recognise a double click.
    FPointSourisBas = {p.x(), p.y()};
    setFocus(Qt::MouseFocusReason);
    if (FBoutonPie.Contains(FPointSourisBas))
        SetDonutMode(false);
    else if (FBoutonDonut.Contains(FPointSourisBas))
        SetDonutMode(true);
}

void TVWPieGraph::mouseReleaseEvent(QMouseEvent* AEvent)
{
    TVWDoubleBufferedCtrl::mouseReleaseEvent(AEvent);
    if (AEvent->button() != Qt::LeftButton || (!OnValueClick && !OnValueDblClick))
        return;
    const QPoint p = AEvent->position().toPoint();
    TGraphValue* v = ValeurEnPoint(p.x(), p.y());
    AEvent->accept();
    if (v == nullptr)
        return;
    // Nothing to wait for: each release is a click. The test at the top ensures that OnValueClick
    // is set in this case.
    if (!OnValueDblClick) {
        OnValueClick(this, v, p.x(), p.y());
        return;
    }
    const QStyleHints* indications = QGuiApplication::styleHints();
    const uint64_t maintenant = TickCourantMs();
    const int32_t distance = indications->mouseDoubleClickDistance();
    // With an interval of 400 ms, releases at 1000 and 1300 form a double click; the first has
    // already been reported as a single one. Setting the time back to 0 makes a third release
    // start a new pair.
    if (maintenant - FDernierClic <= uint64_t(indications->mouseDoubleClickInterval())
        && std::abs(p.x() - FPointSourisBas.X) <= distance && std::abs(p.y() - FPointSourisBas.Y) <= distance) {
        FDernierClic = 0;
        OnValueDblClick(this, v, p.x(), p.y());
    } else {
        FDernierClic = maintenant;
        if (OnValueClick)
            OnValueClick(this, v, p.x(), p.y());
    }
}

void TVWPieGraph::wheelEvent(QWheelEvent* AEvent)
{
    // 6° per notch, without the setter: the angle wraps at a full turn.
    if (AEvent->angleDelta().y() < 1)
        FStartAtAngle = FStartAtAngle <= 0 ? 354 : FStartAtAngle - 6;
    else
        FStartAtAngle = FStartAtAngle >= 360 ? 6 : FStartAtAngle + 6;
    // The sectors turn under the cursor; hit tests inside the circle read the angle itself.
    const QPoint p = AEvent->position().toPoint();
    // Written straight to the field: the chart must be redrawn for its new angle even when the
    // hovered value stays the same, and SetValeurSurvolee would then skip the repaint.
    FValeurSurvolee = ValeurEnPoint(p.x(), p.y());
    Repaint();
    AEvent->accept();
}

void TVWPieGraph::leaveEvent(QEvent* AEvent)
{
    TVWDoubleBufferedCtrl::leaveEvent(AEvent);
    SetValeurSurvolee(nullptr);
}

void TVWPieGraph::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Left) {
        SelectionnerSuivante();
        AEvent->accept();
    } else if (AEvent->key() == Qt::Key_Right) {
        SelectionnerPrecedente();
        AEvent->accept();
    } else
        TVWDoubleBufferedCtrl::keyPressEvent(AEvent);
}

bool TVWPieGraph::event(QEvent* AEvent)
{
    // Whatever the tooltip does not handle must go on to the base class, which passes events to
    // the mouse, wheel and key handlers above.
    return TraiterBulle(this, AEvent, 1000, [this](int32_t AX, int32_t AY) { return TexteBulleEnPoint(AX, AY); })
        || TVWDoubleBufferedCtrl::event(AEvent);
}
