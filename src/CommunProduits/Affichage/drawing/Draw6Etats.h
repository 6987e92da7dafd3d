#pragma once
// Plain (not anti-aliased) drawing routines shared by buttons, lists, the HTML layer and the
// drawing zone: the background of a button in each of its six states, translucent veils,
// small triangles, arrows and symbols, and the check boxes and radio buttons drawn where
// anti-aliasing is not used. Unless said otherwise each gives the canvas back with the pen
// and brush it had.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

enum class EnumFBITypeImage : uint8_t {
    FBITI_Normal, FBITI_Disabled, FBITI_Click, FBITI_Down, FBITI_MouseOn, FBITI_DownMouseOn
};

// What SauverCrayonPinceau keeps of a canvas; the pen width is not kept.
struct TypeEtatCrayonPinceau
{
    TColor      CouleurCrayon = clBlack;
    TColor      CouleurPinceau = clWhite;
    TBrushStyle StylePinceau = TBrushStyle::bsSolid;
    TPenStyle   StyleCrayon = TPenStyle::psSolid;
};

enum class ShapeKind : uint8_t { Rectangle, Ellipse };

TypeEtatCrayonPinceau SauverCrayonPinceau(const TCanvas& ACanvas);
void RestaurerCrayonPinceau(TCanvas& ACanvas, const TypeEtatCrayonPinceau& AEtat);

// Sets the font and brush colours of the state and fills (with the frame flag: draws) the
// rectangle; the caller then draws its picture or text. clNone as text colour is the active
// glyph colour. The pen and brush keep the colours set here.
void TracerFondEtat(TCanvas& ACanvas, const TRect& ARect, EnumFBITypeImage AEtat, bool AAvecCadre, TColor ACouleurFond,
                    TColor ACouleurTexte, TColor ACouleurTexteActif);
// Blends a fill of constant opacity (0..255) over the rectangle, framed unless the frame
// colour is clNone (the brush keeps the frame colour). An empty rectangle changes nothing.
void RemplirRectTransparent(TCanvas& ACanvas, uint8_t AOpacite, const TRect& ARect, TColor ACouleurCadre,
                            TColor ACouleurRemplissage);
// Drop feedback: 0 red (refused), 1 green (accepted).
void VoilerRectRougeVert(TCanvas& ACanvas, const TRect& ARect, int32_t ACouleur);

TRect TracerFormePleine(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight, ShapeKind AForme,
                        TColor ACouleurCrayon, TColor ACouleurPinceau);
// The empty box of a check box or radio button, and the colour of its mark.
TRect TracerFondCase(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, ShapeKind AForme,
                     const TypeEtatMarque& AEtat, TColor& ACouleurMarque);
TRect TracerRadio(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t ARetrait, ShapeKind AForme,
                  const TypeEtatMarque& AEtat);
void TracerBoutonRadioGDI(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, const TypeEtatMarque& AEtat);
// The tick is drawn with one-pixel lines, twice as many as the canvas pen was wide; the pen
// width stays 1.
TRect TracerCaseACocherGDI(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, const TypeEtatMarque& AEtat);

// Orientation 0 right, 1 left, 2 up, 3 down, 4 corner (right angle at bottom right).
TRect TracerTriangle(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t AOrientation,
                     TColor ACouleurCrayon, TColor ACouleurPinceau);
// Orientation 0 left, 1 right, 2 up, 3 down; returns the bounding box of its seven points.
TRect TracerFleche(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t AOrientation,
                   TColor ACouleurCrayon, TColor ACouleurPinceau);
// 0 square, 1 disc, 2 bar, 3 thin line, 4 right arrow.
TRect TracerSymbole(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ATaille, int32_t AGenre,
                    TColor ACouleurCrayon, TColor ACouleurPinceau);
