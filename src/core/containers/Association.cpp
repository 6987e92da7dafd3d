#include "core/containers/Association.h"

TAssociationCardinalCardinal::TAssociationCardinalCardinal(uint32_t AValeurNulle, bool AAvecLookupInverse)
    : TAssociationCardinalCardinal_BASE(AValeurNulle, true, false, AAvecLookupInverse)
{
}

TAssociationStringCardinal::TAssociationStringCardinal(uint32_t AValeurNulle, bool AAvecLookupInverse)
    : TAssociationStringCardinal_BASE(AValeurNulle, true, false, AAvecLookupInverse)
{
}

TAssociationStringObject::TAssociationStringObject(bool ALibererValeurs, bool AAvecLookupInverse)
    : TAssociationStringObject_BASE(nullptr, true, ALibererValeurs, AAvecLookupInverse)
{
}

TAssociationStringObject::~TAssociationStringObject()
{
    Clear();   // here, while FreeValue is still ours
}

void TAssociationStringObject::FreeValue(TObject* const& AValeur)
{
    FreeObject(AValeur);
}
