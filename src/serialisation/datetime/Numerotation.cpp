/*
 * Turns a rank into a label in one of three styles, with no state kept between calls. The switch
 * hands the value to plain decimal, to a letter loop working from the last letter back, or to a
 * Roman builder that joins one decimal place at a time.
 */
#include "serialisation/datetime/Numerotation.h"

namespace {

QString Lettres(int32_t AValeur)
{
    // Bijective base 26 over the whole positive range.
    QString r;
    uint32_t v = AValeur > 0 ? uint32_t(AValeur) : 0;
    while (v != 0) {
        uint32_t reste = v % 26;
        // Letters have no zero, so a remainder of 0 becomes Z and takes one from the next place:
        // 52 gives Z, then (52 - 26) / 26 = 1 gives A, hence AZ.
        if (reste == 0) reste = 26;
        r.prepend(QChar(u'A' + char16_t(reste - 1)));
        v = (v - reste) / 26;
    }
    return r;
}

QString Chiffre(int32_t AChiffre, QChar AUn, QChar ACinq, QChar ADix)
{
    switch (AChiffre) {
    case 0: return {};
    case 4: return QString(AUn) + ACinq;
    case 9: return QString(AUn) + ADix;
    // 7 gives the five sign, then 7 % 5 = 2 ones: VII.
    default: return (AChiffre >= 5 ? QString(ACinq) : QString()) + QString(AChiffre % 5, AUn);
    }
}

QString Romain(int32_t AValeur)
{
    if (AValeur <= 0) return {};
    // Thousands as repeated M, so that 1994 is MCMXCIV.
    return QString(AValeur / 1000, QLatin1Char('M')) +
           Chiffre(AValeur / 100 % 10, QLatin1Char('C'), QLatin1Char('D'), QLatin1Char('M')) +
           Chiffre(AValeur / 10 % 10, QLatin1Char('X'), QLatin1Char('L'), QLatin1Char('C')) +
           Chiffre(AValeur % 10, QLatin1Char('I'), QLatin1Char('V'), QLatin1Char('X'));
}

} // namespace

QString TNumerotation::IntToTypeNumerotation(int32_t AValue, TypeNumerotation AFormat)
{
    switch (AFormat) {
    case TypeNumerotation::n123: return QString::number(AValue);
    case TypeNumerotation::nABC: return Lettres(AValue);
    case TypeNumerotation::NRoman: return Romain(AValue);
    }
    // Reached only by a value outside the enumerators.
    return {};
}
