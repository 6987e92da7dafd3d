/*
 * Asks the listed servers for their versions and hands the highest acceptable one to the update
 * client. AvantBouclePrincipale fills a list of connections; a connection gets its answer through
 * its subscriber or its timer, and Signaler turns that answer into a job on the deferred queue.
 * The job calls SurVersionRecue, which destroys the connection and decides once the list is empty,
 * so that list is the record of what is still awaited. Initialiser has to register the queue, the
 * server list and the update client as extensions first, because the later stages look them up
 * there.
 */
#include "servers/ApplicationAdminServeurPourMaJ.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "communication/AttenteMaxInterlocuteur.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/InvocateursInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/execution/TraceSimple.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Path.h"
#include "network/PointDAttacheClientSocket.h"
#include "network/UtilitairesWinsock.h"
#include "servers/InformationApplicationPair.h"
#include <netdb.h>
#include <sys/socket.h>

namespace {

// Queued on the main loop: a report never runs inside an interlocutor's notification.
class TTraitementDiffereSignalementVersion : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereSignalementVersion, TTraitementDiffere)
public:
    // Keeps bare pointers, so the application and the connection must both still exist when the
    // job runs. The version is held by value because NotifierErreur passes a temporary.
    TTraitementDiffereSignalementVersion(TApplicationAdminServeurPourMaJ* AApplication, const TypeVersion& AVersion,
                                         TGestionConnexionServeurAdministre* AConnexion)
        : FApplication(AApplication), FVersion(AVersion), FConnexion(AConnexion)
    {
    }
    bool Executer() override
    {
        // This call destroys the connection, so FConnexion must not be used after it. FVersion
        // belongs to the job and stays valid during the call.
        FApplication->SurVersionRecue(FConnexion, FVersion);
        return true;
    }

private:
    TApplicationAdminServeurPourMaJ* FApplication;
    TypeVersion FVersion;
    TGestionConnexionServeurAdministre* FConnexion;
};

QString NumerosVersion(const TypeVersion& AVersion)
{
    // An empty version, which stands for an error, a timeout or an incompatible application, is
    // traced as an empty text.
    return AVersion.EstVide() ? QString() : AVersion.EnChaine();
}

} // namespace

// Counted by reference, so it can outlive the connection it reports to. Its link back is therefore
// a bare pointer that the connection's destructor clears, and the notifications that report test
// it first.
class TGestionConnexionServeurAdministre::TAbonneInterlocuteurClient
    : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteurClient, TObjetInterfacable)
public:
    explicit TAbonneInterlocuteurClient(TGestionConnexionServeurAdministre* AConnexion)
        : inherited(true), FConnexion(AConnexion)
    {
    }
    void Oublier() { FConnexion = nullptr; }
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        // An interlocutor without the application information is passed over, not reported as an
        // error: the connection goes on waiting, and its timer ends the wait if nothing better
        // comes.
        if (!FConnexion || !AInterlocuteur || !(AInterlocuteur->GetAttributs() & AttributInformationApplication)) return;
        RefPtr<IInformationApplication> info;
        // what the server announced comes from the network: an unreadable document is an error
        try {
            info = TLectureInformationApplicationPair().LireInformationApplication(AInterlocuteur.Get());
        } catch (const std::exception&) {
        }
        // After a failed reading info is still null, so the exception ends as an error report
        // instead of passing into the interlocutor's code.
        if (info) FConnexion->NotifierConnexion(info.Get());
        else FConnexion->NotifierErreur();
    }
    void SurDeconnexion(RefPtr<IInterlocuteur>) override
    {
        // A server that hangs up before giving its version counts as having answered with none.
        // After a good answer this has no effect, since Signaler accepts one report.
        if (FConnexion) FConnexion->NotifierErreur();
    }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override
    {
        if (FConnexion) FConnexion->NotifierErreur();
    }
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    TGestionConnexionServeurAdministre* FConnexion;
};

