#pragma once
// The gallery page of hints and drawn captions, in the current display mode: plain hints short
// and wrapped, HTML hints, a tip, and captions in each format and alignment.
class TCanvas;

void PageBulles(TCanvas& ACanvas);
