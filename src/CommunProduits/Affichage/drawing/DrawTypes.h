#pragma once
// Small value types passed around by the drawing code, and the arithmetic that places a
// picture or a square inside a cell.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"

#include <QString>

class TCanvas;
class TGraphic;

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TVerticalAlignment : uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };

// The colours of a control.
struct TCtrlColors
{
    TColor FFontColor = clBlack;     // text and glyph
    TColor FClientColor = clBlack;   // fill
    TColor FBorderColor = clBlack;   // frame

    static TCtrlColors CreateMulti(TColor AFontColor, TColor AClientColor, TColor ABorderColor)
    {
        return {AFontColor, AClientColor, ABorderColor};
    }
    static TCtrlColors CreateOne(TColor AColor) { return {AColor, AColor, AColor}; }

    friend bool operator==(const TCtrlColors&, const TCtrlColors&) = default;
};

enum class TypeCharShape : uint8_t {
    csInvalid, csRect, csFixedRect, csRoundRect, csLosange, csCircle, csTriangle, csFicheT,
    csPentagon, csHexagon, csOctogon
};
enum class TypeSurface : uint8_t { sEncadree, sRemplie };
enum class TypePerimetre : uint8_t { pLisere, pSans };

// A shape to draw with a short text in it.
struct TShapeInfos
{
    TypeCharShape FShape = TypeCharShape::csInvalid;
    TCtrlColors   FColors;
    TypeSurface   FSurface = TypeSurface::sEncadree;
    TypePerimetre FPerimetre = TypePerimetre::pLisere;
    QString       FText;
    QString       FHint;

    bool Initialized() const { return FShape != TypeCharShape::csInvalid; }
};

// The state of a check box, radio button or switch to draw. Controls repaint only when the
// state differs from the one they last drew.
struct TypeEtatMarque
{
    bool Coche = false;
    bool Indetermine = false;
    bool Actif = false;
    bool Accentue = false;
    bool Rond = false;

    friend bool operator==(const TypeEtatMarque&, const TypeEtatMarque&) = default;
};

// A rectangle of the size placed in the rectangle. Centring moves both edges by half the
// difference, so an odd difference leaves the result one pixel wider than asked.
TRect RectAligne(int32_t AWidth, int32_t AHeight, const TRect& ARect, TAlignment AHorz, TVerticalAlignment AVert);

// The largest rectangle of the graphic's proportions, no larger than the graphic, that fits
// the rectangle, aligned in it. False for a missing or empty graphic or a rectangle less
// than one pixel wide or high; the result is then the rectangle collapsed at its left edge.
bool RectGraphicAjuste(const TRect& ARect, const TGraphic* AGraphic, TAlignment AHorz, TVerticalAlignment AVert,
                       TRect& AResultat);
// Draws the graphic in that rectangle (unscaled when it fits) and returns the rectangle.
TRect TracerGraphicAjuste(TCanvas& ACanvas, const TRect& ARect, const TGraphic* AGraphic, TAlignment AHorz,
                          TVerticalAlignment AVert);
TRect TracerGraphicAjuste(TCanvas& ACanvas, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom,
                          const TGraphic* AGraphic, TAlignment AHorz, TVerticalAlignment AVert);

constexpr bool EstImpair(int32_t AValeur) { return AValeur % 2 != 0; }
constexpr bool EstPair(int32_t AValeur) { return AValeur % 2 == 0; }
constexpr int32_t RendreImpair(int32_t AValeur, bool AVersLeHaut)
{
    return EstImpair(AValeur) ? AValeur : (AVersLeHaut ? AValeur + 1 : AValeur - 1);
}
constexpr int32_t RendrePair(int32_t AValeur, bool AVersLeHaut)
{
    return EstPair(AValeur) ? AValeur : (AVersLeHaut ? AValeur + 1 : AValeur - 1);
}

// Where a control is docked in its parent. Qt's layouts do the placing (docs/disposition.md);
// the value stays where a control's own sizing reads it.
enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
