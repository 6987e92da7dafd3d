/*
 * Turns child, resize and visibility events into calls of Realigner, which has the derived class
 * place the children through Disposer. Each child widget is watched by an event filter installed
 * when it is added. Painting first looks for a missing skin, then hands a canvas over the whole
 * panel to Tracer.
 */
#include "CommunProduits/Affichage/controles/PanneauDisposition.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPainter>

TPanneauDisposition::TPanneauDisposition(QWidget* AOwner) : inherited(AOwner)
{
    DesactiverDoubleBuffer(this, {});
    TFont police;
    InitPoliceStandard(&police);
    setFont(QFontDepuisPolice(police));
}

void TPanneauDisposition::Realigner()
{
    // Disposer resizes children, and their Resize events come back here through eventFilter:
    // without the flag one layout would start another inside itself. During destruction the
    // derived Disposer may already be gone, leaving only the pure one.
    if (FEnDisposition || EnDestruction()) return;
    FEnDisposition = true;
    Disposer(contentsRect());
    FEnDisposition = false;
}

void TPanneauDisposition::Tracer(TCanvas&) {}

bool TPanneauDisposition::event(QEvent* AEvent)
{
    const bool r = inherited::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::ChildAdded:
        // The child may not be fully built yet: it is placed from the event loop (or at the
        // next Realigner).
        if (QObject* enfant = static_cast<QChildEvent*>(AEvent)->child(); enfant->isWidgetType()) {
            enfant->installEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        break;
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
        Realigner();
        break;
    default:
        break;
    }
    return r;
}

bool TPanneauDisposition::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Nothing here removes the filter from a child that moves to another parent, so the parent
    // test keeps its events from moving this panel's children.
    if (AObjet->parent() == this) {
        const QEvent::Type t = AEvent->type();
        if (t == QEvent::Resize || t == QEvent::ShowToParent || t == QEvent::HideToParent)
            Realigner();
    }
    return inherited::eventFilter(AObjet, AEvent);
}

void TPanneauDisposition::paintEvent(QPaintEvent*)
{
    // Where the platform erased the background: a panel not yet skinned looks for its skin.
    InitSkinSiNecessaire();
    QPainter p(this);
    TPainterCanvas canvas(p, Bounds(0, 0, width(), height()));
    Tracer(canvas);
}

void TPanneauDisposition::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    Realigner();
}
