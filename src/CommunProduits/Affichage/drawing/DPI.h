#pragma once
// Lengths are written for 96 pixels per inch and scaled when used. Qt's logical pixels are
// those design pixels, so the current resolution is 96 on every screen; the scaling keeps the
// arithmetic for pictures and fonts asked at another resolution. Also the set-up that gives a
// control the skinned look.
#include "core/EnumSet.h"
#include "core/TypeInfo.h"

#include <cstdint>

class QWidget;

int32_t GetPPICourant();
bool EstHauteResolution();
// Truncation toward zero of value × ppi ÷ 96.
int32_t ScaleValeurDPI(int32_t AValeur, int32_t APPI);
int32_t ScaleSelonDPI(int32_t AValeur);
// Scaled as the standard font grows: by the height of "0" in it over 14 pixels.
int32_t ScaleSelonPolice(int32_t AValeur);
// The height of a one-line input control.
int32_t HauteurControleStandard();
// The height of a menu check mark; 0 without a widget application.
int32_t HauteurCocheMenu();

namespace DetailDPI {
int32_t ScaleSelonPoliceA(int32_t AValeur, int32_t APPI);
}

// What the look of the skin draws of a control; the skinned controls read it from the widget.
VW_ENUM(TStyleElement, uint8_t, seFont, seClient, seBorder);
using TStyleElements = EnumSet<TStyleElement>;
TStyleElements StyleElementsDe(const QWidget* AControle);

// The control paints its own background, with the style elements given. Qt widgets are
// always double-buffered by their window's backing store: nothing else to turn off.
void DesactiverDoubleBuffer(QWidget* AControle, TStyleElements AStyleElements);
// Then 60 × 20, keeping the position.
void InitControleSansDoubleBuffer(QWidget* AControle, TStyleElements AStyleElements);
// Client and border elements, 69 × 22, keeping the position.
void InitBoutonStandard(QWidget* AControle);
// The skinned look: the background colour, the border element only, the standard font at
// 11 pixels.
void InitControleStandard(QWidget* AControle);

// Two lengths remembered with the resolution they were given at.
struct TypeTailleCibleDPI
{
    int32_t  PPILargeur = 0;
    int32_t  PPIHauteur = 0;
    int32_t  Largeur = 0;
    int32_t  Hauteur = 0;
    QWidget* Controle = nullptr;   // whose current resolution is used; not owned

    void Initialiser(QWidget* AControle);
    void SetLargeur(int32_t AValeur);
    void SetHauteur(int32_t AValeur);
    // The stored length at the control's current resolution.
    int32_t GetLargeur() const;
    int32_t GetHauteur() const;
};
