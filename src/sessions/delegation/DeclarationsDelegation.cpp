#include "sessions/delegation/DeclarationsDelegation.h"
#include "core/MetaInfo.h"
#include "sessions/delegation/ParametresDelegationSaml.h"

namespace {
const TDeclarationsDemarrage GDeclarationsDelegation(&DeclarerClassesDelegation);
} // namespace

void DeclarerClassesDelegation()
{
    TParametresDelegationSaml::DeclarerMetaInfoClasse();
    TDelegationSamlAS::DeclarerMetaInfoClasse();
    TParametresASDelegationSaml::DeclarerMetaInfoClasse();
}
