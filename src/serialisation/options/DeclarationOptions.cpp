/*
 * Finds a field's option attributes by a linear, case-sensitive search on its name.
 */
#include "serialisation/options/DeclarationOptions.h"
#include <cstring>

const TAttributsChampOption* TDeclarationOptions::Champ(const char* ANom) const
{
    for (const TAttributsChampOption& c : Champs)
        if (std::strcmp(c.Champ, ANom) == 0) return &c;
    return nullptr;
}
