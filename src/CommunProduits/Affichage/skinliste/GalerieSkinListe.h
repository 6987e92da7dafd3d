#pragma once
// The gallery page of the list panel in the current display mode: a list with both bars, every
// standard button, three level buttons and the no-grouping button, both labels and a free-zone
// caption; then the same list narrower than its columns, the vertical bar at the right edge.
class TCanvas;

void PageSkinListe(TCanvas& ACanvas);
