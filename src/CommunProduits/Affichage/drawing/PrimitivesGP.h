#pragma once
// Anti-aliased shapes that take colour, width and style from the canvas's pen and brush, so
// that code written against the canvas switches a shape to anti-aliased drawing without
// changing how it sets colours. Nothing is cached: pens, brushes and paths live for one call.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

#include <memory>

// The colour resolved and given an alpha; an alpha of 0 means opaque. clNone is transparent.
TCouleurARGB CouleurGP(TColor ACouleur, uint8_t AAlpha);
// A pen of the canvas pen's colour (opaque), width and dash style.
TPlumeGP PlumeGP(const TCanvas& ACanvas);
// HatchStyleTotal gives a solid brush of the canvas brush colour with the alpha; 0..52 a
// hatch of that style in the pen colour over the brush colour with the alpha.
TBrosseGP BrosseGP(const TCanvas& ACanvas, int32_t AHachure, uint8_t AAlpha);

TRectGP RectGP(const TRect& ARect);
TRect RectDepuisGP(const TRectGP& ARect);
// Shrunk by half the canvas pen width rounded up, so that a thick outline stays inside.
TRectGP RectGPContour(const TCanvas& ACanvas, const TRect& ARect);
// The points 0..ADernier of the array (clamped to the array).
TPointArr PointsGP(const TPointArr& APoints, int32_t ADernier);

// Smoothing anti-alias 8 × 8, high-quality compositing, half-pixel offset.
std::unique_ptr<TGraphicsGP> CreerGraphicsGDIPlus(TCanvas& ACanvas);

// A clear brush skips every fill and a clear pen every outline.
void TracerPolyligneGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TPointArr& APoints, int32_t ADernier);
void RemplirPolygoneGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TPointArr& APoints, int32_t ADernier,
                       uint8_t AAlpha, int32_t AHachure);
void RemplirSecteurGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, float ADebut, float ABalayage,
                      uint8_t AAlpha, int32_t AHachure);
void TracerArcGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, float ADebut, float ABalayage);
void TracerSecteurGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, float ADebut, float ABalayage);
void RemplirEllipseGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha, int32_t AHachure);
void TracerEllipseGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect);
void TracerLigneGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, TPoint ADe, TPoint AA);
void TracerRectangleGP(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha, int32_t AHachure);

// A rectangle whose corners are quarter ellipses of that diameter.
TCheminGP CheminArrondi(const TRect& ARect, int32_t ADiametre);

// Shapes with a graphics object of their own.
void TracerGelule(TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha);
// ACote: 0 top, 1 right, 2 bottom, 3 left rounded.
void RemplirRectangleDemiArrondi(TCanvas& ACanvas, const TRect& ARect, int32_t ACote, int32_t ARayon, uint8_t AAlpha);
// A thick border is drawn as nested one-pixel outlines growing inwards.
void TracerFormeGDIPlus(TCanvas& ACanvas, const TRect& ARect, uint8_t AAlpha, int32_t ARayon);
