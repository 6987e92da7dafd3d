/*
 * Settles which console serves the two announcement names, and carries announcements from there to
 * the registry and the other consoles. Roles change through deferred jobs: an attempt at the
 * server role that fails queues the client role, and a client that loses its server queues the
 * server role again. An incoming announcement is queued too; its job reloads the registry's list,
 * then notifies the clients, which reload theirs. Jobs and the client's subscriber reach the
 * manager through one shared indirect reference, cleared first at destruction, so late ones find
 * nil and do nothing.
 */
#include "servers/SignalementServeursAdministrables.h"
#include "communication/AttenteMaxInterlocuteur.h"
#include "communication/Interlocuteur.h"
#include "communication/ProxyInvocateurMultiple.h"
#include "core/Format.h"
#include "core/TempsUtc.h"
#include "core/execution/Attente.h"
#include "core/execution/MainLoopServices.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/SystemLog.h"
#include "platform/UserIds.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/GestionServeurAdministreSignale.h"
#include <QCoreApplication>
#include <QTimer>

namespace {

// How long a job of the sockets waits for the deferred queue before it runs on its own.
constexpr int DelaiReleveMs = 250;

// Everyone of this machine but network logons; the end point serves the product's users only.
const QString SddlSignalement = QStringLiteral("D:(D;;GA;;;NU)(A;;GA;;;WD)");

// Returned by reference so that the setter and the peer filter share one value. The filter reads
// it at each refusal, so a path set after the end point was created still counts.
QString& SocketJournalChoisi()
{
    static QString c;   // NOLINT: set by tests only
    return c;
}

// Both names get the same end point settings; only the peer filter differs. It goes on
// Declaration, where announcements come in, and not on Diffusion, where consoles listen.
RefPtr<TPointDAttacheServeurTubesNommes> CreerPointServeur(const QString& ANom, bool AFiltrerAnnonceurs)
{
    RefPtr<TPointDAttacheServeurTubesNommes> p(NewObject<TPointDAttacheServeurTubesNommes>(
        ANom, 0x40080003u, 0u, 255u, 65536u, 65536u, 50u, SddlSignalement));
    // The filter is called long after this function has returned, hence the copy of ANom in the
    // lambda.
    if (AFiltrerAnnonceurs)
        p->FiltrerPairs([ANom](uint32_t AUtilisateur, uint32_t) {
            if (UtilisateurPeutSignalerServeur(AUtilisateur)) return true;
            // said once per refusal: a process of another user tried to announce a server
            SystemLog journal(QStringLiteral("console-admin"), SocketJournalChoisi());
            // A journal that does not open changes nothing in the refusal. The priority is
            // facility times 8 plus severity: with the standard syslog numbers, auth 4 and warning
            // 4, it is 36.
            if (journal.Open())
                journal.Write(SyslogPriority::Auth * 8 + SyslogPriority::Warning,
                              Format(QStringLiteral("Annonce de serveur refusée sur « %s » : utilisateur %d"),
                                     {ANom, int64_t(AUtilisateur)}));
            return false;
        });
    return p;
}

// The name is taken on the communication thread once the interlocutor is active: raises when
// another process holds it.
void AttendreEcoute(TPointDAttacheServeurTubesNommes* APoint, const QString& ANom)
{
    // the communication thread alone decides: a plain sleep, so that nothing else runs meanwhile
    const uint64_t limite = TickCourantMs() + 5000;
    while (APoint->EtatEcoute() == 0 && TickCourantMs() < limite) AttendreDelai(nullptr, 5);
    // State 0 is undecided and 1 is listening. A wait that ends after 5 seconds still at 0 raises
    // the same error as a name already held, so the caller falls back to the client role in both
    // cases.
    if (APoint->EtatEcoute() != 1) throw Exception(Format(QStringLiteral("Le nom « %s » est déjà servi."), {ANom}));
}

} // namespace

void DefinirSocketJournalSignalement(const QString& AChemin)
{
    SocketJournalChoisi() = AChemin;
}

