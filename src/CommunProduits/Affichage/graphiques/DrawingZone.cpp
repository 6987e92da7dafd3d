/*
 * Draws a control's content once onto an image and copies that image at each paint until something
 * marks it out of date. FDessine holds that state: Retracer sets it, while the setters, showing
 * and hiding clear it. A drawing runs through Dessiner, which opens a canvas, calls the virtual
 * Retracer and closes the canvas again; Retracer clears the background and brings the image to the
 * control's size. Without a buffer the same path draws straight onto the widget, and only inside
 * its paint event.
 */
#include "CommunProduits/Affichage/graphiques/DrawingZone.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/graphiques/Bulle.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

TVWCustomDrawingZone::TVWCustomDrawingZone(QWidget* AOwner) : QWidget(AOwner)
{
    // Qt no longer clears the background before a paint, so each drawing has to cover the whole
    // surface itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitPoliceStandard(&Font);
    resize(65, 17);
}

TVWCustomDrawingZone::~TVWCustomDrawingZone() = default;

void TVWCustomDrawingZone::OuvrirCanvas()
{
    // The previous canvas goes first, since Qt allows one active painter at a time on a device.
    FCanvasPropre.reset();
    if (!FBuffered && FPeintureEnCours != nullptr)
        FCanvasPropre = std::make_unique<TPainterCanvas>(FPeintureEnCours);
    else if (FBuffered && !FBuffer.isNull())
        FCanvasPropre = std::make_unique<TPainterCanvas>(&FBuffer);
    else
        // Nothing to draw on (an empty buffer, or no paint under way): the drawing goes nowhere.
        FCanvasPropre = std::make_unique<TRecordingCanvas>(Rect(0, 0, width(), height()));
    FCanvas = FCanvasPropre.get();
}

void TVWCustomDrawingZone::Dessiner(QWidget* APeinture)
{
    FPeintureEnCours = APeinture;
    OuvrirCanvas();
    Retracer();
    // Closing the canvas ends the painting on FBuffer before paintEvent reads it. From here
    // CanvasDessin has nothing to refer to until the next drawing.
    FCanvasPropre.reset();
    FCanvas = nullptr;
    FPeintureEnCours = nullptr;
}

void TVWCustomDrawingZone::EffacerFond()
{
    TCanvas& c = CanvasDessin();
    c.Font = Font;
    c.Brush.Color = Color;
    c.FillRect(c.ClipRect());
}

void TVWCustomDrawingZone::Retracer()
{
    // Set before the drawing and not after it, so that a SetColor or SetFont called from within
    // the drawing can clear it again and get a new one. An override that doesn't call this method
    // leaves the flag false, and each buffered paint then draws again.
    FDessine = true;
    EffacerFond();
    DimensionnerBuffer(width(), height());
}

void TVWDrawingZone::Retracer()
{
    TVWCustomDrawingZone::Retracer();
    // Taken only after the base call, because DimensionnerBuffer may have replaced the canvas, and
    // an earlier reference would then dangle.
    TCanvas& c = CanvasDessin();
    c.Brush = {Color, TBrushStyle::bsSolid};
    c.Font = Font;
    // The first clearing may have gone to the old image, or to a recorder when there was none;
    // this one covers the image at its final size.
    c.FillRect(c.ClipRect());
    if (OnCustomDraw)
        OnCustomDraw(this, c, DrawContexts);
}

void TVWCustomDrawingZone::DimensionnerBuffer(int32_t AWidth, int32_t AHeight)
{
    // Out of range sizes are clamped, not refused: 70000 by -4 becomes 65535 by 0.
    const int32_t w = std::clamp(AWidth, 0, TailleBufferMax);
    const int32_t h = std::clamp(AHeight, 0, TailleBufferMax);
    if (!FBuffered) {
        if (w != width() || h != height())
            resize(w, h);
        return;
    }
    if (FBuffer.width() == w && FBuffer.height() == h)
        return;
    const int32_t ancienneLargeur = FBuffer.width(), ancienneHauteur = FBuffer.height();
    const bool grandit = ancienneLargeur < w || ancienneHauteur < h;
    // The canvas over the old picture must be let go before the picture changes.
    TPen plume;
    TBrush brosse;
    TFont police;
    // The new canvas starts with its own tools, so the pen, brush and font in use are carried over
    // for the code that goes on drawing after the resize.
    if (FCanvas != nullptr) {
        plume = FCanvas->Pen;
        brosse = FCanvas->Brush;
        police = FCanvas->Font;
    }
    const bool ouvert = FCanvas != nullptr;
    FCanvasPropre.reset();
    FCanvas = nullptr;
    if (w <= 0 || h <= 0)
        FBuffer = QImage();
    else if (FBuffer.isNull()) {
        // A new QImage holds uninitialised memory, hence the fill.
        FBuffer = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        FBuffer.fill(Qt::transparent);
    } else
        // Growing keeps the old pixels; the new strips are filled below.
        FBuffer = FBuffer.copy(0, 0, w, h);
    if (ouvert) {
        OuvrirCanvas();
        FCanvas->Pen = plume;
        FCanvas->Brush = brosse;
        FCanvas->Font = police;
        if (grandit && brosse.Style == TBrushStyle::bsSolid) {
            // From 65 by 17 to 100 by 40, the right strip is (65, 0, 100, 40) and the bottom one
            // (0, 17, 100, 40). They overlap in the corner, which is harmless with a solid brush.
            if (w > ancienneLargeur)
                FCanvas->FillRect(Rect(ancienneLargeur, 0, w, h));
            if (h > ancienneHauteur)
                FCanvas->FillRect(Rect(0, ancienneHauteur, w, h));
        }
    }
}

