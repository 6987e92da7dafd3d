#pragma once
// The common base of the skinned flow and grid panels: a flat skinned container that places
// its child controls itself (Qt's layouts give neither the flow nor the grid geometry of the
// screens) and paints through the canvas.
//
// The panel lays its children out again when its size changes, when a child comes or goes, and
// when a child is resized, shown or hidden. It shows its parent's colour (no palette of its own)
// and gives its children the standard font.
#include "CommunProduits/Affichage/controles/ConteneurSkinnable.h"

#include <QWidget>

class TCanvas;

class TPanneauDisposition : public TConteneurSkinnable<QWidget>
{
    VW_CLASS(TPanneauDisposition, TComposantInterfacable)
public:
    explicit TPanneauDisposition(QWidget* AOwner = nullptr);

    // Places the children now.
    void Realigner();

    // The painting of the panel over its background, on any canvas.
    virtual void Tracer(TCanvas& ACanvas);

protected:
    // Places the visible children inside the rectangle.
    virtual void Disposer(const QRect& AZone) = 0;

    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    bool FEnDisposition = false;   // the children's own resizes while placing them
};