TGestionConnexionServeurAdministre::TGestionConnexionServeurAdministre(
    const TypeServeurAdministreADistance& AServeur, TypeGenreApplicationVelloria AGenreServeurCompatible,
    TApplicationAdminServeurPourMaJ* AApplication, IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationApplication, IAttente* AAttente)
    : FServeurAdministreADistance(AServeur), FApplicationAdminServeurPourMaJ(AApplication),
      FGestionTraitementDiffere(AGestionTraitementDiffere), FInformationApplication(AInformationApplication),
      FAttente(AAttente)
{
    // The model of an acceptable server: this application's own name, product, version, platform
    // and country, with the kind replaced by the one expected of the server. NotifierConnexion
    // compares what the server announces with it.
    FInfoAppServeurCompatible = RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        AInformationApplication->GetNom(), AInformationApplication->GetProduit(), AGenreServeurCompatible,
        AInformationApplication->GetVersion(), AInformationApplication->GetPlateforme(),
        AInformationApplication->GetPaysDistribution(), uint8_t(0)));
}

TGestionConnexionServeurAdministre::~TGestionConnexionServeurAdministre()
{
    // Done before anything is shut down: the calls below may raise notifications, and these must
    // no longer reach an object being destroyed. The cast holds because Demarrer is the one place
    // that sets this member, with that very class.
    if (FAbonneInterlocuteur) dynamic_cast<TAbonneInterlocuteurClient*>(FAbonneInterlocuteur.Get())->Oublier();
    if (FInterlocuteurLocal) {
        // Signaler already does this for a connection that has reported; here it serves one that
        // is destroyed while still waiting.
        if (FAbonneInterlocuteur) FInterlocuteurLocal->GetAbonnes()->Desabonner(FAbonneInterlocuteur.Get());
        FInterlocuteurLocal->Activer(false);
        FInterlocuteurLocal->SetConnecte(false);
    }
}

// A false result means that no report is to be expected, so the caller drops the connection
// instead of waiting for it.
bool TGestionConnexionServeurAdministre::Demarrer()
{
    try {
        // Restricted to IPv4 stream sockets. Of the addresses found the first is used, and the
        // others are not tried if it fails.
        const TypeTableauAdressesWinsock adresses =
            ResoudreNomDNS(FServeurAdministreADistance.AdresseServeur, QString::number(FServeurAdministreADistance.PortServeur),
                           AI_PASSIVE, AF_INET, SOCK_STREAM, 0);
        if (adresses.isEmpty()) return false;
        const RefPtr<IPointDAttacheCanauxCommunication> point(NewObject<TPointDAttacheClientSocket>(adresses.first()));
        const RefPtr<IGestionAttenteMaxInterlocuteur> limite(NewObject<TTimeoutInterlocuteur>(DelaiReponseMs));
        const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
            NewObject<TFabriqueInvocateursInterlocuteurs>(128u, FAttente.Get(), limite.Get()));
        FConnecteur = NewObject<TConnecteurServiceCommunication>(point.Get(), FAttente.Get(), fabrique.Get(),
                                                                 GenreProtocole::Courant);
        FInterlocuteurLocal = NewObject<TInterlocuteurServiceCommunication>(1024, FConnecteur.Get());
        FAbonneInterlocuteur = RefPtr<IAbonneInterlocuteur>(NewObject<TAbonneInterlocuteurClient>(this));
        // Subscribed before the activation and the start below, so that an answer or an error
        // arriving at once is not missed.
        FInterlocuteurLocal->GetAbonnes()->Abonner(FAbonneInterlocuteur.Get(), false);
        FInterlocuteurLocal->Activer(true);
        FConnecteur->Demarrer();
        // a server that accepts and then says nothing still reports, within the limit
        FLimite = std::make_unique<QTimer>();
        FLimite->setSingleShot(true);
        // The capture of this cannot outlive the connection, which owns the timer. If a report was
        // made before the timer starts, the timeout still comes, but Signaler ignores it. A server
        // that accepts and stays silent is thus reported with an empty version after 15000 ms.
        QObject::connect(FLimite.get(), &QTimer::timeout, FLimite.get(), [this] { NotifierErreur(); });
        FLimite->start(DelaiMaxRapportMs);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TGestionConnexionServeurAdministre::NotifierConnexion(IInformationApplication* AInfoApp)
{
    // An application that does not match the model is treated like a silent server: its version is
    // replaced by an empty one and cannot become the best.
    Signaler(EstMemeApplication(AInfoApp, FInfoAppServeurCompatible.Get(), 2) ? AInfoApp->GetVersion() : TypeVersion{});
}

void TGestionConnexionServeurAdministre::NotifierErreur()
{
    Signaler(TypeVersion{});
}

// Meeting point of the four ways an answer can come: connection, disconnection, error and timeout.
// The connection is not destroyed here, since the caller may be one of its own notifications; the
// queued job does that later.
void TGestionConnexionServeurAdministre::Signaler(const TypeVersion& AVersion)
{
    // each connection reports once
    if (FSignale) return;
    // Set before the rest, so that a notification raised by the steps below finds the report
    // already made. A second job would carry a pointer to a connection that the first one had
    // destroyed.
    FSignale = true;
    if (FLimite) FLimite->stop();
    FGestionTraitementDiffere->Ajouter(
        RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereSignalementVersion>(FApplicationAdminServeurPourMaJ, AVersion, this)).Get(),
        true);
    // This may run inside the subscriber's own method. FAbonneInterlocuteur still holds a
    // reference, so the subscriber survives its removal from the list.
    if (FInterlocuteurLocal && FAbonneInterlocuteur) FInterlocuteurLocal->GetAbonnes()->Desabonner(FAbonneInterlocuteur.Get());
}