bool UtilisateurPeutSignalerServeur(uint32_t AUtilisateur)
{
    uint32_t service = 0;
    // The account is looked up only when the first two tests fail, and a failed lookup ends the
    // condition before service is compared. With this console running as 1000 and the service
    // account as 990, users 0, 1000 and 990 pass and 1001 does not.
    return AUtilisateur == 0 || AUtilisateur == CurrentUser() ||
           (FindUser(NomCompteServiceProduit, service) && AUtilisateur == service);
}

// --- the client role's subscriber ---

class TAbonneInterlocuteurRoleClient : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteurRoleClient, TObjetInterfacable)
public:
    explicit TAbonneInterlocuteurRoleClient(TReferenceIndirecte<TGestionSignalementServeursAdministrables>* AGestion)
        : inherited(true), FGestion(AGestion) {}
    // The invoker manager passed here is the one on which OuvrirTubeClient subscribed the manager
    // to announcements.
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        TGestionSignalementServeursAdministrables* g = FGestion->Get();
        if (g && g->GetInterlocuteurClient())
            AInterlocuteur->RecupererProxiesDistants(g->GetInterlocuteurClient()->GetGestionnaireInvocateursMultiplesCS());
    }
    // The proxies are withdrawn first, while the client is still set: FermerTubeClient clears it.
    // A disconnection reported during or after that closing finds no client and stops at the test.
    void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        TGestionSignalementServeursAdministrables* g = FGestion->Get();
        if (!g || !g->GetInterlocuteurClient()) return;
        AInterlocuteur->DesabonnerProxies(g->GetInterlocuteurClient()->GetGestionnaireInvocateursMultiplesCS());
        g->FermerTubeClient();
    }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    // An error that names an interlocutor is left alone. One without ends the client role, unless
    // the client is already closed.
    void SurErreur(RefPtr<IInterlocuteur> AInterlocuteur, const QString&) override
    {
        // the channel itself failed: nobody serves the name any more
        TGestionSignalementServeursAdministrables* g = FGestion->Get();
        if (!AInterlocuteur && g && g->GetInterlocuteurClient()) g->FermerTubeClient();
    }
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    RefPtr<TReferenceIndirecte<TGestionSignalementServeursAdministrables>> FGestion;
};

// --- the manager ---

TGestionSignalementServeursAdministrables::TGestionSignalementServeursAdministrables(
    TGestionServeursAdministres* ARegistre, IGestionTraitementDiffere* AGestionTraitementDiffere, const QString& ANomBaseTube,
    IAttente* AAttente)
    : inherited(false),
      FRegistre(ARegistre),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FAttente(AAttente),
      FNomDeclaration(Format(QStringLiteral("%s\\%s"), {ANomBaseTube, QStringLiteral("Declaration")})),
      FNomDiffusion(Format(QStringLiteral("%s\\%s"), {ANomBaseTube, QStringLiteral("Diffusion")})),
      FReference(NewObject<TReferenceIndirecte<TGestionSignalementServeursAdministrables>>(this))
{
    // The job holds FReference, which must therefore exist by now. Until the job has run the
    // console has neither role, and a name already held cannot make the constructor fail.
    DemanderRole(true);
}

bool TGestionSignalementServeursAdministrables::BeforeDestruction()
{
    // Cleared before anything is closed: the disconnection below could otherwise reach
    // FermerTubeClient through the subscriber and queue a new role for a manager that is going.
    // Jobs still waiting in the queue or on a timer find nil as well.
    FReference->Set(nullptr);
    FermerRoleServeur();
    // Closed here step by step and not by FermerTubeClient, which would ask for the server role
    // again.
    if (FInterlocuteurClient) {
        FInterlocuteurClient->SetConnecte(false);
        FInterlocuteurClient->GetGestionnaireInvocateursMultiplesCS()
            ->GetInvocateur<INotifieurSignalementServeurAdministrable>()
            ->Desabonner(this);
        FInterlocuteurClient->GetAbonnes()->Desabonner(FAbonneClient.Get());
        FInterlocuteurClient->Activer(false);
        FInterlocuteurClient = nullptr;
        FAbonneClient = nullptr;
    }
    return inherited::BeforeDestruction();
}

TGestionSignalementServeursAdministrables::~TGestionSignalementServeursAdministrables() = default;

