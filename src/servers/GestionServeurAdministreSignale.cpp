/*
 * Connects the console to one administered server, retries at intervals, checks what the peer
 * announces and gives access to the services of the server once connected. The constructor wires
 * connector, interlocutor and subscriber; AfterConstruction activates them and makes the first
 * attempt, and an idle service repeats it. SurConnexion and SurDeconnexion, relayed by the
 * subscriber, set and clear InterlocuteurServeur, on which the state and the service lookups
 * depend. BeforeDestruction detaches the idle service and the subscriber from the entity before it
 * closes the connection. A newer server leads to an update offer, run later as a deferred
 * treatment.
 */
#include "servers/GestionServeurAdministreSignale.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateursInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "core/Format.h"
#include "core/execution/MainLoopServices.h"
#include <QCoreApplication>
#include "core/ResourceString.h"
#include "network/PointDAttacheClientSocket.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "serialisation/ContexteSerialisation.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/MessagesServeur.h"

VW_RESOURCESTRING(SServiceWindowsAssocie, "Service Windows associé : %s");
VW_RESOURCESTRING(SMessageIncompatibilite, "%s ne peut pas administrer à distance %s.\r\nLes deux applications sont incompatibles.");
VW_RESOURCESTRING(SPaysDifferents, "Les deux applications ne sont pas du même pays de distribution (%s - %s).");
VW_RESOURCESTRING(SServeurIncompatible, "Serveur incompatible");

namespace {
constexpr uint32_t AccesGeneriqueLectureEcriture = 0xC0000000u;   // GENERIC_READ | GENERIC_WRITE
} // namespace

// When the account NomCompteServiceProduit cannot be found, the current user stands in for it.
uint32_t UtilisateurServeursLocaux()
{
    uint32_t u = 0;
    return FindUser(NomCompteServiceProduit, u) ? u : CurrentUser();
}

// --- the connection's wait ---

void TAttenteConnexionServeur::Attendre(IConditionFinDAttente* ACondition, int64_t APas)
{
    // The supplied wait is used only while the main loop runs. Otherwise the inherited wait takes
    // over with a step limited to 20: 0 and 50 both become 20, while 5 stays 5.
    if (FAttente && !MainLoopServices::Termine()) FAttente->Attendre(ACondition, APas);
    else inherited::Attendre(ACondition, APas <= 0 || APas > 20 ? 20 : APas);
}

void TAttenteConnexionServeur::Reveiller(TThread* AThread)
{
    // Both waits are woken, because Attendre may be blocked in either of them depending on the
    // test it made on entry.
    inherited::Reveiller(AThread);
    if (FAttente) FAttente->Reveiller(AThread);
}

void TAttenteConnexionServeur::DoitAttendre(bool& AAttendre, bool& AReverifier)
{
    // Each round handles Qt events for up to 5 ms and then runs the idle services, so the console
    // stays responsive during a call. Event handlers and idle services, the reconnection one
    // included, can therefore run in the middle of a wait.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    // a step of sleep between rounds: a thread that takes its time to stop costs nothing meanwhile
    AAttendre = true;
    AReverifier = true;
}

// --- attach points ---

TInstanciateurPointDAttacheTubeNomme::TInstanciateurPointDAttacheTubeNomme(const QString& ANomTube, uint32_t AUtilisateurServeur)
    : inherited(true), FNomTube(ANomTube), FUtilisateurServeur(AUtilisateurServeur)
{
}

RefPtr<IPointDAttacheCanauxCommunication> TInstanciateurPointDAttacheTubeNomme::CreerPointDAttache()
{
    const RefPtr<TPointDAttacheClientTubeNomme> p(NewObject<TPointDAttacheClientTubeNomme>(FNomTube, AccesGeneriqueLectureEcriture, 0u));
    // a process of another account that took the name first is refused before anything is sent
    p->ExigerUtilisateurServeur(FUtilisateurServeur);
    return RefPtr<IPointDAttacheCanauxCommunication>(p.Get());
}

