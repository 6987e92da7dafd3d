#pragma once
// The gallery page of the skinned grid and flow panels, drawn in the current display mode: grids
// with and without their cell frames (a span, a column of size 0, fixed, auto and percent
// columns) and flows in several directions, their cells coloured by the skin data they received.
class TCanvas;

void PagePanneaux(TCanvas& ACanvas);
