#pragma once
// The gallery page of the hints a list shows, each drawn by the hint window over the list it
// belongs to: a cut cell, a link with its sentence, a drawn control, a group button, the
// paint-structure spy's list and the developers' table of a cell.
class TCanvas;

void PageBullesListe(TCanvas& ACanvas);