RefPtr<IPointDAttacheCanauxCommunication> TInstanciateurPointDAttacheSocket::CreerPointDAttache()
{
    // A host name takes precedence and is paired with FPort; when it is empty, the point is built
    // from FAdresse alone.
    if (!FHote.isEmpty()) return RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheClientSocket>(FHote, FPort));
    return RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheClientSocket>(FAdresse));
}

// --- reconnection ---

TServiceReconnexionServeurAdministre::TServiceReconnexionServeurAdministre(TGestionServeurAdministreSignale* AEntite)
    : inherited(true), FEntite(AEntite), FProchaineTentative(TickServeursAdministres() + DelaiReconnexionMs),
      FReveil(std::make_unique<QTimer>())
{
    // One shot per arming: once it has expired, Executer starts it again, so an active timer means
    // that a wake-up is still to come.
    FReveil->setSingleShot(true);
    // the timeout only wakes the loop: the idle step that follows runs Executer
    QObject::connect(FReveil.get(), &QTimer::timeout, FReveil.get(), [] {});
}

TServiceReconnexionServeurAdministre::~TServiceReconnexionServeurAdministre() = default;

void TServiceReconnexionServeurAdministre::SetActif(bool AValeur)
{
    inherited::SetActif(AValeur);
    // Switching on keeps the existing deadline instead of starting a new delay. If it passed while
    // the service was off, the timer is started for 1 ms and the attempt follows on the next idle
    // pass.
    if (AValeur) ArmerReveil();
    else FReveil->stop();
}

void TServiceReconnexionServeurAdministre::ArmerReveil()
{
    const uint64_t maintenant = TickServeursAdministres();
    // The comparison must come before the subtraction: the ticks are unsigned, and a deadline
    // already passed would wrap round to a huge delay.
    const uint64_t delai = FProchaineTentative > maintenant ? FProchaineTentative - maintenant : 0;
    // The extra millisecond aims the wake-up just past the deadline, since Executer does nothing
    // before it: with 300 ms left, the timer gets 301.
    FReveil->start(int(std::min<uint64_t>(delai, DelaiReconnexionMs)) + 1);
}

bool TServiceReconnexionServeurAdministre::Executer()
{
    if (FEntite && TickServeursAdministres() >= FProchaineTentative) {
        // The deadline moves before the attempt is made, so an idle pass that runs while
        // Reconnecter is waiting finds it in the future and does not start a second attempt.
        FProchaineTentative = TickServeursAdministres() + DelaiReconnexionMs;
        FEntite->Reconnecter();
    }
    // The expired timer is restarted here for the next deadline; one still running is left alone,
    // so frequent idle passes do not keep pushing it back.
    if (FActif && !FReveil->isActive()) ArmerReveil();
    return true;
}

// --- the interlocutor's subscriber ---

class TAbonneInterlocuteurClient : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteurClient, TObjetInterfacable)
public:
    explicit TAbonneInterlocuteurClient(TGestionServeurAdministreSignale* AEntite) : inherited(true), FEntite(AEntite) {}
    // Called when the entity is being destroyed. Events that arrive afterwards find a null pointer
    // and are dropped, even if the subscriber is still referenced elsewhere.
    void Oublier() { FEntite = nullptr; }
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FEntite) FEntite->SurConnexion(AInterlocuteur.Get());
    }
    void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FEntite) FEntite->SurDeconnexion(AInterlocuteur.Get());
    }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString& AMessage) override
    {
        if (FEntite) FEntite->DerniereErreur = AMessage;
    }
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    // Not owned: the entity holds this subscriber, so the link back is a plain pointer that
    // Oublier must cut before the entity goes.
    TGestionServeurAdministreSignale* FEntite;
};

// --- the entity ---

