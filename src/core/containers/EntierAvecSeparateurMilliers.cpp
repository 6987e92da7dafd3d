#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "core/Format.h"

QString EntierAvecSeparateurMilliers(int64_t AValeur)
{
    const bool negatif = AValeur < 0;
    const uint64_t absolu = negatif ? uint64_t(0) - uint64_t(AValeur) : uint64_t(AValeur);
    const QString chiffres = QString::number(absolu);
    const QChar sep = FormatSettings().ThousandSeparator;
    QString r;
    r.reserve(chiffres.size() + chiffres.size() / 3 + 1);
    if (negatif) r += QLatin1Char('-');
    const qsizetype n = chiffres.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += sep;
        r += chiffres[i];
    }
    return r;
}
