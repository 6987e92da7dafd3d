#pragma once
// The gallery page of what a list draws over its picture in the current display mode: the
// hovered row, column and cell, a hot group arrow and a hot group button, the sort preview on a
// title, the typed search's frame and badge, the frame of a cell edited in place, and the
// transient message (shown when a toast maker is registered).
class TCanvas;

void PageSurvolListe(TCanvas& ACanvas);
