#pragma once
// The gallery page of the flat image buttons (glyph, PNG strip, three dots; captions below, right
// and left; the three face styles; the six states), the title panels at each level with docked
// controls, separators and the expand button, and a context menu built in groups, drawn in the
// current display mode.
class TCanvas;

void PageBoutons(TCanvas& ACanvas);
