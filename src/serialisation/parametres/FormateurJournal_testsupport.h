#pragma once
// A binary formatter that also notes the elements and the values written, so that tests read
// the shape of a trace: "<Nom>", "s:texte", "b:true", "i:5", "</>".
#include "serialisation/BinaryFormatter.h"
#include <QStringList>

class TFormateurJournal : public TBinaryFormatter
{
    VW_CLASS(TFormateurJournal, TBinaryFormatter)
public:
    void EcrireDebutElement(const QString& ANom) override;
    void EcrireFinElement() override;
    void EcrireString(const QString& AValeur) override;
    void EcrireBoolean(bool AValeur) override;
    void EcrireInteger(int32_t AValeur) override;

    QString Journal() const { return FJournal.join(QLatin1Char(' ')); }

private:
    QStringList FJournal;
};