TApplicationAdminServeurPourMaJ::TApplicationAdminServeurPourMaJ(IInformationApplication* AInformationApplication,
                                                                 TypeGenreApplicationVelloria AApplicationCompatible,
                                                                 TFabriqueSessions ASessions, TFabriqueClient AClient)
    : inherited(AInformationApplication, nullptr, false), FApplicationCompatible(AApplicationCompatible),
      FVersionActuelle(AInformationApplication->GetVersion()), FFabriqueSessions(std::move(ASessions)),
      FFabriqueClient(std::move(AClient))
{
}

TApplicationAdminServeurPourMaJ::~TApplicationAdminServeurPourMaJ()
{
    // The connections go first, while the application they point to and its trace still exist. The
    // trace is owned through a bare pointer, which is null if Initialiser never ran.
    FListeConnexionServeurAdministre.clear();
    delete FTrace;
}

void TApplicationAdminServeurPourMaJ::Initialiser()
{
    // The base comes first here and last in Finaliser, so what is added below lives inside the
    // base's own span.
    inherited::Initialiser();
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    const RefPtr<IAttente> attente = GetAttente();
    const RefPtr<IDossierSpecial> dossiers = GetDossierSpecial();
    const RefPtr<IListePersistanceParametresApplicatif> parametres = GetListePersistanceParametresApplicatif();
    // Two separate stores: config goes to the update client, propre to the list of servers. Both
    // also join the application's parameter list below.
    const RefPtr<TPersistanceParametresApplicatif> config =
        TPersistanceParametresApplicatif::Create(dossiers.Get(), TypeNiveauDossierSpecial::NDS_AppliVersionnee, QString(), nullptr);
    const RefPtr<TPersistanceParametresApplicatif> propre = TPersistanceParametresApplicatif::CreatePourApplication(dossiers.Get(), nullptr);
    FParametresMaj = RefPtr<IPersistanceParametresApplicatif>(config.Get());
    FParametresApplication = RefPtr<IPersistanceParametresApplicatif>(propre.Get());
    parametres->AjouterPersistance(FParametresMaj.Get());
    parametres->AjouterPersistance(FParametresApplication.Get());

    const QString dossierTraces =
        TPath::Make(TPath::Make(dossiers->GetDossierDonnees(), QStringLiteral("Journaux"), true), QStringLiteral("TracesMaj"), true);
    // Created in every run, so the code that follows uses FTrace without testing it; the switch
    // decides only whether it is activated. With a data folder D the file is
    // D/Journaux/TracesMaj/MisesAJour.traces.
    FTrace = new TTraceSimple(NomTrace, TPath::Make(dossierTraces, NomFichierTrace, false), true, 1, true);
    if (TLigneDeCommande::ParametrePresent(QStringLiteral("traces"))) FTrace->Activer(1);
    FTrace->FormatterEtTracer(QStringLiteral("Lancement de la mise à jour de %s dans le contexte \"%s\""),
                              {information->GetNomAvecVersion(4, 0), dossiers->GetDossierDonnees()}, 1);

    RefPtr<ISessionsClientsHttp> sessions;
    // Without a factory sessions stays null: no extension is registered for it, and the update
    // client is built with a null pointer.
    if (FFabriqueSessions) sessions = FFabriqueSessions(information.Get(), dossiers.Get());
    if (sessions) AjouterExtension(ISessionsClientsHttp::IID, sessions.Get());

    RefPtr<IClientSvcMajSecondaire> client;
    if (FFabriqueClient) {
        client = FFabriqueClient(information.Get(), attente.Get(), config.Get(), sessions.Get());
    } else {
        TypeParamClientSvcMaj defaut;
        defaut.OptionsMaj = TypeOptionsSvcMaj{TypeOptionSvcMaj::osmMajAutomatique};
        defaut.HeureMaj = 0;
        defaut.MajDemarrage = true;
        const RefPtr<TClientBasNiveauSvcMajNonGraphique> basNiveau(NewObject<TClientBasNiveauSvcMajNonGraphique>(
            information.Get(), attente.Get(), config.Get(), sessions.Get(), defaut, TClientBasNiveauSvcMaj::TFournisseurNomService{},
            false, TypeVersion{}));
        client = RefPtr<IClientSvcMajSecondaire>(NewObject<TClientSvcMajNonGraphiqueSecondaire>(basNiveau.Get()));
    }
    // One object under two identifiers: AvantBouclePrincipale starts it through the first,
    // SurVersionRecue asks it to install through the second.
    AjouterExtensions({IClientSvcMaj::IID, IClientSvcMajSecondaire::IID}, client.Get());

    const RefPtr<IGestionTraitementDiffere> traitements(NewObject<TGestionTraitementDiffere>());
    AjouterExtension(IGestionTraitementDiffere::IID, traitements.Get());
    const RefPtr<IListeServeursAdministresADistance> liste(
        NewObject<TListeServeursAdministresADistance>(propre.Get(), nullptr, QList<uint16_t>{}));
    AjouterExtension(IListeServeursAdministresADistance::IID, liste.Get());
}

