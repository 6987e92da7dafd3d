#pragma once
// The gallery page of a selection list whose rows grow to their cells' texts, with a line merged
// across columns and a line kept at the default height.
class TCanvas;

void PageHauteursLignesAdaptees(TCanvas& ACanvas);
