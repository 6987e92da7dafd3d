#pragma once
// What the calendar tests share: the French user locale and a fixed clock.
#include "CommunProduits/Affichage/calendrier/OutilsDates.h"
#include "core/containers/CollationService.h"

#include <QCoreApplication>

class TEnvironnementCalendrier
{
public:
    explicit TEnvironnementCalendrier(TDateTime AMaintenant = OutilsDates::EncodeDate(2024, 3, 20) + 0.5)
        : FLocale(NomLocaleUtilisateur())
    {
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        OutilsDates::SetHorloge([AMaintenant] { return AMaintenant; });
    }
    ~TEnvironnementCalendrier()
    {
        OutilsDates::SetHorloge(nullptr);
        DefinirLocaleUtilisateur(QString());
    }

private:
    QString FLocale;
};

inline void TraiterEvenements()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}
