/*
 * Takes the console from an idle TCP client to an administrator's session on the controller, by a
 * state machine whose work is done in idle time. Network events, the login dialog, the user's
 * command and the login answers mostly just set a state;
 * TMachineAEtatsClientControleurMD::Executer then does what that state calls for, one state per
 * call. The usual path runs from DeconnecteDuControleur through the connection, ConnexionPrete,
 * the typing of the login and Logue to EnEdition, while SuspendreRecherche is the common way out.
 * The module, the connection object and the login answers share the machine and its FInformations,
 * which hold the attempts switch and the login in progress.
 */
#include "servers/ClientControleurMD.h"
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "application/FermetureFenetres.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "communication/Interlocuteur.h"
#include "core/DictionnaireExtensions.h"
#include "core/TempsUtc.h"
#include "core/execution/TraceSimple.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/system/Path.h"
#include "core/system/Registre.h"
#include "serialisation/ContexteSerialisation.h"
#include "sessions/tcp/EvenementsTcp.h"

namespace DetailClientControleurMD {

// Serves both as the name of the trace and as the name of the registry value that gives its level.
constexpr char NomTrace[] = "EtatsServeur";
constexpr char CheminNiveauTraces[] = "Software\\Velloria Works\\Traces";
// The attributes of the controller's peer among the interlocutor's.
constexpr int32_t AttributsPairControleur = 8;
// Minutes between two connection attempts.
constexpr double IntervalleTentatives = 0.25;
constexpr int DelaiReveilMs = 500;   // how late an attempt may come after its time

// Always returns a trace, activated or not, so the machine has one from its construction.
std::unique_ptr<TTraceSimple> CreerTrace()
{
    QString dossier;
    RefPtr<IDossierSpecial> dossiers;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossiers) && dossiers)
        dossier = dossiers->GetDossierDonnees();
    const QString fichier = TPath::Make(dossier, QStringLiteral("Debug/Etats.traces"), true);
    std::unique_ptr<TTraceSimple> trace(NewObject<TTraceSimple>(QString::fromLatin1(NomTrace), fichier, true, 2, false));
    VCLRegis::TRegistre registre;
    registre.Chemin = QString::fromLatin1(CheminNiveauTraces);
    const uint32_t niveau = registre.LireEntier(QString::fromLatin1(NomTrace), 0);
    // The bound is applied before the conversion to a signed number: 5 gives level 2, and so does
    // 0xFFFFFFFF, which would otherwise become -1. At 0 the trace stays inactive.
    if (niveau > 0) trace->Activer(int32_t(std::min<uint32_t>(niveau, 2)));
    trace->Tracer(QStringLiteral("Traces des changements d'état :"), 1);
    return trace;
}

bool MessageEnAttente()
{
    // Existence is tested first, so the stack of messages is not asked for when there is none.
    return TSingletonPileMessagesEnAttente::Existe() && GetPileMessagesEnAttente()->ContientEnAttente();
}

}   // namespace DetailClientControleurMD

namespace CCMD = DetailClientControleurMD;
using ECC = TypeEtatClientControleurMD;

// --- the idle service ---

bool TServiceIdleClientLicenceAdminServeurMD::Executer()
{
    // Without a machine the answer is true, the same as from a machine whose step changed nothing.
    return FMachine ? FMachine->Executer() : true;
}

// --- the machine ---

