/*
 * Places the visible children one after another inside a zone, wrapping when a line is full. Both
 * setters end in Realigner so that a new setting shows in the placement, and Disposer computes the
 * positions.
 */
#include "CommunProduits/Affichage/controles/FlowPanel.h"

#include <algorithm>

TVWCustomFlowPanel::TVWCustomFlowPanel(QWidget* AOwner) : inherited(AOwner) {}

void TVWCustomFlowPanel::SetFlowStyle(TFlowStyle AValeur)
{
    FFlowStyle = AValeur;
    Realigner();
}

void TVWCustomFlowPanel::SetAutoWrap(bool AValeur)
{
    FAutoWrap = AValeur;
    Realigner();
}

void TVWCustomFlowPanel::Disposer(const QRect& AZone)
{
    // Laid out as left to right, top to bottom along a main axis and a cross axis, then turned
    // and mirrored into the flow style's directions.
    using F = TFlowStyle;
    const F s = FFlowStyle;
    // The enum lists the four horizontal styles first, so this comparison selects the vertical
    // ones.
    const bool vertical = s >= F::fsTopBottomLeftRight;
    const bool inversePrincipal = s == F::fsRightLeftTopBottom || s == F::fsRightLeftBottomTop ||
                                  s == F::fsBottomTopLeftRight || s == F::fsBottomTopRightLeft;
    const bool inverseTransversal = s == F::fsLeftRightBottomTop || s == F::fsRightLeftBottomTop ||
                                    s == F::fsTopBottomRightLeft || s == F::fsBottomTopRightLeft;
    const int32_t longueur = vertical ? AZone.height() : AZone.width();

    int32_t principal = 0, transversal = 0, epaisseurLigne = 0;
    for (QWidget* enfant : ControlesEnfants(this)) {
        if (!enfant->isVisibleTo(this)) continue;
        const int32_t l = vertical ? enfant->height() : enfant->width();
        const int32_t e = vertical ? enfant->width() : enfant->height();
        // A child longer than the whole line stays at the start of an empty one, since wrapping
        // would not help it. With a length of 100, children of 40 and 50 reach 90, and one of 30
        // would reach 120, so it wraps.
        if (FAutoWrap && principal > 0 && principal + l > longueur) {
            transversal += epaisseurLigne;
            principal = 0;
            epaisseurLigne = 0;
        }
        // The child's own length comes off too: in a length of 100, a child of 50 at offset 40
        // lands at 100 - 40 - 50 = 10.
        const int32_t p = inversePrincipal ? longueur - principal - l : principal;
        const int32_t t = inverseTransversal ? (vertical ? AZone.width() : AZone.height()) - transversal - e : transversal;
        if (vertical)
            enfant->move(AZone.left() + t, AZone.top() + p);
        else
            enfant->move(AZone.left() + p, AZone.top() + t);
        principal += l;
        epaisseurLigne = std::max(epaisseurLigne, e);
    }
}
