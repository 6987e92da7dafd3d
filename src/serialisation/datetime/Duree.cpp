#include "serialisation/datetime/Duree.h"
#include "core/Format.h"
#include "core/text/MethodesMathematique.h"
#include <cmath>
#include <cstdlib>

int64_t DureeEnUnites(TypeDuree ADuree, int32_t AUnitesParJour)
{
    return Arrondir(ADuree * AUnitesParJour, TRoundingMode::rmNearest);
}

TypeDuree UnitesEnDuree(int32_t AUnitesParJour, int64_t AValeur)
{
    return double(AValeur) / AUnitesParJour;
}

bool EstDureeNegative(TypeDuree ADuree) { return ADuree < SeuilDureeNegative; }
bool EstDureeIndefinie(TypeDuree ADuree) { return std::isnan(ADuree); }
bool EstDureeInfinie(TypeDuree ADuree) { return std::isinf(ADuree); }

namespace {

// AQuarts / (4 * AUnitesParJour) days, computed from the whole count of units when AQuarts is a
// whole number of units up to the arithmetic's noise, so that whole minutes and whole
// centihours come back as exactly the days they were made from.
TypeDuree QuartsEnDuree(double AQuarts, int32_t AUnitesParJour)
{
    const double unites = std::nearbyint(AQuarts / 4);
    if (std::fabs(AQuarts - 4 * unites) <= 1e-9 + 1e-12 * std::fabs(AQuarts)) return unites / AUnitesParJour;
    return AQuarts / (4.0 * AUnitesParJour);
}

} // namespace

TypeDuree MinutesVersCentiemes(TypeDuree ADuree)
{
    if (std::isnan(ADuree) || std::fabs(ADuree) > 372827.02204861114) return ADuree;
    const double q = ADuree * 5760;   // quarters of minutes
    const double c = std::floor(q / 12);
    const double b = q - 12 * c;
    double m;
    if (b < 3) m = b;
    else if (b < 4) m = 5 * b - 12;
    else if (b < 8) m = b + 4;
    else if (b < 9) m = 5 * b - 28;
    else m = b + 8;
    return QuartsEnDuree(m + 20 * c, 2400);
}

TypeDuree CentiemesVersMinutes(TypeDuree ADuree)
{
    if (std::isnan(ADuree) || std::fabs(ADuree) > 223696.21322916666) return ADuree;
    const double p0 = ADuree * 9600;   // quarters of centihours
    const double c = std::floor(p0 / 20);
    const double p = p0 - 20 * c;
    double m;
    if (p < 3) m = p;
    else if (p < 8) m = (p + 12) / 5;
    else if (p < 12) m = p - 4;
    else if (p < 17) m = (p + 28) / 5;
    else m = p - 8;
    return QuartsEnDuree(m + 12 * c, 1440);
}

QString TCustomTime::SeparateurCentiemes()
{
    return QString(FormatSettings().DecimalSeparator);
}

namespace {

QString DeuxChiffres(int64_t AValeur)
{
    return QStringLiteral("%1").arg(AValeur, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TCustomTime::HeureEnChaine(int32_t AHeureCentieme, bool AEnCentiemes, bool AFormat, const QString& ASeparateur)
{
    QString sep;
    if (AFormat) sep = AEnCentiemes ? SeparateurCentiemes() : (ASeparateur.isEmpty() ? SeparateurHeure() : ASeparateur);
    const int64_t v = std::llabs(int64_t(AHeureCentieme));
    const int64_t reste = v % 100;
    const QString t = QString::number(v / 100) + sep + DeuxChiffres(AEnCentiemes ? reste : (reste * 60 + 50) / 100);
    const bool nul = AEnCentiemes ? v == 0 : t == QString::number(0) + sep + QStringLiteral("00");
    return AHeureCentieme < 0 && !nul ? QLatin1Char('-') + t : t;
}

QString TCustomTime::MinuteToString(int32_t AMinutes, bool AAvecSepMilliers)
{
    const int64_t m = std::llabs(int64_t(AMinutes));
    QString heures = QString::number(m / 60);
    if (AAvecSepMilliers) heures = GrouperParMilliers(heures, QLatin1Char(' '));
    const QString t = heures + SeparateurHeure() + DeuxChiffres(m % 60);
    return AMinutes < 0 ? QLatin1Char('-') + t : t;
}

int32_t TCustomTime::MinuteToCentihour(int32_t AMinutes)
{
    const int64_t m = std::llabs(int64_t(AMinutes));
    const int64_t c = (m / 60) * 100 + ((m % 60) * 100 + 30) / 60;
    return int32_t(AMinutes < 0 ? -c : c);
}

QString TCustomTime::CentihourToString(int32_t ACentiemes, bool AMinimiser)
{
    const int64_t c = std::llabs(int64_t(ACentiemes));
    const int64_t r = c % 100;
    QString t = QString::number(c / 100);
    if (!(AMinimiser && r == 0)) t += SeparateurCentiemes();
    if (r >= 10) t += AMinimiser && r % 10 == 0 ? QString::number(r / 10) : QString::number(r);
    else if (!(AMinimiser && r == 0)) t += QLatin1Char('0') + QString::number(r);
    return ACentiemes < 0 ? QLatin1Char('-') + t : t;
}

QString TCustomTime::FormatHeure(TDateTime AHeure)
{
    const double fraction = AHeure - std::floor(AHeure);
    int64_t minutes = int64_t(std::llround(fraction * 86400000.0) / 60000);
    minutes %= 1440;
    return DeuxChiffres(minutes / 60) + SeparateurHeure() + DeuxChiffres(minutes % 60);
}
