#pragma once
// A picture control: it shows one graphic at its size, or fitted and centred in its bounds, and
// clicks through to its owner.
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/Methode.h"
#include <QWidget>
#include <memory>

class TImageAS : public QWidget
{
public:
    explicit TImageAS(QWidget* AOwner = nullptr);

    // Nil clears it. AutoSize resizes the control to the graphic.
    void SetGraphic(std::unique_ptr<TGraphic> AGraphic);
    const TGraphic* Graphic() const { return FGraphic.get(); }
    bool AutoSize = false;
    bool Center = false;
    // Where the graphic is drawn in the control: centred, or at the top left, never stretched.
    TRect RectDessine() const;

    TMethode<void(QObject*)> OnClick;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    std::unique_ptr<TGraphic> FGraphic;
};
