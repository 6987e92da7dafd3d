/*
 * Builds the lists of support actions shown for an administered server or for the list of remote
 * servers, and gives the forum, phone and mail actions their server-aware behaviour. A provider
 * gathers the shared data once in its constructor, then hands copies of the entity pointer to the
 * actions it creates on request. Visibilite only reads the connection state, while Execute may
 * open a login and then sends the request or launches the support mail. The entity is held by raw
 * pointer throughout, so it has to outlive both the provider and the actions it has handed out.
 */
#include "console/shell/FournisseursActionsAssistance.h"
#include "mail/assistance/CourrierAssistanceUtile.h"

#include "application/ApplicationVelloriaVcl.h"
#include "application/GestionRapportErreur.h"
#include "core/DictionnaireExtensions.h"
#include "servers/EntiteAdministrable.h"

namespace {

// The console has no customer number of its own yet: the site identifies the product alone.
QString NumeroClientAssistance()
{
    return {};
}

} // namespace

bool EntiteAssistanceConnectee(TEntiteAdministrable* AEntite)
{
    // A null entity counts as not connected, so callers can pass the pointer without testing it
    // first.
    return AEntite && AEntite->EstConnecte();
}

bool EntiteAssistanceDeverrouillee(TEntiteAdministrable* AEntite)
{
    // This call can start a login, so it belongs in Execute. Visibilite uses the connection test
    // above instead, since merely listing the actions must not prompt anyone.
    return AEntite && AEntite->Deverrouiller();
}

TAAS_AccederForumDiscussionAdminServeur::TAAS_AccederForumDiscussionAdminServeur(
    const TypeDonneesActionAssistanceCP& ADonnees, const TypeDonneesActionAssistanceAdminServeur& ADonneesAdminServeur)
    : TAAS_AccederForumDiscussionCP(ADonnees), FDonneesAdminServeur(ADonneesAdminServeur)
{
}

TypeGenreVisibiliteActionAssistance TAAS_AccederForumDiscussionAdminServeur::Visibilite()
{
    // The inherited rule and the connection must both hold. The inherited part covers the forum
    // switch, so a connected entity still hides the action when that switch is off.
    if (TAAS_AccederForumDiscussionCP::Visibilite() != TypeGenreVisibiliteActionAssistance::GVAA_Visible ||
        !EntiteAssistanceConnectee(FDonneesAdminServeur.EntiteAdministrable))
        return TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
    return TypeGenreVisibiliteActionAssistance::GVAA_Visible;
}

void TAAS_AccederForumDiscussionAdminServeur::Execute()
{
    // The login comes first, and a refusal ends the action silently before the HTTP sessions are
    // looked at. Missing application information also ends it without a message.
    if (!EntiteAssistanceDeverrouillee(FDonneesAdminServeur.EntiteAdministrable) || !FDonneesCP.InformationApplication) return;
    // Reached only after an accepted login. Missing HTTP sessions raise here, at the click,
    // because the constructor of the provider accepts their absence.
    if (!FDonneesCP.SessionsHttp) throw Exception(QStringLiteral("Extension non recensée ISessionsClientsHttp"));
    IInformationApplication* info = FDonneesCP.InformationApplication.Get();
    // held by the application's services until its answer is handled
    const RefPtr<TServiceDemandeAccesForum> service(NewObject<TServiceDemandeAccesForum>(
        FDonneesCP.SessionsHttp.Get(), NewObject<TExploitationReponseAccesSiteClientGraphique>()));
    // Country, name and version come from the administered entity's application information, not
    // from the console's own.
    service->DemanderAccesForum(NumeroClientAssistance(), CodePaysDistribution(info->GetPaysDistribution()), info->GetNom(),
                                info->GetVersion(), true);
}

TAAS_ContacterParTelephoneAdminServeur::TAAS_ContacterParTelephoneAdminServeur(
    const TypeDonneesActionAssistanceCP& ADonnees, const TypeDonneesActionAssistanceAdminServeur& ADonneesAdminServeur)
    : TAAS_ContacterParTelephoneCP(ADonnees), FDonneesAdminServeur(ADonneesAdminServeur)
{
}

