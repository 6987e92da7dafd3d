#pragma once
// The gallery page of the check boxes and radio buttons in every state (HTML captions, links,
// the caption at the left), the boxes of the simple-message service, rich boxes with check
// boxes, radio buttons, extra buttons, the bottom check box and an HTML check box, and a help
// dialog, drawn in the current display mode.
class TCanvas;

void PageCasesEtMessages(TCanvas& ACanvas);
