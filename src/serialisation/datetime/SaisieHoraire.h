#pragma once
// Validation of a typed time or duration: hours and minutes (8, 830, 0830, 8h30, 8:30),
// decimal hours, or a number of sequences.
#include "core/EnumSet.h"
#include "serialisation/datetime/Duree.h"

VW_ENUM(TypeOptionSaisieDuree, uint8_t, SD_EnCentieme, SD_TraitementHeure, SD_AutoriserValeurVide,
        SD_AutoriserValeurIndefinie, SD_EnSequence);
using TypeOptionsSaisieDuree = EnumSet<TypeOptionSaisieDuree>;

class TSaisieHoraire
{
public:
    VW_ENUM_MEMBRE(TypeErreurSaisieHoraire, uint8_t, esAucune, esFormatInvalide, esDureeHorsLimite);

    // On failure ADureeSaisie holds what was read so far.
    static TypeErreurSaisieHoraire ValiderSaisie(const QString& AChaine, TypeOptionsSaisieDuree AOptionSaisieDuree,
                                                 TypeDuree ADureeMin, TypeDuree ADureeMax, TypeDuree ADureeSequence,
                                                 TypeDuree& ADureeSaisie);
};
