/*
 * Places a graphic in a rectangle: it is shrunk in proportion if too large, never enlarged, then
 * aligned and drawn. The drawing functions get their rectangle from RectGraphicAjuste, which
 * leaves the alignment to RectAligne, and return it to the caller.
 */
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"

TRect RectAligne(int32_t AWidth, int32_t AHeight, const TRect& ARect, TAlignment AHorz, TVerticalAlignment AVert)
{
    TRect r = ARect;
    switch (AHorz) {
    case TAlignment::taLeftJustify:
        r.Right = r.Left + AWidth;
        break;
    case TAlignment::taRightJustify:
        r.Left = r.Right - AWidth;
        break;
    // Both edges move by the same amount, so an odd difference leaves the result one pixel wider:
    // width 5 in 0..10 gives 2..8. The vertical case sets the bottom from the top and keeps the
    // exact height.
    case TAlignment::taCenter: {
        const int32_t d = (ARect.Width() - AWidth) / 2;
        r.Left += d;
        r.Right -= d;
        break;
    }
    }
    switch (AVert) {
    case TVerticalAlignment::taAlignTop:
        r.Bottom = r.Top + AHeight;
        break;
    case TVerticalAlignment::taAlignBottom:
        r.Top = r.Bottom - AHeight;
        break;
    case TVerticalAlignment::taVerticalCenter:
        r.Top = ARect.Top + (ARect.Height() - AHeight) / 2;
        r.Bottom = r.Top + AHeight;
        break;
    }
    return r;
}

bool RectGraphicAjuste(const TRect& ARect, const TGraphic* AGraphic, TAlignment AHorz, TVerticalAlignment AVert,
                       TRect& AResultat)
{
    // On failure the result has no width but keeps the left edge and the full height.
    if (!AGraphic || AGraphic->Empty() || ARect.Width() < 1 || ARect.Height() < 1) {
        AResultat = {ARect.Left, ARect.Top, ARect.Left, ARect.Bottom};
        return false;
    }
    // 64 bits keep the products below from overflowing.
    const int64_t gl = AGraphic->Width();
    const int64_t gh = AGraphic->Height();
    int64_t l = gl;
    int64_t h = gh;
    // Width is limited first, then height, from the original proportions: 200 by 100 in 100 by 40
    // becomes 100 by 50, then 80 by 40.
    if (l > ARect.Width()) {
        l = ARect.Width();
        h = l * gh / gl;
    }
    if (h > ARect.Height()) {
        h = ARect.Height();
        l = h * gl / gh;
    }
    AResultat = RectAligne(int32_t(l), int32_t(h), ARect, AHorz, AVert);
    return true;
}

TRect TracerGraphicAjuste(TCanvas& ACanvas, const TRect& ARect, const TGraphic* AGraphic, TAlignment AHorz,
                          TVerticalAlignment AVert)
{
    TRect r;
    if (!RectGraphicAjuste(ARect, AGraphic, AHorz, AVert, r))
        return r;
    // A centred rectangle can be a pixel wider than the graphic, so the comparison is not for
    // equality.
    if (r.Width() >= AGraphic->Width() && r.Height() >= AGraphic->Height())
        ACanvas.Draw(r.Left, r.Top, *AGraphic);
    else
        ACanvas.StretchDraw(r, *AGraphic);
    return r;
}

TRect TracerGraphicAjuste(TCanvas& ACanvas, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom,
                          const TGraphic* AGraphic, TAlignment AHorz, TVerticalAlignment AVert)
{
    return TracerGraphicAjuste(ACanvas, Rect(ALeft, ATop, ARight, ABottom), AGraphic, AHorz, AVert);
}
