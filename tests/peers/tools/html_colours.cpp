// Prints what the HTML engine reads from colour texts, one line per text:
//   hsl H S L  R G B      for "hsl(H, S%, L%)" over a grid
//   rgb A B C  R G B      for "rgb(A, B, C)", numbers past 255 included
//   hex N  R G B          for "#" and six hexadecimal digits of N
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <cstdio>

namespace {

void Imprimer(const char* AGenre, const QString& ATexte, const QString& AArguments)
{
    TColor c = clNone;
    if (!CouleurDepuisTexte(ATexte, c, clNone)) {
        std::printf("refused %s\n", qPrintable(ATexte));
        return;
    }
    std::printf("%s %s  %d %d %d\n", AGenre, qPrintable(AArguments), GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

int main()
{
    for (int h = 0; h <= 720; h += 7)
        for (int s = 0; s <= 100; s += 9)
            for (int l = 0; l <= 100; l += 3)
                Imprimer("hsl", QStringLiteral("hsl(%1, %2%, %3%)").arg(h).arg(s).arg(l),
                         QStringLiteral("%1 %2 %3").arg(h).arg(s).arg(l));
    for (int a = 0; a <= 1100; a += 37)
        for (int b = 0; b <= 300; b += 61)
            Imprimer("rgb", QStringLiteral("rgb(%1,%2, %3)").arg(a).arg(b).arg(a + b),
                     QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(a + b));
    for (uint32_t n = 0; n <= 0xFFFFFF; n += 0x010203 * 3)
        Imprimer("hex", QStringLiteral("#%1").arg(n, 6, 16, QLatin1Char('0')), QString::number(n));
    return 0;
}
