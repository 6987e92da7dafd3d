#pragma once
// Base of the light controls drawn inside cells (buttons, check boxes, radio buttons, drop-down
// boxes, switches, button groups). So far only what a cell's export reads of its control.
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

class TDrawControl
{
public:
    TDrawControl() = default;
    TDrawControl(const TDrawControl&) = delete;
    TDrawControl& operator=(const TDrawControl&) = delete;
    virtual ~TDrawControl() = default;

    // Kind and state as the statistics see them; a control that has none answers Autre.
    virtual TEtatStatDrawControl EtatStatistiques() const { return {}; }
};
