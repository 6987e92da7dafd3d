#pragma once
// The gallery page of the HTML engine, drawn in the current display mode: boxes, borders,
// wrapped, aligned and justified text and a cut word, each at zoom 1 and zoom 2.
#include <cstdint>

class TCanvas;

void PageHtml(TCanvas& ACanvas);
// Draws one HTML snippet at (AX, AY), measured first, in a dotted frame; returns its bottom.
int32_t DessinerExtraitHtml(TCanvas& ACanvas, const char* AHtml, int32_t AX, int32_t AY, int32_t ALargeur, float AZoom);
