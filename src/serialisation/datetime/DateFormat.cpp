/*
 * Turns day numbers (whole days from 30 December 1899, the fraction being the time of day) into
 * text, and typed dates back into year, month and day. Field order and separator come from
 * FormatSettings(), read again at each call, so nothing here has to be refreshed when they change.
 * FormaterDate takes the pattern of GetFormatsDateLocale, edits its year and prefix, then lets
 * FormaterDateHeure expand it. The calendar methods work on the day number alone.
 */
#include "serialisation/datetime/DateFormat.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "serialisation/datetime/Duree.h"
#include <QDate>
#include <QLocale>
#include <cmath>

VW_RESOURCESTRING(SDateAHeure, "à");

namespace {

QString Remplir(QString AModele)
{
    return AModele.replace(QStringLiteral("%s"), QString(FormatSettings().DateSeparator));
}

enum class Ordre { AMJ, JMA, MJA };

// Compares where the first D, M and Y stand: "yyyy-MM-dd" gives 0, 5 and 8, hence AMJ. Any order
// other than the two tested, year-day-month included, ends as MJA.
Ordre OrdreDate()
{
    const QString f = FormatSettings().ShortDateFormat.toUpper();
    const qsizetype d = f.indexOf(QLatin1Char('D')), m = f.indexOf(QLatin1Char('M')), y = f.indexOf(QLatin1Char('Y'));
    if (y < m && m < d) return Ordre::AMJ;
    if (d < m && m < y) return Ordre::JMA;
    return Ordre::MJA;
}

QDate DateDe(TDateTime AValeur)
{
    // Rounds down, not toward zero, so that -0.25 falls on 29 December 1899.
    return QDate(1899, 12, 30).addDays(int64_t(std::floor(AValeur)));
}

} // namespace

void GetFormatsDateLocale(QString& AFormatAffichage, QString& AMasque, QString& ATexteMasqueVide)
{
    const Ordre o = OrdreDate();
    if (o == Ordre::AMJ) {
        AFormatAffichage = Remplir(QStringLiteral("yyyy%smm%sdd"));
        AMasque = Remplir(QStringLiteral("!0000\\%s90\\%s90;1;0"));
        ATexteMasqueVide = Remplir(QStringLiteral("0000%s00%s00"));
    } else {
        AMasque = Remplir(QStringLiteral("!90\\%s90\\%s0000;1;0"));
        ATexteMasqueVide = Remplir(QStringLiteral("00%s00%s0000"));
        AFormatAffichage = Remplir(o == Ordre::JMA ? QStringLiteral("dd%smm%syyyy") : QStringLiteral("mm%sdd%syyyy"));
    }
}

// Splits the text into up to three numbers, then assigns them by the order of the short format.
// With day first, "5/3" gives day 5, month 3, year 0. The outputs are left untouched when it
// returns false.
bool DecoderDateSaisie(const QString& ATexte, uint16_t& AAnnee, uint16_t& AMois, uint16_t& AJour)
{
    const QChar sep = FormatSettings().DateSeparator;
    uint32_t n[3] = {0, 0, 0};
    int32_t lus = 0;
    QStringView reste(ATexte);
    for (int32_t i = 0; i < 3 && !reste.isEmpty(); ++i) {
        // The third part takes all that remains, so a further separator makes it a non-number,
        // hence 0.
        const qsizetype k = i < 2 ? reste.indexOf(sep) : -1;
        const QStringView partie = k < 0 ? reste : reste.left(k);
        reste = k < 0 ? QStringView() : reste.mid(k + 1);
        bool ok = false;
        const uint32_t v = partie.trimmed().toUInt(&ok);
        // Numbers beyond 16 bits do not fit a date part: 0 like any other non-number.
        n[i] = ok && v <= 0xFFFF ? v : 0;
        ++lus;
        if (i == 0 && !ok) break;
    }
    if (lus == 0 || n[0] == 0) return false;
    const QString f = FormatSettings().ShortDateFormat.toLower();
    const qsizetype d = f.indexOf(QLatin1Char('d')), m = f.indexOf(QLatin1Char('m')), y = f.indexOf(QLatin1Char('y'));
    uint32_t annee, mois, jour;
    if (y < m && m < d) { annee = n[0]; mois = n[1]; jour = n[2]; }
    else if (d < m && m < y) { jour = n[0]; mois = n[1]; annee = n[2]; }
    else { mois = n[0]; jour = n[1]; annee = n[2]; }
    // A day left out becomes 1, while a month left out stays 0, which lets the caller tell it from
    // a typed one.
    AJour = uint16_t(std::clamp<uint32_t>(jour, 1, 31));
    AMois = uint16_t(mois == 0 ? 0 : std::clamp<uint32_t>(mois, 1, 12));
    AAnnee = uint16_t(annee);
    return true;
}

QString DureeEnHeuresMinutes(TDateTime AValeur)
{
    const double jours = std::floor(AValeur);
    // Rounded to milliseconds first, so that a whole minute stored slightly low is not lost by the
    // division; seconds are then cut off. The result can reach 1440, which the next line carries
    // as 24 hours more. 1.5 days gives 36 hours.
    const int64_t minutesFraction = std::llround((AValeur - jours) * 86400000.0) / 60000;
    const int64_t heures = int64_t(jours) * 24 + minutesFraction / 60;
    return Format(QStringLiteral("%.2d%s%.2d"), heures, TCustomTime::SeparateurHeure(), minutesFraction % 60);
}