TGestionServeurAdministreSignale::TGestionServeurAdministreSignale(
    IInstanciateurPointDAttache* AInstanciateur, uint8_t, const QString& ANomServeur,
    IVerrouillageAdministrationAuthentification* AVerrouillage, IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationConsole, IClientSvcMajSecondaire* AClientMiseAJour, bool AControleSuperAdministrateur,
    const QString& ANomIcone, const QString& ANomIcone64, TypeGenreApplicationVelloria AGenreApplication, IAttente* AAttente)
    : inherited(AVerrouillage, AGestionTraitementDiffere, AInformationConsole, AControleSuperAdministrateur, ANomIcone,
                ANomIcone64, AGenreApplication, AAttente),
      NomServeur(ANomServeur),
      FInstanciateur(AInstanciateur)
{
    ServiceReconnexion = NewObject<TServiceReconnexionServeurAdministre>(this);
    TServicesApplication::Ajouter(ServiceReconnexion.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
    // The connector and the invoker factory share this one wait, so connecting and calling the
    // server both keep the main loop turning.
    const RefPtr<IAttente> attente(NewObject<TAttenteConnexionServeur>(AAttente));
    // the calls to the server wait behind the graphical wait: hourglass, then a window that can
    // interrupt them
    PatienceInterlocuteur = NewObject<TPatienceInterlocuteurAS>(this);
    const RefPtr<IGestionAttenteMaxInterlocuteur> patience(PatienceInterlocuteur.Get());
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(128u, attente.Get(), patience.Get()));
    RefPtr<IPointDAttacheCanauxCommunication> point;
    // Without an instantiator there is no attach point: the connector is still created, but no
    // interlocutor is, and Reconnecter then does nothing.
    if (AInstanciateur) {
        EstLocal = AInstanciateur->EstLocal();
        point = AInstanciateur->CreerPointDAttache();
    }
    // Only a remote server can lead to a console update: for a local one the client is not kept,
    // and ProposerMiseAJour returns at once.
    if (!EstLocal) ClientMiseAJour = AClientMiseAJour;
    Connecteur = NewObject<TConnecteurServiceCommunication>(point.Get(), attente.Get(), fabrique.Get(), GenreProtocole::Courant);
    // Created even when there is no interlocutor, so BeforeDestruction can call Oublier on it
    // without a test.
    FAbonneInterlocuteur = NewObject<TAbonneInterlocuteurClient>(this);
    // our interlocutor stands on the connector's service: a server without end point has neither
    if (point) {
        Interlocuteur = NewObject<TInterlocuteurServiceCommunication>(AttributsConsole, Connecteur.Get());
        Interlocuteur->GetAbonnes()->Abonner(FAbonneInterlocuteur.Get(), false);
    }
    EstSignale = true;
}

void TGestionServeurAdministreSignale::AfterConstruction()
{
    inherited::AfterConstruction();
    // the messages the server pushes, and their display while the entity is shown
    NewObject<TGestionASMessagesServeur>(this);
    NewObject<TAfficheurMessagesServeurAS>(this);
    // Actions and subscribers are in place before the interlocutor is activated, so the first
    // connection event already finds them.
    CreerActionsEtAbonnes();
    if (Interlocuteur) Interlocuteur->Activer(true);
    // The first attempt is made at once, while the service's own first deadline lies one full
    // delay after its construction.
    Reconnecter();
}

bool TGestionServeurAdministreSignale::BeforeDestruction()
{
    // The idle service goes first: a pass during the teardown could otherwise call Reconnecter and
    // open the connection being closed.
    TServicesApplication::Enlever(ServiceReconnexion.Get());
    ServiceReconnexion->Oublier();
    ServiceReconnexion->SetActif(false);
    // the messages manager leaves the interlocutor's notifications before the channels close, and
    // the refresh lists let their objects go before those are freed
    if (auto* m = dynamic_cast<TGestionASMessagesServeur*>(GetObjet<TGestionASMessages>())) m->Desabonner();
    LibererActionsEtAbonnes();
    FActualisation->Arreter();
    FObjets->Vider();
    // From here on connection events no longer reach the entity, so closing the channels below
    // does not run SurDeconnexion on an object half taken down. That is why InterlocuteurServeur
    // is cleared by hand on the next line.
    FAbonneInterlocuteur->Oublier();
    InterlocuteurServeur = nullptr;
    if (Interlocuteur) {
        Interlocuteur->GetAbonnes()->Desabonner(FAbonneInterlocuteur.Get());
        Interlocuteur->Activer(false);
        Interlocuteur->SetConnecte(false);
    }
    return inherited::BeforeDestruction();
}

