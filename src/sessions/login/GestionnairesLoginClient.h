#pragma once
// The login clients of the console's connections: the contract of a client that speaks one
// login protocol, the manager that holds the real clients and hands each login to the one that
// understands its login information, and the base of the objects that react to a login's outcome.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "sessions/login/InfosLogin.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/TypesDomaine.h"
#include <QList>
#include <QPair>

// What a server says about its published base.
struct IInfosBasePublieeServeur : virtual IInterface
{
    VW_INTERFACE(IInfosBasePublieeServeur, "{8921152F-A97D-41D9-B1BF-40BBC426D655}")
    virtual uint8_t GetGenreBase() = 0;
};

struct IGestionnaireLoginClient : virtual IInterface
{
    VW_INTERFACE(IGestionnaireLoginClient, "{6A6CBC86-07D9-4EC1-AEEB-BE8F6C0C200F}")
    virtual void SetInvocateurs(TGestionnaireInvocateursMultiples* AInvocateurs) = 0;
    // The client keeps a copy.
    virtual void SetIdentifiantsSourceConnexion(const TypeIdentifiantsSourceConnexion& AIdentifiants) = 0;
    // 0 for success.
    virtual uint8_t SeLoguer(IInfosLogin* AInfosLogin) = 0;
    virtual uint8_t SeReloguer() = 0;
    virtual void SeDeloguer() = 0;
    virtual void MemoriserInfosLoginService(const QString& AGUIDService, const TypeLoginChiffre& ALogin,
                                            const TypeMotDePasseChiffre& AEmpreinte) = 0;
};

struct IManagerGestionnairesLoginClient : virtual IGestionnaireLoginClient
{
    VW_INTERFACE(IManagerGestionnairesLoginClient, "{FF560A5E-39D0-4303-AD6E-578D87ED45D4}")
    virtual TGestionnaireInvocateursMultiples* GetInvocateurs() = 0;
    // A GUID already registered raises the duplicate-key error.
    virtual void Ajouter(const TGUID& AGuid, IGestionnaireLoginClient* AClient) = 0;
    virtual void Vider() = 0;
};

struct IGestionReponseLogin : virtual IInterface
{
    VW_INTERFACE(IGestionReponseLogin, "{D5CB61A5-C832-4C25-A24C-9AE8FC9A80EA}")
    virtual void SurReponseLogin(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, bool ARelogin,
                                 TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatutObtenu,
                                 bool ARetrogradeEnConsult, TypeResultatReponseLogin AResultat, const QString& AMessage) = 0;
};

class TManagerGestionnairesLoginClient
    : public TAvecInterfaces<TObjetInterfacable, IGestionnaireLoginClient, IManagerGestionnairesLoginClient>
{
    VW_CLASS(TManagerGestionnairesLoginClient, TObjetInterfacable)
public:
    TManagerGestionnairesLoginClient();

    void SetInvocateurs(TGestionnaireInvocateursMultiples*) override {}
    void SetIdentifiantsSourceConnexion(const TypeIdentifiantsSourceConnexion&) override {}
    // The first registered client whose interface the information answers; raises "Pas de
    // gestionnaire login pour "<class>"" when none does, the current client left as it was.
    uint8_t SeLoguer(IInfosLogin* AInfosLogin) override;
    // These three need a current client (after a login).
    uint8_t SeReloguer() override;
    void SeDeloguer() override;
    void MemoriserInfosLoginService(const QString& AGUIDService, const TypeLoginChiffre& ALogin,
                                    const TypeMotDePasseChiffre& AEmpreinte) override;

    TGestionnaireInvocateursMultiples* GetInvocateurs() override { return &FInvocateurs; }
    void Ajouter(const TGUID& AGuid, IGestionnaireLoginClient* AClient) override;
    void Vider() override;

    IGestionnaireLoginClient* ClientCourant() const { return FClientCourant.Get(); }

private:
    IGestionnaireLoginClient* ClientRequis() const;

    QList<QPair<TGUID, RefPtr<IGestionnaireLoginClient>>> FClients;   // in registration order
    TGestionnaireInvocateursMultiples FInvocateurs;
    RefPtr<IGestionnaireLoginClient> FClientCourant;
    TypeIdentifiantsSourceConnexion FIdentifiantsSourceConnexion;
};

// Descendants implement SurReponseLogin.
class TGestionReponseLogin : public TAvecInterfaces<TObjetInterfacable, IGestionReponseLogin>
{
    VW_CLASS(TGestionReponseLogin, TObjetInterfacable)
public:
    // AInvocateursBasePubliee: not owned, may be nil.
    explicit TGestionReponseLogin(IManagerGestionnairesLoginClient* AManager,
                                  TGestionnaireInvocateursMultiples* AInvocateursBasePubliee = nullptr);
    ~TGestionReponseLogin() override;

    uint8_t GenreBasePubliee() const { return FGenreBasePubliee; }

private:
    void SurReponse(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, bool ARelogin, TypeStatutConnexion AStatutDemande,
                    TypeStatutConnexion AStatutObtenu, bool ARetrogradeEnConsult, TypeResultatReponseLogin AResultat,
                    const QString& AMessage);
    void SurChangementBasePubliee(IInfosBasePublieeServeur* AInfos, TypeEventInfosBasePublieeServeur AEvenement);

    RefPtr<IManagerGestionnairesLoginClient> FManager;
    TGestionnaireInvocateursMultiples* FInvocateursBasePubliee;
    uint8_t FGenreBasePubliee = 0;
};
