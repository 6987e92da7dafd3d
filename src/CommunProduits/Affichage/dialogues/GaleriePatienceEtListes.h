#pragma once
// The gallery page of the wait windows (bar, gauge, secondary text, interrupt button), the
// base-count dialog, the group boxes (titled, untitled, with a check box, disabled), an open
// drop-down list with its hover frame and a grid panel sized to its controls, drawn in the
// current display mode.
class TCanvas;

void PagePatienceEtListes(TCanvas& ACanvas);
