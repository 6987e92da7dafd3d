/*
 * Draws a sunken separator two pixels thick and holds it at that thickness. SetVertical,
 * resizeEvent and a layout reading sizeHint all lead to the same constant, and RamenerEpaisseur
 * puts back a wrong size. Painting passes through Tracer, which needs just a canvas.
 */
#include "CommunProduits/Affichage/libelles/VWLineSep.h"

#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QPainter>

TVWLineSep::TVWLineSep(QWidget* AOwner) : QFrame(AOwner)
{
    SetVertical(false);
}

void TVWLineSep::SetVertical(bool AValeur)
{
    FVertical = AValeur;
    // Qt's line shapes give the size policy of a line: fixed across, free along.
    setFrameShape(FVertical ? QFrame::VLine : QFrame::HLine);
    RamenerEpaisseur();
    updateGeometry();
    update();
}

void TVWLineSep::RamenerEpaisseur()
{
    // resize can bring resizeEvent, and so this method, back in; the test on the thickness ends
    // that loop after one correction. Given 100 x 10, a horizontal line becomes 100 x 2 and the
    // second pass changes nothing.
    if (FVertical && width() != Epaisseur)
        resize(Epaisseur, height());
    else if (!FVertical && height() != Epaisseur)
        resize(width(), Epaisseur);
}

QSize TVWLineSep::sizeHint() const
{
    const QSize s = QFrame::sizeHint();
    return FVertical ? QSize(Epaisseur, s.height()) : QSize(s.width(), Epaisseur);
}

void TVWLineSep::Tracer(TCanvas& ACanvas) const
{
    TCanvasStateGuard garde(ACanvas);
    // Sunken: the shadow first, the light beside it.
    ACanvas.Pen = TPen{clBtnShadow, 1, TPenStyle::psSolid};
    if (FVertical) {
        ACanvas.MoveTo(0, 0);
        ACanvas.LineTo(0, height());
        ACanvas.Pen.Color = clBtnHighlight;
        ACanvas.MoveTo(1, 0);
        ACanvas.LineTo(1, height());
    } else {
        ACanvas.MoveTo(0, 0);
        ACanvas.LineTo(width(), 0);
        ACanvas.Pen.Color = clBtnHighlight;
        ACanvas.MoveTo(0, 1);
        ACanvas.LineTo(width(), 1);
    }
}

void TVWLineSep::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas canvas(p, Rect(0, 0, width(), height()));
    Tracer(canvas);
}

void TVWLineSep::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    RamenerEpaisseur();
}
