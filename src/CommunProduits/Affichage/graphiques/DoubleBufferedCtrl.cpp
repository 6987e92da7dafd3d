/*
 * Keeps a widget's content in an image that is redrawn only when stale and copied at each paint.
 * Changes mark it stale and ask Qt for a paint; paintEvent then has Reconstruire run the virtual
 * Dessiner before CopierBuffer. TracerSur runs the same Dessiner on a caller's canvas. Both drop
 * the canvas and graphics object afterwards, so the line, ellipse, arc and pie helpers belong
 * inside a Dessiner override. These helpers use the graphics object when UtiliserGDIPlus allows
 * it, and the plain canvas otherwise.
 */
#include "CommunProduits/Affichage/graphiques/DoubleBufferedCtrl.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "core/system/InfoSysteme.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

TVWDoubleBufferedCtrl::TVWDoubleBufferedCtrl(QWidget* AOwner) : QWidget(AOwner)
{
    InitPoliceStandard(&Font);
    resize(200, 200);
    FTimerRedimensionnement.setSingleShot(true);
    QObject::connect(&FTimerRedimensionnement, &QTimer::timeout, this, [this] { Redessiner(); });
}

TVWDoubleBufferedCtrl::~TVWDoubleBufferedCtrl() = default;

bool TVWDoubleBufferedCtrl::UtiliserGDIPlus() const
{
    // A subclass that does not call CreerGraphics during a drawing gets the plain canvas.
    return !RestrictionsApiWindows.SansGDIPlus && FGraphics != nullptr;
}

void TVWDoubleBufferedCtrl::Dessiner(int32_t AWidth, int32_t AHeight)
{
    const int32_t w = std::clamp(AWidth, 0, TailleBufferMax);
    const int32_t h = std::clamp(AHeight, 0, TailleBufferMax);
    FRectBuffer = Rect(0, 0, w, h);
    // Cleared before the subclass draws, so a MarquerPerime during its own drawing still leads to
    // a rebuild at the next paint.
    FPerime = false;
    FGraphics.reset();
    if (FCanvasExterne != nullptr)
        FCanvas = FCanvasExterne;
    else {
        // The canvas points at FBuffer, so it goes before the image can be replaced. An image of
        // unchanged size is reused, and the fill below erases it.
        FCanvasBuffer.reset();
        if (FBuffer.width() != w || FBuffer.height() != h)
            FBuffer = w > 0 && h > 0 ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
        // An empty size, or a picture the memory refused, draws into nothing.
        if (FBuffer.isNull())
            FCanvasBuffer = std::make_unique<TRecordingCanvas>(FRectBuffer);
        else
            FCanvasBuffer = std::make_unique<TPainterCanvas>(&FBuffer);
        FCanvas = FCanvasBuffer.get();
    }
    FCanvas->Font = Font;
    FCanvas->Brush = {Color, TBrushStyle::bsSolid};
    FCanvas->FillRect(FRectBuffer);
}

void TVWDoubleBufferedCtrl::MarquerPret()
{
    FPret = true;
}

void TVWDoubleBufferedCtrl::MarquerPerime()
{
    FPerime = true;
}

void TVWDoubleBufferedCtrl::Redessiner()
{
    // Marked here too, because Invalidate returns without marking during a batch.
    MarquerPerime();
    Invalidate();
}

void TVWDoubleBufferedCtrl::BeginUpdate()
{
    ++FNbMisesAJour;
}

void TVWDoubleBufferedCtrl::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored. With nested pairs only the outermost one
    // repaints, after OnEndUpdate, so what the handler changes is in the picture.
    if (FNbMisesAJour < 1)
        return;
    if (--FNbMisesAJour == 0) {
        if (OnEndUpdate)
            OnEndUpdate();
        Repaint();
    }
}

void TVWDoubleBufferedCtrl::CopierBuffer(QPainter& APainter)
{
    // Copied unscaled from the top-left, so the old picture keeps its size while a resize is
    // pending.
    if (!FBuffer.isNull())
        APainter.drawImage(QPoint(0, 0), FBuffer, QRect(0, 0, FRectBuffer.Width(), FRectBuffer.Height()));
}

void TVWDoubleBufferedCtrl::Invalidate()
{
    if (!FPret || FNbMisesAJour != 0)
        return;
    FPerime = true;
    update();
}