TMachineAEtatsClientControleurMD::TMachineAEtatsClientControleurMD(
    IEntiteClientControleurMD* AEntite, IInterlocuteur* AInterlocuteur, TVwClient* AClient,
    IInformationsMachineAEtats* AInformations, IVerrouillageAdministrationAuthentification* AVerrouillage,
    IManagerGestionnairesLoginClient* AManagerLogin, IGestionNetBaseUtilisateurs* AGestionBase,
    QWidget* AProprietaireFenetre)
    : inherited(true), FProprietaireFenetre(AProprietaireFenetre), FEntite(AEntite), FInterlocuteur(AInterlocuteur),
      FClient(AClient), FInformations(AInformations), FManagerLogin(AManagerLogin), FGestionBase(AGestionBase),
      FVerrouillage(AVerrouillage), FLoginSaisi(TypeLoginChiffre::Create(QString()))
{
    FInformations->SetTentativesActives(true);
    FAbonnes = TInvocateurMultiple::CreerPourType<IAbonneChangementEtatMachineAEtatsClientControleurMD>(
        TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    // The machine can receive idle calls as soon as the service is added below, but its steps do
    // nothing until Activer has been called.
    FTrace = CCMD::CreerTrace();
    FService = RefPtr<TServiceIdleClientLicenceAdminServeurMD>(NewObject<TServiceIdleClientLicenceAdminServeurMD>(this));
    FService->SetActif(true);
    TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
    // Nothing is connected to this timer here: its expiry serves to wake the event loop, so that
    // an idle pass follows and Executer can look at the time again.
    FReveil = std::make_unique<QTimer>();
    FReveil->setSingleShot(true);
    FReveil->setInterval(CCMD::DelaiReveilMs);
}

TMachineAEtatsClientControleurMD::~TMachineAEtatsClientControleurMD()
{
    // The sources of calls are cut one after the other: the network events, then the service's
    // link to the machine, then the service itself, which is counted by reference and may live a
    // little longer.
    Desactiver();
    FService->Detacher();
    TServicesApplication::Enlever(FService.Get());
    // The pointer becomes null by itself if the owner window has already destroyed the dialog.
    // Otherwise the dialog loses its link to the machine first, so that its destruction cannot
    // call back into it.
    if (FFenetreLogin) {
        FFenetreLogin->Gestionnaire = nullptr;
        delete FFenetreLogin.data();
    }
}

// Records and announces the state but does none of its work, so it can be called from a network
// event. A state set again to the same value is announced again.
void TMachineAEtatsClientControleurMD::SetEtat(TypeEtatClientControleurMD AEtat)
{
    const TypeEtatClientControleurMD ancien = FEtat;
    // Assigned before the announcement, so a subscriber that reads the machine's state finds the
    // new one.
    FEtat = AEtat;
    TTraceSimple::FormatterEtTracer(FTrace.get(), QStringLiteral("Passage de %s à %s"), {NomValeur(ancien), NomValeur(AEtat)}, 1);
    FAbonnes->Invoquer()->SurChangementEtat(ancien, AEtat);
}

void TMachineAEtatsClientControleurMD::Activer()
{
    // A second activation would subscribe the same handlers twice, and each event would then be
    // handled twice.
    if (FActive) return;
    TGestionnaireInvocateursMultiples* g = FClient->GetGestionnaireEvenements();
    g->GetInvocateur<TEvenementChangementActivationTcp>()->Abonner(
        TEvenementChangementActivationTcp::De<&TMachineAEtatsClientControleurMD::SurChangementActivationTcp>(this), false);
    g->GetInvocateur<TEvenementConnexionServeur>()->Abonner(
        TEvenementConnexionServeur::De<&TMachineAEtatsClientControleurMD::SurConnexionServeur>(this), false);
    g->GetInvocateur<TEvenementDeconnexionServeur>()->Abonner(
        TEvenementDeconnexionServeur::De<&TMachineAEtatsClientControleurMD::SurDeconnexionServeur>(this), false);
    FActive = true;
}

void TMachineAEtatsClientControleurMD::Desactiver()
{
    // Lets the destructor call this whether or not the machine was activated. The list below has
    // to match the one in Activer: a handler left subscribed would be called on a destroyed
    // machine.
    if (!FActive) return;
    TGestionnaireInvocateursMultiples* g = FClient->GetGestionnaireEvenements();
    g->GetInvocateur<TEvenementChangementActivationTcp>()->Desabonner(
        TEvenementChangementActivationTcp::De<&TMachineAEtatsClientControleurMD::SurChangementActivationTcp>(this));
    g->GetInvocateur<TEvenementConnexionServeur>()->Desabonner(
        TEvenementConnexionServeur::De<&TMachineAEtatsClientControleurMD::SurConnexionServeur>(this));
    g->GetInvocateur<TEvenementDeconnexionServeur>()->Desabonner(
        TEvenementDeconnexionServeur::De<&TMachineAEtatsClientControleurMD::SurDeconnexionServeur>(this));
    FActive = false;
}

bool TMachineAEtatsClientControleurMD::SetServiceActif(bool AActif)
{
    // The former value is returned so that a caller can suspend the service for a while and put it
    // back as it was.
    const bool avant = FService->GetActif();
    FService->SetActif(AActif);
    return avant;
}

void TMachineAEtatsClientControleurMD::InitialiserSaisie(QString& ACaption, TypeLoginChiffre& ALogin,
                                                         bool& AIdentifiantModifiable)
{
    ACaption.clear();
    // The dialog opens on the last login the entity remembers, which the user may still change.
    ALogin = FEntite->GetDernierLogin();
    AIdentifiantModifiable = true;
}

void TMachineAEtatsClientControleurMD::VerifierSaisie(const TypeLoginChiffre& ALogin,
                                                      const TypeMotDePasseChiffre& AMotDePasse)
{
    // A copy kept until the controller accepts it: the entity is told to remember it in the Logue
    // step, so a refused login does not replace the last good one.
    FLoginSaisi = ALogin.Dupliquer();
    const RefPtr<IInfosLogin> infos(NewObject<TInfosLoginVelloria>(
        QString(), TypeGenreBaseDemandee::GBD_BasePubliee, QString(), ALogin, AMotDePasse,
        TypeModeDeLogin::ML_ModeAdministratif, TypeMethodeDeLogin::ML_Standard, TypeStatutConnexion::DemandeInvite,
        TypeDemandeJeton::DJ_Non, FGestionBase));
    // The login data must be in place before the state changes, because the LoginSaisi step takes
    // them from there to send them. The dialog's call returns without waiting for the controller.
    FInformations->SetInfosLogin(infos.Get());
    SetEtat(ECC::ECC_LoginSaisi);
}

void TMachineAEtatsClientControleurMD::AnnulerSaisie()
{
    // Cancelling gives up more than the dialog: the next step also closes the connection and stops
    // the attempts, until the user asks to connect again.
    SetEtat(ECC::ECC_SuspendreRecherche);
}

void TMachineAEtatsClientControleurMD::SurChangementActivationTcp(bool AActive)
{
    // The end of the activity is not handled here; the disconnection event does that.
    if (AActive) SetEtat(ECC::ECC_EnCoursDeConnexion);
}

void TMachineAEtatsClientControleurMD::SurConnexionServeur(int32_t, int32_t)
{
    // The TCP link alone is not enough to log in. The machine waits in this state until the
    // controller's identification reaches SurHostServeurRecu.
    SetEtat(ECC::ECC_ConnecteAuControleur);
}

void TMachineAEtatsClientControleurMD::SurDeconnexionServeur(const QString&)
{
    // Closes the windows left open over the entity, since what they were editing depended on the
    // connection that has just gone.
    if (FEntite->EntiteAffichee() && FProprietaireFenetre) SortirDeSaisieEtFermerFenetres(FProprietaireFenetre.data());
    // A requested stop must survive the disconnection that it causes. Moving to
    // DeconnecteDuControleur here would start the search for the controller again.
    if (FEtat != ECC::ECC_SuspendreRecherche) SetEtat(ECC::ECC_DeconnecteDuControleur);
}

// Used in three ways: shown and open while the login is typed, shown but locked while the answer
// is awaited, hidden and locked in the other cases.
void TMachineAEtatsClientControleurMD::AfficherFenetreLogin(bool AVisible, bool ASaisieAutorisee)
{
    if (!FFenetreLogin) {
        if (!AVisible) return;   // nothing to hide before the first showing
        FFenetreLogin = NewObject<TDlgVerificationMDP>(FProprietaireFenetre.data());
        FFenetreLogin->Gestionnaire = this;
        // Not modal, so show() returns at once and the idle step that called it can finish.
        FFenetreLogin->setModal(false);
    }
    // Unlocked before it is shown, so that it can take the focus ready for typing; the locking
    // comes after the showing or hiding.
    if (ASaisieAutorisee) FFenetreLogin->AutoriserSaisie();
    if (AVisible) {
        FFenetreLogin->show();
        FFenetreLogin->raise();
        FFenetreLogin->activateWindow();
    } else {
        FFenetreLogin->hide();
    }
    if (!ASaisieAutorisee) FFenetreLogin->InterdireSaisie();
}

void TMachineAEtatsClientControleurMD::FermerConnexion()
{
    try {
        FClient->Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), true);
    } catch (const std::exception&) {
        // the client's events move the machine on
    }
}

