// Arbitrary typed text put back in shape by the numeric edit's rules of each type, and arbitrary
// edit masks converted and used to write and read a text. The first byte picks the type, the
// limits, the decimals and the caret; the rest is the text, taken as UTF-16. The caret stays in
// the text, a shaped text holds only digits, a sign in front and one separator, and a shown
// masked text has one character per position of the mask.
#include "CommunProduits/Affichage/editions/ConversionMasque.h"
#include "CommunProduits/Affichage/editions/SaisieNumerique.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const double Bornes[][2] = {{0, 0}, {1, 10}, {0, 255}, {-50, 500}, {1, 0}, {-999999999, 999999999}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 2) return 0;
    const uint8_t choix = AData[0];
    const uint8_t curseur = AData[1];
    const QString texte = QString::fromUtf16(reinterpret_cast<const char16_t*>(AData + 2), qsizetype((ATaille - 2) / 2));

    TReglesNumeriques r;
    r.ValueType = TypeValueType(choix % 4);
    const double* b = Bornes[(choix >> 2) % std::size(Bornes)];
    r.MinValue = b[0];
    r.MaxValue = r.ValueType == TypeValueType::vtTime ? 23.59 : b[1];
    r.Decimal = (choix >> 5) % 4;
    if (r.EstDuree()) {
        r.CustomSeparator = QLatin1Char(':');
        r.Decimal = 2;
        r.ShowDigits = true;
    }
    r.NbChiffresMax = r.CalculerNbChiffresMax();
    const TSaisieNormalisee n = NormaliserSaisie(r, texte, curseur);
    if (n.Curseur < 0 || n.Curseur > n.Texte.size() || n.Curseur + n.LongueurSelection > n.Texte.size()) std::abort();
    const QChar sep = r.GetSeparateur();
    for (qsizetype i = 0; i < n.Texte.size(); ++i) {
        const QChar c = n.Texte.at(i);
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c == QLatin1Char('-') && i == 0) ||
                        (!sep.isNull() && c == sep);
        if (!ok) std::abort();
    }
    double v = 0;
    if (r.EssayerTexteVersValeur(n.Texte, v)) (void)r.FormaterValeur(v);
    (void)r.TexteErreurs(n.Erreurs);

    const TMasqueSaisie m = ConvertirMasque(texte, QLatin1Char('/'), QLatin1Char(':'));
    if (!m.EstVide()) {
        const QString affiche = m.AffichageDepuisTexte(texte);
        if (!m.SauverLitteraux && affiche.size() != m.Saisie.size()) std::abort();
        (void)m.TexteDepuisAffichage(affiche);
    }
    return 0;
}