void TVWDoubleBufferedCtrl::Repaint()
{
    if (!FPret || FNbMisesAJour != 0)
        return;
    MarquerPerime();
    // Paints before returning, whereas the update() of Invalidate waits for the event loop.
    repaint();
}

void TVWDoubleBufferedCtrl::TracerSur(TCanvas& ACanvas, int32_t AWidth, int32_t AHeight)
{
    // Dessiner overwrites both fields; restoring them keeps FRectBuffer in step with the untouched
    // FBuffer.
    const bool perime = FPerime;
    const TRect rect = FRectBuffer;
    FCanvasExterne = &ACanvas;
    {
        TCanvasStateGuard garde(ACanvas);
        Dessiner(AWidth, AHeight);
    }
    FGraphics.reset();
    FCanvasExterne = nullptr;
    FCanvas = nullptr;
    FPerime = perime;
    FRectBuffer = rect;
}

void TVWDoubleBufferedCtrl::AssignerApparence(const TVWDoubleBufferedCtrl& ASource)
{
    Font = ASource.Font;
    setGeometry(ASource.geometry());
    Color = ASource.Color;
    setToolTip(ASource.toolTip());
}

int32_t TVWDoubleBufferedCtrl::Echelle(int32_t ALongueur)
{
    return ScaleSelonDPI(ALongueur);
}

void TVWDoubleBufferedCtrl::CreerGraphics()
{
    // Needs the base Dessiner first: it sets FCanvas and discards any earlier graphics object.
    FGraphics = CreerGraphicsGDIPlus(*FCanvas);
}

void TVWDoubleBufferedCtrl::CadreCouleur(const TRect& ARect, TColor ACouleur)
{
    TCanvas& c = *FCanvas;
    // Pen colour and brush are put back so that the caller's next shape is unaffected.
    const TColor plume = c.Pen.Color;
    const TBrush brosse = c.Brush;
    c.Pen.Color = ACouleur;
    c.Brush.Style = TBrushStyle::bsClear;
    c.Rectangle(ARect);
    c.Pen.Color = plume;
    c.Brush = brosse;
}

// Plain lines know only solid pens beyond one pixel.
void TVWDoubleBufferedCtrl::PlumeGDI()
{
    if (FCanvas->Pen.Style != TPenStyle::psSolid && FCanvas->Pen.Width > 1)
        FCanvas->Pen.Width = 1;
}

void TVWDoubleBufferedCtrl::MoveTo(int32_t AX, int32_t AY)
{
    if (!UtiliserGDIPlus()) {
        PlumeGDI();
        FCanvas->MoveTo(AX, AY);
    }
    // Kept in both modes, since LineTo takes its start from here and not from the canvas.
    FPositionPlume = {AX, AY};
}

void TVWDoubleBufferedCtrl::LineTo(int32_t AX, int32_t AY)
{
    if (UtiliserGDIPlus())
        TracerLigneGP(*FGraphics, *FCanvas, FPositionPlume, {AX, AY});
    else {
        PlumeGDI();
        FCanvas->MoveTo(FPositionPlume.X, FPositionPlume.Y);
        FCanvas->LineTo(AX, AY);
    }
    FPositionPlume = {AX, AY};
}

void TVWDoubleBufferedCtrl::Ellipse(const TRect& ARect, uint8_t AAlpha, int32_t AHachure)
{
    TCanvas& c = *FCanvas;
    // The plain canvas imitates transparency by hatching.
    if (AAlpha != 0)
        c.Brush.Style = TBrushStyle::bsFDiagonal;
    if (UtiliserGDIPlus()) {
        if (c.Brush.Style != TBrushStyle::bsClear)
            RemplirEllipseGP(*FGraphics, c, ARect, AAlpha, AHachure);
        if (c.Pen.Style != TPenStyle::psClear)
            TracerEllipseGP(*FGraphics, c, ARect);
    } else {
        c.Ellipse(ARect);
        c.Brush.Style = TBrushStyle::bsSolid;
    }
}