void TMachineAEtatsClientControleurMD::OuvrirConnexion()
{
    try {
        FClient->Activer(TypeContexteActivation(), false);
    } catch (const std::exception&) {
        // a failed attempt comes back as the client's disconnection
    }
}

void TMachineAEtatsClientControleurMD::PreparerPairControleur()
{
    // Without an interlocutor there is no peer to prepare, and the connection goes on without this
    // step.
    if (!FInterlocuteur) return;
    const RefPtr<IInterlocuteur> pair = GetInterlocuteurConnecteAvecAttributs(FInterlocuteur.Get(), CCMD::AttributsPairControleur);
    // The context carries the entity's token and is given to the peer before the remote services
    // are fetched, so that it is already there for those exchanges.
    const RefPtr<IContexteSerialisation> contexte(NewObject<TContexteSerialisationMemorisationJeton>(FEntite->GetJetonEntite()));
    pair->SetContexteSerialisation(contexte.Get());
    // its services (login, user base, secret) and its notices, read once per connection, from the
    // idle step: a remote call cannot wait inside the network's own delivery
    pair->RecupererProxiesDistants(nullptr);
}

// Returns true when the state is the same at the end as at the start, and false when it has
// changed, after telling the entity.
bool TMachineAEtatsClientControleurMD::Executer()
{
    // FEnCours stops a step from starting inside another, which can happen if a remote call or a
    // window lets events through. The machine also holds still while a message waits to be shown.
    if (!FActive || FEnCours || CCMD::MessageEnAttente()) return true;
    FEnCours = true;
    // The switch works on this copy, while FEtat may move during the step, through the step itself
    // or through events raised by its calls.
    const TypeEtatClientControleurMD depart = FEtat;
    try {
        switch (depart) {
        case ECC::ECC_SuspendreRecherche:
            AfficherFenetreLogin(false, false);
            // Closed while the state is still SuspendreRecherche: a disconnection event raised by
            // this call then leaves the state alone, as SurDeconnexionServeur requires.
            FermerConnexion();
            FInformations->SetTentativesActives(false);
            SetEtat(ECC::ECC_RechercheSuspendue);
            break;
        case ECC::ECC_DeconnecteDuControleur:
            AfficherFenetreLogin(false, false);
            // A new attempt needs a port, an address and no block. The block is set on an
            // incompatible version, where trying again with the same parameters would only bring
            // back the same message.
            if (!FReconnexionBloquee && FClient->GetPortDistant() != 0 && !FClient->GetAdresseDistant().isEmpty())
                SetEtat(ECC::ECC_ControleurTrouveOuDeconnecteDuServeur);
            else
                SetEtat(ECC::ECC_SuspendreRecherche);
            break;
        case ECC::ECC_ControleurTrouveOuDeconnecteDuServeur:
            // 0.25 minute is 15 seconds. Before that time has passed the state is kept and the
            // question is put again at a later idle pass.
            if (FInformations->DoitTenter(CCMD::IntervalleTentatives, 0, false)) {
                FInformations->NoterTentative();
                // Set before the connection is opened, because opening it can raise events that
                // set a later state. Set afterwards, this one would overwrite theirs.
                SetEtat(ECC::ECC_EnCoursDeConnexion);
                AfficherFenetreLogin(false, false);
                OuvrirConnexion();
            } else if (!FReveil->isActive()) {
                FReveil->start();
            }
            break;
        case ECC::ECC_ConnexionPrete:
            // the identification comes before the peer's own greeting: no login before it is there
            if (FInterlocuteur && !TrouverInterlocuteurConnecteAvecAttributs(FInterlocuteur.Get(), CCMD::AttributsPairControleur))
                break;
            // If the entity is not on screen the state stays ConnexionPrete, and the dialog waits
            // until the entity is displayed.
            if (FEntite->EntiteAffichee()) {
                SetEtat(ECC::ECC_EnCoursDeSaisieDuLogin);
                AfficherFenetreLogin(true, true);
            }
            try {
                PreparerPairControleur();
            } catch (const std::exception&) {
                // The dialog may already be on screen; the step for this state hides it and closes
                // the connection.
                SetEtat(ECC::ECC_SuspendreRecherche);
            }
            break;
        case ECC::ECC_EnCoursDeSaisieDuLogin:
            // The user has moved to another entity. The connection is kept, and going back to
            // ConnexionPrete brings the dialog up again when this entity is shown once more.
            if (!FEntite->EntiteAffichee()) {
                AfficherFenetreLogin(false, false);
                SetEtat(ECC::ECC_ConnexionPrete);
            }
            break;
        case ECC::ECC_LoginSaisi: {
            // Set before the request is sent: if the answer arrived during SeLoguer, a state set
            // after the call would erase the result.
            SetEtat(ECC::ECC_EnCoursDeLogin);
            AfficherFenetreLogin(true, false);
            const RefPtr<IInfosLogin> infos = FInformations->GetInfosLogin();
            // Without login data or a login manager no request can go out and no answer would ever
            // release the locked dialog.
            if (!infos || !FManagerLogin) {
                SetEtat(ECC::ECC_SuspendreRecherche);
                break;
            }
            // Sets the mode again on the object about to be sent, because it comes from the shared
            // information and not straight from VerifierSaisie.
            infos->SetModeLogin(TypeModeDeLogin::ML_ModeAdministratif);
            infos->SetStatutDemande(TypeStatutConnexion::DemandeInvite);
            infos->SetDemandeJeton(TypeDemandeJeton::DJ_Non);
            try {
                FManagerLogin->SeLoguer(infos.Get());
            } catch (const std::exception&) {
                // no answer will come: the dialog must not stay locked for ever
                SetEtat(ECC::ECC_SuspendreRecherche);
            }
            break;
        }
        case ECC::ECC_Logue:
            AfficherFenetreLogin(false, false);
            // Reached only through an accepted login, so what is remembered here is known to be
            // valid.
            FEntite->SurMemorisationLogin(FLoginSaisi);
            // Unlocked before EnEdition is announced, so that subscribers to that state find the
            // administration already open.
            if (FVerrouillage) FVerrouillage->SetVerrouille(false);
            SetEtat(ECC::ECC_EnEdition);
            break;
        // The states without a case, such as EnCoursDeConnexion, EnCoursDeLogin or EnEdition, wait
        // for a network event, a login answer or the user.
        default:
            break;
        }
    } catch (...) {
        // Without this reset one exception would leave the machine refusing all its later steps.
        // The exception itself still goes to the caller.
        FEnCours = false;
        throw;
    }
    FEnCours = false;
    // Compares the two ends of the step only: a state that changed and came back in the meantime
    // is not signalled.
    if (FEtat != depart) {
        FEntite->SignalerChangementEtat();
        return false;
    }
    return true;
}