void TApplicationAdminServeurPourMaJ::AvantBouclePrincipale()
{
    inherited::AvantBouclePrincipale();
    auto* dictionnaire = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    const RefPtr<IAttente> attente = GetAttente();
    const RefPtr<IListeServeursAdministresADistance> liste = dictionnaire->Get<IListeServeursAdministresADistance>();
    const RefPtr<IGestionTraitementDiffere> traitements = dictionnaire->Get<IGestionTraitementDiffere>();
    const RefPtr<IClientSvcMaj> client = dictionnaire->Get<IClientSvcMaj>();
    // An abandoned wait for the update service does not prevent the servers from being asked.
    // Other exceptions are not caught here and leave the method.
    try {
        client->Demarrer();
        client->AttendreConnexionServiceMaj();
    } catch (const EAbort&) {
    }
    for (const TypeServeurAdministreADistance& serveur : liste->GetServeurs()) {
        FTrace->FormatterEtTracer(QStringLiteral("Demarrage connexion sur %s (port %s)"),
                                  {serveur.AdresseServeur, QString::number(serveur.PortServeur)}, 1);
        FTrace->Tracer(QStringLiteral("Lancement de la mise à jour."), 1);
        auto connexion = std::make_unique<TGestionConnexionServeurAdministre>(serveur, FApplicationCompatible, this, traitements.Get(),
                                                                              information.Get(), attente.Get());
        // A connection that could not start is destroyed at the end of the turn. With three
        // servers of which one does not resolve, the list holds two, and the decision comes with
        // the second report.
        if (connexion->Demarrer()) FListeConnexionServeurAdministre.push_back(std::move(connexion));
    }
    // With no connection there will be no report, and so no later call that could end the
    // application.
    if (FListeConnexionServeurAdministre.empty()) Finir();
}