TGestionServeurAdministreSignale::~TGestionServeurAdministreSignale()
{
    // The interlocutor is released before the connector, because it was built on the connector's
    // service.
    Interlocuteur = nullptr;
    Connecteur = nullptr;
}

void TGestionServeurAdministreSignale::Reconnecter()
{
    // The connection state is not tested: the service calls this at each deadline, so Demarrer is
    // also reached while a server is connected.
    if (Connecteur && Connecteur->GetPointDAttache()) Connecteur->Demarrer();
}

bool TGestionServeurAdministreSignale::EstConnecte()
{
    return bool(InterlocuteurServeur);
}

void TGestionServeurAdministreSignale::DeclarerInstanciateursSession()
{
    DeclarerInstanciateursSessionAdministratifs(GetGestionSessions(), GetAccesBaseUtilisateurs(), true);
}

void TGestionServeurAdministreSignale::SetVerrouille(bool AVerrouille)
{
    inherited::SetVerrouille(AVerrouille);
    // Only locking removes the channel's session key; unlocking leaves the channel as it is.
    if (AVerrouille && InterlocuteurServeur) SupprimerCleSessionCanal(InterlocuteurServeur.Get());
}

QString TGestionServeurAdministreSignale::GetLibelleComplet()
{
    QString r = inherited::GetLibelleComplet();
    if (!NomServiceWindows.isEmpty())
        r += QStringLiteral("\r\n\r\n") + Format(LoadResString(SServiceWindowsAssocie), {NomServiceWindows});
    return r;
}

QString TGestionServeurAdministreSignale::GetTitre()
{
    IInformationApplication* c = GetInformationConsole();
    // The title stays empty until the server's application is known, which for a remote server
    // happens in SurConnexion once it has been accepted.
    if (!c || !InformationApplication) return {};
    if (EstLocal) return c->GetNomAvecVersion(0, 2) + InformationApplication->GetNomAvecVersion(4, 29);
    return c->GetNomAvecVersion(4, 18) + QStringLiteral(" / ") + AdresseAffichee + QStringLiteral(" - ") +
           InformationApplication->GetNomAvecVersion(4, 22);
}

bool TGestionServeurAdministreSignale::ServiceWindowsDemarre()
{
    // False also covers the cases where no service reader is available or no service name has been
    // set, so it does not prove that a service is stopped.
    const RefPtr<IEtatServicesSysteme> s = GetEtatServicesSysteme();
    return s && !NomServiceWindows.isEmpty() && s->EtatDuService(NomServiceWindows) == EtatServiceDemarre;
}

bool TGestionServeurAdministreSignale::ServiceWindowsInstalle()
{
    const RefPtr<IEtatServicesSysteme> s = GetEtatServicesSysteme();
    return s && !NomServiceWindows.isEmpty() && s->ServiceEstInstalle(NomServiceWindows);
}

TypeEtatServeurAdministre TGestionServeurAdministreSignale::GetEtat()
{
    TypeEtatServeurAdministre e;
    if (InterlocuteurServeur) e = GetEtatServeurConnecte();
    else e = ServiceWindowsInstalle() ? TypeEtatServeurAdministre::ESA_EteintAvecService : TypeEtatServeurAdministre::ESA_EteintSansService;
    // Reading the state has a side effect: a change since the last reading is notified.
    // DernierEtat is updated first, so a handler that calls GetEtat again sees no new change and
    // does not set off an endless round.
    if (e != DernierEtat) {
        DernierEtat = e;
        Notifier(TypeEvenementServeurAdministre::ESAd_SurChangementEtat);
    }
    return e;
}

bool TGestionServeurAdministreSignale::ServiceEstRecense(const TGUID& AGuid)
{
    return InterlocuteurServeur && InterlocuteurServeur->GetListeProxies() &&
           InterlocuteurServeur->GetListeProxies()->ProxyRecense(AGuid);
}

