/*
 * Turns the canvas's pen, brush and integer rectangles into GDI+ values and draws anti-aliased
 * paths with them. A typical primitive returns early when the pen or brush it needs is clear,
 * guards the canvas state, builds a path, converts the pen or brush at that moment and hands both
 * to the graphics object. Some primitives draw through a graphics object supplied by the caller,
 * so they share its smoothing and offset settings; the capsule, half-rounded and rounded shapes
 * create their own. Separate fills cover the full rectangle while outlines are inset by the pen
 * width, so filling first and outlining second keeps the border on top.
 */
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include "CommunProduits/Affichage/drawing/DPI.h"

#include <algorithm>

namespace {

bool BrosseVide(const TCanvas& C) { return C.Brush.Style == TBrushStyle::bsClear; }
bool PlumeVide(const TCanvas& C) { return C.Pen.Style == TPenStyle::psClear; }

// Restores the pixel-offset mode a primitive changed.
class DecalageTemporaire
{
public:
    // The old mode is read in the initialiser list, before the body replaces it; reading it later
    // would save the new mode. The graphics object is held by reference and must outlive this one.
    DecalageTemporaire(TGraphicsGP& G, TypePixelOffsetMode AMode) : FG(G), FAncien(G.GetPixelOffsetMode())
    {
        FG.SetPixelOffsetMode(AMode);
    }
    // Running in the destructor puts the mode back on any exit from the scope, so the next
    // primitive on the shared graphics object finds the caller's setting.
    ~DecalageTemporaire() { FG.SetPixelOffsetMode(FAncien); }

private:
    TGraphicsGP&        FG;
    TypePixelOffsetMode FAncien;
};

} // namespace

// The four corners are added clockwise from the top left, and closing the figure supplies the left
// edge. The extra 1 on the right and bottom keeps the arcs inside the exclusive edges: for (0, 0,
// 40, 30) and a diameter of 6 the bottom-right arc starts at (33, 23) and ends at 39 and 29.
TCheminGP CheminArrondi(const TRect& ARect, int32_t ADiametre)
{
    const TRect& R = ARect;
    const int32_t D = ADiametre;
    TCheminGP c;
    c.AddArc(R.Left, R.Top, D, D, 180, 90);
    c.AddArc(R.Right - D - 1, R.Top, D, D, 270, 90);
    c.AddArc(R.Right - D - 1, R.Bottom - D - 1, D, D, 0, 90);
    c.AddArc(R.Left, R.Bottom - D - 1, D, D, 90, 90);
    c.CloseFigure();
    return c;
}

