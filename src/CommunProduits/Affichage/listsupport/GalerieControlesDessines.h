#pragma once
// The gallery page of the controls drawn in cells, in the current display mode: buttons,
// pictures, check boxes, radio buttons, drop-down boxes (one open), switches, zone bars and
// button groups, each in its states.
class TCanvas;

void PageControlesDessines(TCanvas& ACanvas);
