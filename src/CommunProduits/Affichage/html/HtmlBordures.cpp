// Which nodes have borders, which rectangles they frame, and how the sides, the outline and
// a field set's frame are drawn on the canvas.
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include <algorithm>

using DetailHtmlContent::Saturer;

namespace {

// A rectangle grown on each side, kept within 32 bits.
TRect Agrandi(const TRect& ARect, int64_t AGauche, int64_t AHaut, int64_t ADroite, int64_t ABas)
{
    // The amounts are 64 bit, so the sums are made in 64 bits and only the results are cut. A
    // negative amount shrinks that side, which DrawBorders uses with -1.
    return {Saturer(ARect.Left - AGauche), Saturer(ARect.Top - AHaut), Saturer(ARect.Right + ADroite),
            Saturer(ARect.Bottom + ABas)};
}

// Inlines that frame themselves with their CSS borders; form fields draw their own frames.
constexpr TypeHtmlsInLine InLinesAvecBordures{
    TypeHtmlInLine::hiSpan, TypeHtmlInLine::hiA, TypeHtmlInLine::hiSub, TypeHtmlInLine::hiSup,
    TypeHtmlInLine::hiDel, TypeHtmlInLine::hiIns, TypeHtmlInLine::hiMark, TypeHtmlInLine::hiDfn,
    TypeHtmlInLine::hiCode, TypeHtmlInLine::hiCite, TypeHtmlInLine::hiVar, TypeHtmlInLine::hiKbd,
    TypeHtmlInLine::hiSamp, TypeHtmlInLine::hiAddress, TypeHtmlInLine::hiPre, TypeHtmlInLine::hiImg,
    TypeHtmlInLine::hiOrnaFont};

void Ligne(TCanvas& ACanvas, TPoint ADe, TPoint AA)
{
    ACanvas.MoveTo(ADe.X, ADe.Y);
    ACanvas.LineTo(AA.X, AA.Y);
}

// Drawn rectangles of the descendants, depth first; pieces on the same line are merged.
void CollecterRects(const THtmlContent& ANoeud, std::vector<TRect>& ARects)
{
    for (const auto& enfant : ANoeud.ChildNodes()) {
        // Only the line break's own rectangles are left out; its children are still visited below.
        if (!THtmlDocument::TestInLineType(enfant.get(), {TypeHtmlInLine::hiBr})) {
            for (const TRect& r : enfant->Rects()) {
                if (r.IsEmpty()) continue;
                // Only the last rectangle collected is compared, and its left edge is kept, so
                // pieces of a line must come from left to right. {0,0,10,12} then {10,0,30,14}
                // give {0,0,30,14}, while a piece with another top starts a new rectangle.
                if (!ARects.empty() && ARects.back().Top == r.Top) {
                    ARects.back().Right = std::max(ARects.back().Right, r.Right);
                    ARects.back().Bottom = std::max(ARects.back().Bottom, r.Bottom);
                } else {
                    ARects.push_back(r);
                }
            }
        }
        CollecterRects(*enfant, ARects);
    }
}

} // namespace

bool THtmlContent::ADesBordures() const
{
    // One side with a width is enough; neither its colour nor its style is looked at.
    return std::any_of(Encadrement().BorderPixels.Elements.begin(), Encadrement().BorderPixels.Elements.end(), [](int32_t b) { return b != 0; });
}

// An inline outside the list answers false even with CSS widths, which also turns off its sides in
// DrawBorders, though not its outline.
bool THtmlInLine::ADesBordures() const { return InLinesAvecBordures.Contient(FInLineType) && inherited::ADesBordures(); }

bool THtmlContent::TracerBorduresSiBesoin(TCanvas& ACanvas, TPoint&, int32_t&)
{
    const bool bordures = ADesBordures();
    // Drawing depends on the phase but the answer does not, so the inline version reserves the
    // same room when measuring as when drawing.
    if (bordures && FDocument && FDocument->IsDrawing()) DrawBorders(ACanvas);
    return bordures;
}

bool THtmlInLine::TracerBorduresSiBesoin(TCanvas& ACanvas, TPoint& APlume, int32_t& AMaxDroite)
{
    const bool bordures = inherited::TracerBorduresSiBesoin(ACanvas, APlume, AMaxDroite);
    if (bordures) {
        // Room after the frame, so that the next word does not touch it.
        APlume.X += 2;
        // The furthest right point follows the pen, or the added pixels would be missing from the
        // measured width.
        AMaxDroite = std::max(AMaxDroite, APlume.X);
    }
    return bordures;
}

bool THtmlContent::GetRectsBordures(std::vector<TRect>& ARects) const
{
    ARects.clear();
    if (!FDrawBorderRect.IsEmpty()) ARects.push_back(FDrawBorderRect);
    return !ARects.empty();
}

