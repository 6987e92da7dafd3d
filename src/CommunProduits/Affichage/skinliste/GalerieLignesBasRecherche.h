#pragma once
// The gallery page of the list panel's totals and quick search: a list with three fixed bottom
// rows under a title cell, then a list with its quick search open, the rows that do not match
// hidden and the typed words highlighted.
class TCanvas;

void PageLignesBasEtRecherche(TCanvas& ACanvas);
