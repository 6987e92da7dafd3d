#pragma once
// The gallery page of the edits: cue text, right-hand glyph and picture, focus frame, read-only,
// label look, password with its eye, mask edits, numeric edits of each type with a unit, combo
// boxes (default text, a widened list) and spin edits, drawn in the current display mode.
class TCanvas;

void PageEditions(TCanvas& ACanvas);
