/*
 * Holds one graphic, paints it unstretched and turns a left click into a call to OnClick.
 * RectDessine works out the position and paintEvent draws there.
 */
#include "console/shell/ImageAS.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include <QMouseEvent>
#include <QPainter>

TImageAS::TImageAS(QWidget* AOwner) : QWidget(AOwner) {}

void TImageAS::SetGraphic(std::unique_ptr<TGraphic> AGraphic)
{
    FGraphic = std::move(AGraphic);
    if (AutoSize && FGraphic) resize(FGraphic->Width(), FGraphic->Height());
    update();
}

TRect TImageAS::RectDessine() const
{
    if (!FGraphic || FGraphic->Empty()) return {};
    const int32_t w = FGraphic->Width(), h = FGraphic->Height();
    if (!Center) return Bounds(0, 0, w, h);
    // A graphic 40 wide in a control 100 wide starts at 30. One wider than the control gets a
    // negative start and is cropped on both sides.
    return Bounds((width() - w) / 2, (height() - h) / 2, w, h);
}

void TImageAS::paintEvent(QPaintEvent*)
{
    if (!FGraphic || FGraphic->Empty()) return;
    QPainter p(this);
    TPainterCanvas canvas(p, Bounds(0, 0, width(), height()));
    const TRect r = RectDessine();
    canvas.Draw(r.Left, r.Top, *FGraphic);
}

void TImageAS::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // The button must be released inside the control, so dragging out before letting go cancels
    // the click.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()) && OnClick) {
        OnClick(this);
        return;
    }
    QWidget::mouseReleaseEvent(AEvent);
}
