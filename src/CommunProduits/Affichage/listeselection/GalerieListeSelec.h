#pragma once
// The gallery page of the selection lists: a check list with its general box, the creation line,
// group lines at two levels, merged cells, in-cell buttons and two total rows, then a list
// without checks with a chosen line, shaded, deactivated and colour cells.
class TCanvas;

void PageListesSelection(TCanvas& ACanvas);
