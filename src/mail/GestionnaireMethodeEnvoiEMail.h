#pragma once
// The send-method manager: for given SMTP settings, the send method of the first builder that
// accepts them, a converter and the optional send protection -- the pieces of
// TypeParametresEmail that the sending queue consumes.
#include "core/ObjetInterfacable.h"
#include "mail/ProtectionEnvoi.h"
#include "network/ParametresInternet.h"
#include <vector>

struct IConstructeurMethodeEnvoiEMail : virtual IInterface
{
    VW_INTERFACE(IConstructeurMethodeEnvoiEMail, "{9916C539-2397-4F50-8B93-53019C65D4A2}")
    virtual bool PeutConstruire(const TypeParametresSmtp& AParametres) = 0;
    virtual RefPtr<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& AParametres) = 0;
};

struct IInstanciateurConvertisseurEMail : virtual IInterface
{
    VW_INTERFACE(IInstanciateurConvertisseurEMail, "{F59525C7-B9FF-4EAE-9D1C-9661F381CF70}")
    virtual RefPtr<IConvertisseurEMail> Instancier(const TypeParametresSmtp& AParametres) = 0;
};

struct IGestionnaireMethodeEnvoiEMail : virtual IInterface
{
    VW_INTERFACE(IGestionnaireMethodeEnvoiEMail, "{DEC15E12-9943-4514-9D97-A278E3B7FD5B}")
    // Nil when no builder accepts the settings: the e-mail parameters are then incomplete.
    virtual RefPtr<IMethodeEnvoiEMail> GetMethodeEnvoiEMail(const TypeParametresSmtp& AParametres) = 0;
    virtual RefPtr<IConvertisseurEMail> GetConvertisseurEMail(const TypeParametresSmtp& AParametres) = 0;
    // Nil without a protection factory, or when the factory sees no need.
    virtual RefPtr<IProtectionEnvoi> GetProtectionEnvoi(const TypeParametresSmtp& AParametres) = 0;
    virtual void AjouterConstructeur(IConstructeurMethodeEnvoiEMail* AConstructeur) = 0;
};

// The three pieces at once, as the sending queue takes them.
TypeParametresEmail ParametresEmailDe(IGestionnaireMethodeEnvoiEMail* AGestionnaire, const TypeParametresSmtp& AParametres);

class TGestionnaireMethodeEnvoiEMail : public TAvecInterfaces<TObjetInterfacable, IGestionnaireMethodeEnvoiEMail>
{
    VW_CLASS(TGestionnaireMethodeEnvoiEMail, TObjetInterfacable)
public:
    // AInstanciateurConvertisseur is required; AInstanciateurProtection may be nil.
    TGestionnaireMethodeEnvoiEMail(IInstanciateurConvertisseurEMail* AInstanciateurConvertisseur,
                                   IInstanciateurProtectionEnvoi* AInstanciateurProtection);

    RefPtr<IMethodeEnvoiEMail> GetMethodeEnvoiEMail(const TypeParametresSmtp& AParametres) override;
    RefPtr<IConvertisseurEMail> GetConvertisseurEMail(const TypeParametresSmtp& AParametres) override;
    RefPtr<IProtectionEnvoi> GetProtectionEnvoi(const TypeParametresSmtp& AParametres) override;
    void AjouterConstructeur(IConstructeurMethodeEnvoiEMail* AConstructeur) override;

private:
    std::vector<RefPtr<IConstructeurMethodeEnvoiEMail>> FConstructeurs;
    RefPtr<IInstanciateurConvertisseurEMail> FInstanciateurConvertisseur;
    RefPtr<IInstanciateurProtectionEnvoi> FInstanciateurProtection;
};

class TConstructeurMethodeEnvoiEMail : public TAvecInterfaces<TObjetInterfacable, IConstructeurMethodeEnvoiEMail>
{
    VW_CLASS(TConstructeurMethodeEnvoiEMail, TObjetInterfacable)
public:
    TConstructeurMethodeEnvoiEMail() : inherited(true) {}
};
