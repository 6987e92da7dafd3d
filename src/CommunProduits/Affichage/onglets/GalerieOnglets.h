#pragma once
// The gallery page of the tab strip: long and short captions, shrunk tabs, hovered, current,
// disabled and glyph tabs, a disabled strip and an open hover menu, in the current display mode.
class TCanvas;

void PageOnglets(TCanvas& ACanvas);
