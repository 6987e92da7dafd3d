/*
 * Holds the drawing state common to the backends: font size conversion, a stack of saved states,
 * the clip, the pen position and the default text measure. Pen, brush and font live in public
 * members and are copied into a stack entry on save, while the clip lives in FEtat. A real clip
 * change bumps a counter that tells a backend to apply it again.
 */
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include <QFontMetrics>
#include <cmath>

namespace {

// a × b ÷ c rounded half away from zero, as the platform's MulDiv.
int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    // The 64-bit product cannot overflow; c must not be 0. For 11 points, 11 × 96 ÷ 72 is (1056 +
    // 36) ÷ 72, so 15.
    const int64_t p = int64_t(a) * b;
    const int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return int32_t(((p < 0) != (c < 0)) ? -q : q);
}

} // namespace

int32_t TFont::Size() const
{
    return -MulDiv(Height, 72, PixelsParPouceConception);
}

void TFont::SetSize(int32_t APoints)
{
    Height = -MulDiv(APoints, PixelsParPouceConception, 72);
}

TCanvas::~TCanvas() = default;

int32_t TCanvas::SaveDC()
{
    Etat e = FEtat;
    e.Pen = Pen;
    e.Brush = Brush;
    e.Font = Font;
    e.BkMode = FBkMode;
    e.PenPos = PenPos;
    FPile.push_back(std::move(e));
    return int32_t(FPile.size());
}

bool TCanvas::RestoreDC(int32_t ANiveau)
{
    const int32_t n = int32_t(FPile.size());
    // -1 gives n, the last saved level.
    const int32_t niveau = ANiveau < 0 ? n + 1 + ANiveau : ANiveau;
    if (niveau < 1 || niveau > n)
        return false;
    Etat e = std::move(FPile[size_t(niveau - 1)]);
    // Drops the restored level and those above it, so one save serves one restore.
    FPile.resize(size_t(niveau - 1));
    Pen = e.Pen;
    Brush = e.Brush;
    Font = e.Font;
    FBkMode = e.BkMode;
    PenPos = e.PenPos;
    if (e.Clip != FEtat.Clip) {
        FEtat.Clip = e.Clip;
        ++FClipGeneration;
    }
    return true;
}

void TCanvas::IntersectClipRect(const TRect& ARect)
{
    TRect r = ARect;
    if (FEtat.Clip) {
        const TRect& c = *FEtat.Clip;
        r = {std::max(r.Left, c.Left), std::max(r.Top, c.Top), std::min(r.Right, c.Right), std::min(r.Bottom, c.Bottom)};
    }
    // Disjoint rectangles give an empty clip, not an inverted one.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    SelectClipRect(r);
}

void TCanvas::SelectClipRect(const std::optional<TRect>& ARect)
{
    if (ARect == FEtat.Clip)
        return;
    FEtat.Clip = ARect;
    ++FClipGeneration;
}

TRect TCanvas::ClipRect() const
{
    return FEtat.Clip ? *FEtat.Clip : Surface();
}

void TCanvas::LineTo(int32_t AX, int32_t AY)
{
    const TPoint de = PenPos;
    PenPos = {AX, AY};
    Line(de, PenPos);
}

TSize TCanvas::TextExtent(const QString& ATexte) const
{
    if (TMesuresPolice* m = MesuresPolice(Font))
        return m->Etendue(ATexte);
    const QFontMetrics fm(ConstruirePolice(Font));
    return {int32_t(fm.horizontalAdvance(ATexte)), int32_t(fm.height())};
}