// --- the entity's derived state ---

uint8_t EtatConnexionControleur(bool AAvecInterlocuteur, bool AClientActif, bool AClientConnecte,
                                TypeEtatClientControleurMD AEtatMachine, bool ATentativesActives)
{
    // The codes: 0 without an interlocutor, 1 disconnected and at rest, 2 trying to connect, 3
    // connected, 4 connected with the login accepted. The two functions below turn them into
    // texts.
    if (!AAvecInterlocuteur) return 0;
    if (AClientActif) {
        if (!AClientConnecte) return 2;
        return AEtatMachine == ECC::ECC_EnEdition ? 4 : 3;
    }
    // Between two attempts the client is inactive although the search goes on. That still gives 2,
    // so the user keeps the means to interrupt it.
    return ATentativesActives ? 2 : 1;
}

QString LibelleEtatConnexionControleur(uint8_t AEtatConnexion)
{
    return AEtatConnexion == 3 || AEtatConnexion == 4 ? QStringLiteral("Connecté au contrôleur")
                                                      : QStringLiteral("Déconnecté du contrôleur");
}

void LibelleActionConnexionControleur(uint8_t AEtatConnexion, QString& ACaption, bool& AActive)
{
    // Codes 0 and 1 both offer to connect. A code above 4 gets the same caption but a disabled
    // action.
    AActive = AEtatConnexion <= 4;
    if (AEtatConnexion == 2) ACaption = QStringLiteral("Interrompre");
    else if (AEtatConnexion == 3 || AEtatConnexion == 4) ACaption = QStringLiteral("Se déconnecter");
    else ACaption = QStringLiteral("Se connecter");
}

