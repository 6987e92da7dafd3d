/*
 * Turns text into numbers, dates and times of day, each delivered as a double. The three readers
 * trim their input, demand that all of it be understood and write the result only on success, so a
 * caller's value survives a refusal. Dates count whole days and times are fractions of a day, so
 * the two can be added. The caller supplies the decimal sign, while date order and separators are
 * read from FormatSettings() at each call.
 */
#include "CommunProduits/Affichage/listsupport/LectureValeurs.h"

#include "core/Format.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace {

// Limited to ASCII digits, because callers narrow the character to char or subtract '0' from it.
bool EstChiffre(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool EstSeparateurMilliers(QChar c, QChar ADecimal)
{
    // Tested first so that a character serving both roles counts as the decimal sign.
    if (c == ADecimal) return false;
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == FormatSettings().ThousandSeparator;
}

QStringView Rogner(QStringView ATexte)
{
    // Stops at no-break spaces, which lie above ' ' and are therefore not trimmed.
    qsizetype d = 0, f = ATexte.size();
    while (d < f && ATexte[d].unicode() <= ' ') ++d;
    while (f > d && ATexte[f - 1].unicode() <= ' ') --f;
    return ATexte.mid(d, f - d);
}

// Up to AMax decimal digits, no sign.
bool LireEntier(QStringView ATexte, int32_t AMax, int32_t& AValeur)
{
    ATexte = Rogner(ATexte);
    if (ATexte.isEmpty() || ATexte.size() > AMax) return false;
    // Callers allow at most 4 digits, so the accumulation cannot overflow.
    int32_t v = 0;
    for (QChar c : ATexte) {
        if (!EstChiffre(c)) return false;
        v = v * 10 + (c.unicode() - '0');
    }
    AValeur = v;
    return true;
}

} // namespace

QChar SeparateurHeureLocale()
{
    return QLatin1Char(':');
}

bool LireNombre(QStringView ATexte, QChar ADecimal, double& AValeur)
{
    const QStringView t = Rogner(ATexte);
    QByteArray ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ascii += char(t[i++].unicode());
    int32_t chiffres = 0;
    // With a decimal comma, "1 234,5" becomes "1234.5". Group sizes are not checked, so "12 34"
    // reads as 1234, but two spaces in a row stop the loop and the text is refused.
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (EstChiffre(c)) { ascii += char(c.unicode()); ++chiffres; }
        // A group separator stands between two digits.
        else if (EstSeparateurMilliers(c, ADecimal) && chiffres > 0 && i + 1 < t.size() && EstChiffre(t[i + 1])) continue;
        else break;
    }
    if (i < t.size() && t[i] == ADecimal) {
        ascii += '.';
        for (++i; i < t.size() && EstChiffre(t[i]); ++i) { ascii += char(t[i].unicode()); ++chiffres; }
    }
    // Refuses a lone sign or decimal sign before any exponent is considered.
    if (chiffres == 0) return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ascii += char(t[i++].unicode());
        const qsizetype debut = i;
        for (; i < t.size() && EstChiffre(t[i]); ++i) ascii += char(t[i].unicode());
        if (i == debut) return false;
    }
    if (i != t.size()) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(QLatin1StringView(ascii), &ok);
    // Catches values out of range, such as "1e999".
    if (!ok || !std::isfinite(v)) return false;
    AValeur = v;
    return true;
}

bool LireDate(QStringView ATexte, double& AValeur)
{
    const QStringView t = Rogner(ATexte);
    const QList<QStringView> parties = t.split(FormatSettings().DateSeparator);
    if (parties.size() < 2 || parties.size() > 3) return false;
    int32_t n[3] = {0, 0, -1};
    for (qsizetype k = 0; k < parties.size(); ++k)
        if (!LireEntier(parties[k], 4, n[k])) return false;
    // The first d, m and y found in the short date format give the order of the fields.
    const QString f = FormatSettings().ShortDateFormat.toLower();
    const qsizetype d = f.indexOf(QLatin1Char('d')), m = f.indexOf(QLatin1Char('m')), y = f.indexOf(QLatin1Char('y'));
    const QDate aujourdhui = QDate::currentDate();
    int32_t annee, mois, jour;
    if (parties.size() == 2) {
        annee = aujourdhui.year();
        if (m < d) { mois = n[0]; jour = n[1]; }
        else { jour = n[0]; mois = n[1]; }
    } else if (y < m && m < d) { annee = n[0]; mois = n[1]; jour = n[2]; }
    else if (d < m && m < y) { jour = n[0]; mois = n[1]; annee = n[2]; }
    else { mois = n[0]; jour = n[1]; annee = n[2]; }
    if (parties.size() == 3 && (y < m ? parties[0] : parties[2]).trimmed().size() <= 2) {
        // Two digits: the year within fifty years of this one.
        const int32_t siecle = aujourdhui.year() - 50;
        annee += siecle / 100 * 100;
        if (annee < siecle) annee += 100;
    }
    // Refuses days that do not exist, such as 31 February.
    const QDate date(annee, mois, jour);
    if (!date.isValid() || annee < 1) return false;
    // Day 0 is 30 December 1899, so 1 January 1900 gives 2.
    AValeur = double(QDate(1899, 12, 30).daysTo(date));
    return true;
}

bool LireHeure(QStringView ATexte, double& AValeur)
{
    const QStringView t = Rogner(ATexte);
    const QList<QStringView> parties = t.split(SeparateurHeureLocale());
    if (parties.size() < 2 || parties.size() > 3) return false;
    int32_t h = 0, m = 0, s = 0;
    if (!LireEntier(parties[0], 2, h) || !LireEntier(parties[1], 2, m)) return false;
    if (parties.size() == 3 && !LireEntier(parties[2], 2, s)) return false;
    if (h > 23 || m > 59 || s > 59) return false;
    // 18:00 is 64800 seconds out of 86400, hence 0.75; the result stays below 1.
    AValeur = (h * 3600 + m * 60 + s) / 86400.0;
    return true;
}