TypeGenreVisibiliteActionAssistance TAAS_ContacterParTelephoneAdminServeur::Visibilite()
{
    // The inherited rule depends on the country: a connected entity in France shows this action,
    // while one in Belgium or Canada does not.
    if (TAAS_ContacterParTelephoneCP::Visibilite() != TypeGenreVisibiliteActionAssistance::GVAA_Visible ||
        !EntiteAssistanceConnectee(FDonneesAdminServeur.EntiteAdministrable))
        return TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
    return TypeGenreVisibiliteActionAssistance::GVAA_Visible;
}

void TAAS_ContacterParTelephoneAdminServeur::Execute()
{
    // Same gate as the forum action: login, then application information, and only then the check
    // that raises on missing sessions.
    if (!EntiteAssistanceDeverrouillee(FDonneesAdminServeur.EntiteAdministrable) || !FDonneesCP.InformationApplication) return;
    if (!FDonneesCP.SessionsHttp) throw Exception(QStringLiteral("Extension non recensée ISessionsClientsHttp"));
    IInformationApplication* info = FDonneesCP.InformationApplication.Get();
    const RefPtr<TServiceDemandeRappelTelephonique> service(NewObject<TServiceDemandeRappelTelephonique>(
        FDonneesCP.SessionsHttp.Get(), NewObject<TExploitationReponseAccesSiteClientGraphique>()));
    service->DemanderRappelTelephonique(NumeroClientAssistance(), CodePaysDistribution(info->GetPaysDistribution()),
                                        info->GetNom(), info->GetVersion());
}

TAAS_ContacterParMailAdminServeur::TAAS_ContacterParMailAdminServeur(
    const TypeDonneesActionAssistanceCP& ADonnees, const TypeDonneesActionAssistanceAdminServeur& ADonneesAdminServeur)
    : TAAS_ContacterParMailCP(ADonnees), FDonneesAdminServeur(ADonneesAdminServeur)
{
}

TypeGenreVisibiliteActionAssistance TAAS_ContacterParMailAdminServeur::Visibilite()
{
    // The inherited Visibilite is not consulted here, unlike in the forum and phone actions: the
    // connection alone decides.
    return EntiteAssistanceConnectee(FDonneesAdminServeur.EntiteAdministrable)
               ? TypeGenreVisibiliteActionAssistance::GVAA_Visible
               : TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
}

void TAAS_ContacterParMailAdminServeur::LancerCourrier(IPieceJointeCourrierAssistance* ACapture)
{
    TypePiecesJointesCourrierAssistance pieces;
    // The list takes its own reference to the capture, next to the one held by the calling
    // Execute.
    pieces << RefPtr<IPieceJointeCourrierAssistance>(ACapture);
    // The two null arguments are the database information and the token manager, which go with the
    // option for a mail without an attached database. The HTTP sessions are passed on even when
    // unset, so this path does not raise for them itself.
    TCourrierAssistanceUtile::Lancer(FDonneesCP.InformationApplication.Get(), FDonneesCP.SessionsHttp.Get(),
                                     FDonneesCP.Attente.Get(), nullptr, nullptr, pieces, TypeOptionBaseJointe::objSansBaseJointe);
}

void TAAS_ContacterParMailAdminServeur::Execute()
{
    // No login is asked for in this version, which the remote servers' list uses. The derived
    // class adds that step.
    const RefPtr<IPieceJointeCourrierAssistance> capture(NewObject<TPieceJointeCaptureEcran>());
    LancerCourrier(capture.Get());
}

void TAAS_ContacterParMailAdminServeurMD::Execute()
{
    // This has to stay above the login test: a login dialog leaves time for the clipboard to
    // change. When the login is refused, the capture is simply released on return.
    const RefPtr<IPieceJointeCourrierAssistance> capture(NewObject<TPieceJointeCaptureEcran>());
    if (!EntiteAssistanceDeverrouillee(FDonneesAdminServeur.EntiteAdministrable)) return;
    LancerCourrier(capture.Get());
}

