#include "CommunProduits/Affichage/drawing/DPI.h"

int32_t GetPPICourant()
{
    return 96;
}

int32_t ScaleValeurDPI(int32_t AValeur, int32_t APPI)
{
    return int32_t(double(int64_t(AValeur) * APPI) / 96.0);
}

int32_t ScaleSelonDPI(int32_t AValeur)
{
    return ScaleValeurDPI(AValeur, GetPPICourant());
}