bool TGestionServeurAdministreSignale::TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy)
{
    // Cleared before any test, so a caller that passes a pointer already in use does not keep the
    // old proxy when there is no server.
    AProxy = nullptr;
    if (!InterlocuteurServeur || !InterlocuteurServeur->GetListeProxies()) return false;
    return InterlocuteurServeur->GetListeProxies()->TryGetServiceDeGuid(AGuid, AProxy);
}

RefPtr<IInterlocuteur> TGestionServeurAdministreSignale::GetInvocateur(int32_t AMasque)
{
    if (!InterlocuteurServeur) return {};
    // The server itself is preferred and one common bit suffices: a mask of 10 accepts attributes
    // 2. Only when it has none of the bits is another connected peer looked for, starting from the
    // server.
    if (InterlocuteurServeur->GetAttributs() & AMasque) return InterlocuteurServeur;
    return TrouverInterlocuteurConnecteAvecAttributs(InterlocuteurServeur.Get(), AMasque);
}

void TGestionServeurAdministreSignale::SetInformationApplication(IInformationApplication* AInformation)
{
    InformationApplication = AInformation;
    LibellerActionArretApplication();
}

void TGestionServeurAdministreSignale::DefinirInformationApplication(const TypeVersion& AVersion, TypePlateforme APlateforme,
                                                                    TypePaysDistribution APays)
{
    // Name, product and kind come from the expected application; only version, platform and
    // country come from the caller. Without an expected application, the present information is
    // left untouched.
    IInformationApplication* attendue = GetInformationAttendue();
    if (!attendue) return;
    SetInformationApplication(RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        attendue->GetNom(), attendue->GetProduit(), attendue->GetGenre(), AVersion, APlateforme, APays,
        SourceEnvironnement::Aucune)).Get());
}

// Needs a peer and, when there is no console information, an expected application to name instead.
// VerifierCompatibilite makes sure of both before each call.
QString TGestionServeurAdministreSignale::MessageIncompatibilite(IInformationApplication* APair)
{
    // the console names itself first, then the peer it cannot administer
    IInformationApplication* c = GetInformationConsole() ? GetInformationConsole() : GetInformationAttendue();
    QString r = Format(LoadResString(SMessageIncompatibilite), {c->GetNomAvecVersion(4, 2), APair->GetNomAvecVersion(4, 2)});
    if (c->GetPaysDistribution() != APair->GetPaysDistribution())
        r += QStringLiteral("\r\n") + Format(LoadResString(SPaysDifferents), {NomPaysDistribution(c->GetPaysDistribution()),
                                                                            NomPaysDistribution(APair->GetPaysDistribution())});
    return r;
}

bool TGestionServeurAdministreSignale::VerifierCompatibilite(IInformationApplication* APair)
{
    IInformationApplication* attendue = GetInformationAttendue();
    // the expected application at level 2: same product, kind and country, same first two numbers
    const bool accepte = attendue && APair && APair->GetProduit() == attendue->GetProduit() &&
                         APair->GetGenre() == attendue->GetGenre() &&
                         APair->GetPaysDistribution() == attendue->GetPaysDistribution() &&
                         TypeVersion(APair->GetVersion(), 2) == TypeVersion(attendue->GetVersion(), 2);
    if (!accepte) {
        // The detailed message names both applications, so the generic one is used when either is
        // absent.
        DerniereErreur = APair && attendue ? MessageIncompatibilite(APair) : LoadResString(SServeurIncompatible);
        return false;
    }
    const TypeVersion a(attendue->GetVersion(), 3);
    const TypeVersion b(APair->GetVersion(), 3);
    if (a > b) {
        DerniereErreur = MessageIncompatibilite(APair);
        return false;
    }
    const bool egales = a == b;
    if (!egales) {
        // a newer server: knocking again would not help until this console is updated
        DerniereErreur = MessageIncompatibilite(APair);
        ServiceReconnexion->SetActif(false);
    }
    // The offer names only a version: the machine's own update service fetches and installs it,
    // and only once the administrator has said yes. A newer server is never let in, so this is the
    // one moment its offer can be made.
    ProposerMiseAJour(APair->GetVersion(), egales);
    return egales;
}