// --- the module ---

QString TexteGenreErreurSocket(TErrorEvent AErrorEvent)
{
    switch (AErrorEvent) {
    case TErrorEvent::eeGeneral: return QStringLiteral("Erreur générale");
    case TErrorEvent::eeSend: return QStringLiteral("Erreur d'envoi");
    case TErrorEvent::eeReceive: return QStringLiteral("Erreur de lecture");
    case TErrorEvent::eeConnect:
    case TErrorEvent::eeLookup: return QStringLiteral("Connexion impossible");
    case TErrorEvent::eeDisconnect: return QStringLiteral("Erreur fermeture de connexion");
    case TErrorEvent::eeAccept: return QStringLiteral("Problème acceptation connexion cliente");
    }
    // Reached by a value outside the ones listed, which a converted number can be.
    return QStringLiteral("Erreur inconnue");
}

TModuleClientControleurMD::TModuleClientControleurMD(IInformationApplication* AInformationConsole,
                                                     IEntiteClientControleurMD* AEntite, TVwClient* AClient)
    : inherited(true), FEntite(AEntite), FClient(AClient), FInformationConsole(AInformationConsole)
{
    // The client asks this when the server identifies itself. Two results let the connection go
    // on, an update being useless or merely possible; any other blocks it.
    FClient->VerificationCompatibilite = [this](const TEnvoiHostServeur& AHost, bool& ABloquant) {
        TypeCauseIncompatibiliteApplication cause = TypeCauseIncompatibiliteApplication::CIA_AucuneIncompatibilite;
        const TypeCompatibiliteApplications c = VerifierCompatibiliteHost(AHost, cause);
        ABloquant = c != TypeCompatibiliteApplications::CA_MiseAJourInutile &&
                    c != TypeCompatibiliteApplications::CA_MiseAJourPossible;
        return c;
    };
    FClient->SurAcceptationHostServeur = [this](const TEnvoiHostServeur& AHost) { return SurHostServeurRecu(AHost); };
    TGestionnaireInvocateursMultiples* g = FClient->GetGestionnaireEvenements();
    g->GetInvocateur<TEvenementMauvaisFormatEchangeDonnees>()->Abonner(
        TEvenementMauvaisFormatEchangeDonnees::De<&TModuleClientControleurMD::SurMauvaisFormatEchangeDonnees>(this), false);
    g->GetInvocateur<TEvenementVersionServeurIncompatible>()->Abonner(
        TEvenementVersionServeurIncompatible::De<&TModuleClientControleurMD::SurVersionServeurIncompatible>(this), false);
    g->GetInvocateur<TEvenementErreurSocketTCP>()->Abonner(
        TEvenementErreurSocketTCP::De<&TModuleClientControleurMD::SurErreurSocketTCP>(this), false);
    // Held by one counted reference and reached through two interfaces, one for the notices
    // received and one for the disconnections requested. Its callback captures this module.
    FDeconnexion = RefPtr<TGestionDeconnexionApplicatif>(NewObject<TGestionDeconnexionApplicatif>(
        FClient, [this](int32_t AIdent, TypeModeDeconnexionApplicatif AMode, int64_t ADelai) {
            SurDeconnexionApplicatif(AIdent, AMode, ADelai);
        }));
    FNotifDeconnexion = FDeconnexion.Get();
    FGestionDeconnexion = FDeconnexion.Get();
}