TCouleurARGB CouleurGP(TColor ACouleur, uint8_t AAlpha)
{
    // Tested before the conversion to RGB, because the alpha rule below would otherwise make
    // clNone opaque.
    if (ACouleur == clNone)
        return 0;
    const TColor rgb = ColorToRGB(ACouleur);
    // An alpha of 0 becomes 255, so full transparency is reached only through clNone; 128 with
    // 0x112233 gives 0x80112233.
    return ARGB(AAlpha == 0 ? 255 : AAlpha, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TPlumeGP PlumeGP(const TCanvas& ACanvas)
{
    TPlumeGP p;
    p.Couleur = CouleurGP(ACanvas.Pen.Color, 0);
    p.Largeur = float(ACanvas.Pen.Width);
    switch (ACanvas.Pen.Style) {
    case TPenStyle::psDash: p.Style = TypeDashStyleGP::Dash; break;
    case TPenStyle::psDot: p.Style = TypeDashStyleGP::Dot; break;
    case TPenStyle::psDashDot: p.Style = TypeDashStyleGP::DashDot; break;
    case TPenStyle::psDashDotDot: p.Style = TypeDashStyleGP::DashDotDot; break;
    case TPenStyle::psUserStyle: p.Style = TypeDashStyleGP::Custom; break;
    // A clear pen also lands here and comes out solid, which is why the drawing functions test
    // PlumeVide themselves before they call this.
    default: p.Style = TypeDashStyleGP::Solid; break;
    }
    return p;
}

TBrosseGP BrosseGP(const TCanvas& ACanvas, int32_t AHachure, uint8_t AAlpha)
{
    TBrosseGP b;
    b.Couleur = CouleurGP(ACanvas.Brush.Color, AAlpha);
    // HatchStyleTotal is one past the last style, so it fails this test like a negative value
    // does, and the brush keeps its default, unhatched setting.
    if (AHachure >= 0 && AHachure < HatchStyleTotal) {
        b.Hachure = AHachure;
        b.CouleurHachure = CouleurGP(ACanvas.Pen.Color, 0);
    }
    return b;
}

TRectGP RectGP(const TRect& ARect)
{
    return {ARect.Left, ARect.Top, ARect.Width(), ARect.Height()};
}

TRect RectDepuisGP(const TRectGP& ARect)
{
    return Bounds(ARect.X, ARect.Y, ARect.Width, ARect.Height);
}

TRectGP RectGPContour(const TCanvas& ACanvas, const TRect& ARect)
{
    const int32_t w = ACanvas.Pen.Width;
    // Half the width rounded up: a width of 3 gives 1 + 1 = 2, which turns a 20 × 20 rectangle at
    // the origin into (2, 2, 16, 16).
    const int32_t a = w / 2 + w % 2;
    TRectGP r = RectGP(ARect);
    return {r.X + a, r.Y + a, r.Width - 2 * a, r.Height - 2 * a};
}

TPointArr PointsGP(const TPointArr& APoints, int32_t ADernier)
{
    // ADernier is an inclusive index, hence the + 1. Widening to 64 bits first keeps the largest
    // int32_t from overflowing, and -1 gives a count of 0 and so an empty array.
    const int64_t n = std::min<int64_t>(int64_t(ADernier) + 1, int64_t(APoints.size()));
    if (n <= 0)
        return {};
    return TPointArr(APoints.begin(), APoints.begin() + n);
}

std::unique_ptr<TGraphicsGP> CreerGraphicsGDIPlus(TCanvas& ACanvas)
{
    auto g = std::make_unique<TGraphicsGP>(ACanvas);
    g->SetSmoothingMode(TypeSmoothingMode::AntiAlias8x8);
    g->SetCompositingQuality(TypeCompositingQuality::HighQuality);
    // This is the mode DecalageTemporaire finds and restores when a line or rectangle is drawn on
    // this object.
    g->SetPixelOffsetMode(TypePixelOffsetMode::Half);
    return g;
}

void TracerPolyligneGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TPointArr& APoints, int32_t ADernier)
{
    if (PlumeVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    c.AddLines(PointsGP(APoints, ADernier));
    AGraphics.DrawPath(PlumeGP(ACanvas), c);
}

void RemplirPolygoneGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TPointArr& APoints, int32_t ADernier,
                       uint8_t AAlpha, int32_t AHachure)
{
    if (BrosseVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    c.AddPolygon(PointsGP(APoints, ADernier));
    AGraphics.FillPath(BrosseGP(ACanvas, AHachure, AAlpha), c);
}

void RemplirSecteurGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, float ADebut, float ABalayage,
                      uint8_t AAlpha, int32_t AHachure)
{
    if (BrosseVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    c.AddPie(RectGP(ARect), ADebut, ABalayage);
    AGraphics.FillPath(BrosseGP(ACanvas, AHachure, AAlpha), c);
}

void TracerArcGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, float ADebut, float ABalayage)
{
    if (PlumeVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    c.AddArc(RectGPContour(ACanvas, ARect), ADebut, ABalayage);
    AGraphics.DrawPath(PlumeGP(ACanvas), c);
}

void TracerSecteurGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, float ADebut, float ABalayage)
{
    if (PlumeVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    // The inset is equal on all sides, so the outline keeps the centre of a RemplirSecteurGP call
    // with the same rectangle, and their radii point the same way.
    c.AddPie(RectGPContour(ACanvas, ARect), ADebut, ABalayage);
    AGraphics.DrawPath(PlumeGP(ACanvas), c);
}

void RemplirEllipseGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha, int32_t AHachure)
{
    if (BrosseVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    c.AddEllipse(RectGP(ARect));
    AGraphics.FillPath(BrosseGP(ACanvas, AHachure, AAlpha), c);
}

void TracerEllipseGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect)
{
    if (PlumeVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    TCheminGP c;
    c.AddEllipse(RectGPContour(ACanvas, ARect));
    AGraphics.DrawPath(PlumeGP(ACanvas), c);
}

void TracerLigneGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, TPoint ADe, TPoint AA)
{
    if (PlumeVide(ACanvas))
        return;
    TCanvasStateGuard garde(ACanvas);
    DecalageTemporaire decalage(AGraphics, TypePixelOffsetMode::Default);
    TCheminGP c;
    c.AddLine(ADe, AA);
    AGraphics.DrawPath(PlumeGP(ACanvas), c);
}

// Has no early return, since the fill and the outline are skipped independently. Each needs its
// own path because only the outline is inset.
void TracerRectangleGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha, int32_t AHachure)
{
    TCanvasStateGuard garde(ACanvas);
    DecalageTemporaire decalage(AGraphics, TypePixelOffsetMode::Default);
    if (!BrosseVide(ACanvas)) {
        TCheminGP c;
        c.AddRectangle(RectGP(ARect));
        AGraphics.FillPath(BrosseGP(ACanvas, AHachure, AAlpha), c);
    }
    if (!PlumeVide(ACanvas)) {
        TCheminGP c;
        c.AddRectangle(RectGPContour(ACanvas, ARect));
        AGraphics.DrawPath(PlumeGP(ACanvas), c);
    }
}

