#pragma once
// The gallery page of the HTML engine, drawn in the current display mode: boxes, borders,
// wrapped, aligned and justified text and a cut word, each at zoom 1 and zoom 2.
class TCanvas;

void PageHtml(TCanvas& ACanvas);
