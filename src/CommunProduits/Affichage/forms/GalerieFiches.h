#pragma once
// The gallery page of the forms: captions drawn in each alignment, a framed borderless form, a
// form fitted to a small work area with its bars, the page control, the scroll box and the tool
// bar in its states, drawn in the current display mode.
class TCanvas;

void PageFiches(TCanvas& ACanvas);
