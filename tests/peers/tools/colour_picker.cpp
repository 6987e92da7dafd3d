// Prints the colour picker's 61 honeycomb colours, then 10,000 random colours (fixed seed), each
// with our hue, lightness and saturation on the 0..240 scale and the colour they give back:
//   R G B  H L S  R' G' B'
#include "CommunProduits/Affichage/dialogues/VWColorDialog.h"

#include <cstdio>
#include <random>

namespace {
void Imprimer(TColor c)
{
    const TypeCouleurTSL t = CouleurVersTSL(c);
    const TColor retour = TSLVersCouleur(t);
    std::printf("%d %d %d  %d %d %d  %d %d %d\n", GetRValue(c), GetGValue(c), GetBValue(c), t.Teinte, t.Luminosite,
                t.Saturation, GetRValue(retour), GetGValue(retour), GetBValue(retour));
}
} // namespace

int main()
{
    for (const TPolygoneIndex& cellule : CellulesNidDAbeille()) Imprimer(cellule.FColor);
    std::mt19937 alea(20261215);
    std::uniform_int_distribution<int> octet(0, 255);
    for (int i = 0; i < 10000; ++i) Imprimer(RGB(uint8_t(octet(alea)), uint8_t(octet(alea)), uint8_t(octet(alea))));
    return 0;
}