void TGestionSignalementServeursAdministrables::DemanderRole(bool AServeur)
{
    // The last argument is false so that the timer's run is not put off by a blocking wait: a role
    // attempt does not touch the registry's list.
    Planifier(RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereGestionSignalementServeur>(FReference.Get(), AServeur)).Get(),
              false);
}

namespace {

// Runs the job from the GUI thread's timers, which every loop serves (a dialog's too), unless the
// queue ran it meanwhile. With AAttente, not inside a blocking wait, as the main loop's list: its
// caller would find the list re-read under its call.
void Relever(const RefPtr<ITraitementDiffere>& ATraitement, const RefPtr<IAttente>& AAttente)
{
    // The lambda's references keep the job and the wait alive until the timer fires. A job put off
    // is armed again for a full delay: if the wait ends 600 ms after the queueing, the timer fires
    // at 250 and 500 without running it, then runs it at 750.
    QTimer::singleShot(DelaiReleveMs, QCoreApplication::instance(), [ATraitement, AAttente] {
        if (MainLoopServices::Termine()) return;
        if (AAttente && AAttente->EnAttente()) {
            Relever(ATraitement, AAttente);
            return;
        }
        // An exception must not leave the lambda, since it would pass through Qt's event loop.
        try {
            ATraitement->Executer();
        } catch (const std::exception& E) {
            // as the queue does with a job that raises
            ATraitement->SurErreur(true, E);
        }
    });
}

} // namespace

// Gives the job two ways to run, the queue and a timer, so a job passed here must bear being
// executed twice; those of this file do so by their FFait flag. ABouclePrincipale true also makes
// the timer wait for the end of a blocking wait. Without a queue the job is dropped, timer
// included.
void TGestionSignalementServeursAdministrables::Planifier(ITraitementDiffere* ATraitement, bool ABouclePrincipale)
{
    if (!FGestionTraitementDiffere || !ATraitement) return;
    const RefPtr<ITraitementDiffere> t(ATraitement);
    FGestionTraitementDiffere->Ajouter(t.Get(), ABouclePrincipale);
    // the idle list runs inside the blocking waits already
    if (QCoreApplication::instance()) Relever(t, ABouclePrincipale ? FAttente : RefPtr<IAttente>());
}

// Builds the chain from the inside out: the wait and the time limit go to the invoker factory, the
// factory and the end point to the connector, the connector to the interlocutor. Each call makes a
// new chain, so the two server sockets share nothing here but FAttente and the manager's settings.
RefPtr<TInterlocuteurServiceCommunication> TGestionSignalementServeursAdministrables::CreerInterlocuteur(
    IPointDAttacheCanauxCommunication* APoint, uint32_t AMasque, int32_t AAttributs)
{
    const RefPtr<IGestionAttenteMaxInterlocuteur> limite(NewObject<TTimeoutInterlocuteur>());
    // the servers' wait: after the main loop it still sees the communication thread end
    const RefPtr<IAttente> attente(NewObject<TAttenteConnexionServeur>(FAttente.Get()));
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(AMasque, attente.Get(), limite.Get()));
    const RefPtr<TConnecteurServiceCommunication> connecteur(
        NewObject<TConnecteurServiceCommunication>(APoint, attente.Get(), fabrique.Get(), GenreProtocole::Courant));
    return RefPtr<TInterlocuteurServiceCommunication>(NewObject<TInterlocuteurServiceCommunication>(AAttributs, connecteur.Get()));
}

// Also cleans up after a half-finished opening, where one or both interlocutors may still be nil,
// and does nothing harmful in the client role. The service is released before the interlocutor
// whose proxy list it was built on.
void TGestionSignalementServeursAdministrables::FermerRoleServeur()
{
    FRoleServeur = false;
    FServiceDeclaration = nullptr;
    // Walks over the addresses of the members, so that the last step of the loop clears the member
    // itself and not a copy.
    for (RefPtr<TInterlocuteurServiceCommunication>* i : {&FInterlocuteurDeclaration, &FInterlocuteurDiffusion}) {
        if (!*i) continue;
        (*i)->Activer(false);
        (*i)->SetConnecte(false);
        (*i)->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
        *i = nullptr;
    }
}

