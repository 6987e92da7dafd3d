#pragma once
// The icon font "Orna-Font": the program carries it as a resource and makes it available to
// its own process at start, without installing it. Two routines turn one glyph into a PNG
// picture and into an HTML img tag, for listings that show glyphs inside HTML.
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"

#include <memory>

// Registers the font for the process; false when the resource is missing or unreadable, in
// which case "Orna-Font" draws with the platform's fallback face.
bool ChargerPoliceIcones();
// The glyph drawn in the colour on white, as a PNG picture; white becomes transparent when
// asked. ATaille gives the size to fit and receives the picture's. Null when the description
// defines no glyph.
std::unique_ptr<TGraphic> GlypheVersPng(TSize& ATaille, const TypeInfoChar& AGlyphe, bool ATransparent,
                                        TColor ACouleur);
// The img tag of the glyph as a square PNG with transparent white, embedded as a data URI;
// empty when the description defines no glyph.
QString GlypheVersBaliseImg(int32_t ATaille, const TypeInfoChar& AGlyphe, TColor ACouleur);