bool THtmlInLine::GetRectsBordures(std::vector<TRect>& ARects) const
{
    ARects.clear();
    CollecterRects(*this, ARects);
    // The node's own rectangles only serve when no descendant has one. The last resort tests the
    // height alone, so a rectangle without width is still framed.
    if (ARects.empty()) {
        for (const TRect& r : FRects) ARects.push_back(r);
        if (ARects.empty() && FDrawBorderRect.Bottom > FDrawBorderRect.Top) ARects.push_back(FDrawBorderRect);
    }
    if (ARects.empty()) return false;
    // Half the thickness plus one moves the line clear of the content: a border of 3 gives 3 / 2 +
    // 1 = 2, and with a left padding of 4 the frame goes 6 pixels to the left.
    const int64_t d = GetEpaisseurBordure() / 2 + 1;
    const int32_t largeur = Saturer(int64_t(FBckUpDrawingRect.Right) - FBckUpDrawingRect.Left);
    for (TRect& r : ARects)
        r = Agrandi(r, d + GetPaddingGauche(largeur), d + GetPaddingHaut(), d + GetPaddingDroit(largeur), d + GetPaddingBas());
    return true;
}

bool THtmlBlock::GetRectsBordures(std::vector<TRect>& ARects) const
{
    ARects.clear();
    // A rectangle set for the border goes first. Failing that, table parts use their first
    // rectangle and other blocks their second, so an ordinary block with only one gets no frame.
    if (!FDrawBorderRect.IsEmpty())
        ARects.push_back(FDrawBorderRect);
    else if (FRects.empty())
        return false;
    else if (THtmlDocument::TestBlockType(this, {TypeHtmlBlock::hbTable, TypeHtmlBlock::hbTr, TypeHtmlBlock::hbTd, TypeHtmlBlock::hbTh}))
        ARects.push_back(FRects[0]);
    else if (FRects.size() >= 2)
        ARects.push_back(FRects[1]);
    return !ARects.empty();
}

TColor TBoiteNoeud::CouleurBordurePeinte(TypeBorder ACote) const
{
    // Each side has its own bit, at the position of its ordinal. When it is set, the theme is
    // asked at painting time and the stored colour is ignored.
    return CouleursDuTheme & (1u << Ordinal(ACote)) ? CouleurBordure() : BorderColors[ACote];
}

TColor TBoiteNoeud::CouleurContourPeinte() const
{
    // The outline has one bit for all its sides, and the top colour stands for the whole of it.
    return CouleursDuTheme & (1u << BitContour) ? CouleurBordure() : OutlineColors[TypeBorder::bTop];
}

void THtmlContent::DrawBorders(TCanvas& ACanvas) const
{
    std::vector<TRect> rects;
    if (!GetRectsBordures(rects)) return;
    // Rectangle fills with the brush as well as drawing the edge; a clear brush keeps the content
    // already drawn visible.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    const auto& w = Encadrement().BorderPixels;
    TBorderColors c;
    for (const TypeBorder b : {TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom, TypeBorder::bLeft})
        c[b] = Encadrement().CouleurBordurePeinte(b);
    const auto& st = Encadrement().BorderStyles;
    // Widths, colours and styles must all match to draw the frame as a single shape. Only that
    // path uses the border radius; sides drawn one by one have square corners.
    const bool uniforme = std::all_of(w.Elements.begin(), w.Elements.end(), [&](int32_t x) { return x == w.Elements[0]; })
        && std::all_of(c.Elements.begin(), c.Elements.end(), [&](TColor x) { return x == c.Elements[0]; })
        && std::all_of(st.Elements.begin(), st.Elements.end(), [&](TPenStyle x) { return x == st.Elements[0]; });
    if (ADesBordures()) {
        for (const TRect& r : rects) {
            if (uniforme) {
                ACanvas.Pen = {c[TypeBorder::bTop], RealSize(w[TypeBorder::bTop]), st[TypeBorder::bTop]};
                if (FBorderRadius != 0)
                    TracerFormeGDIPlus(ACanvas, r, 255, FBorderRadius);
                else
                    ACanvas.Rectangle(r);
                continue;
            }
            // The right and bottom edges lie just outside a rectangle, so the lines move in by
            // one: {10,10,50,30} is drawn at x 49 and y 29.
            const TRect b = Agrandi(r, 0, 0, -1, -1);
            const auto cote = [&](TypeBorder ACote, TPoint ADe, TPoint AA) {
                // A pen of width 0 still draws a one pixel line, so an absent side has to be
                // skipped.
                if (w[ACote] == 0) return;
                ACanvas.Pen = {c[ACote], RealSize(w[ACote]), st[ACote]};
                Ligne(ACanvas, ADe, AA);
            };
            cote(TypeBorder::bLeft, {b.Left, b.Top}, {b.Left, b.Bottom});
            cote(TypeBorder::bTop, {b.Left, b.Top}, {b.Right, b.Top});
            cote(TypeBorder::bRight, {b.Right, b.Bottom}, {b.Right, b.Top});
            cote(TypeBorder::bBottom, {b.Right, b.Bottom}, {b.Left, b.Bottom});
        }
    }
    const TypeBorder premier = TypeBorder::bTop;
    // This stands outside the border test, so a node without borders can still have an outline.
    // Only the top values are read.
    if (Encadrement().OutlineStyles[premier] != TPenStyle::psClear && Encadrement().OutlinePixels[premier] != 0 && Encadrement().OutlineColors[premier] != clNone) {
        ACanvas.Pen = {Encadrement().CouleurContourPeinte(), RealSize(Encadrement().OutlinePixels[premier]),
                       Encadrement().OutlineStyles[premier]};
        // The pen is centred on its path: growing by half the width, 2 for an outline of 4, puts
        // the inner edge of the line on the frame.
        const int64_t d = Encadrement().OutlinePixels[premier] / 2;
        for (const TRect& r : rects) ACanvas.Rectangle(Agrandi(r, d, d, d, d));
    }
}

