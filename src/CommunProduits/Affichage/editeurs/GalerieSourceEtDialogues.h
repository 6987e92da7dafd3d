#pragma once
// The gallery page of the HTML source window (colours and open suggestions), the colour picker
// narrow and widened, the phone-number editor, the page range dialog, the language choice and
// the legal notice, drawn in the current display mode.
class TCanvas;

void PageSourceEtDialogues(TCanvas& ACanvas);
