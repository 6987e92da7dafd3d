#pragma once
// The gallery page of whole list grids painted in a plain host at one zoom level, in the
// current display mode: fixed rows and columns, the creation row and its caption, column
// groups, spans, in-cell controls, the error cell and the paint-structure spy's colours.
#include <cstdint>

class TCanvas;

void PageGrilles(TCanvas& ACanvas, int32_t ANiveauZoom);
