#include "serialisation/invocation/ContexteAppel.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SEmplacementCadreInvalide, "Erreur interne : emplacement %d hors du cadre d'appel de %d octets.");

void TContexteAppel::ErreurEmplacement(int32_t AOffset) const
{
    throw Exception(Format(LoadResString(SEmplacementCadreInvalide), AOffset, Taille()));
}
