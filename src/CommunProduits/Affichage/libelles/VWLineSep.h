#pragma once
// A two-pixel separator line of the skinned screens, horizontal or vertical: the platform's
// sunken line, drawn through the canvas. Its thickness comes back to 2 after every resize.
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include <QFrame>

class TVWLineSep : public QFrame
{
public:
    static constexpr int32_t Epaisseur = 2;

    explicit TVWLineSep(QWidget* AOwner = nullptr);

    bool Vertical() const { return FVertical; }
    void SetVertical(bool AValeur);

    // The line over (0, 0, width, height).
    void Tracer(TCanvas& ACanvas) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // The shape follows Vertical alone.
    using QFrame::setFrameShape;
    using QFrame::setFrameStyle;

    void RamenerEpaisseur();

    bool FVertical = false;
};
