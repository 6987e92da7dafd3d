#pragma once
// The gallery page of the HTML viewer: a selection across lines, a hovered rollover link, the
// blocks and inlines framed, the zoom label, and each in-place editor open, drawn in the
// current display mode.
class TCanvas;

void PageVisionneuse(TCanvas& ACanvas);
