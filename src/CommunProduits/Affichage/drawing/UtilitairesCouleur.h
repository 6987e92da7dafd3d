#pragma once
// Colour arithmetic: an integer hue-lightness-saturation model on a 0..240 scale (the
// controls' tints, shades and contrasting texts) and a hue-saturation-value model with byte
// helpers (bitmap recolouring).
#include "CommunProduits/Affichage/drawing/Color.h"

#include <cstdint>

class QImage;

// Each field on the scale 0..240; a hue of 240 is 360°.
struct TypeCouleurTSL
{
    uint16_t Teinte = 0;
    uint16_t Luminosite = 0;
    uint16_t Saturation = 0;

    friend constexpr bool operator==(const TypeCouleurTSL&, const TypeCouleurTSL&) = default;
};

// The memory order of a 32-bit device-independent pixel.
struct TypeCouleurRGB
{
    uint8_t Bleu = 0;
    uint8_t Vert = 0;
    uint8_t Rouge = 0;
    uint8_t Reserved = 0;
};

TypeCouleurTSL CouleurVersTSL(TColor ACouleurRGB);
TColor TSLVersCouleur(const TypeCouleurTSL& ATSL);

// White or black, whichever reads better on the colour.
TColor CouleurContrastee(TColor ACouleur);
// WCAG 2's contrast ratio of two colours, from 1 to 21 (system colours resolved).
double RapportContraste(TColor A, TColor B);
// ATexte when it reads on AFond with at least ARapport (4.5 for a text, 3 for a glyph or a
// border), else the black or the white that reads best there.
TColor CouleurLisibleSur(TColor AFond, TColor ATexte, double ARapport = 4.5);
// ATexte when it reads on AFond, else ATexte moved towards the black or the white that reads best,
// just far enough to read: a link or a coloured text keeps its hue where it can.
TColor CouleurRapprocheeLisible(TColor AFond, TColor ATexte, double ARapport = 4.5);
// The same for a coloured text only: black, white and greys are left as they are (a text over a
// ground its control did not paint, which may be a band of another colour).
TColor CouleurTeinteLisibleSur(TColor AFond, TColor ATexte, double ARapport = 4.5);
// The resolved colour's channels, and whether it is a shade of grey.
void AnalyserCouleur(TColor ACouleur, uint8_t& ARouge, uint8_t& AVert, uint8_t& ABleu, bool& AGrisatre);
TColor CouleurEclaircie(TColor ACouleur);
TColor CouleurAjustee(bool AAppliquer, TColor ACouleur, int32_t APourcentLuminosite, int32_t APourcentSaturation);
// These two take the value as it is: a system colour is not resolved.
TColor CouleurAssombrie(TColor ACouleurRGB, int32_t AQuantite);
TColor CouleurPlusClaire(TColor ACouleurRGB, int32_t AQuantite);

class TUtilitairesCouleur
{
public:
    TUtilitairesCouleur() = delete;

    static TypeCouleurRGB GetRGB(TColor ACouleur);
    static TColor SetRGB(uint8_t ARouge, uint8_t AVert, uint8_t ABleu);
    static TColor SetRGB(const TypeCouleurRGB& ACouleur);
    static bool EstUnNiveauDeGris(const TypeCouleurRGB& ACouleur);
    static bool CouleursIdentique(const TypeCouleurRGB& A, const TypeCouleurRGB& B);
    // Hue in degrees, saturation and value in percent, each rounded half to even.
    static void RGBtoHSV(TColor ACouleur, float& ATeinte, float& ASaturation, float& AValeur);
    static TColor HSVtoRGB(float ATeinte, float ASaturation, float AValeur);
    // The colour met most often; on equal counts the one that got there first. Black for an
    // image without pixels.
    static TColor CouleurDominante(const QImage& AImage);
};
