// The test controller's password-policy service on TCP, over the base handed on TCP: every call
// goes through the script first (a rule may refuse it) and to the controller's journal
// ("IServiceParametresSaisieMotsDePasse.<operation> <argument>=<value>"), then changes the base's
// policy, which reaches the consoles' replicas with the base's command flow.
#pragma once
#include "baseutilisateurs/BaseXiUTI.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

namespace politique_essai {
VW_SERVICE_SCRIPTE(IServiceParametresSaisieMotsDePasse)
}

class TServicePolitiqueMotsDePasseEssai : public politique_essai::TServiceScripte_IServiceParametresSaisieMotsDePasse
{
    VW_CLASS(TServicePolitiqueMotsDePasseEssai, politique_essai::TServiceScripte_IServiceParametresSaisieMotsDePasse)
public:
    TServicePolitiqueMotsDePasseEssai(TListeProxiesServicesInvocables* AListe, TBaseXiUTI* ABase) : inherited(AListe), FBase(ABase) {}

    void ModifierOptionsGenerationMotDePasse(TypeOptionsGenerationMotDePasse A) override
    {
        inherited::ModifierOptionsGenerationMotDePasse(A);
        Politique()->SetOptionsGenerationMotDePasse(A);
    }
    void ModifierTailleMinMotDePasse(int32_t A) override
    {
        inherited::ModifierTailleMinMotDePasse(A);
        Politique()->SetTailleMinMotDePasse(A);
    }
    void ModifierDureeMaximumMotDePasse(int32_t A) override
    {
        inherited::ModifierDureeMaximumMotDePasse(A);
        Politique()->SetDureeMaximumMotDePasse(A);
    }
    void SetPolitiqueChangementMotDePassePerime(TypePolitiqueChangementMotDePassePerime A) override
    {
        inherited::SetPolitiqueChangementMotDePassePerime(A);
        Politique()->SetPolitiqueChangementMotDePassePerime(A);
    }

private:
    TParametresSaisieMotsDePasse* Politique() const { return FBase->ParametresSaisieMotsDePasse(); }
    TBaseXiUTI* FBase;
};
