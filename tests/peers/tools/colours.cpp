// Prints, for every colour of a grid, our hue-lightness-saturation and hue-saturation-value
// conversions and their way back, one line per colour:
//   R G B  H L S  TSL->R G B  h s v  HSV->R G B
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include <cstdio>

int main()
{
    const int pas[] = {0, 1, 2, 17, 51, 64, 85, 100, 127, 128, 129, 153, 170, 200, 204, 238, 254, 255};
    for (int r : pas)
        for (int g : pas)
            for (int b : pas) {
                const TColor c = RGB(uint8_t(r), uint8_t(g), uint8_t(b));
                const TypeCouleurTSL tsl = CouleurVersTSL(c);
                const TColor retour = TSLVersCouleur(tsl);
                float h, s, v;
                TUtilitairesCouleur::RGBtoHSV(c, h, s, v);
                const TColor hsv = TUtilitairesCouleur::HSVtoRGB(h, s, v);
                std::printf("%d %d %d  %d %d %d  %d %d %d  %.0f %.0f %.0f  %d %d %d\n", r, g, b, tsl.Teinte,
                            tsl.Luminosite, tsl.Saturation, GetRValue(retour), GetGValue(retour), GetBValue(retour),
                            double(h), double(s), double(v), GetRValue(hsv), GetGValue(hsv), GetBValue(hsv));
            }
    return 0;
}
