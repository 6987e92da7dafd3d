#pragma once
// The gallery page of the two-list transfer control: the origin with a selection beside the
// destination and its arrows, then the same control with its origin emptied.
class TCanvas;

void PageTransfert(TCanvas& ACanvas);
