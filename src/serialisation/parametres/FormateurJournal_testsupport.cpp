/*
 * Notes each overridden write in a text journal; values also go on to the binary formatter, while
 * element marks stay in the journal alone.
 */
#include "serialisation/parametres/FormateurJournal_testsupport.h"

void TFormateurJournal::EcrireDebutElement(const QString& ANom)
{
    FJournal << QLatin1Char('<') + ANom + QLatin1Char('>');
}

void TFormateurJournal::EcrireFinElement()
{
    FJournal << QStringLiteral("</>");
}

void TFormateurJournal::EcrireString(const QString& AValeur)
{
    FJournal << QStringLiteral("s:") + AValeur;
    TBinaryFormatter::EcrireString(AValeur);
}

void TFormateurJournal::EcrireBoolean(bool AValeur)
{
    FJournal << (AValeur ? QStringLiteral("b:true") : QStringLiteral("b:false"));
    TBinaryFormatter::EcrireBoolean(AValeur);
}

void TFormateurJournal::EcrireInteger(int32_t AValeur)
{
    // The prefix keeps types apart: the integer 5 is noted as i:5, the string 5 as s:5.
    FJournal << QStringLiteral("i:") + QString::number(AValeur);
    TBinaryFormatter::EcrireInteger(AValeur);
}
