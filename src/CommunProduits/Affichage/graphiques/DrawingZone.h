#pragma once
// A light control whose whole content comes from one redraw onto an off-screen image, copied
// to the screen on each paint; TVWDrawingZone hands that redraw to its owner through
// OnCustomDraw, so that a form draws anything in a rectangle without a control class.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/EnumSet.h"
#include "core/TypeInfo.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

VW_ENUM(TDrawContext, uint8_t, dcSelected, dcDrag, dcPrint, dcRollOver);
using TDrawContexts = EnumSet<TDrawContext>;

class QPainter;
class TVWCustomDrawingZone;
class TVWDrawingZone;

using TVWCustomDrawEvent = std::function<void(TVWDrawingZone* ASender, TCanvas& ACnvs, TDrawContexts ADrawContexts)>;
// Lets the owner replace the hint for the point under the cursor (client coordinates).
using THintPointEvent = std::function<void(TVWCustomDrawingZone* ASender, int32_t AX, int32_t AY, QString& AHint)>;

class TVWCustomDrawingZone : public QWidget
{
public:
    static constexpr int32_t TailleBufferMax = 65535;

    explicit TVWCustomDrawingZone(QWidget* AOwner = nullptr);
    ~TVWCustomDrawingZone() override;

    virtual void EffacerFond();
    virtual void Retracer();
    virtual void EntreeSouris();
    virtual void SortieSouris();

    // The buffer's canvas when buffered, else the control's (only while it paints).
    TCanvas& CanvasDessin() const { return *FCanvas; }
    bool Buffered() const { return FBuffered; }
    void SetBuffered(bool AValeur);
    bool Dessine() const { return FDessine; }
    const QImage& Buffer() const { return FBuffer; }
    void DimensionnerBuffer(int32_t AWidth, int32_t AHeight);
    void CopierBuffer(QPainter& APainter) const;
    // Redraws at once, unless hidden.
    void Repaint();
    void SetFont(const TFont& AFont);
    void SetColor(TColor AColor);
    // The picture shown while the zone is dragged: one drawing with dcDrag.
    QImage ImageGlisser();
    // The hint at a point: Hint, or what OnHintPoint makes of it.
    QString TexteBulle(int32_t AX, int32_t AY);

    TFont  Font;
    TColor Color = clBtnFace;
    bool   HotTracking = false;
    TDrawContexts DrawContexts;
    QString Hint;
    THintPointEvent OnHintPoint;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

private:
    // One drawing: Retracer between the opening and the closing of its canvas, over the buffer
    // or, unbuffered, over the control while it paints.
    void Dessiner(QWidget* APeinture);
    void OuvrirCanvas();

    QImage FBuffer;
    bool   FBuffered = true;
    bool   FDessine = false;
    TCanvas* FCanvas = nullptr;
    std::unique_ptr<TCanvas> FCanvasPropre;
    QWidget* FPeintureEnCours = nullptr;
};

class TVWDrawingZone : public TVWCustomDrawingZone
{
public:
    using TVWCustomDrawingZone::TVWCustomDrawingZone;

    void Retracer() override;

    TVWCustomDrawEvent OnCustomDraw;
};
