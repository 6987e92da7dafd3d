/*
 * Routes each login to the first registered client whose interface the login information supports,
 * then sends relogin, logout and memorising to that same client. Clients raise their answers on
 * the manager's one set of invokers, where TGestionReponseLogin subscribes on construction and
 * passes them to its descendants. Clients must be registered before a login, and a login must have
 * found its client before the other requests.
 */
#include "sessions/login/GestionnairesLoginClient.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/ContainerErrors.h"

VW_RESOURCESTRING(SPasDeGestionnaireLogin, "Pas de gestionnaire login pour \"%s\"");

// --- TManagerGestionnairesLoginClient ---

TManagerGestionnairesLoginClient::TManagerGestionnairesLoginClient()
    : inherited(true), FInvocateurs(TypeGestionExceptionInvocationMultiple::geiAbandonner)
{
}

// Registration order decides: a general interface registered ahead of a more specific one also
// takes the logins meant for the latter.
uint8_t TManagerGestionnairesLoginClient::SeLoguer(IInfosLogin* AInfosLogin)
{
    for (const auto& [guid, client] : FClients) {
        void* interface = nullptr;
        if (AInfosLogin && AInfosLogin->QueryInterface(guid, &interface) == S_OK && interface) {
            // the reference is the object's: give it back through the interface at hand
            AInfosLogin->Release();
            // Set before the call, so the client is current even when its SeLoguer returns a
            // failure code.
            FClientCourant = client;
            return client->SeLoguer(AInfosLogin);
        }
    }
    // The cast gives null for a null AInfosLogin or one that is no TObject; the message then
    // carries an empty name.
    const TObject* objet = dynamic_cast<const TObject*>(AInfosLogin);
    throw Exception(Format(LoadResString(SPasDeGestionnaireLogin), {objet ? objet->ClassName() : QString()}));
}

IGestionnaireLoginClient* TManagerGestionnairesLoginClient::ClientRequis() const
{
    Q_ASSERT(FClientCourant);
    if (!FClientCourant) throw Exception(Format(LoadResString(SPasDeGestionnaireLogin), {QString()}));
    return FClientCourant.Get();
}

uint8_t TManagerGestionnairesLoginClient::SeReloguer()
{
    return ClientRequis()->SeReloguer();
}

void TManagerGestionnairesLoginClient::SeDeloguer()
{
    ClientRequis()->SeDeloguer();
}

void TManagerGestionnairesLoginClient::MemoriserInfosLoginService(const QString& AGUIDService, const TypeLoginChiffre& ALogin,
                                                                  const TypeMotDePasseChiffre& AEmpreinte)
{
    ClientRequis()->MemoriserInfosLoginService(AGUIDService, ALogin, AEmpreinte);
}

void TManagerGestionnairesLoginClient::Ajouter(const TGUID& AGuid, IGestionnaireLoginClient* AClient)
{
    // The check comes before any change, so a refused duplicate leaves the list and the client
    // untouched.
    for (const auto& c : FClients)
        if (c.first == AGuid) Conteneurs::LeverDoublon();
    FClients.append({AGuid, RefPtr<IGestionnaireLoginClient>(AClient)});
    // The client receives the address of a member of this manager, which is valid only as long as
    // the manager lives.
    AClient->SetInvocateurs(&FInvocateurs);
    AClient->SetIdentifiantsSourceConnexion(FIdentifiantsSourceConnexion);
}

void TManagerGestionnairesLoginClient::Vider()
{
    // The current client has its own reference, so clearing the list alone would leave it serving
    // requests.
    FClientCourant = nullptr;
    FClients.clear();
}

// --- TGestionReponseLogin ---

TGestionReponseLogin::TGestionReponseLogin(IManagerGestionnairesLoginClient* AManager,
                                           TGestionnaireInvocateursMultiples* AInvocateursBasePubliee)
    : inherited(true), FManager(AManager), FInvocateursBasePubliee(AInvocateursBasePubliee)
{
    FManager->GetInvocateurs()->GetInvocateur<TEvenementReponseLoginClient>()->Abonner(
        TEvenementReponseLoginClient::De<&TGestionReponseLogin::SurReponse>(this), false);
    if (FInvocateursBasePubliee)
        FInvocateursBasePubliee->GetInvocateur<TInfosBasePublieeServeurChangeEvent>()->Abonner(
            TInfosBasePublieeServeurChangeEvent::De<&TGestionReponseLogin::SurChangementBasePubliee>(this), false);
}

TGestionReponseLogin::~TGestionReponseLogin()
{
    // FInvocateursBasePubliee is a plain pointer used again here, so its object must outlive this
    // one.
    if (FInvocateursBasePubliee)
        FInvocateursBasePubliee->GetInvocateur<TInfosBasePublieeServeurChangeEvent>()->Desabonner(
            TInfosBasePublieeServeurChangeEvent::De<&TGestionReponseLogin::SurChangementBasePubliee>(this));
    FManager->GetInvocateurs()->GetInvocateur<TEvenementReponseLoginClient>()->Desabonner(
        TEvenementReponseLoginClient::De<&TGestionReponseLogin::SurReponse>(this));
    // Released last: the unsubscription above goes through the manager's own invokers.
    FManager = nullptr;
}

void TGestionReponseLogin::SurReponse(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, bool ARelogin,
                                      TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatutObtenu,
                                      bool ARetrogradeEnConsult, TypeResultatReponseLogin AResultat, const QString& AMessage)
{
    SurReponseLogin(AGenreUtilisateur, AIdentUtilisateur, ARelogin, AStatutDemande, AStatutObtenu, ARetrogradeEnConsult,
                    AResultat, AMessage);
}

void TGestionReponseLogin::SurChangementBasePubliee(IInfosBasePublieeServeur* AInfos, TypeEventInfosBasePublieeServeur AEvenement)
{
    // Other events, and a null AInfos, leave the last known kind in place.
    if (AEvenement == TypeEventInfosBasePublieeServeur::IBPS_GenreBaseChange && AInfos) FGenreBasePubliee = AInfos->GetGenreBase();
}
