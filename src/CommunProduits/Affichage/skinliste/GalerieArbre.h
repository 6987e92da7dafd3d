#pragma once
// The gallery page of the tree list: lines, check boxes, radio buttons and switches, glyphs and
// icons, counts, an HTML caption and the path title, then a rename in progress.
class TCanvas;

void PageArbre(TCanvas& ACanvas);
