#include "serialisation/invocation/ContexteAppel.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SEmplacementCadreInvalide, "Erreur interne : emplacement %d hors du cadre d'appel de %d octets.");

TContexteAppel::TContexteAppel(int32_t ATaille)
{
    FNbEmplacements = ATaille > 0 ? (ATaille + 7) / 8 : 0;
    if (FNbEmplacements <= EmplacementsLocaux) {
        FEmplacements = FLocaux;
    } else {
        FTas.reset(new void*[size_t(FNbEmplacements)]());
        FEmplacements = FTas.get();
    }
}

int32_t TContexteAppel::Indice(int32_t AOffset) const
{
    if (AOffset < 0 || AOffset % 8 != 0 || AOffset / 8 >= FNbEmplacements)
        throw Exception(Format(LoadResString(SEmplacementCadreInvalide), AOffset, Taille()));
    return AOffset / 8;
}
