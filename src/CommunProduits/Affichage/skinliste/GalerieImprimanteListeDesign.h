#pragma once
// The gallery page of the print-settings panel: its "Mise en page" tab with the printer's output,
// then its "Contenu" tab with the printed columns' transfer and the PDF output.
class TCanvas;

void PageImprimanteListeDesign(TCanvas& ACanvas);
