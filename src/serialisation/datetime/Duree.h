#pragma once
// Durations in days (NaN: undefined), times of day and durations in minutes or centihours
// (hundredths of an hour), and their texts with "h" between hours and minutes (8h30).
#include "core/TempsUtc.h"
#include <QString>
#include <cstdint>

using TypeDuree = double;

// A tenth of a microsecond: below it a duration counts as negative.
inline constexpr double SeuilDureeNegative = -1.1574074074074076e-12;

int64_t DureeEnUnites(TypeDuree ADuree, int32_t AUnitesParJour);
TypeDuree UnitesEnDuree(int32_t AUnitesParJour, int64_t AValeur);
bool EstDureeNegative(TypeDuree ADuree);
bool EstDureeIndefinie(TypeDuree ADuree);
bool EstDureeInfinie(TypeDuree ADuree);
// Whole minutes become the centihours shown for them; the two undo each other exactly.
TypeDuree MinutesVersCentiemes(TypeDuree ADuree);
TypeDuree CentiemesVersMinutes(TypeDuree ADuree);

class TCustomTime
{
public:
    enum class TypeFormatHeure : uint8_t { FH_HeuresMinutesSecondes, FH_HeuresMinutes, FH_CentiemesHeures };

    static QString HeureEnChaine(int32_t AHeureCentieme, bool AEnCentiemes, bool AFormat, const QString& ASeparateur);
    static QString MinuteToString(int32_t AMinutes, bool AAvecSepMilliers);
    static int32_t MinuteToCentihour(int32_t AMinutes);
    static QString CentihourToString(int32_t ACentiemes, bool AMinimiser);
    static QString FormatHeure(TDateTime AHeure);

    static QString SeparateurHeure() { return QStringLiteral("h"); }
    static QString UniteMinute() { return QStringLiteral("mn"); }
    static QString UniteSeconde() { return QStringLiteral("s"); }
    static QString SeparateurCentiemes();
};
