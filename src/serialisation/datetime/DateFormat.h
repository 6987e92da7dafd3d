#pragma once
// Date texts in the order of the user's short date format (injected through FormatSettings()),
// the entry masks of date edits, and the nearest Monday or Sunday of a date.
#include "core/EnsembleOrdinaux.h"
#include "core/EnumSet.h"
#include "core/TempsUtc.h"
#include "core/TypeInfo.h"
#include <QString>
#include <cstdint>

VW_ENUM(TypeDateTimeFormatElement, uint8_t, dfPrefixeNomJour, dfPrefixeNomJourLong, dfAnnee2Digits, dfAnnee4Digits,
        dfAvecHeures);
using TypeDateTimeFormat = EnumSet<TypeDateTimeFormatElement>;

// The display format ("dd/mm/yyyy"), the edit mask and the text of an empty mask.
void GetFormatsDateLocale(QString& AFormatAffichage, QString& AMasque, QString& ATexteMasqueVide);
// False when the first number is 0 or missing; the day is clamped to 1..31, a non-zero month to
// 1..12, the year left as typed.
bool DecoderDateSaisie(const QString& ATexte, uint16_t& AAnnee, uint16_t& AMois, uint16_t& AJour);
QString DureeEnHeuresMinutes(TDateTime AValeur);
QString HeureEnTexte(TDateTime AValeur);
QString FormaterDate(TDateTime AValeur, TypeDateTimeFormat AFlags);
// The date and time written with a format of d, m, yy/yyyy, ddd, dddd, hh, nn letters.
QString FormaterDateHeure(const QString& AFormat, TDateTime AValeur);

using TypeJourSemaine = uint8_t;   // 0..6
using TypeJoursSemaine = EnsembleOrdinaux<0, 6>;
using TypeNombreJours = uint8_t;   // 1..31
using TypeMoisExact = uint8_t;     // 1..12

class TMethodesCalendrier
{
public:
    // 1 = Sunday .. 7 = Saturday.
    static int32_t JourDeLaSemaine(TDateTime ADate);
    static TDateTime LundiLePlusProche(TDateTime ADate);
    static TDateTime DimancheLePlusProche(TDateTime ADate);
    // The day's name in the user's locale; empty outside 1..7.
    static QString JourDelphiToStr(int32_t AJourDelphi, bool ANomLong);
};