void TGestionSignalementServeursAdministrables::OuvrirTubesServeur()
{
    if (MainLoopServices::Termine()) return;
    try {
        // Declaration is taken and confirmed before Diffusion is tried, so consoles that start
        // together are decided on the first name. FRoleServeur turns true only once both names are
        // confirmed.
        const RefPtr<TPointDAttacheServeurTubesNommes> declaration = CreerPointServeur(FNomDeclaration, true);
        FInterlocuteurDeclaration = CreerInterlocuteur(declaration.Get(), 1024, AttributsServeur);
        // The service is in place before the socket is activated, so that the first announcement
        // finds it.
        FServiceDeclaration = NewObject<TServiceSignalerServeurAdministrable>(FInterlocuteurDeclaration->GetListeProxies(), this);
        FInterlocuteurDeclaration->Activer(true);
        AttendreEcoute(declaration.Get(), FNomDeclaration);
        const RefPtr<TPointDAttacheServeurTubesNommes> diffusion = CreerPointServeur(FNomDiffusion, false);
        FInterlocuteurDiffusion = CreerInterlocuteur(diffusion.Get(), 1024, AttributsServeur);
        const RefPtr<IInvocateurService> notification =
            TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(FInterlocuteurDiffusion.Get(), AutorisationsDiffusion);
        // The relay's proxy is likewise declared before activation, ahead of the first client.
        TDeclProxyNotification::Declarer<TImplNotifieurSignalementServeurAdministrable>(
            FInterlocuteurDiffusion->GetGestionnaireInvocateursMultiplesCS(), notification.Get());
        FInterlocuteurDiffusion->Activer(true);
        AttendreEcoute(diffusion.Get(), FNomDiffusion);
        FRoleServeur = true;
    } catch (const std::exception&) {
        // another console holds the names: this one listens to it
        FermerRoleServeur();
        // Queued and not called directly. If only the second name was refused, Declaration has
        // been given back just above, so this console does not keep half of the server role.
        DemanderRole(false);
    }
}

void TGestionSignalementServeursAdministrables::OuvrirTubeClient()
{
    const RefPtr<IPointDAttacheCanauxCommunication> point(
        NewObject<TPointDAttacheClientTubeNomme>(FNomDiffusion, 0xC0000000u, 0u));
    FInterlocuteurClient = CreerInterlocuteur(point.Get(), 512, AttributsClient);
    FAbonneClient = NewObject<TAbonneInterlocuteurRoleClient>(FReference.Get());
    FInterlocuteurClient->GetAbonnes()->Abonner(FAbonneClient.Get(), false);
    // Both subscriptions are made before Activer, which may already report events.
    FInterlocuteurClient->GetGestionnaireInvocateursMultiplesCS()
        ->GetInvocateur<INotifieurSignalementServeurAdministrable>()
        ->Abonner(this, false);
    // This reference keeps the interlocutor alive if Activer leads to FermerTubeClient, which
    // clears the member. The comparison after the call tells that case apart and avoids starting a
    // closed connection.
    const RefPtr<TInterlocuteurServiceCommunication> client = FInterlocuteurClient;
    client->Activer(true);
    // the server console may go while this one connects: the client is closed then, and the
    // server role asked for again
    if (FInterlocuteurClient.Get() != client.Get()) return;
    RefPtr<TConnecteurServiceCommunication> connecteur(
        dynamic_cast<TConnecteurServiceCommunication*>(client->GetConnecteur().Get()));
    if (connecteur) connecteur->Demarrer();
}

void TGestionSignalementServeursAdministrables::FermerTubeClient()
{
    // The member is emptied before any call that can report a disconnection. Such a report then
    // finds no client, and a nested call returns at the next line, so one loss asks for the server
    // role once.
    const RefPtr<TInterlocuteurServiceCommunication> client = std::exchange(FInterlocuteurClient, nullptr);
    if (!client) return;
    client->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifieurSignalementServeurAdministrable>()->Desabonner(this);
    client->GetAbonnes()->Desabonner(FAbonneClient.Get());
    FAbonneClient = nullptr;
    client->Activer(false);
    client->SetConnecte(false);
    // Each client that loses the server console comes here: one of them gets the names, and those
    // that fail queue the client role again through OuvrirTubesServeur.
    DemanderRole(true);
}

