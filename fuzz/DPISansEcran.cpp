// What the login answers' decoding unit needs of the display, for a target without a screen: the
// design pixels as they are.
#include "CommunProduits/Affichage/drawing/DPI.h"

int32_t ScaleSelonDPI(int32_t AValeur)
{
    return AValeur;
}
