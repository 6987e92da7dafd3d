#pragma once
// Sizing a grid panel to its controls: its percent and automatic rows and columns become
// absolute sizes that fit the controls exactly, and the panel takes the sum.
#include <cstdint>

class TVWCustomGridPanel;

// A control that spans several rows (or columns): the first and last of them and the size the
// control needs across them.
struct TypeSpanAjust
{
    int32_t FIndexSpanDebut = 0;
    int32_t FIndexSpanFin = 0;
    int32_t FDimSpan = 0;

    static TypeSpanAjust Create(int32_t ADebut, int32_t AFin, int32_t ADim) { return {ADebut, AFin, ADim}; }
    // Widens the last row (AColonnes False) or column of the span when its rows or columns
    // together are too small.
    void AjusterSur(TVWCustomGridPanel* APanel, bool AColonnes) const;
};

// Nothing for a missing or hidden panel. A panel aligned top, bottom or client keeps its width
// and its last column its size.
void AjusterGridPanel(TVWCustomGridPanel* APanel);
