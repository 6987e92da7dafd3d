#pragma once
// The gallery page of the spelling dialog (an error with its suggestions, a repeated word with
// its special entry), the memo form, the HTML message frame in its dialog and the error-report
// box. Drawn in the current display mode.
class TCanvas;

void PageCorrecteurEtMemo(TCanvas& ACanvas);
