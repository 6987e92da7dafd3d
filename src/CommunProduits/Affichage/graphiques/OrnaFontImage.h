#pragma once
// The windowless picture of one icon-font glyph that forms place instead of a bitmap: sized to
// the control or to a fixed square, optionally framed. A new image shows the bug glyph until
// a glyph is set.
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/graphiques/DrawingZone.h"

class TVWOrnaFontImage : public TVWCustomDrawingZone
{
public:
    explicit TVWOrnaFontImage(QWidget* AOwner = nullptr);

    const TypeInfoChar& InfoChar() const { return FGlyphe; }
    bool Encadre() const { return FEncadre; }
    uint16_t GlyphSize() const { return FGlyphSize; }
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }

    void SetEncadre(bool AValeur);
    // 0: the smaller of the control's width and height.
    void SetGlyphSize(uint16_t AValeur);
    void SetVerticalAlignment(TVerticalAlignment AValeur);
    void SetInfoChar(const TypeInfoChar& AGlyphe);
    void SetGlyphe(TypeCodeChar ACodeChar, TColor AColor);
    // A change of resolution by M/D: a fixed glyph size follows, rounded half away from zero.
    void ChangeScale(int32_t AM, int32_t AD);

    // The square the glyph is drawn in.
    TRect RectGlyphe() const;
    void Retracer() override;
    // The frame and the glyph, on any canvas (the drawing canvas when the zone draws).
    void TracerSur(TCanvas& ACanvas) const;

protected:
    // The buffered picture shows the enabled state: redrawn when it changes.
    void changeEvent(QEvent* AEvent) override;

private:
    TypeInfoChar       FGlyphe;
    bool               FEncadre = false;
    uint16_t           FGlyphSize = 0;
    TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
};