void TVWCustomDrawingZone::CopierBuffer(QPainter& APainter) const
{
    if (FBuffered && !FBuffer.isNull())
        APainter.drawImage(QPoint(0, 0), FBuffer);
}

void TVWCustomDrawingZone::SetBuffered(bool AValeur)
{
    if (AValeur == FBuffered)
        return;
    FBuffered = AValeur;
    FDessine = false;
    update();
}

void TVWCustomDrawingZone::Repaint()
{
    // Nothing is lost by leaving here: showEvent clears FDessine, so the first paint after showing
    // draws afresh.
    if (!isVisible())
        return;
    // Buffered, the drawing is done now and the repaint below only copies it; unbuffered, the
    // repaint itself does the drawing.
    if (FBuffered)
        Dessiner(nullptr);
    else
        FDessine = false;
    repaint();
}

void TVWCustomDrawingZone::SetFont(const TFont& AFont)
{
    FDessine = false;
    Font = AFont;
    update();
}

void TVWCustomDrawingZone::SetColor(TColor AColor)
{
    // Only a mark and a queued paint, so several changes in a row cost one drawing. Assigning the
    // public Color field directly does neither.
    FDessine = false;
    Color = AColor;
    update();
}

QImage TVWCustomDrawingZone::ImageGlisser()
{
    DrawContexts.Inclure(TDrawContext::dcDrag);
    Dessiner(nullptr);
    // Copied before the second drawing, which brings the buffer back to its look without dcDrag.
    QImage image = FBuffer.copy();
    DrawContexts.Exclure(TDrawContext::dcDrag);
    Dessiner(nullptr);
    return image;
}

QString TVWCustomDrawingZone::TexteBulle(int32_t AX, int32_t AY)
{
    // The handler receives Hint as its starting text: leaving it alone keeps it, and clearing it
    // gives an empty hint.
    QString texte = Hint;
    if (OnHintPoint)
        OnHintPoint(this, AX, AY, texte);
    return texte;
}

void TVWCustomDrawingZone::EntreeSouris()
{
    if (!HotTracking)
        return;
    DrawContexts.Inclure(TDrawContext::dcRollOver);
    Repaint();
}

void TVWCustomDrawingZone::SortieSouris()
{
    if (!HotTracking)
        return;
    DrawContexts.Exclure(TDrawContext::dcRollOver);
    Repaint();
}

void TVWCustomDrawingZone::paintEvent(QPaintEvent*)
{
    if (FBuffered) {
        if (!FDessine)
            Dessiner(nullptr);
        // Opened only once the buffer is drawn. The unbuffered branch opens no painter here, since
        // Dessiner puts its own canvas on the widget.
        QPainter p(this);
        CopierBuffer(p);
    } else
        Dessiner(this);
}

void TVWCustomDrawingZone::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Buffered, what counts is the size last drawn, so a resize back to the image's size costs
    // nothing.
    const QSize taille = FBuffered ? FBuffer.size() : AEvent->oldSize();
    if (taille == size() || parentWidget() == nullptr)
        return;
    // Outside its parent the zone is drawn again only when it shows.
    if (geometry().intersects(parentWidget()->rect()))
        Repaint();
    else
        FDessine = false;
}

void TVWCustomDrawingZone::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    EntreeSouris();
}

void TVWCustomDrawingZone::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    SortieSouris();
}

void TVWCustomDrawingZone::showEvent(QShowEvent* AEvent)
{
    FDessine = false;
    QWidget::showEvent(AEvent);
}

void TVWCustomDrawingZone::hideEvent(QHideEvent* AEvent)
{
    FDessine = false;
    QWidget::hideEvent(AEvent);
}

bool TVWCustomDrawingZone::event(QEvent* AEvent)
{
    // The hint handling sees each event first; QWidget gets only those it returns false for.
    return TraiterBulle(this, AEvent, 5000, [this](int32_t AX, int32_t AY) { return TexteBulle(AX, AY); })
        || QWidget::event(AEvent);
}
