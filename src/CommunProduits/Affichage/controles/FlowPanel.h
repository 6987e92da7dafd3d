#pragma once
// The skinned flow panel: its visible child controls follow one another in the order of its
// child list, in the direction of the flow style, wrapping to a new line (or column) when the
// next one does not fit and AutoWrap is on. Each keeps its own size.
#include "CommunProduits/Affichage/controles/PanneauDisposition.h"

enum class TFlowStyle : uint8_t {
    fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop, fsRightLeftBottomTop,
    fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft, fsBottomTopRightLeft
};

class TVWCustomFlowPanel : public TPanneauDisposition
{
    VW_CLASS(TVWCustomFlowPanel, TPanneauDisposition)
public:
    explicit TVWCustomFlowPanel(QWidget* AOwner = nullptr);

    TFlowStyle GetFlowStyle() const { return FFlowStyle; }
    void SetFlowStyle(TFlowStyle AValeur);
    bool GetAutoWrap() const { return FAutoWrap; }
    void SetAutoWrap(bool AValeur);

protected:
    void Disposer(const QRect& AZone) override;

private:
    TFlowStyle FFlowStyle = TFlowStyle::fsLeftRightTopBottom;
    bool       FAutoWrap = true;
};

class TVWFlowPanel : public TVWCustomFlowPanel
{
    VW_CLASS(TVWFlowPanel, TVWCustomFlowPanel)
public:
    using inherited::inherited;
};
