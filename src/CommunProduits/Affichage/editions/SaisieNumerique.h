#pragma once
// The typing rules of the numeric edit, apart from any widget: which texts a type accepts, how a
// typed text is put back in shape after each change (with the caret), how a value is written,
// read and limited, and the French messages of input errors. Durations and times of day hold the
// minutes as hundredths (1.30 = 1 h 30).
#include "core/EnumSet.h"
#include "core/TypeInfo.h"

#include <QChar>
#include <QString>
#include <cstdint>

VW_ENUM(TypeValueType, uint8_t, vtInteger, vtFloat, vtHours, vtTime);
VW_ENUM(TInputError, uint8_t, ieBadChar, ieBadRange, ieDoublePrecision);
using TInputErrors = EnumSet<TInputError>;

// Without limits, values stay within ± this.
inline constexpr double ValeurAbsolueMax = 999999999.0;

// The decimal and time separators of the process's locale (Qt's default locale).
QChar SeparateurDecimalSaisie();
QChar SeparateurHeureSaisie();

// The value with that many decimals and "." as the decimal point, as C's "%.*f".
QString TexteFixe(double AValeur, int32_t ADecimales);

struct TReglesNumeriques
{
    TypeValueType ValueType = TypeValueType::vtInteger;
    double  MinValue = 0;
    double  MaxValue = 0;
    int32_t Decimal = 2;
    bool    ShowDigits = false;
    QChar   CustomSeparator;   // null: none
    int32_t NbChiffresMax = 0;
    QChar   SeparateurDecimal = QLatin1Char(',');
    QChar   SeparateurHeure = QLatin1Char(':');

    bool SansLimites() const { return MinValue == 0 && MaxValue == 0; }
    bool NegatifAutorise() const { return SansLimites() || MinValue < 0; }
    bool EstDuree() const { return ValueType == TypeValueType::vtHours || ValueType == TypeValueType::vtTime; }
    // A limit of 0 is no limit on its side, except that a maximum keeps a minimum of 0.
    bool AvecBorneMin() const { return MinValue != 0 || MaxValue != 0; }
    bool AvecBorneMax() const { return MaxValue != 0; }
    // The value brought within the limits as they are read above.
    double Borner(double AValeur) const;

    QChar GetSeparateur() const;
    bool EstSeparateur(QChar AC) const;
    // The first separator becomes the locale's decimal point, then the number is read; false
    // when it is not one.
    bool EssayerTexteVersValeur(const QString& ATexte, double& AValeur) const;
    QString FormaterValeur(double AValeur) const;
    // What an empty value shows.
    QString TexteSansValeur() const;
    int32_t CalculerNbChiffresMax() const;
    // The messages of the errors, each followed by CR LF.
    QString TexteErreurs(TInputErrors AErreurs) const;
};

struct TSaisieNormalisee
{
    QString Texte;
    int32_t Curseur = 0;
    int32_t LongueurSelection = 0;
    TInputErrors Erreurs;
    bool Vide = false;   // the text was empty: no value
};

// The typed text put back in shape, with its caret and the errors found.
TSaisieNormalisee NormaliserSaisie(const TReglesNumeriques& ARegles, const QString& ATexte, int32_t ACurseur);
