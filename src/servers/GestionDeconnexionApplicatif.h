#pragma once
// A server disconnects the console for a reason: an imminent disconnection, a given client
// connection closed with a delay before reconnecting, or the console's own decision. Each comes
// down to the same steps: the TCP client deactivated when it is the connection concerned, the
// owner's handler, then the two application-disconnection events.
#include "serialisation/invocation/DeclarationService.h"
#include "servers/VwClient.h"

#define VW_SERVICE_INotifCSDeconnexion(METHODE)                                                       \
    METHODE(void, SurDeconnexionImminente, (TypeModeDeconnexionApplicatif, aMode))                   \
    METHODE(void, SurDeconnecteClient, (int32_t, aIdentConnexion), (int32_t, aIdentConnexionServeur), \
            (TypeModeDeconnexionApplicatif, aMode), (int64_t, ADelaiAvantReconnexionMs))
VW_SERVICE_INVOCABLE(INotifCSDeconnexion, "{A8BD91F6-3353-4889-A821-8AC757B65663}", VW_SERVICE_INotifCSDeconnexion)

struct IGestionDeconnexionApplicatif : virtual IInterface
{
    VW_INTERFACE(IGestionDeconnexionApplicatif, "{2C6E4B19-8D7A-4F35-B0E2-91A3C5D8F617}")
    virtual void Deconnecter(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs, bool ADesactiver) = 0;
};

using TEvenementDeconnexionApplicatif = TMethode<void(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs)>;
using TEvenementDeconnexionApplicatifBasNiveau =
    TMethode<void(const QString& ANomCanal, TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs)>;
using TSurDeconnexionApplicatif =
    std::function<void(int32_t AIdentConnexion, TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs)>;

class TGestionDeconnexionApplicatif
    : public TAvecInterfaces<TObjetInterfacable, IGestionDeconnexionApplicatif, INotifCSDeconnexion>
{
    VW_CLASS(TGestionDeconnexionApplicatif, TObjetInterfacable)
public:
    TGestionDeconnexionApplicatif(TVwClient* AClientTcp, TSurDeconnexionApplicatif ASurDeconnexion = {});

    void Deconnecter(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs, bool ADesactiver) override;
    void SurDeconnexionImminente(TypeModeDeconnexionApplicatif aMode) override;
    void SurDeconnecteClient(int32_t aIdentConnexion, int32_t aIdentConnexionServeur, TypeModeDeconnexionApplicatif aMode,
                             int64_t ADelaiAvantReconnexionMs) override;

private:
    void Etapes(int32_t AIdentConnexion, const QString& ANomCanal, TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs);
    void DesactiverClient();

    TGestionnaireInvocateursMultiples* FGestionnaireEvenements;   // the client's
    TSurDeconnexionApplicatif FSurDeconnexion;
    RefPtr<TVwClient> FClientTcp;
};