void TGestionServeurAdministreSignale::ProposerMiseAJour(const TypeVersion& ACible, bool ACompatible)
{
    // Only a version above the best one known to the client is offered. Recording it straight away
    // stops repeats: after 4.2.8 has been offered, another connection announcing 4.2.8 adds
    // nothing to the queue.
    if (!ClientMiseAJour || !(ClientMiseAJour->GetMeilleureVersion() < ACible)) return;
    ClientMiseAJour->SetMeilleureVersion(ACible);
    if (FGestionTraitementDiffere)
        FGestionTraitementDiffere->Ajouter(
            RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereMiseAJour>(ACible, ClientMiseAJour.Get(), ACompatible)).Get(),
            true);
}

void TGestionServeurAdministreSignale::RefuserConnexion(IInterlocuteur* AInterlocuteur)
{
    // Finds the channel through which the refused peer was reached. A service channel is closed
    // directly with a reason, and another kind of intermediary is only asked to close. Without a
    // route, the method returns and closes nothing.
    TypeInfoRoutageInterlocuteur route;
    auto* i = dynamic_cast<TInterlocuteur*>(Interlocuteur.Get());
    // an image's own identifier is local: its routes go by the peer's identifier
    if (!i || !i->TryGetRoute(AInterlocuteur->GetIdentifiantOrigine(), route)) return;
    // the channel goes, so that the next attempt knocks again on a fresh one
    if (auto* canal = dynamic_cast<TIntermediaireServiceCommunication*>(route.Intermediaire.Get()))
        canal->FermerCanal(LoadResString(SServeurIncompatible));
    else if (const RefPtr<IIntermediaireCommunication> autre = Interroger<IIntermediaireCommunication>(route.Intermediaire))
        autre->DemanderFermeture();
}

void TGestionServeurAdministreSignale::SurConnexion(IInterlocuteur* AInterlocuteur)
{
    const int32_t attributs = AInterlocuteur->GetAttributs();
    // The check comes before any proxy is fetched, so a refused peer never becomes
    // InterlocuteurServeur. A local server skips it, and its application information is not set
    // here.
    if (!EstLocal && (attributs & (AttributInformationApplication | AttributServeur))) {
        const RefPtr<ILectureInformationApplicationPair> lecture = GetLectureInformationApplicationPair();
        RefPtr<IInformationApplication> pair;
        try {
            // Without a reader, pair stays null, and VerifierCompatibilite refuses it with the
            // generic message.
            if (lecture) pair = lecture->LireInformationApplication(AInterlocuteur);
        } catch (const std::exception& E) {
            // what the peer announced does not read: refused like an incompatible server
            DerniereErreur = TexteException(E);
            RefuserConnexion(AInterlocuteur);
            return;
        }
        if (!VerifierCompatibilite(pair.Get())) {
            RefuserConnexion(AInterlocuteur);
            return;
        }
        SetInformationApplication(pair.Get());
    }
    // Built on the entity's token memory and given to a peer before its proxies are fetched, so
    // that exchange already uses it.
    const RefPtr<IContexteSerialisation> contexte(NewObject<TContexteSerialisationMemorisationJeton>(GetMemorisationJeton()));
    // Only the first matching branch runs, so the order decides for a peer with several bits:
    // AttributServeur comes before 8, and 8 before 2.
    if (attributs & AttributServeur) {
        AInterlocuteur->SetContexteSerialisation(contexte.Get());
        // The server's proxies are tied to our interlocutor's notification manager, unlike those
        // of the other peers, which get none. SurDeconnexion must undo this with the same manager.
        AInterlocuteur->RecupererProxiesDistants(Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
        if (const RefPtr<IVerrouillageAdminAS> v = Interroger<IVerrouillageAdminAS>(Verrouillage)) v->VerrouillerEntite(this, true);
        // The service lookups answer from here on, so the refresh and the state notification below
        // have to come after this assignment.
        InterlocuteurServeur = AInterlocuteur;
        // the server's special hosting unlock mode, read once the loop is free
        if (FGestionTraitementDiffere)
            FGestionTraitementDiffere->Ajouter(
                RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereGestionAuthentificationSpecialHebergement>(this)).Get(), true);
        ActiverActualisation(true);
        ForcerActualisation(true, 0, 0);
        Notifier(TypeEvenementServeurAdministre::ESAd_SurChangementEtat);
    } else if (attributs & 8) {
        // the user base's server came: its client makes the console's complete session again
        try {
            AInterlocuteur->SetContexteSerialisation(contexte.Get());
            AInterlocuteur->RecupererProxiesDistants(nullptr);
            // An exception in this branch goes no further: the peer stays connected and the event
            // ends normally.
            GetInvocateurServeurBaseUtilisateursPret()->Invoquer()();
        } catch (const std::exception&) {
        }
    } else if (attributs & 2) {
        AInterlocuteur->SetContexteSerialisation(contexte.Get());
        AInterlocuteur->RecupererProxiesDistants(nullptr);
    }
}

