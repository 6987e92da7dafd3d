#pragma once
// Colour sets, the interface greys, the theme colours of the light and dark display modes
// and the standard fonts. Every accessor reads the dark-mode flag when called, so a change
// of mode shows at the next paint.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/OkTDrawState.h"
#include "core/Methode.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

struct TJeuxCouleurs
{
    TColor  CouleurClaire = clNone;
    TColor  CouleurMoyen = clNone;
    TColor  CouleurFoncee = clNone;
    TColor  CouleurSombre = clNone;
    QString Nom;

    friend bool operator==(const TJeuxCouleurs&, const TJeuxCouleurs&) = default;
};

enum class TypeEnumFlagCouleurs : uint8_t { fcClaire, fcMoyen, fcFoncee };

using TVWJeuxCouleursArr = std::vector<TJeuxCouleurs>;

// Tells that a window's colour set changed: an event of the application's multicast invokers.
using TJeuCouleursFenetreChangeEvent = TMethode<void(const TJeuxCouleurs& AJeuxCouleurs)>;

// The kind of font of a list cell.
enum class TypeFontName : uint8_t { fontDefault, fontSmall, fontChasseFixe };

// The ten interface greys, 0 (lightest) to 9.
inline constexpr std::array<TColor, 10> NuancesGris = {
    HtmlColor(0xF8F8F8), HtmlColor(0xF6F6F6), HtmlColor(0xEDEDED), HtmlColor(0xE2E2E2), HtmlColor(0xD9DBDC),
    HtmlColor(0xC5C5C5), HtmlColor(0x949494), HtmlColor(0x6B6E77), HtmlColor(0x4B4B4B), HtmlColor(0xE2E2E2),
};

// Disabled text of the dark mode: 3:1 on the read-only ground (the eighth grey), where the
// white of enabled text is 5:1, so it still reads as dimmer.
inline constexpr TColor TexteInactifSombre = HtmlColor(0xCCCCCC);

bool EstModeSombre();

TColor CouleurFond();
TColor CouleurFondSaisie(bool ALectureSeule);
TColor CouleurTexte(bool AActif);
TColor CouleurTexteSecondaire();
TColor CouleurBordure();
TColor CouleurGrise();
TColor CouleurFondPanneau();
TColor CouleurNoireOuBlanche();
TColor CouleurBlancheOuNoire();
TColor CouleurGlyphe(bool AActif);
TColor CouleurLien();
TColor CouleurGrisFixe();
TColor CouleurSelection();
TColor CouleurTexteSelection();
TColor CouleurMenu();
// Behind the letters a search matched: the mode's text (black or white) stays readable on it.
TColor CouleurSurlignage();
// The same behind letters of ATexte: the mode's, or the other mode's where that one reads better
// (white letters of a selected row in the light mode).
TColor CouleurSurlignageSous(TColor ATexte);

// Glyph colours: the second shade when pressed or in dark mode.
TColor CouleurRouge(bool AEnfonce);
TColor CouleurVerte(bool AEnfonce);
TColor CouleurBleue(bool AEnfonce);
TColor CouleurBleueClaire(bool AEnfonce);
TColor CouleurOrange(bool AEnfonce);
TColor CouleurGlypheGrisee(bool AEnfonce);

// The 17 constant sets, "GRIS" first, "OKT" last.
TVWJeuxCouleursArr JeuxCouleursDisponibles();
// The first of them, made alone: every new document starts with it.
TJeuxCouleurs PremierJeuCouleurs();
// The six sets of window colours, "Bordeaux" to "Violet".
TVWJeuxCouleursArr SecondaryColourSets();

// One of eight cell colours: the first four for a cell that cannot be edited, the last four
// otherwise; within a group, alternate 1, alternate 2, fixed, then any other cell.
TColor CouleurCelluleSelonEtat(TListOkTDrawState AEtat, const std::array<TColor, 8>& ACouleurs);

// Diagnostic text: the colour's text form and the set and shade it is, if any.
QString DescriptionCouleur(TColor ACouleur);

// Fonts; each does nothing for a missing font.
void InitPolice(TFont* AFont, TFontStyles AStyle, int32_t ATaille, TColor ACouleur);
void InitPoliceStandard(TFont* AFont);
void InitPoliceGras(TFont* AFont, TColor ACouleur);
void InitPolice9(TFont* AFont);
void InitPoliceTailleCourante(TFont* AFont);

uint8_t GetNiveauTaillePolice();
int32_t GetTaillePoliceNiveau(uint8_t ANiveau);