TPointArr TVWDoubleBufferedCtrl::PointsArc(const TRect& ARect, TPoint ADebut, TPoint AFin) const
{
    constexpr double DeuxPi = 2 * std::numbers::pi;
    const double cx = (ARect.Left + ARect.Right) / 2.0, cy = (ARect.Top + ARect.Bottom) / 2.0;
    const double rx = ARect.Width() / 2.0, ry = ARect.Height() / 2.0;
    const double a1 = std::atan2(ADebut.Y - cy, ADebut.X - cx);
    const double a2 = std::atan2(AFin.Y - cy, AFin.X - cx);
    // Y grows downwards, so rising angles turn clockwise. Adding two turns keeps the fmod argument
    // positive. From the right (0) to the bottom (pi/2) the sweep is a quarter turn clockwise, or
    // minus three quarters the other way.
    double balayage = FArcsHoraires ? std::fmod(a2 - a1 + 2 * DeuxPi, DeuxPi) : -std::fmod(a1 - a2 + 2 * DeuxPi, DeuxPi);
    if (std::abs(balayage) < 1e-9)
        balayage = FArcsHoraires ? DeuxPi : -DeuxPi;
    // One point every two degrees.
    const int32_t n = std::max(2, int32_t(std::ceil(std::abs(balayage) / (std::numbers::pi / 90))) + 1);
    TPointArr points;
    points.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        const double a = a1 + balayage * i / (n - 1);
        points.push_back({int32_t(std::lround(cx + rx * std::cos(a))), int32_t(std::lround(cy + ry * std::sin(a)))});
    }
    return points;
}

// The arc is described twice: the plain canvas uses the two points and the set direction, the
// graphics object the angles. Callers must keep them in agreement.
void TVWDoubleBufferedCtrl::Arc(const TRect& ARect, TPoint ADebut, TPoint AFin, float AAngleDebut, float ABalayage)
{
    if (UtiliserGDIPlus())
        TracerArcGP(*FGraphics, *FCanvas, ARect, AAngleDebut, ABalayage);
    else {
        PlumeGDI();
        FCanvas->Polyline(PointsArc(ARect, ADebut, AFin));
    }
}

void TVWDoubleBufferedCtrl::Pie(const TRect& ARect, TPoint ADebut, TPoint AFin, float AAngleDebut, float ABalayage,
                                uint8_t AAlpha, int32_t AHachure)
{
    TCanvas& c = *FCanvas;
    if (AAlpha != 0)
        c.Brush.Style = TBrushStyle::bsFDiagonal;
    if (UtiliserGDIPlus()) {
        if (c.Brush.Style != TBrushStyle::bsClear)
            RemplirSecteurGP(*FGraphics, c, ARect, AAngleDebut, ABalayage, AAlpha, AHachure);
        if (c.Pen.Style != TPenStyle::psClear)
            TracerSecteurGP(*FGraphics, c, ARect, AAngleDebut, ABalayage);
    } else {
        TPointArr points = PointsArc(ARect, ADebut, AFin);
        // Starting at the centre makes the closed polygon a slice, with both radii as sides.
        points.insert(points.begin(), TPoint{(ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2});
        c.Polygon(points);
        c.Brush.Style = TBrushStyle::bsSolid;
    }
}

void TVWDoubleBufferedCtrl::Reconstruire()
{
    Dessiner(width(), height());
    // The graphics object goes before the canvas it was made on, and both before the image is
    // handed to OnRecreateBuffer and copied.
    FGraphics.reset();
    FCanvasBuffer.reset();
    FCanvas = nullptr;
    if (OnRecreateBuffer)
        OnRecreateBuffer(this);
}

void TVWDoubleBufferedCtrl::paintEvent(QPaintEvent*)
{
    // The first paint unlocks Invalidate, Repaint and the resize timer.
    if (!FTimerRedimensionnement.isActive() && !FPret)
        MarquerPret();
    if (FPerime)
        Reconstruire();
    {
        // The block ends the painter before OnEndUpdate runs, as a handler may repaint this
        // widget.
        QPainter p(this);
        CopierBuffer(p);
    }
    if (!FPremierPaintFait) {
        // Set before the call, so a paint started by the handler does not call it again.
        FPremierPaintFait = true;
        if (OnEndUpdate)
            OnEndUpdate();
    }
}

void TVWDoubleBufferedCtrl::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // While a border is dragged, the content is drawn again only once the size is still.
    if (FPret)
        FTimerRedimensionnement.start(DelaiRedimensionnementMs);
}

void TVWDoubleBufferedCtrl::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // The paint of the showing draws the new size at once.
    if (FTimerRedimensionnement.isActive()) {
        FTimerRedimensionnement.stop();
        // Marking is enough here, since the paint that follows the showing rebuilds the image.
        FPerime = true;
    }
}
