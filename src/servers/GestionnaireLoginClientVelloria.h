#pragma once
// The console's client of the user-login protocol of the controller: the challenge exchange, the
// channel enciphered with the answer's secret, the login token, the account-security handler, the
// user base downloaded, the session registered and the token handed to the secondary servers.
#include "communication/InterfacesInterlocuteur.h"
#include "serialisation/invocation/GestionnaireReponsesServicesInvocables.h"
#include "servers/GestionDeconnexionApplicatif.h"
#include "sessions/login/GestionnairesLoginClient.h"
#include "sessions/login/JetonsLogin.h"
#include "sessions/login/ServicesLoginVelloria.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <functional>

struct IGestionNetBaseUtilisateurs;

// The account-security handler (two-factor authentication and the like): RRL_LoginOk accepts.
struct IGestionSecurisationCompteClient : virtual IInterface
{
    VW_INTERFACE(IGestionSecurisationCompteClient, "{5F1C9A38-2E74-4B0D-9C61-A8E3D47B2F90}")
    virtual TypeResultatReponseLogin SecuriserCompte(const TypeInfosIHMSecurisationCompte& AInfos) = 0;
};

// The connected interlocutor of an attribute mask (8 the user-base server, 2 the secondary-server
// clients, 8192 the target of the user base's commands); nil when none.
using TFournisseurInterlocuteurLogin = std::function<RefPtr<IInterlocuteur>(int32_t AMasque)>;

// Forwards the server's disconnection reason to the application-disconnection manager.
class TCallbackRaisonDeconnexion
    : public TAvecInterfaces<TObjetInterfacable, ICallbackRaisonDeconnexion, ICallbackServiceAsynchrone>
{
    VW_CLASS(TCallbackRaisonDeconnexion, TObjetInterfacable)
public:
    explicit TCallbackRaisonDeconnexion(INotifCSDeconnexion* ACible) : inherited(true), FCible(ACible) {}
    void SurDeconnexionParLeServeur(TypeModeDeconnexionApplicatif AMode) override;
    // Released by the server: the target is forgotten.
    void AppelTermine(bool, const QString&) override { FCible = nullptr; }

private:
    RefPtr<INotifCSDeconnexion> FCible;
};

class TGestionnaireLoginClientBase : public TObjetInterfacable
{
    VW_CLASS(TGestionnaireLoginClientBase, TObjetInterfacable)
public:
    TGestionnaireLoginClientBase(IInformationApplication* AInformationApplication, INotifCSDeconnexion* AGestionDeconnexion,
                                 TVwClient* AClientTcp, int32_t AOption, IGestionSessionsUtilisateurs* AGestionSessions,
                                 std::function<uint32_t()> AFournisseurIdentServeurDonnees,
                                 IMemorisationJetonLogin* AMemorisationJeton, IGestionNetBaseUtilisateurs* AGestionBaseUtilisateurs,
                                 IGestionSecurisationCompteClient* AGestionSecurisationCompte,
                                 TFournisseurInterlocuteurLogin AFournisseurInterlocuteur);

    RefPtr<IInformationApplication> InformationApplication;
    RefPtr<INotifCSDeconnexion> GestionDeconnexion;
    RefPtr<TVwClient> ClientTcp;
    int32_t Option;
    RefPtr<IGestionSessionsUtilisateurs> GestionSessions;
    RefPtr<IAccesseurLectureSessionCourante> SessionCourante;
    std::function<uint32_t()> FournisseurIdentServeurDonnees;
    RefPtr<IMemorisationJetonLogin> MemorisationJeton;
    RefPtr<IGestionNetBaseUtilisateurs> GestionBaseUtilisateurs;
    RefPtr<IGestionSecurisationCompteClient> GestionSecurisationCompte;
    TFournisseurInterlocuteurLogin FournisseurInterlocuteur;
    TypeIdentifiantsSourceConnexion IdentifiantsSourceConnexion;
    TGestionnaireInvocateursMultiples* InvocateurReponses = nullptr;   // the registry's

protected:
    virtual RefPtr<IServiceLoginVelloria> GetServiceLoginVelloria(IInterlocuteur* AInterlocuteur) = 0;
    // Raises "Interlocuteur non trouvé." when none is connected.
    RefPtr<IInterlocuteur> InterlocuteurRequis(int32_t AMasque);
};

class TGestionnaireLoginClientVelloria : public TAvecInterfaces<TGestionnaireLoginClientBase, IGestionnaireLoginClient>
{
    VW_CLASS(TGestionnaireLoginClientVelloria, TGestionnaireLoginClientBase)
public:
    using inherited::inherited;

    void SetInvocateurs(TGestionnaireInvocateursMultiples* AInvocateurs) override { InvocateurReponses = AInvocateurs; }
    void SetIdentifiantsSourceConnexion(const TypeIdentifiantsSourceConnexion& AIdentifiants) override
    {
        IdentifiantsSourceConnexion = AIdentifiants;
    }
    uint8_t SeLoguer(IInfosLogin* AInfosLogin) override;
    uint8_t SeReloguer() override;
    void SeDeloguer() override;
    void MemoriserInfosLoginService(const QString& AGUIDService, const TypeLoginChiffre& ALogin,
                                    const TypeMotDePasseChiffre& AEmpreinte) override;

    // Answers a re-login by itself when it returns true (with the result).
    std::function<bool(uint8_t& AResultat)> AvantRelogin;
    bool PartagerJeton = true;
    RefPtr<IInfosLoginVelloria> InfosLoginCourantes;

protected:
    RefPtr<IServiceLoginVelloria> GetServiceLoginVelloria(IInterlocuteur* AInterlocuteur) override;

private:
    TypeResultatReponseLogin Connecter(IInfosLoginVelloria* AInfos, bool ARelogin);
    void TelechargerBaseUtilisateurs(IInterlocuteur* AInterlocuteur);
    // The digest of the user's record in the downloaded base, when it has one.
    void RafraichirEmpreinte(IInfosLoginVelloria* AInfos);
    void EnregistrerSession(const TypeJetonLogin& AJeton, IInterlocuteur* AInterlocuteur, IInfosLoginVelloria* AInfos,
                            bool ARelogin, TypeStatutConnexion AStatutObtenu);
    // Closes the token on the server and here; its errors are swallowed.
    void Fermer(const TypeJetonLogin& AJeton);
};

// The registry's key of the client: the login information it understands.
inline const TGUID& CleGestionnaireLoginClientVelloria() { return IInfosLoginVelloria::IID; }
