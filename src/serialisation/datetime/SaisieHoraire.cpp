/*
 * Parses a typed duration into a fraction of a day and checks it against bounds. After leading
 * blanks and an optional sign, a first run of digits is read in every mode. The options then
 * choose between a decimal number and an hours and minutes reading. The sign is applied last, just
 * before the range test, so the bounds are compared with the signed value.
 */
#include "serialisation/datetime/SaisieHoraire.h"
#include "core/Format.h"
#include <cmath>

namespace {

constexpr int64_t NombreMaximum = 35204649;

bool Blanc(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

bool Chiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads a run of digits at APos; false when it holds none or exceeds the limit.
bool LireEntier(const QString& S, qsizetype& APos, int64_t& AValeur, bool& ADepasse)
{
    const qsizetype debut = APos;
    AValeur = 0;
    ADepasse = false;
    while (APos < S.size() && Chiffre(S[APos])) {
        AValeur = AValeur * 10 + (S[APos].unicode() - u'0');
        if (AValeur > NombreMaximum) ADepasse = true;
        // Held just above the limit, so that a very long run of digits cannot overflow while the
        // loop still moves past it.
        if (ADepasse) AValeur = NombreMaximum + 1;
        ++APos;
    }
    return APos > debut;
}

} // namespace

TSaisieHoraire::TypeErreurSaisieHoraire TSaisieHoraire::ValiderSaisie(const QString& AChaine,
                                                                      TypeOptionsSaisieDuree AOptions,
                                                                      TypeDuree ADureeMin, TypeDuree ADureeMax,
                                                                      TypeDuree ADureeSequence, TypeDuree& ADureeSaisie)
{
    using E = TypeErreurSaisieHoraire;
    using enum TypeOptionSaisieDuree;
    ADureeSaisie = 0;
    const QString& s = AChaine;
    qsizetype i = 0;
    while (i < s.size() && Blanc(s[i])) ++i;
    if (i >= s.size() || !(s[i] == u'+' || s[i] == u'-' || Chiffre(s[i]))) return E::esFormatInvalide;
    bool negatif = false;
    if (!Chiffre(s[i])) {
        negatif = s[i] == u'-';
        ++i;
        while (i < s.size() && Blanc(s[i])) ++i;
        if (i >= s.size()) return E::esFormatInvalide;
    }
    const qsizetype debutNombre = i;
    int64_t premier = 0;
    bool depasse = false;
    if (!LireEntier(s, i, premier, depasse)) return E::esFormatInvalide;
    if (depasse) return E::esDureeHorsLimite;

    if (AOptions.Contient(SD_EnCentieme) || AOptions.Contient(SD_EnSequence)) {
        // The text is parsed again from its first digit; the integer read above served to refuse a
        // bad start or too large a whole part.
        QString nombre = s.mid(debutNombre).trimmed();
        if (i < s.size()) {
            const QChar c = s[i];
            if (c == u',' || c == u'.' || c == FormatSettings().DecimalSeparator)
                nombre.replace(i - debutNombre, 1, QLatin1Char('.'));
        }
        bool ok = false;
        const double v = nombre.toDouble(&ok);
        if (!ok || !std::isfinite(v)) return E::esFormatInvalide;
        // 7,5 hours gives 7.5 / 24 = 0.3125 day. With both options set, hours win over sequences.
        ADureeSaisie = AOptions.Contient(SD_EnCentieme) ? v / 24 : v * ADureeSequence;
    } else {
        int64_t heures = 0, minutes = 0;
        const bool zeroInitial = s[debutNombre] == u'0';
        while (i < s.size() && !Chiffre(s[i])) ++i;
        if (i >= s.size()) {
            // A NaN maximum counts as 0 hours, which leaves only numbers below 100 to be read as
            // whole hours.
            const double maxHeures = std::isnan(ADureeMax) ? 0 : ADureeMax * 24;
            // With a maximum of 24 hours, 830 splits into 8 h 30; with 1000 hours it stays 830
            // hours. A leading zero forces the split.
            if (!zeroInitial && (premier < 100 || double(premier) < maxHeures)) {
                heures = premier;
            } else {
                heures = premier / 100;
                minutes = premier % 100;
            }
        } else {
            heures = premier;
            if (!LireEntier(s, i, minutes, depasse)) return E::esFormatInvalide;
            if (depasse) return E::esDureeHorsLimite;
            // Trailing text is passed over, but a third run of digits, as in 8:30:15, is refused.
            while (i < s.size()) {
                if (Chiffre(s[i])) return E::esFormatInvalide;
                ++i;
            }
        }
        if (minutes >= 60) return E::esFormatInvalide;
        ADureeSaisie = double(heures * 60 + minutes) / 1440;
    }
    if (negatif) ADureeSaisie = -ADureeSaisie;
    // The minimum is accepted and the maximum is not. A NaN bound makes its comparison false, so
    // it sets no limit.
    if (ADureeSaisie < ADureeMin || ADureeSaisie >= ADureeMax) return E::esDureeHorsLimite;
    return E::esAucune;
}
