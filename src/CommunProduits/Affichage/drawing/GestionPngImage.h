#pragma once
// Loading the program's pictures by resource name. Each loader returns a new object owned by
// the caller.
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"

#include <QString>
#include <memory>

// Never fails: a missing or unreadable picture becomes a red 20 × 20 square. With the
// colour-blind mode on, a picture that has a variant loads "Daltonien" + name instead.
std::unique_ptr<TVWPngImage> ChargerPngRessource(const QString& ANom);
// Raise EResNotFound for a missing resource, EImageIllisible for an unreadable one.
std::unique_ptr<TGraphic> ChargerJpegRessource(const QString& ANom);
std::unique_ptr<TGraphic> ChargerBitmapRessource(const QString& ANom);
