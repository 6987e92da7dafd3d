#pragma once
// The gallery page of the charts and the gauge, drawn in the current display mode: pies and
// donuts with their labels, leader lines and legends, and frames of the moving gauge.
class TCanvas;

void PageGraphiques(TCanvas& ACanvas);
