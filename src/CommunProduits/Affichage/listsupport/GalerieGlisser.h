#pragma once
// The gallery page of the pictures of row drags: a title alone, each feedback text with its
// glyph, a title given as marked HTML, and the drop feedback a list paints (tints, line, arrow).
class TCanvas;

void PageGlisser(TCanvas& ACanvas);