TModuleClientControleurMD::~TModuleClientControleurMD()
{
    // These callbacks and the subscriptions below all point to this module. The client could call
    // them after its destruction if they stayed in place.
    FClient->VerificationCompatibilite = nullptr;
    FClient->SurAcceptationHostServeur = nullptr;
    TGestionnaireInvocateursMultiples* g = FClient->GetGestionnaireEvenements();
    g->GetInvocateur<TEvenementMauvaisFormatEchangeDonnees>()->Desabonner(
        TEvenementMauvaisFormatEchangeDonnees::De<&TModuleClientControleurMD::SurMauvaisFormatEchangeDonnees>(this));
    g->GetInvocateur<TEvenementVersionServeurIncompatible>()->Desabonner(
        TEvenementVersionServeurIncompatible::De<&TModuleClientControleurMD::SurVersionServeurIncompatible>(this));
    g->GetInvocateur<TEvenementErreurSocketTCP>()->Desabonner(
        TEvenementErreurSocketTCP::De<&TModuleClientControleurMD::SurErreurSocketTCP>(this));
}

uint64_t TModuleClientControleurMD::Maintenant() const
{
    // In milliseconds. The end of a suspension is both computed and tested with this clock, so a
    // replaced clock moves the two together.
    return FHorloge ? FHorloge() : TickCourantMs();
}

TGestionnaireInvocateursMultiples* TModuleClientControleurMD::GetGestionnaireEvenements()
{
    return FClient->GetGestionnaireEvenements();
}

void TModuleClientControleurMD::Deconnecter(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs, bool ADesactiver)
{
    FGestionDeconnexion->Deconnecter(AMode, ADelaiMs, ADesactiver);
}

TypeCompatibiliteApplications TModuleClientControleurMD::VerifierCompatibiliteHost(
    const TEnvoiHostServeur& AHost, TypeCauseIncompatibiliteApplication& ACause)
{
    // One bit per product, at the position of its ordinal: ordinals 0 and 3 would give 1 + 8 = 9.
    // A server with no assigned product is accepted as well as one of this product.
    const uint32_t produits = (1u << Ordinal(TypeProduitVelloriaWorks::PVW_NONASSIGNE)) |
                              (1u << Ordinal(TypeProduitVelloriaWorks::PVW_MD));
    const uint32_t genres = 1u << Ordinal(FGenreApplicationAttendu);
    const TypeCompatibiliteApplications c = AHost.EvaluerCompatibilite(3, 0, 0, produits, genres, ACause);
    // Kept for SurVersionServeurIncompatible, which falls back on it when its event arrives
    // without a cause.
    FDerniereCause = ACause;
    return c;
}

bool TModuleClientControleurMD::SurHostServeurRecu(const TEnvoiHostServeur& AHost)
{
    FIdentServeurDonnees = AHost.IdentServeurDonnees();
    // From here the machine may ask for the login. The server's identifier is stored first,
    // because SetEtat calls its subscribers before it returns.
    if (FMachine) FMachine->SetEtat(ECC::ECC_ConnexionPrete);
    return true;
}

void TModuleClientControleurMD::SurMauvaisFormatEchangeDonnees(const QString&, const QString&)
{
    // Stops the search instead of leaving the machine to try again every 15 seconds with a peer
    // whose data cannot be read.
    if (FMachine) FMachine->SetEtat(ECC::ECC_SuspendreRecherche);
}

void TModuleClientControleurMD::SurErreurSocketTCP(TErrorEvent AErrorEvent, int32_t)
{
    const QString texte = Format(QStringLiteral("Une erreur réseau est survenue (\"%s\")."), {TexteGenreErreurSocket(AErrorEvent)}) +
                          QStringLiteral("\r\nVérifiez les paramètres de communication et l'état des applications.");
    // Informs the user without touching the machine, whose state follows the client's connection
    // and disconnection events.
    FEntite->AjouterMessageServeur(texte, QString());
}

