#pragma once
// The gallery page of the forms: captions drawn in each alignment, a framed borderless form, a
// form fitted to a small work area with its bars, the page control, the scroll box and the tool
// bar in its states, drawn in the current display mode.
#include <cstdint>
#include <functional>

class QWidget;
class TCanvas;

void PageFiches(TCanvas& ACanvas);

// A widget drawn onto a gallery page at (x, y) in the console's palette of the display mode,
// framed; shown first when AMontrer, so that it is laid out. AAvantImage, when given, runs once
// the events are handled, just before the picture: a state it sets (the focus, say) is the one drawn.
void PoserFiche(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY, bool AMontrer = false,
                const std::function<void()>& AAvantImage = {});
