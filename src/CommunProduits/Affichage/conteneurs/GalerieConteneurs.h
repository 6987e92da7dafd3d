#pragma once
// The gallery page of skinned frames and panels, in the current display mode: frame captions in
// each format and alignment, a frame smaller than its range, panels with and without caption,
// an explicit colour and font, and a flow panel on a frame taking the frame's skin data.
class TCanvas;

void PageConteneurs(TCanvas& ACanvas);
