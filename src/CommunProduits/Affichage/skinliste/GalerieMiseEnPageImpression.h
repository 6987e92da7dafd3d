#pragma once
// The gallery page of the print settings: the layout box of a list with its dimension line,
// separator and hatching, then a column being sized, filling the zone exactly or not. The
// print-settings panel's tabs have their own page beside it.
class TCanvas;

void PageMiseEnPageImpression(TCanvas& ACanvas);
