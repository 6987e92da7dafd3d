#pragma once
// The gallery page of the main screens: the Configuration menu open with its sectors and
// separators, the drag band and tool bar of an active and an inactive window with the
// "Assistance" button on the title panel, and the support window with three sections and a
// footer, in the current display mode.
class TCanvas;

void PageEcransPrincipaux(TCanvas& ACanvas);
