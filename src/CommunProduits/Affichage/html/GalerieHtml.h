#pragma once
// The gallery page of the HTML engine, drawn in the current display mode: boxes, borders,
// wrapped, aligned and justified text and a cut word, each at zoom 1 and zoom 2.
#include <cstdint>
#include <span>

class TCanvas;

void PageHtml(TCanvas& ACanvas);
// Draws one HTML snippet at (AX, AY), measured first, in a dotted frame; returns its bottom.
int32_t DessinerExtraitHtml(TCanvas& ACanvas, const char* AHtml, int32_t AX, int32_t AY, int32_t ALargeur, float AZoom);
// Each snippet laid out 260 pixels wide at zoom 1 and 520 at zoom 2, one under the other.
void PageExtraitsHtml(TCanvas& ACanvas, std::span<const char* const> AExtraits);
std::span<const char* const> ExtraitsHtml();
// The page of lists, headings, quotes, field sets, rules, glyphs, pictures and form fields.
void PageHtmlRoutines(TCanvas& ACanvas);
std::span<const char* const> ExtraitsHtmlRoutines();
