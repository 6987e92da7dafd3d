#pragma once
// The gallery page of the standard controls and dialogs: button rows and alignment groups, the
// scroll bar, progress bars with their percentage and text, the panel edit enabled and disabled,
// a dialog for each common button set, the four kinds of message box and the four toasts, drawn
// in the current display mode.
class TCanvas;

void PageDialogues(TCanvas& ACanvas);
