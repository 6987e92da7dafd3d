/*
 * Shows one glyph in a widget, over a plain ground with an optional border. The setters store
 * their value and ask for a repaint; paintEvent then prepares a canvas and hands it to Retracer,
 * which places the glyph through RectGlyphe.
 */
#include "CommunProduits/Affichage/drawing/OrnaFontImage.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <cmath>

TVWOrnaFontImage::TVWOrnaFontImage(QWidget* AOwner)
    : QWidget(AOwner),
      FGlyphe(TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal))
{
}

void TVWOrnaFontImage::SetEncadre(bool AValeur)
{
    FEncadre = AValeur;
    update();
}

void TVWOrnaFontImage::SetGlyphSize(uint16_t AValeur)
{
    FGlyphSize = AValeur;
    update();
}

void TVWOrnaFontImage::SetVerticalAlignment(TVerticalAlignment AValeur)
{
    FVerticalAlignment = AValeur;
    update();
}

void TVWOrnaFontImage::SetInfoChar(const TypeInfoChar& AGlyphe)
{
    FGlyphe = AGlyphe;
    update();
}

void TVWOrnaFontImage::SetGlyphe(TypeCodeChar ACodeChar, TColor AColor)
{
    SetInfoChar(TypeInfoChar::CreateBasic(ACodeChar, AColor, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal));
}

// Size 0 means fitted to the widget, so it is not scaled. The product is computed in double,
// rounded, then clamped before the narrowing cast: 25 at 3/2 gives 38, and 40000 at 2/1 stops at
// 65535.
void TVWOrnaFontImage::ChangeScale(int32_t AM, int32_t AD)
{
    if (FGlyphSize != 0 && AD != 0)
        FGlyphSize = uint16_t(std::clamp<long>(std::lround(double(FGlyphSize) * AM / AD), 0, 0xFFFF));
}

TRect TVWOrnaFontImage::RectGlyphe() const
{
    const TRect r = Rect(0, 0, width(), height());
    // Without a fixed size the smaller side decides: a 40 by 24 widget gives a 24-pixel square.
    const int32_t cote = FGlyphSize != 0 ? FGlyphSize : std::min(r.Width(), r.Height());
    return RectAligne(cote, cote, r, TAlignment::taCenter, FVerticalAlignment);
}

void TVWOrnaFontImage::Retracer(TCanvas& ACanvas) const
{
    const TRect r = Rect(0, 0, width(), height());
    ACanvas.Brush = {CouleurFond(), TBrushStyle::bsSolid};
    ACanvas.FillRect(r);
    if (FEncadre) {
        ACanvas.Brush.Color = CouleurFond();
        ACanvas.Pen.Color = CouleurBordure();
        ACanvas.Rectangle(r);
    }
    // A copy, so that the disabled look is not stored and enabling the widget again brings back
    // the state that was set.
    TypeInfoChar glyphe = FGlyphe;
    if (!isEnabled())
        glyphe.PictoState = TypeOrnaFontState::efsDisabled;
    TracerInfoCharCouleurs(ACanvas, RectGlyphe(), glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                           clNone);
}

void TVWOrnaFontImage::paintEvent(QPaintEvent*)
{
    TPainterCanvas c(this);
    // Retracer sets the brush and pen but not the font colour, so it is chosen here first.
    c.Font.Color = CouleurGlyphe(isEnabled());
    Retracer(c);
}