void TApplicationAdminServeurPourMaJ::Finir()
{
    // the update service left while the loop still runs its services
    DeconnecterClientSvcMajEnregistre();
    Terminer();
}

// The last report decides for all: until the list is empty, a call only updates the best version.
void TApplicationAdminServeurPourMaJ::SurVersionRecue(TGestionConnexionServeurAdministre* AConnexion, const TypeVersion& AVersion)
{
    FTrace->FormatterEtTracer(QStringLiteral("Réception version %s"), {NumerosVersion(AVersion)}, 1);
    // Compared by address and destroyed here. From this line on AConnexion points to nothing.
    FListeConnexionServeurAdministre.remove_if([AConnexion](const auto& c) { return c.get() == AConnexion; });
    if (FMeilleureVersion < AVersion && (QuatriemeNumeroSuperieurA127(FVersionActuelle) || !QuatriemeNumeroSuperieurA127(AVersion)))
        FMeilleureVersion = AVersion;
    if (!FListeConnexionServeurAdministre.empty()) return;
    // Also covers the case where no server gave a usable version, and equality: the same version
    // is not installed again.
    if (!(FMeilleureVersion > FVersionActuelle)) {
        Finir();
        return;
    }
    FTrace->FormatterEtTracer(QStringLiteral("Meilleure version %s"), {NumerosVersion(FMeilleureVersion)}, 1);
    try {
        const RefPtr<IClientSvcMajSecondaire> client =
            TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IClientSvcMajSecondaire>();
        // When the installation is accepted the loop goes on; this method ends the application
        // only on a refusal or an exception.
        if (!client->InstallerVersion(FMeilleureVersion, true, true)) Finir();
    } catch (const std::exception& e) {
        FTrace->FormatterEtTracer(QStringLiteral("Exception %s"), {TexteException(e)}, 1);
        Finir();
    }
}

void TApplicationAdminServeurPourMaJ::ApresBouclePrincipale()
{
    RefPtr<IGestionTraitementDiffere> traitements;
    // The queue is dealt with before the connections are destroyed, because its jobs hold bare
    // pointers to them. TryGet allows for a queue that was never registered.
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(traitements)) traitements->Vider();
    FListeConnexionServeurAdministre.clear();
    DeconnecterClientSvcMajEnregistre();
    inherited::ApresBouclePrincipale();
}

void TApplicationAdminServeurPourMaJ::Finaliser()
{
    // Removes what Initialiser registered, before the base undoes its own part. FTrace is left to
    // the destructor.
    TSingletonDictionnaireExtensions::SupprimerExtension(IClientSvcMajSecondaire::IID);
    for (const TGUID& g : {IClientSvcMaj::IID, ISessionsClientsHttp::IID, IListeServeursAdministresADistance::IID,
                           IGestionTraitementDiffere::IID})
        TSingletonDictionnaireExtensions::SupprimerExtension(g);
    inherited::Finaliser();
}
