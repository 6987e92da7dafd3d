#pragma once
// The gallery page of the spreadsheet mode: a list with its row numbers and column letters and a
// selection of two columns, then both pages of the statistics window over that selection.
class TCanvas;

void PageStatistiques(TCanvas& ACanvas);
