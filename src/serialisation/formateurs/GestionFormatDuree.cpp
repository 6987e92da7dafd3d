/*
 * Picks a duration formatter once, at construction, for the service's conversions to use from then
 * on, and supplies the translatable minutes unit.
 */
#include "serialisation/formateurs/GestionFormatDuree.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SUniteMinutesDuree, "mn");

QString UniteMinutesDuree()
{
    return LoadResString(SUniteMinutesDuree);
}

TImplGestionFormatDuree::TImplGestionFormatDuree(TypeFormatDureeEnChaine AFormat, const QString& AUniteHeures,
                                                 const QString& AUniteMinutes, const QString& ASeparateurMilliers,
                                                 TypeDuree ADureeSequence)
    : inherited(true)
{
    switch (AFormat) {
    case TypeFormatDureeEnChaine::fdcHeuresCentiemes:
        FFormateur = std::make_unique<TFormateurDureeEnHeuresEtCentiemes>(ASeparateurMilliers);
        break;
    case TypeFormatDureeEnChaine::fdcSequences: {
        auto sequences = std::make_unique<TFormateurDureeEnSequences>();
        // A day has 1440 minutes, so a sequence of 1/24 of a day gives 60. Set while the pointer
        // still has the derived type.
        sequences->SetDureeSequence(int32_t(DureeEnUnites(ADureeSequence, 1440)));
        FFormateur = std::move(sequences);
        break;
    }
    case TypeFormatDureeEnChaine::fdcHeuresMinutes:
    case TypeFormatDureeEnChaine::fdcPersonnalise:
    // Unlisted values end here too, so FFormateur is never null after construction.
    default:
        FFormateur = std::make_unique<TFormateurDureeEnHeuresEtMinutes>(AUniteHeures, AUniteMinutes, ASeparateurMilliers);
        break;
    }
}
