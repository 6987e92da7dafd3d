/*
 * Makes the splitter handles, gives them their thickness and paints their groove. The cursor
 * decides both: with a split cursor a handle is 8 pixels thick, otherwise it takes the splitter's
 * own handle width. Entering and leaving ask for a repaint, which looks up the mouse position
 * again.
 */
#include "CommunProduits/Affichage/libelles/VWSplitter.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QCursor>
#include <QPainter>

TVWSplitter::TVWSplitter(Qt::Orientation AOrientation, QSplitter* AParent)
    : TAvecEvenementsSouris(AOrientation, AParent)
{
    // The style belongs to the whole splitter, so each handle created sets it back to live
    // resizing.
    SetResizeStyle(TResizeStyle::rsUpdate);
}

TResizeStyle TVWSplitter::ResizeStyle() const
{
    return splitter()->opaqueResize() ? TResizeStyle::rsUpdate : TResizeStyle::rsLine;
}

void TVWSplitter::SetResizeStyle(TResizeStyle AValeur)
{
    // Only two states exist underneath: rsNone and rsPattern both switch live resizing off and
    // read back as rsLine.
    splitter()->setOpaqueResize(AValeur == TResizeStyle::rsUpdate);
}

bool TVWSplitter::CurseurDeSeparation() const
{
    const Qt::CursorShape forme = cursor().shape();
    return forme == Qt::SplitHCursor || forme == Qt::SplitVCursor;
}

QSize TVWSplitter::sizeHint() const
{
    // The splitter only reads the length across the split.
    if (CurseurDeSeparation())
        return {Epaisseur, Epaisseur};
    return QSplitterHandle::sizeHint();
}

bool TVWSplitter::SourisDessus() const
{
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void TVWSplitter::Tracer(TCanvas& ACanvas, bool ASurvole) const
{
    TCanvasStateGuard garde(ACanvas);
    ACanvas.Pen = TPen{ASurvole ? NuancesGris[8] : CouleurBordure(), 1, TPenStyle::psSolid};
    const int32_t l = width(), h = height();
    // Between panes side by side the groove is vertical.
    if (cursor().shape() == Qt::SplitHCursor) {
        // Columns 3 and 4 are the middle of the 8 pixels, with three left free on either side.
        ACanvas.MoveTo(3, 0);
        ACanvas.LineTo(3, h);
        ACanvas.Pen.Color = clWhite;
        ACanvas.MoveTo(4, 0);
        ACanvas.LineTo(4, h);
    } else {
        ACanvas.MoveTo(0, 3);
        ACanvas.LineTo(l, 3);
        ACanvas.Pen.Color = clWhite;
        ACanvas.MoveTo(0, 4);
        ACanvas.LineTo(l, 4);
    }
}

bool TVWSplitter::event(QEvent* AEvent)
{
    // The thickness depends on the cursor: the splitter lays its handles out again.
    if (AEvent->type() == QEvent::CursorChange)
        updateGeometry();
    return QSplitterHandle::event(AEvent);
}

void TVWSplitter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas canvas(p, Rect(0, 0, width(), height()));
    Tracer(canvas, SourisDessus());
}

void TVWSplitter::enterEvent(QEnterEvent* AEvent)
{
    QSplitterHandle::enterEvent(AEvent);
    update();
}

void TVWSplitter::leaveEvent(QEvent* AEvent)
{
    QSplitterHandle::leaveEvent(AEvent);
    update();
}

TVWPanneauxSplitter::TVWPanneauxSplitter(Qt::Orientation AOrientation, QWidget* AParent) : QSplitter(AOrientation, AParent)
{
}

TVWSplitter* TVWPanneauxSplitter::Splitter(int AIndex) const
{
    // The cast holds because createHandle makes every handle a TVWSplitter; an index out of range
    // gives null.
    return static_cast<TVWSplitter*>(handle(AIndex));
}

QSplitterHandle* TVWPanneauxSplitter::createHandle()
{
    return new TVWSplitter(orientation(), this);
}
