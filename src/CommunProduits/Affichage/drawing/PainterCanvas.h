#pragma once
// The canvas on a QPainter: screens, off-screen pictures and, later, printers. The only
// place that turns the drawing state into Qt's pens, brushes and paths.
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include <QRegion>
#include <functional>
#include <utility>
#include <memory>

class QImage;
class QPaintDevice;
class QPainter;

// A text whose font the filter refuses is not written; its opaque background still is, and the
// texts it lets through are drawn without anti-aliasing, in their exact colour. The gallery's
// contrast check draws a page with and without its texts this way. Null, the default: every
// text is written, smoothed. Returns the previous filter.
using TFiltreTextes = bool (*)(const TFont& APolice);
TFiltreTextes DefinirFiltreTextes(TFiltreTextes AFiltre);

class TPainterCanvas : public TCanvas
{
public:
    // Paints on the device with a painter of its own.
    explicit TPainterCanvas(QPaintDevice* ADevice);
    // Paints with the caller's painter over the given surface, inside the painter's own clip;
    // the painter is given back as it was, unless the caller drops it right after the canvas
    // (ARendre false: saving a painter's state copies it on the heap).
    TPainterCanvas(QPainter& APainter, const TRect& ASurface, bool ARendre = true);
    ~TPainterCanvas() override;

    // The painter as a text would find it (its clip and hints), for a caller that draws texts on
    // it itself.
    void PreparerTexte();

    // The painter itself: whoever asks for it may draw, so the action set below runs first.
    QPainter& Painter() const
    {
        AvantTrace();
        return *FPainter;
    }

    // Run once, just before the next drawing on this canvas (or the next call to Painter), then
    // dropped: lets the owner of a picture prepare it only when something is drawn on it.
    void DefinirAvantProchainTrace(std::function<void()> AAction) { FAvantTrace = std::move(AAction); }

    TRect Surface() const override { return FSurface; }
    void FillRect(const TRect& ARect) override;
    void FrameRect(const TRect& ARect) override;
    void Rectangle(const TRect& ARect) override;
    void Ellipse(const TRect& ARect) override;
    void Polygon(const TPointArr& APoints) override;
    void Polyline(const TPointArr& APoints) override;
    void TextOut(int32_t AX, int32_t AY, const QString& ATexte) override;
    void TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte) override;
    bool EncreDans(int32_t AX, int32_t AY, const QString& ATexte, const TRect& AZone) override;
    void Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic) override;
    void StretchDraw(const TRect& ARect, const TGraphic& AGraphic) override;
    void AlphaBlend(const TRect& ARect, const TGraphic& AGraphic, uint8_t AOpacite) override;
    void FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin) override;
    void DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin) override;

    using TCanvas::Rectangle;
    using TCanvas::Ellipse;

protected:
    void Line(TPoint ADe, TPoint AA) override;

private:
    void Preparer(bool AAntiCrenele);
    void PreparerForme();
    void AvantTrace() const
    {
        if (FAvantTrace) std::exchange(FAvantTrace, nullptr)();
    }
    QRect ContourSelonCrayon(const TRect& ARect) const;
    void TexteA(int32_t AX, int32_t AY, const QString& ATexte, const TRect* AFond);

    std::unique_ptr<QPainter> FPainterPropre;
    QPainter* FPainter;
    bool      FRendre = false;   // the caller's painter's state is restored at the end
    TRect     FSurface;
    uint32_t  FClipApplique = ~0u;
    bool      FClipInitialActif = false;
    QRegion   FClipInitial;
    int32_t   FDpiPeripherique = -1;   // the painter's device's, read at the first text
    mutable std::function<void()> FAvantTrace;
};

// A transparent ARGB picture of the size, ready for a painter canvas.
QImage ImageTransparente(int32_t AWidth, int32_t AHeight);
