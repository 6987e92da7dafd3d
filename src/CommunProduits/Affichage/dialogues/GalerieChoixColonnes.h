#pragma once
// The gallery page of the column chooser: a list of pupils' columns with two group levels, a
// decorator at the bottom, then the dynamic variant with its rows, drawn in the current display
// mode.
class TCanvas;

void PageChoixColonnes(TCanvas& ACanvas);
