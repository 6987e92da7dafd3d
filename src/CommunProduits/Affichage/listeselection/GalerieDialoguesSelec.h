#pragma once
// The gallery page of the selection dialogs: a check list with its general box and "Valider", the
// ready-made choice of an enumeration with pictures, a choice with an additional control above
// its list, and a frame whose rows grow to their cells with a line merged across columns.
class TCanvas;

void PageDialoguesSelection(TCanvas& ACanvas);
