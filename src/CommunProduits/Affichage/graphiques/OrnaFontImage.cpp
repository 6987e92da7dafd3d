/*
 * Draws one icon-font glyph into the zone's buffered picture. Most setters store their value and
 * ask for a repaint; Retracer then sets the glyph colour for the enabled state and passes the
 * drawing canvas to TracerSur. TracerSur draws the optional frame first, so the glyph lies on top,
 * inside the square that RectGlyphe computes.
 */
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QEvent>
#include <cmath>

TVWOrnaFontImage::TVWOrnaFontImage(QWidget* AOwner)
    : TVWCustomDrawingZone(AOwner),
      FGlyphe(TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal))
{
    Color = CouleurFond();
}

void TVWOrnaFontImage::SetEncadre(bool AValeur)
{
    FEncadre = AValeur;
    Repaint();
}

void TVWOrnaFontImage::SetGlyphSize(uint16_t AValeur)
{
    FGlyphSize = AValeur;
    Repaint();
}

void TVWOrnaFontImage::SetVerticalAlignment(TVerticalAlignment AValeur)
{
    FVerticalAlignment = AValeur;
    Repaint();
}

void TVWOrnaFontImage::SetInfoChar(const TypeInfoChar& AGlyphe)
{
    FGlyphe = AGlyphe;
    Repaint();
}

void TVWOrnaFontImage::SetGlyphe(TypeCodeChar ACodeChar, TColor AColor)
{
    SetInfoChar(TypeInfoChar::CreateBasic(ACodeChar, AColor, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal));
}

void TVWOrnaFontImage::ChangeScale(int32_t AM, int32_t AD)
{
    // A size of 0 stays 0 because it means "follow the control", and a zero AD would divide by
    // zero. The clamp keeps the result within 16 bits.
    if (FGlyphSize != 0 && AD != 0)
        FGlyphSize = uint16_t(std::clamp<long>(std::lround(double(FGlyphSize) * AM / AD), 0, 0xFFFF));
}

TRect TVWOrnaFontImage::RectGlyphe() const
{
    const TRect r = Rect(0, 0, width(), height());
    // In a 40 × 20 control, size 0 gives a side of 20.
    const int32_t cote = FGlyphSize != 0 ? FGlyphSize : std::min(r.Width(), r.Height());
    return RectAligne(cote, cote, r, TAlignment::taCenter, FVerticalAlignment);
}

void TVWOrnaFontImage::Retracer()
{
    TVWCustomDrawingZone::Retracer();
    TCanvas& c = CanvasDessin();
    c.Font.Color = CouleurGlyphe(isEnabled());
    TracerSur(c);
}

void TVWOrnaFontImage::TracerSur(TCanvas& ACanvas) const
{
    const TRect r = Rect(0, 0, width(), height());
    if (FEncadre) {
        ACanvas.Brush.Color = CouleurFond();
        ACanvas.Pen.Color = CouleurBordure();
        ACanvas.Rectangle(r);
    }
    // A copy, so the disabled state marks this drawing alone and FGlyphe keeps its own state for
    // when the control is enabled again.
    TypeInfoChar glyphe = FGlyphe;
    if (!isEnabled())
        glyphe.PictoState = TypeOrnaFontState::efsDisabled;
    TracerInfoCharCouleurs(ACanvas, RectGlyphe(), glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                           clNone);
}

void TVWOrnaFontImage::changeEvent(QEvent* AEvent)
{
    TVWCustomDrawingZone::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange)
        Repaint();
}
