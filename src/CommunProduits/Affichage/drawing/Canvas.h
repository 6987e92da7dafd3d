#pragma once
// The one canvas every screen, list, HTML text and printout draws through. It keeps the
// drawing state as the code is written for it (pen, brush, font, background mode, clip,
// saved states) and leaves the primitives to a backend: the painter canvas for screens and
// pictures, the recording canvas for exports, measurements and tests.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "core/EnumSet.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

#include <QString>
#include <optional>
#include <vector>

class TGraphic;

enum class TPenStyle : uint8_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};
enum class TBrushStyle : uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
VW_ENUM(TFontStyle, uint8_t, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = EnumSet<TFontStyle>;

// Background mode: whether text and hatches fill the space behind them.
enum class TBkMode : uint8_t { TRANSPARENT = 1, OPAQUE = 2 };

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;

// Fonts are sized for 96 pixels per inch, the design resolution of every screen.
constexpr int32_t PixelsParPouceConception = 96;

struct TPen
{
    TColor    Color = clBlack;
    int32_t   Width = 1;
    TPenStyle Style = TPenStyle::psSolid;

    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush
{
    TColor      Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;

    friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont
{
    QString     Name = QStringLiteral("Arial");
    int32_t     Height = -11;   // pixels; negative: character height, positive: cell height
    TFontStyles Style;
    TColor      Color = clWindowText;
    uint8_t     Charset = DEFAULT_CHARSET;
    int32_t     Orientation = 0;   // tenths of a degree, counter-clockwise

    // Points at 96 pixels per inch, rounded as the platform does.
    int32_t Size() const;
    void SetSize(int32_t APoints);

    friend bool operator==(const TFont&, const TFont&) = default;
};

class TCanvas
{
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas();

    TPen   Pen;
    TBrush Brush;
    TFont  Font;
    TPoint PenPos;

    TBkMode GetBkMode() const { return FBkMode; }
    void SetBkMode(TBkMode AMode) { FBkMode = AMode; }

    // Saved states: pen, brush, font, background mode, pen position and clip. SaveDC gives
    // the level; RestoreDC takes a level or a negative count back from the last one.
    int32_t SaveDC();
    bool RestoreDC(int32_t ANiveau);

    void IntersectClipRect(const TRect& ARect);
    void SelectClipRect(const std::optional<TRect>& ARect);
    const std::optional<TRect>& Clip() const { return FEtat.Clip; }
    // The clip box: the clip, or the whole drawing surface.
    TRect ClipRect() const;
    // The drawing surface, (0, 0, width, height).
    virtual TRect Surface() const = 0;
    // False for a canvas that only takes texts (the text capture of exports): the text
    // routines then give it plain TextOut calls and draw nothing else.
    virtual bool HandleAllocated() const { return true; }

    virtual void FillRect(const TRect& ARect) = 0;
    virtual void FrameRect(const TRect& ARect) = 0;
    virtual void Rectangle(const TRect& ARect) = 0;
    void Rectangle(int32_t L, int32_t T, int32_t R, int32_t B) { Rectangle(::Rect(L, T, R, B)); }
    virtual void Ellipse(const TRect& ARect) = 0;
    void Ellipse(int32_t L, int32_t T, int32_t R, int32_t B) { Ellipse(::Rect(L, T, R, B)); }
    virtual void Polygon(const TPointArr& APoints) = 0;
    virtual void Polyline(const TPointArr& APoints) = 0;
    void MoveTo(int32_t AX, int32_t AY) { PenPos = {AX, AY}; }
    void LineTo(int32_t AX, int32_t AY);

    // Text with its top-left corner at (x, y); TextRect clips it to the rectangle, whose
    // background it fills when the brush is solid and the background mode opaque.
    virtual void TextOut(int32_t AX, int32_t AY, const QString& ATexte) = 0;
    virtual void TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte) = 0;
    // Whether TextOut at (x, y) would colour no pixel outside the zone, so that a clip to the zone
    // changes nothing; false when it cannot tell.
    virtual bool EncreDans(int32_t, int32_t, const QString&, const TRect&) { return false; }
    // Measured with the font as the screen renders it; a backend with other metrics (a
    // printer) measures its own way.
    virtual TSize TextExtent(const QString& ATexte) const;
    int32_t TextWidth(const QString& ATexte) const { return TextExtent(ATexte).cx; }
    int32_t TextHeight(const QString& ATexte) const { return TextExtent(ATexte).cy; }

    virtual void Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic) = 0;
    virtual void StretchDraw(const TRect& ARect, const TGraphic& AGraphic) = 0;
    // Blends the picture, stretched to the rectangle, with a constant opacity (0..255).
    virtual void AlphaBlend(const TRect& ARect, const TGraphic& AGraphic, uint8_t AOpacite) = 0;

    // Anti-aliased paths, with the settings of the graphics object that asks.
    virtual void FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin) = 0;
    virtual void DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin) = 0;

protected:
    virtual void Line(TPoint ADe, TPoint AA) = 0;
    // Counts clip changes so that a backend applies a clip only when it changed.
    uint32_t ClipGeneration() const { return FClipGeneration; }

private:
    struct Etat
    {
        TPen                 Pen;
        TBrush               Brush;
        TFont                Font;
        TBkMode              BkMode;
        TPoint               PenPos;
        std::optional<TRect> Clip;
    };

    Etat FEtat;   // only Clip is live here; the rest is copied in SaveDC
    TBkMode FBkMode = TBkMode::OPAQUE;
    std::vector<Etat> FPile;
    uint32_t FClipGeneration = 0;
};

// Restores the canvas state saved at construction.
class TCanvasStateGuard
{
public:
    explicit TCanvasStateGuard(TCanvas& ACanvas) : FCanvas(ACanvas), FNiveau(ACanvas.SaveDC()) {}
    ~TCanvasStateGuard() { FCanvas.RestoreDC(FNiveau); }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;

private:
    TCanvas& FCanvas;
    int32_t  FNiveau;
};