QString HeureEnTexte(TDateTime AValeur)
{
    return TCustomTime::FormatHeure(AValeur);
}

// Expands the format run by run, in either letter case. There is no quoting: a d, m, y, h or n
// meant as plain text is expanded too. Months are m and minutes n, wherever they stand.
QString FormaterDateHeure(const QString& AFormat, TDateTime AValeur)
{
    const QDate date = DateDe(AValeur);
    const int32_t jourSemaine = TMethodesCalendrier::JourDeLaSemaine(AValeur);
    const int64_t minutes = std::llround((AValeur - std::floor(AValeur)) * 86400000.0) / 60000;
    QString r;
    for (qsizetype i = 0; i < AFormat.size();) {
        const QChar c = AFormat[i].toLower();
        qsizetype n = 1;
        while (i + n < AFormat.size() && AFormat[i + n].toLower() == c) ++n;
        const auto deux = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == u'd') {
            // Day names are indexed from 0, with Sunday first.
            if (n >= 4) r += FormatSettings().LongDayNames.value(jourSemaine - 1);
            else if (n == 3) r += FormatSettings().ShortDayNames.value(jourSemaine - 1);
            else r += n == 2 ? deux(date.day()) : QString::number(date.day());
        } else if (c == u'm') {
            r += n >= 2 ? deux(date.month()) : QString::number(date.month());
        } else if (c == u'y') {
            r += n <= 2 ? deux(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        } else if (c == u'h') {
            r += n >= 2 ? deux(int(minutes / 60)) : QString::number(minutes / 60);
        } else if (c == u'n') {
            r += n >= 2 ? deux(int(minutes % 60)) : QString::number(minutes % 60);
        } else {
            r += AFormat.mid(i, n);
        }
        i += n;
    }
    return r;
}

QString FormaterDate(TDateTime AValeur, TypeDateTimeFormat AFlags)
{
    using enum TypeDateTimeFormatElement;
    QString f, masque, vide;
    GetFormatsDateLocale(f, masque, vide);
    const QString sep(FormatSettings().DateSeparator);
    if (AFlags.Contient(dfAnnee2Digits)) {
        f.replace(f.indexOf(QStringLiteral("yyyy")), 4, QStringLiteral("yy"));
    } else if (!AFlags.Contient(dfAnnee4Digits)) {
        // The separator goes with the year, on whichever side it stands: "dd/mm/yyyy" becomes
        // "dd/mm", "yyyy/mm/dd" becomes "mm/dd".
        if (f.contains(sep + QStringLiteral("yyyy"))) f.remove(sep + QStringLiteral("yyyy"));
        else f.remove(QStringLiteral("yyyy") + sep);
    }
    // The space keeps the prefix apart from a following "dd"; without it both would form one run
    // of d. The short name wins when both flags are set.
    if (AFlags.Contient(dfPrefixeNomJour)) f.prepend(QStringLiteral("ddd "));
    else if (AFlags.Contient(dfPrefixeNomJourLong)) f.prepend(QStringLiteral("dddd "));
    const QString t = FormaterDateHeure(f, AValeur);
    if (!AFlags.Contient(dfAvecHeures)) return t;
    // The joining word is added after the expansion, so its letters are not read as format
    // letters.
    return Format(QStringLiteral("%s %s %s"), t, LoadResString(SDateAHeure), HeureEnTexte(AValeur));
}

int32_t TMethodesCalendrier::JourDeLaSemaine(TDateTime ADate)
{
    const int64_t j = int64_t(std::floor(ADate));
    // Day 1 was a Sunday and gives 1; day 0 gives 7. Adding 7 before the second remainder keeps
    // days before that in range.
    return int32_t(((j - 1) % 7 + 7) % 7) + 1;
}

TDateTime TMethodesCalendrier::LundiLePlusProche(TDateTime ADate)
{
    // Goes back 0 to 6 days to a Friday, then 3 forward: Thursday yields the Monday before, Friday
    // the one after.
    return std::floor(ADate) - (JourDeLaSemaine(ADate) + 1) % 7 + 3;
}

TDateTime TMethodesCalendrier::DimancheLePlusProche(TDateTime ADate)
{
    // The same from a Thursday: Wednesday yields the Sunday before, Thursday the one after.
    return std::floor(ADate) - (JourDeLaSemaine(ADate) + 2) % 7 + 3;
}

QString TMethodesCalendrier::JourDelphiToStr(int32_t AJourDelphi, bool ANomLong)
{
    if (AJourDelphi < 1 || AJourDelphi > 7) return {};
    // The user's own locale, whatever the program's format settings say; Qt counts from Monday.
    const int jourQt = AJourDelphi == 1 ? 7 : AJourDelphi - 1;
    return QLocale(NomLocaleUtilisateur()).dayName(jourQt, ANomLong ? QLocale::LongFormat : QLocale::ShortFormat);
}