void TGestionSignalementServeursAdministrables::SignalerDemarrageServeur()
{
    // Only reloads the list. Relaying belongs to the server console, so an announcement is not
    // sent round again.
    FRegistre->ChargerServeursSignales(false);
}

void TGestionSignalementServeursAdministrables::DiffuserDemarrageServeur()
{
    // Nil in the client role or before the names are opened: there is nobody to relay to.
    if (!FInterlocuteurDiffusion) return;
    if (const RefPtr<INotifieurSignalementServeurAdministrable> relais =
            GetProxy<INotifieurSignalementServeurAdministrable>(*FInterlocuteurDiffusion->GetGestionnaireInvocateursMultiplesCS()))
        relais->SignalerDemarrageServeur();
}

// --- the Declaration service and the relay's proxy ---

TServiceSignalerServeurAdministrable::TServiceSignalerServeurAdministrable(TListeProxiesServicesInvocables* AListeProxies,
                                                                           TGestionSignalementServeursAdministrables* AGestion)
    : inherited(AListeProxies), FGestion(AGestion)
{
}

// Nothing is reloaded inside the remote call. The job gets the indirect reference and not
// FGestion, since it may run after the manager has gone. The true keeps its timer from reloading
// the list under a caller that is in a blocking wait.
void TServiceSignalerServeurAdministrable::SignalerDemarrageServeur()
{
    FGestion->Planifier(
        RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereSignalementDemarrageServeur>(FGestion->GetReference())).Get(), true);
}

void TServiceSignalerServeurAdministrable::DeclarerProxies()
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceSignalerServeurAdministrable>();
    // The method is found by its name as text: the compiler does not catch a rename that forgets
    // this line. The flag asks for connection encryption on this one method.
    d->GetMethodeParNom(QStringLiteral("SignalerDemarrageServeur"))->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(
                     d.Get(), TGestionSignalementServeursAdministrables::AutorisationsDeclaration, false)).Get());
}

void TImplNotifieurSignalementServeurAdministrable::DefinirProxies()
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<INotifieurSignalementServeurAdministrable>();
    d->GetMethodeParNom(QStringLiteral("SignalerDemarrageServeur"))->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    // Uses the same AutorisationsDiffusion as the notification invoker made in OuvrirTubesServeur.
    // The last argument is true here and false for the Declaration service.
    DeclarerProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(
                      d.Get(), TGestionSignalementServeursAdministrables::AutorisationsDiffusion, true)).Get());
}

// --- deferred treatments ---

bool TTraitementDiffereGestionSignalementServeur::Executer()
{
    // The flag is set before the work, so the second of the two runs returns at once, even if it
    // comes while the first is still waiting for a name.
    if (std::exchange(FFait, true)) return true;
    TGestionSignalementServeursAdministrables* g = FGestion->Get();
    if (!g || MainLoopServices::Termine()) return true;
    // OuvrirTubesServeur handles its own failures by queueing the client role, so what arrives
    // here comes mainly from the client's opening. It stops here and the job still counts as done.
    try {
        if (FServeur) g->OuvrirTubesServeur();
        else g->OuvrirTubeClient();
    } catch (const std::exception&) {
        // without a role the console hears no announcement until it starts again
    }
    return true;
}

bool TTraitementDiffereSignalementDemarrageServeur::Executer()
{
    // The flag belongs to one job, not to the manager: three announcements queue three jobs and
    // give three reloads, each done once.
    if (std::exchange(FFait, true)) return true;
    TGestionSignalementServeursAdministrables* g = FGestion->Get();
    if (!g) return true;
    // The server console reloads its own list before it tells the clients to reload theirs. If the
    // role was lost since the announcement, the reload still takes place and the relay does
    // nothing.
    g->GetRegistre()->ChargerServeursSignales(false);
    g->DiffuserDemarrageServeur();
    return true;
}
