#pragma once
// The gallery page of HTML tables, drawn in the current display mode: spans, widths, borders,
// alignments and captions, each at a wide and a narrow width.
#include <span>

class TCanvas;

void PageTablesHtml(TCanvas& ACanvas);
std::span<const char* const> TablesHtml();