void TModuleClientControleurMD::SurVersionServeurIncompatible(const TEnvoiHostServeur& AHost,
                                                              TypeCauseIncompatibiliteApplication ACause)
{
    using Cause = TypeCauseIncompatibiliteApplication;
    if (ACause == Cause::CIA_AucuneIncompatibilite) ACause = FDerniereCause;
    const QString nom = FInformationConsole ? FInformationConsole->GetNomApplication() : QString();
    QString titre;
    QString texte;
    // Here the address leads to an application of the wrong kind, so the text speaks of the
    // parameters. The other causes are differences of version, shown as two lines, the console's
    // and then the remote one's.
    if (ACause == Cause::CIA_ApplicationsIncompatibles) {
        titre = QStringLiteral("Paramètres de connexion incorrects");
        if (FGenreApplicationAttendu == TypeGenreApplicationVelloria::GAV_ServeurDonnees)
            texte = Format(QStringLiteral("%s est paramétré pour se connecter au serveur mais l'adresse IP et le n° de port "
                                          "renseignés correspondent au contrôleur."), {nom});
        else if (FGenreApplicationAttendu == TypeGenreApplicationVelloria::GAV_Controleur)
            texte = Format(QStringLiteral("%s est paramétré pour se connecter au contrôleur mais l'adresse IP et le n° de port "
                                          "renseignés correspondent au serveur."), {nom});
        else
            texte = Format(QStringLiteral("Vous ne pouvez pas vous connecter à %s"), {AHost.StrVersion()});
    } else {
        titre = QStringLiteral("Télécharger la version compatible");
        QString locale = FInformationConsole ? FInformationConsole->GetNomAvecVersion(4, 0) : QString();
        QString distante = AHost.StrVersion();
        // The country codes are added when the distributions differ, because the two lines could
        // otherwise look the same.
        if (ACause == Cause::CIA_DistributionsIncompatibles) {
            if (FInformationConsole)
                locale += QStringLiteral(" - ") + CodePaysDistribution(FInformationConsole->GetPaysDistribution());
            distante += QStringLiteral(" - ") + CodePaysDistribution(AHost.PaysDeDistribution());
        }
        texte = locale + QStringLiteral("\r\n") + distante;
    }
    // The disconnection that follows then leads to SuspendreRecherche and not to a new attempt.
    // The user's next connection command lifts the block.
    if (FMachine) FMachine->SetReconnexionBloquee(true);
    FEntite->AjouterMessageServeur(texte, titre);
}

void TModuleClientControleurMD::SurDeconnexionApplicatif(int32_t, TypeModeDeconnexionApplicatif ACause,
                                                         int64_t ADelaiAvantReconnexionMs)
{
    // The other causes of disconnection need nothing more here; the client's own disconnection
    // event is enough to move the machine.
    if (ACause != TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee) return;
    if (FMachine) FMachine->SetEtat(ECC::ECC_SuspendreRecherche);
    FEntite->AjouterMessageServeur(
        QStringLiteral("Vous avez dépassé le nombre de mauvaises identifications autorisées. Votre accès au serveur est "
                       "momentanément suspendu.\r\nVeuillez patienter avant de vous reconnecter."),
        QStringLiteral("Accès au serveur suspendu !"));
    // A negative delay is brought to 0, since its conversion to unsigned would give an end almost
    // out of reach. At 100000 a delay of 60000 gives 160000, and a delay of -1 gives 100000, which
    // is already over.
    FFinSuspension = Maintenant() + uint64_t(std::max<int64_t>(ADelaiAvantReconnexionMs, 0));
}

// --- the connection ---

TGestionConnexionClientControleur::TGestionConnexionClientControleur(IEntiteClientControleurMD* AEntite,
                                                                     IParametresConnexionServiceNTClient* AParametres,
                                                                     IMachineAEtatsClientControleurMD* AMachine,
                                                                     IInformationsMachineAEtats* AInformations,
                                                                     IGestionClient* AModule)
    : inherited(true), FEntite(AEntite), FParametres(AParametres), FMachine(AMachine), FInformations(AInformations),
      FModule(AModule)
{
    // The display can be replaced through this member. The leading :: is needed, because the bare
    // name would mean the member itself.
    MessageInformation = [](const QString& AMessage) { ::MessageInformation(AMessage, QString()); };
}

uint8_t TGestionConnexionClientControleur::GetEtatConnexion()
{
    // The tests below rely on the order of the states in their enumeration, so a state inserted
    // there can change the result. These codes, 0 at rest, 1 connecting, 2 identified, are not
    // those of EtatConnexionControleur.
    const uint8_t e = uint8_t(Ordinal(FMachine->GetEtat()));
    if (e >= uint8_t(Ordinal(ECC::ECC_DeconnecteDuControleur)) && e <= uint8_t(Ordinal(ECC::ECC_ConnecteAuControleur)))
        return 1;
    if (e >= uint8_t(Ordinal(ECC::ECC_ConnexionPrete)) && e <= uint8_t(Ordinal(ECC::ECC_EnEdition))) return 2;
    return 0;
}

uint16_t TGestionConnexionClientControleur::GetPortTCP()
{
    return FModule->GetClient()->GetPortDistant();
}

void TGestionConnexionClientControleur::SetPortTCP(uint16_t APort)
{
    // The client receives the value for its next connection and the parameters receive it for
    // keeping. Reading goes through the client, so writing to the parameters alone would not be
    // seen.
    FModule->GetClient()->SetPortDistant(APort);
    if (FParametres) FParametres->SetPortTCPServeur(APort);
}

QString TGestionConnexionClientControleur::GetAdresseIP()
{
    return FModule->GetClient()->GetAdresseDistant();
}

void TGestionConnexionClientControleur::SetAdresseIP(const QString& AAdresse)
{
    FModule->GetClient()->SetAdresseDistant(AAdresse);
    if (FParametres) FParametres->SetAdresseIPServeur(AAdresse);
}

