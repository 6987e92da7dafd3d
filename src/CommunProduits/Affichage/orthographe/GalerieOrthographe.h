#pragma once
// The gallery page of the spell-checking input: marks, caption band, counter band grey and red,
// the caret position white on red, the overwrite marker, the line-break reminder and the cog;
// its context menu with suggestions, the dictionary menu and its submenu; the dictionaries
// editor. Drawn in the current display mode.
class TCanvas;

void PageOrthographe(TCanvas& ACanvas);
