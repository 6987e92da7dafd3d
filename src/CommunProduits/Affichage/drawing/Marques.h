#pragma once
// Anti-aliased marks of check boxes, radio buttons and toggle switches, and two small
// symbols. Every check mark of the product is drawn here, with colours chosen from its state.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

struct TypeCouleursMarque
{
    TColor Bordure = clBlack;
    TColor Marque = clBlack;   // tick, dot, knob
    TColor Fond = clWhite;

    friend bool operator==(const TypeCouleursMarque&, const TypeCouleursMarque&) = default;
};

TypeCouleursMarque CouleursEtatMarque(const TypeEtatMarque& AEtat);

// The box is the square of the rectangle's height at its top-left corner.
void TracerCaseACocher(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const TypeEtatMarque& AEtat);
// Leaves the canvas pen with the border colour and a width of a tenth of the rectangle.
void TracerBoutonRadio(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const TypeEtatMarque& AEtat);
// The knob sits left when unchecked, right when checked.
void TracerInterrupteur(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const TypeEtatMarque& AEtat,
                        int32_t ALargeurCrayon96);
void TracerSignePlus(TGraphicsGP& AGraphics, TCanvas& ACanvas, TColor ACouleur, const TRect& ARect);
// clNone is the text colour of an enabled element.
void TracerTroisPoints(TCanvas& ACanvas, const TRect& ARect, int32_t ATaillePoint, TColor ACouleur);