TFournisseurActionsAssistanceBase::TFournisseurActionsAssistanceBase(TEntiteAdministrable* AEntite, const QString& ANomImage)
    : inherited(true), FNomImage(ANomImage)
{
    // Read once, at construction. Without an entity the information stays unset, and the actions
    // that need it return early.
    if (AEntite) FDonneesCP.InformationApplication = AEntite->InformationApplication;
    try {
        FDonneesCP.Attente = GetAttente();
    } catch (const std::exception&) {
        // no wait service (a tool): the support mail uses its own
    }
    // Finding no registered sessions is accepted here, so the lists can still be built and
    // displayed. The forum and phone actions check again when they run.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(FDonneesCP.SessionsHttp);
    FDonneesCP.EnModeClient = false;
    // Stored without a reference count and copied into each entity-aware action, so destroying the
    // entity first would leave them all with a dangling pointer.
    FDonneesAdminServeur.EntiteAdministrable = AEntite;
}

void TFournisseurActionsAssistanceBase::AjouterPagesSite(TListeActionsAssistance<TActionReponse>& AActions)
{
    // The order of these insertions is the order of the list, and the tests compare it exactly.
    // Each call creates new actions, which the list owns.
    AActions.push_back(std::make_unique<TAAS_AccederAideEnLigne>(FDonneesCP));
    AActions.push_back(std::make_unique<TAAS_AccederFaq>(FDonneesCP));
    AActions.push_back(std::make_unique<TAAS_AccederTutoriels>(FDonneesCP));
    AActions.push_back(std::make_unique<TAAS_AccederDocumentation>(FDonneesCP));
    AActions.push_back(std::make_unique<TAAS_AccederRGPD>(FDonneesCP));
}

TListeActionsAssistance<TActionReponse> TFournisseurActionsAssistanceAdminServeurMD::GetActionsReponse()
{
    TListeActionsAssistance<TActionReponse> actions;
    // The forum goes first, which puts the site pages at indexes 1 to 5.
    actions.push_back(std::make_unique<TAAS_AccederForumDiscussionAdminServeurMD>(FDonneesCP, FDonneesAdminServeur));
    AjouterPagesSite(actions);
    return actions;
}

TListeActionsAssistance<TActionService> TFournisseurActionsAssistanceAdminServeurMD::GetActionsService()
{
    TListeActionsAssistance<TActionService> actions;
    // This variant asks for the login before the mail. Mail, phone and update take indexes 0, 1
    // and 2, which the tests use directly.
    actions.push_back(std::make_unique<TAAS_ContacterParMailAdminServeurMD>(FDonneesCP, FDonneesAdminServeur));
    actions.push_back(std::make_unique<TAAS_ContacterParTelephoneAdminServeur>(FDonneesCP, FDonneesAdminServeur));
    // The update action receives no entity, so it stays in the list's visible part even when the
    // server is disconnected.
    actions.push_back(std::make_unique<TAAS_AccesTelechargementMiseAJour>(FDonneesCP));
    return actions;
}

TListeActionsAssistance<TActionReponse> TFournisseurActionsAssistanceListeServeursADistance::GetActionsReponse()
{
    TListeActionsAssistance<TActionReponse> actions;
    // The forum action is left out here, so the list holds the site pages alone.
    AjouterPagesSite(actions);
    return actions;
}

TListeActionsAssistance<TActionService> TFournisseurActionsAssistanceListeServeursADistance::GetActionsService()
{
    TListeActionsAssistance<TActionService> actions;
    // The plain mail action is used, so no login precedes the mail, and there is no phone entry
    // between it and the update.
    actions.push_back(std::make_unique<TAAS_ContacterParMailAdminServeur>(FDonneesCP, FDonneesAdminServeur));
    actions.push_back(std::make_unique<TAAS_AccesTelechargementMiseAJour>(FDonneesCP));
    return actions;
}
