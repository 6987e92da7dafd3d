#pragma once
// The gallery page of the labels, link labels, splitters and line separators, drawn in the
// current display mode: real controls laid out as docs/disposition.md says, then pictured.
class TCanvas;

void PageLibelles(TCanvas& ACanvas);
