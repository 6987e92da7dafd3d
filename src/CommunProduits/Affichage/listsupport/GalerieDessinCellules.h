#pragma once
// The gallery page of the list's cell drawing procedures at one zoom level, in the current
// display mode: text, fixed, shaded, deactivated, group, total and editable cells, pictures,
// glyphs, shapes, check boxes, titles, HTML cells and highlighted search words, each not
// selected and selected.
#include <cstdint>

class TCanvas;

void PageDessinCellules(TCanvas& ACanvas, int32_t ANiveauZoom);