void TracerGelule(TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha)
{
    const bool remplir = !BrosseVide(ACanvas);
    const bool contour = !PlumeVide(ACanvas);
    if (!remplir && !contour)
        return;
    TCanvasStateGuard garde(ACanvas);
    auto g = CreerGraphicsGDIPlus(ACanvas);
    TRect r = ARect;
    // With an outline the rectangle shrinks twice, here by the pen width and then in
    // RectGPContour. For (0, 0, 40, 20) and a width of 1 that leaves (2, 2, 36, 16); without an
    // outline only the second step applies.
    if (contour)
        r = Retreci(r, ACanvas.Pen.Width, ACanvas.Pen.Width);
    const TRectGP c = RectGPContour(ACanvas, r);
    const int32_t d = c.Height;
    TCheminGP chemin;
    // Both ends are half circles as wide as the capsule is high. The left one runs from top to
    // bottom and the right one from bottom to top, so the joining line forms the bottom edge and
    // closing the figure forms the top.
    chemin.AddArc(c.X, c.Y, d, d, -90, -180);
    chemin.AddArc(c.X + c.Width - d, c.Y, d, d, 90, -180);
    chemin.CloseFigure();
    if (remplir)
        g->FillPath(BrosseGP(ACanvas, HatchStyleTotal, AAlpha), chemin);
    if (contour)
        g->DrawPath(PlumeGP(ACanvas), chemin);
}

void RemplirRectangleDemiArrondi(TCanvas& ACanvas, const TRect& ARect, int32_t ACote, int32_t ARayon, uint8_t AAlpha)
{
    if (BrosseVide(ACanvas) || ACote < 0 || ACote > 3)
        return;
    TCanvasStateGuard garde(ACanvas);
    auto g = CreerGraphicsGDIPlus(ACanvas);
    // The scaled value is the side of each arc's box, so the corner's actual radius is half of it.
    const int32_t d = ScaleSelonDPI(ARayon);
    const int32_t L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
    TCheminGP c;
    // Each case goes round the shape clockwise; the order matters because every segment is joined
    // to the end of the previous one.
    switch (ACote) {
    case 0:
        c.AddArc(L, T, d, d, 180, 90);
        c.AddArc(R - d - 1, T, d, d, 270, 90);
        c.AddLine({R - 1, B}, {L, B});
        break;
    case 1:
        c.AddArc(R - d - 1, T, d, d, 270, 90);
        c.AddArc(R - d - 1, B - d - 1, d, d, 0, 90);
        c.AddLine({L, B}, {L, T});
        break;
    case 2:
        c.AddArc(R - d - 1, B - d - 1, d, d, 0, 90);
        c.AddArc(L, B - d - 1, d, d, 90, 90);
        c.AddLine({L, T}, {R - 1, T});
        break;
    // Only side 3 gets here, as the test at the top has rejected values outside 0 to 3.
    default:
        c.AddArc(L, T, d, d, 180, 90);
        c.AddLine({R - 1, T}, {R - 1, B});
        c.AddArc(L, B - d - 1, d, d, 90, 90);
        break;
    }
    c.CloseFigure();
    g->FillPath(BrosseGP(ACanvas, HatchStyleTotal, AAlpha), c);
}

void TracerFormeGDIPlus(TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha, int32_t ARayon)
{
    TCanvasStateGuard garde(ACanvas);
    auto g = CreerGraphicsGDIPlus(ACanvas);
    const int32_t d = ScaleSelonDPI(ARayon);
    if (!BrosseVide(ACanvas))
        g->FillPath(BrosseGP(ACanvas, HatchStyleTotal, AAlpha), CheminArrondi(ARect, d));
    if (PlumeVide(ACanvas))
        return;
    TPlumeGP plume = PlumeGP(ACanvas);
    // Changes the local pen only, so the loop below can still read the full border width from the
    // canvas.
    plume.Largeur = 1;
    TRect r = ARect;
    g->DrawPath(plume, CheminArrondi(r, d));
    // Each extra pixel of width adds two outlines, the sides moving first and then the top and
    // bottom, so neighbouring outlines differ by one pixel on one axis. A width of 3 gives 1 + 2 ×
    // 2 = 5 outlines; 0 or 1 gives just the first.
    for (int32_t i = 1; i < ACanvas.Pen.Width; ++i) {
        ++r.Left;
        --r.Right;
        g->DrawPath(plume, CheminArrondi(r, d));
        ++r.Top;
        --r.Bottom;
        g->DrawPath(plume, CheminArrondi(r, d));
    }
}
