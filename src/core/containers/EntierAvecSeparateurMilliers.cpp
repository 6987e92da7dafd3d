/*
 * Formats the magnitude as unsigned digits, groups them, then puts the sign back in front.
 */
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "core/Format.h"

QString EntierAvecSeparateurMilliers(int64_t AValeur)
{
    const bool negatif = AValeur < 0;
    // Unsigned subtraction wraps, so INT64_MIN gives 9223372036854775808, which int64_t cannot
    // hold.
    const uint64_t absolu = negatif ? uint64_t(0) - uint64_t(AValeur) : uint64_t(AValeur);
    const QString groupes = GrouperParMilliers(QString::number(absolu), FormatSettings().ThousandSeparator);
    return negatif ? QStringLiteral("-") + groupes : groupes;
}