void TGestionConnexionClientControleur::InitialiserParametres()
{
    TVwClient* client = FModule->GetClient();
    client->ReinitialiserParametres();
    // With an empty address the machine cannot make an attempt: its DeconnecteDuControleur step
    // goes on to SuspendreRecherche until an address is entered.
    client->SetAdresseDistant(QString());
    client->SetPortDistant(PortParDefaut);
    if (FParametres) {
        // Read back from the client and not written from the constants, so the parameters hold
        // exactly what the client has kept.
        FParametres->SetAdresseIPServeur(client->GetAdresseDistant());
        FParametres->SetPortTCPServeur(client->GetPortDistant());
    }
}

// One command for both directions: it stops whatever is active or being tried, and otherwise
// starts a connection, unless a suspension is still running.
void TGestionConnexionClientControleur::ConnecterOuDeconnecter()
{
    // the action reads "Interrompre" while attempts are on, the client idle before its next try: that stops too
    if (FModule->GetClient()->EstActif() || FMachine->GetEtat() == ECC::ECC_ControleurTrouveOuDeconnecteDuServeur ||
        FInformations->TentativesActives()) {
        // The stop leaves no block behind, so a later disconnection is judged on its own causes.
        FMachine->SetReconnexionBloquee(false);
        FInformations->SetTentativesActives(false);
        FMachine->SetEtat(ECC::ECC_SuspendreRecherche);
        return;
    }
    // The module's clock is used when the module is of the known class, since the end of the
    // suspension was computed with it. Any other client is compared with the system's tick count.
    const auto* module = dynamic_cast<TModuleClientControleurMD*>(FModule.Get());
    const uint64_t maintenant = module ? module->Maintenant() : TickCourantMs();
    // With an end at 160000, a request at 159999 is refused and one at 160000 goes through.
    if (maintenant < FModule->GetFinSuspension()) {
        FMachine->SetEtat(ECC::ECC_SuspendreRecherche);
        if (MessageInformation)
            MessageInformation(QStringLiteral("Votre adresse IP est actuellement blacklistée.\r\nVeuillez patienter ..."));
        return;
    }
    // Both switches are set before the state: if the block remained, the DeconnecteDuControleur
    // step would suspend the search at once. That state is where a connection begins, with the
    // attempt itself made in a later step.
    FMachine->SetReconnexionBloquee(false);
    FInformations->SetTentativesActives(true);
    FMachine->SetEtat(ECC::ECC_DeconnecteDuControleur);
}

bool TGestionConnexionClientControleur::EstActif()
{
    return FModule->GetClient()->EstActif();
}

// --- the login answers ---

TGestionReponseLoginClientControleur::TGestionReponseLoginClientControleur(IManagerGestionnairesLoginClient* AManager,
                                                                           IMachineAEtatsClientControleurMD* AMachine,
                                                                           IInformationsMachineAEtats* AInformations,
                                                                           IEntiteClientControleurMD* AEntite)
    : inherited(AManager), FMachine(AMachine), FInformations(AInformations), FEntite(AEntite)
{
}

void TGestionReponseLoginClientControleur::SurReponseLogin(uint8_t, uint32_t, bool, TypeStatutConnexion,
                                                           TypeStatutConnexion, bool, TypeResultatReponseLogin AResultat,
                                                           const QString&)
{
    using R = TypeResultatReponseLogin;
    // the typed password has done its work: it does not stay in memory until the next login
    if (const auto infos = Interroger<IInfosLoginVelloria>(FInformations->GetInfosLogin()))
        infos->SetMotDePasse(TypeMotDePasseChiffre::Create(QString()));
    switch (AResultat) {
    case R::RRL_LoginOk:
        // The dialog and the unlocking are left to the machine's next step, outside the delivery
        // of the answer.
        FMachine->SetEtat(ECC::ECC_Logue);
        break;
    case R::RRL_LoginInconnu:
    case R::RRL_MotDePasseIncorrect:
    case R::RRL_DroitsInsuffisants:
    case R::RRL_GroupeInconnu:
        // The four refusals share one message, which does not tell the user which of them
        // occurred. The connection is closed by the next step, so another try begins with a new
        // connection.
        FMachine->SetEtat(ECC::ECC_SuspendreRecherche);
        FEntite->AjouterMessageServeur(QStringLiteral("Causes possibles : \r\n- identifiant invalide\r\n- mot de passe "
                                                      "incorrect\r\n- autorisations insuffisantes"),
                                       QStringLiteral("Échec lors de l'identification"));
        break;
    case R::RRL_UtilisateurDesactive:
        // The state is changed before the message is added, because the machine makes no step
        // while a message is waiting.
        FMachine->SetEtat(ECC::ECC_SuspendreRecherche);
        FEntite->AjouterMessageServeur(QStringLiteral("Votre compte a été désactivé."), QString());
        break;
    default:
        // For the remaining results the connection is kept: the next step shows the dialog again,
        // open for typing, if the entity is displayed.
        FMachine->SetEtat(ECC::ECC_ConnexionPrete);
        break;
    }
}