void THtmlBlock::DrawBorders(TCanvas& ACanvas) const
{
    const int32_t bordure = GetEpaisseurBordure();
    if (FBlockType != TypeHtmlBlock::hbFieldSet || bordure <= 0) {
        inherited::DrawBorders(ACanvas);
        return;
    }
    if (FRects.size() < 2) return;
    // The document's pen width is the limit: where it is 6, a border of 20 is drawn with 6.
    const int32_t w = FDocument ? std::min(bordure, FDocument->GetBorderPenWidth()) : bordure;
    const TRect B = FRects[1];
    const TColor fondFenetre = FDocument ? FDocument->WindowColor() : clWhite;
    const THtmlContent* premier = FChildNodes.empty() ? nullptr : FChildNodes.front().get();
    // The legend must be the first child and already have a rectangle, because its position
    // decides where the frame opens.
    const bool legende = THtmlDocument::TestBlockType(premier, {TypeHtmlBlock::hbLegend}) && !premier->Rects().empty();
    const TColor cadre = Encadrement().CouleurBordurePeinte(TypeBorder::bTop);
    ACanvas.Pen = {cadre, w, TPenStyle::psSolid};
    if (legende) {
        const TRect L = premier->Rects()[0];
        // The top edge runs at half the legend's height, less the pen: from 10 to 30 with a pen of
        // 2, y is 10 + 10 - 2 = 18.
        const int32_t y = Saturer(int64_t(L.Top) + (int64_t(L.Bottom) - L.Top) / 2 - w);
        // The path is left open: it starts one pen width left of the legend and ends one to its
        // right, so no line crosses the text.
        ACanvas.Polyline({{L.Left - w, y}, {B.Left, y}, {B.Left, B.Bottom}, {B.Right, B.Bottom}, {B.Right, y}, {L.Right + w, y}});
        ACanvas.Pen.Color = fondFenetre;
        // The second line, in the window colour, lies one pen width inside. The max keeps it from
        // running backwards when the legend starts close to the left edge.
        Ligne(ACanvas, {B.Left + w, y + w}, {std::max(L.Left - w, B.Left + w), y + w});
        Ligne(ACanvas, {std::min(L.Right + w, B.Right - w), y + w}, {B.Right - w, y + w});
        return;
    }
    // FrameRect draws with the brush and not the pen, hence the solid brush in the frame's colour.
    ACanvas.Brush = {cadre, TBrushStyle::bsSolid};
    ACanvas.FrameRect(B);
    ACanvas.Pen.Color = fondFenetre;
    Ligne(ACanvas, {B.Left + w, B.Top + w}, {B.Right - w, B.Top + w});
}

TRect THtmlContent::GetZoneRect() const
{
    TRect zone{};
    const auto unir = [&zone](const TRect& r) {
        if (r.IsEmpty()) return;
        // The first rectangle is taken whole. Joined with the initial zero rectangle,
        // {50,50,60,60} would stretch to {0,0,60,60}.
        if (zone.IsEmpty()) {
            zone = r;
            return;
        }
        zone = {std::min(zone.Left, r.Left), std::min(zone.Top, r.Top), std::max(zone.Right, r.Right), std::max(zone.Bottom, r.Bottom)};
    };
    // Children are only asked when the node has no rectangle at all; if its own are all empty, the
    // result is empty too.
    if (!FRects.empty()) {
        for (const TRect& r : FRects) unir(r);
        return zone;
    }
    for (const auto& enfant : FChildNodes) unir(enfant->GetZoneRect());
    return zone;
}
