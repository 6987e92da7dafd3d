#pragma once
// A gallery page written as PNG, light and dark, beside the test executable.
#include <QSize>
#include <QString>
#include <functional>

class TCanvas;

// Draws APage on a canvas of ATaille in each display mode and writes "<ANom>_claire.png" and
// "<ANom>_sombre.png"; a page of fewer than AMinCouleurs colours (one pixel in four read) fails.
void EcrirePageGalerie(const QString& ANom, QSize ATaille, const std::function<void(TCanvas&)>& APage,
                       int AMinCouleurs);
