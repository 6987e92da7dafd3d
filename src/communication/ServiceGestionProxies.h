#pragma once
// The two services that every interlocutor which is not an image publishes beside its own: the
// proxy management service, which hands out the proxies of the published services and of the
// client-server notifications, and the application-constraints verification, through which the
// serving side may refuse a client. An image fetches the remote proxies through the first.
#include "communication/Interlocuteur.h"

#define VW_SERVICE_IServiceGestionProxies(METHODE)                                                          \
    METHODE(void, RecupererProxies, (uint32_t, ATypeDeClient), (TSortie<TypeTableauProxies>, ATableauProxies), \
            (TSortie<RefPtr<IGestionDonneesAnnexes>>, AGestion), (TSortie<TypeTableauProxies>, ATableauProxiesNotif))
VW_SERVICE_INVOCABLE(IServiceGestionProxies, "{0EC02013-FAA4-4916-BCD2-556B43D6F34E}", VW_SERVICE_IServiceGestionProxies)

#define VW_SERVICE_IServiceVerificationContraintesApplicatives(METHODE) METHODE(void, VerifierContraintesApplicatives)
VW_SERVICE_INVOCABLE(IServiceVerificationContraintesApplicatives, "{2B4A0BFE-B59B-4C21-BDD7-CF45DED5021E}",
                     VW_SERVICE_IServiceVerificationContraintesApplicatives)

// No annex data, connection cipher.
constexpr uint32_t AutorisationsServiceGestionProxies = 0x8100;

class TServiceGestionProxies : public TAvecInterfaces<TServiceInvocable, IServiceGestionProxies>
{
    VW_CLASS(TServiceGestionProxies, TServiceInvocable)
public:
    // The interlocutor owns the list, and so this service: it is held uncounted.
    TServiceGestionProxies(TListeProxiesServicesInvocables* AListe, TGestionnaireInvocateursMultiplesCS* AGestionnaireCS,
                           IAvecGestionDonneesAnnexes* AInterlocuteur, TypeClasseFormatSerialisation AClasseFormat)
        : inherited(AListe), FGestionnaireCS(AGestionnaireCS), FInterlocuteur(AInterlocuteur), FClasseFormat(AClasseFormat) {}

    void RecupererProxies(uint32_t ATypeDeClient, TSortie<TypeTableauProxies> ATableauProxies,
                          TSortie<RefPtr<IGestionDonneesAnnexes>> AGestion,
                          TSortie<TypeTableauProxies> ATableauProxiesNotif) override;

    // The description both sides use.
    static RefPtr<TInfoServiceInvocable> Description();

protected:
    void DeclarerProxies() override;

private:
    TGestionnaireInvocateursMultiplesCS* FGestionnaireCS;
    IAvecGestionDonneesAnnexes* FInterlocuteur;
    TypeClasseFormatSerialisation FClasseFormat;
};

class TServiceVerificationContraintesApplicatives
    : public TAvecInterfaces<TServiceInvocable, IServiceVerificationContraintesApplicatives>
{
    VW_CLASS(TServiceVerificationContraintesApplicatives, TServiceInvocable)
public:
    TServiceVerificationContraintesApplicatives(TListeProxiesServicesInvocables* AListe, IInterlocuteur* AInterlocuteur)
        : inherited(AListe), FInterlocuteur(AInterlocuteur) {}

    // The interlocutor's subscribers may refuse the calling image by raising.
    void VerifierContraintesApplicatives() override { FInterlocuteur->VerifierContraintesApplicatives(); }

protected:
    void DeclarerProxies() override;

private:
    IInterlocuteur* FInterlocuteur;   // uncounted, as above
};

// Fetches the remote side's proxies through AInvocateur into AListe (and the notification
// proxies into AGestionnaireCS when given), then asks the remote side to verify its constraints
// when it publishes that service. Returns the remote annex-data handling.
RefPtr<IGestionDonneesAnnexes> ChargerProxiesDistants(TListeProxiesServicesInvocables* AListe,
                                                      IInvocateurService* AInvocateur,
                                                      TGestionnaireInvocateursMultiplesCS* AGestionnaireCS,
                                                      TypeClasseFormatSerialisation AClasseFormat);
