#pragma once
// The title of a block on a gallery page: bold, in the display mode's text colour.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

inline void TitreGalerie(TCanvas& C, int32_t AX, int32_t AY, const QString& ATexte)
{
    C.Font.Color = CouleurTexte(true);
    C.Font.Style = {TFontStyle::fsBold};
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.TextOut(AX, AY, ATexte);
    C.Font.Style = {};
}
