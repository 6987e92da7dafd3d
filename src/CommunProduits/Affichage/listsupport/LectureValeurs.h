#pragma once
// Reading numbers, dates and times typed by the user, with the locale's separators; none of
// them raises: a text that is not such a value answers false.
#include <QString>
#include <QStringView>

// The locale's separator between hours and minutes of a time of day (French: ":"); not the
// program's hour separator "h" that durations are written with.
QChar SeparateurHeureLocale();
// Blanks around it allowed; a sign, digits grouped by the locale's thousands separator or by a
// blank, no-break or narrow no-break space, the decimal separator given, an exponent.
bool LireNombre(QStringView ATexte, QChar ADecimal, double& AValeur);
// In the order of the locale's short date format, with its date separator; a missing year is
// this year's, a two-digit year falls within fifty years of today.
bool LireDate(QStringView ATexte, double& AValeur);
// Hours, minutes and optional seconds with the locale's time separator: a time of day.
bool LireHeure(QStringView ATexte, double& AValeur);
