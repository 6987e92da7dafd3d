#include "CommunProduits/Affichage/calendrier/OutilsDates.h"

#include <QDateTime>
#include <cmath>

namespace OutilsDates {

namespace {
const QDate Origine(1899, 12, 30);

std::function<TDateTime()>& Horloge()
{
    static std::function<TDateTime()> h;
    return h;
}
} // namespace

int32_t NumeroJour(TDateTime ADate)
{
    return int32_t(std::trunc(ADate));
}

QDate VersQDate(TDateTime ADate)
{
    return Origine.addDays(NumeroJour(ADate));
}

TDateTime DepuisQDate(const QDate& ADate)
{
    return TDateTime(Origine.daysTo(ADate));
}

bool TryEncodeDate(int32_t AAnnee, int32_t AMois, int32_t AJour, TDateTime& ADate)
{
    if (AAnnee < 1 || AAnnee > 9999 || !QDate::isValid(AAnnee, AMois, AJour)) return false;
    ADate = DepuisQDate(QDate(AAnnee, AMois, AJour));
    return true;
}

TDateTime EncodeDate(int32_t AAnnee, int32_t AMois, int32_t AJour)
{
    TDateTime d = 0;
    TryEncodeDate(AAnnee, AMois, AJour, d);
    return d;
}

int32_t Annee(TDateTime ADate) { return VersQDate(ADate).year(); }
int32_t Mois(TDateTime ADate) { return VersQDate(ADate).month(); }
int32_t Jour(TDateTime ADate) { return VersQDate(ADate).day(); }

int32_t JourDeLaSemaine(TDateTime ADate)
{
    return VersQDate(ADate).dayOfWeek() % 7 + 1;
}

int32_t JoursDansMois(int32_t AAnnee, int32_t AMois)
{
    return QDate(AAnnee, AMois, 1).daysInMonth();
}

TDateTime IncMonth(TDateTime ADate, int32_t ANombre)
{
    const TDateTime heure = ADate - std::trunc(ADate);
    const QDate d = VersQDate(ADate).addMonths(ANombre);   // the day is cut to the month's last
    return d.isValid() ? DepuisQDate(d) + heure : ADate;
}

TDateTime IncYear(TDateTime ADate, int32_t ANombre)
{
    return IncMonth(ADate, 12 * ANombre);
}

TDateTime DebutDuMois(TDateTime ADate)
{
    const QDate d = VersQDate(ADate);
    return DepuisQDate(QDate(d.year(), d.month(), 1));
}

TDateTime Maintenant()
{
    if (Horloge()) return Horloge()();
    const QDateTime t = QDateTime::currentDateTime();
    return DepuisQDate(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

void SetHorloge(std::function<TDateTime()> AHorloge)
{
    Horloge() = std::move(AHorloge);
}

} // namespace OutilsDates
