#include "sessions/delegation/DeclarationsDelegation.h"
#include "core/MetaInfo.h"
#include "sessions/delegation/ParametresDelegationCas.h"
#include "sessions/delegation/ParametresDelegationEduConnect.h"
#include "sessions/delegation/ParametresDelegationSaml.h"
#include "sessions/delegation/ParametresDelegationWsFed.h"

namespace {
const TDeclarationsDemarrage GDeclarationsDelegation(&DeclarerClassesDelegation);
} // namespace

void DeclarerClassesDelegation()
{
    TParametresDelegationWsFed::DeclarerMetaInfoClasse();
    TParametresDelegationSaml::DeclarerMetaInfoClasse();
    TParametresDelegationEduConnect::DeclarerMetaInfoClasse();
    const RefPtr<IMetaInfoClasse> cas = TParametresDelegationCas::DeclarerMetaInfoClasse();
    TDelegationWsFedAS::DeclarerMetaInfoClasse();
    TParametresASDelegationWsFed::DeclarerMetaInfoClasse();
    TDelegationSamlAS::DeclarerMetaInfoClasse();
    TParametresASDelegationSaml::DeclarerMetaInfoClasse();
    TDelegationEduConnectAS::DeclarerMetaInfoClasse();
    TParametresASDelegationEduConnect::DeclarerMetaInfoClasse();
    TDelegationCASAS::DeclarerMetaInfoClasse();
    TParametresASDelegationCAS::DeclarerMetaInfoClasse();
    // an EduConnect set asks the factory for its CAS set
    TFabriqueDelegationAuthentification::DefinirInstanciateurParametres(
        TypeDelegationAuthentification::daCAS, Interroger<IInstanciateurParametresDelegationAuthentification>(cas).Get());
}