void TGestionServeurAdministreSignale::SurDeconnexion(IInterlocuteur* AInterlocuteur)
{
    const int32_t attributs = AInterlocuteur->GetAttributs();
    if (attributs & AttributServeur) {
        // A server refused in SurConnexion was never stored here, so its departure must not tear
        // down the state of the one in use.
        if (InterlocuteurServeur.Get() != AInterlocuteur) return;
        AInterlocuteur->DesabonnerProxies(Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
        // Back to 0 until the treatment queued at the next server connection runs.
        ModeDeverrouillageSpecialHebergement = 0;
        MasquerProgressions();
        ActiverActualisation(false);
        // Cleared before the notification, so that handlers asking for the state find the server
        // disconnected.
        InterlocuteurServeur = nullptr;
        if (const RefPtr<IVerrouillageAdminAS> v = Interroger<IVerrouillageAdminAS>(Verrouillage)) v->VerrouillerEntite(this, false);
        Notifier(TypeEvenementServeurAdministre::ESAd_SurChangementEtat);
        GetMemorisationJeton()->Oublier();
    } else if ((attributs & 8) && GetActualisation()->GetActif()) {
        // Losing this peer locks the console only while the refresh is active, that is, while the
        // server is connected. If the server left first, the refresh is already off and nothing is
        // locked.
        if (Verrouillage) Verrouillage->SetVerrouille(true);
    }
}

// --- the console-update offer ---

TTraitementDiffereMiseAJour::TTraitementDiffereMiseAJour(const TypeVersion& AVersion, IClientSvcMajSecondaire* AClient,
                                                         bool ACompatible)
    : FVersion(AVersion), FClient(AClient), FCompatible(ACompatible), FEcheance(TickServeursAdministres() + DelaiAttenteClientMs)
{
}

TypeEtatTraitementDiffere TTraitementDiffereMiseAJour::GetEtat(bool AArretApplication)
{
    // The offer is held back until the update client connects or the deadline passes, whichever
    // comes first. When the application is stopping, or there is no client, the inherited state
    // applies at once.
    if (!AArretApplication && FClient && !FClient->EstConnecte() && TickServeursAdministres() < FEcheance)
        return TypeEtatTraitementDiffere::etdAttendre;
    return inherited::GetEtat(AArretApplication);
}

bool TTraitementDiffereMiseAJour::Executer()
{
    // The offer is dropped if a better version has been recorded meanwhile: one for 4.2.8 does
    // nothing once 4.2.9 is known. An equal version must pass, since ProposerMiseAJour records
    // this very version before queuing the offer.
    if (FClient && !MainLoopServices::Termine() && !(FClient->GetMeilleureVersion() > FVersion)) FClient->InstallerVersion(FVersion, FCompatible, true);
    return true;
}
