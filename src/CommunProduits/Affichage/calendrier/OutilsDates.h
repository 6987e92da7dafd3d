#pragma once
// Day arithmetic of the calendars on date-times (days since 30 December 1899): the day number,
// the parts of a date, months and years added as the platform's IncMonth and IncYear (the day
// kept, cut to the month's last), and the clock the calendars read, which tests replace.
#include "core/TempsUtc.h"

#include <QDate>
#include <cstdint>
#include <functional>

namespace OutilsDates {

// Integer part.
int32_t NumeroJour(TDateTime ADate);
QDate VersQDate(TDateTime ADate);
TDateTime DepuisQDate(const QDate& ADate);
// An invalid date gives false.
bool TryEncodeDate(int32_t AAnnee, int32_t AMois, int32_t AJour, TDateTime& ADate);
TDateTime EncodeDate(int32_t AAnnee, int32_t AMois, int32_t AJour);
int32_t Annee(TDateTime ADate);
int32_t Mois(TDateTime ADate);
int32_t Jour(TDateTime ADate);
// 1 = Sunday .. 7 = Saturday.
int32_t JourDeLaSemaine(TDateTime ADate);
int32_t JoursDansMois(int32_t AAnnee, int32_t AMois);
// The time of day is kept.
TDateTime IncMonth(TDateTime ADate, int32_t ANombre);
TDateTime IncYear(TDateTime ADate, int32_t ANombre);
TDateTime DebutDuMois(TDateTime ADate);

// The local date and time; the calendars' "now".
TDateTime Maintenant();
// Replaces the clock (nil: the system's).
void SetHorloge(std::function<TDateTime()> AHorloge);

} // namespace OutilsDates
