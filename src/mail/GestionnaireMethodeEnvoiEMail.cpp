#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "core/Exception.h"

TypeParametresEmail ParametresEmailDe(IGestionnaireMethodeEnvoiEMail* AGestionnaire, const TypeParametresSmtp& AParametres)
{
    TypeParametresEmail p;
    p.MethodeEnvoiEMail = AGestionnaire->GetMethodeEnvoiEMail(AParametres);
    p.ConvertisseurEMail = AGestionnaire->GetConvertisseurEMail(AParametres);
    p.ProtectionEnvoi = AGestionnaire->GetProtectionEnvoi(AParametres);
    return p;
}

TGestionnaireMethodeEnvoiEMail::TGestionnaireMethodeEnvoiEMail(IInstanciateurConvertisseurEMail* AInstanciateurConvertisseur,
                                                               IInstanciateurProtectionEnvoi* AInstanciateurProtection)
    : inherited(true), FInstanciateurConvertisseur(AInstanciateurConvertisseur), FInstanciateurProtection(AInstanciateurProtection)
{
    Q_ASSERT(AInstanciateurConvertisseur);
}

RefPtr<IMethodeEnvoiEMail> TGestionnaireMethodeEnvoiEMail::GetMethodeEnvoiEMail(const TypeParametresSmtp& AParametres)
{
    for (const auto& c : FConstructeurs)
        if (c->PeutConstruire(AParametres)) return c->Construire(AParametres);
    return {};
}

RefPtr<IConvertisseurEMail> TGestionnaireMethodeEnvoiEMail::GetConvertisseurEMail(const TypeParametresSmtp& AParametres)
{
    return FInstanciateurConvertisseur->Instancier(AParametres);
}

RefPtr<IProtectionEnvoi> TGestionnaireMethodeEnvoiEMail::GetProtectionEnvoi(const TypeParametresSmtp& AParametres)
{
    if (!FInstanciateurProtection) return {};
    return FInstanciateurProtection->Instancier(AParametres);
}

void TGestionnaireMethodeEnvoiEMail::AjouterConstructeur(IConstructeurMethodeEnvoiEMail* AConstructeur)
{
    FConstructeurs.emplace_back(AConstructeur);
}
