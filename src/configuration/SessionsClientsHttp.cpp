/*
 * Hands out HTTP sessions that follow one shared configuration, and carries changes and tests to
 * the configuration thread that keeps it. A change goes through FThreadConfig, which refreshes the
 * local copy FConfig; Recharger then publishes a snapshot for the workers, reconfigures the
 * sessions and tells the subscribers. A session calls back here for every request:
 * DebutUtilisation counts it in, GetProxyRequete and GetInfoAuthProxy answer it, FinUtilisation
 * counts it out. While that count is above zero the sessions keep their settings, and the last
 * request to end triggers the reconfiguration that was put off. Initialiser must come before the
 * first VerifierChangementConfig, which relies on the thread identity, the posting context and the
 * subscriber list it sets.
 */
#include "configuration/SessionsClientsHttp.h"
#include "configuration/AutoProxy.h"
#include "configuration/RechercheConfigsClientsHttp.h"
#include "configuration/TestConfigClientsHttp.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/execution/TraceSimple.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Path.h"
#include "core/system/InfoSysteme.h"
#include "network/UrlDecomposee.h"
#include "platform/HostInfo.h"
#include "platform/WindowsErrors.h"
#include <QMetaObject>

VW_RESOURCESTRING(SAccesParametresReseauImpossible, "Impossible d'accéder aux paramètres réseau (0x%.8x) : %s");

namespace {

// One replacement for the whole process, not one per service. While it is empty, LireNomMachine
// asks the system.
TSessionsClientsHttp::TLectureNomMachine GLectureNomMachine;

// ACode is written on failure only, so callers read it after a false return.
bool LireNomMachine(QString& ANom, uint32_t& ACode)
{
    if (GLectureNomMachine) return GLectureNomMachine(ANom, ACode);
    ANom = GetNomDNSCompletMachine();
    if (!ANom.isEmpty()) return true;
    ACode = GetLastError();
    // An empty name is a failure even if the system recorded no error; this stand-by code keeps
    // the exception raised by ConstruireUserAgent from showing a zero.
    if (ACode == 0) ACode = WinErr::ERROR_INVALID_HANDLE;
    return false;
}

} // namespace

// --- the session

TSessionClientsHttpAvecGestionProxy::TSessionClientsHttpAvecGestionProxy(TSessionsClientsHttp* ASessions,
                                                                         const TypeInfoCreationSessionClientsHttp& AInfoCreation)
    : TSessionClientsHttp(AInfoCreation), FSessions(ASessions)
{
}

void TSessionClientsHttpAvecGestionProxy::DebutRequete()
{
    // The count belongs to the service, not to the session: a request on one session holds back
    // the reconfiguration of all three.
    FSessions->DebutUtilisation();
}

void TSessionClientsHttpAvecGestionProxy::FinRequete()
{
    FSessions->FinUtilisation();
}

bool TSessionClientsHttpAvecGestionProxy::TryGetProxy(const QString& ANomServeur, uint16_t APortTcp, bool AHttps,
                                                      IAttente* AAttente, QString& AProxy)
{
    // The session passes itself as the handle, which goes on to the auto-proxy treatment if the
    // answer has to be evaluated.
    return FSessions->GetProxyRequete(this, ANomServeur, APortTcp, AHttps, AAttente, AProxy);
}

bool TSessionClientsHttpAvecGestionProxy::TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                                              TypeInfoAuthHttp& AInfoAuth)
{
    return FSessions->GetInfoAuthProxy(AProxy, ASchemas, APremierSchema, AInfoAuth);
}

// --- the service

void TSessionsClientsHttp::DefinirLectureNomMachine(TLectureNomMachine ALecture)
{
    GLectureNomMachine = std::move(ALecture);
}

// Throws when the machine's name is wanted but cannot be read; without AAvecNomMachine the name is
// never looked up.
QString TSessionsClientsHttp::ConstruireUserAgent(IInformationApplication* AInformation, bool AAvecNomMachine)
{
    const QString code = AInformation->GetCodeGenre();
    const TypeVersion version = AInformation->GetVersion();
    QStringList numeros;
    for (const uint32_t n : version.Numeros) numeros.append(QString::number(n));
    const QString plateforme = AInformation->GetPlateforme() == TypePlateforme::win32 ? QStringLiteral("32bit") : QStringLiteral("64bit");
    // the system part is the distribution's name and the machine's architecture
    HostInfo::KernelVersion noyau;
    // Read even when the distribution's name is known, because the architecture in noyau.Machine
    // goes into the text either way.
    HostInfo::GetKernelVersion(noyau);
    QString systeme = HostInfo::DistributionName();
    if (systeme.isEmpty()) systeme = Format(QStringLiteral("Linux %d.%d.%d"), noyau.Major, noyau.Minor, noyau.Build);
    const QString complement = RestrictionsApiWindows.InformationsComplementairesUserAgent;
    QString machine;
    if (AAvecNomMachine) {
        QString nom;
        uint32_t erreur = 0;
        if (!LireNomMachine(nom, erreur))
            throw Exception(Format(LoadResString(SAccesParametresReseauImpossible), erreur, SystemErrorText(erreur)));
        machine = QStringLiteral("; ") + nom;
    }
    return Format(QStringLiteral("%0:s%1:s/%2:s (%3:s; %4:s; %5:s; %6:s%7:s%8:s)"),
                  {AInformation->GetNom(), code.isEmpty() ? QString() : u'_' + code, numeros.join(u'.'), plateforme,
                   CodePaysDistribution(AInformation->GetPaysDistribution()), systeme, noyau.Machine,
                   complement.isEmpty() ? QString() : QStringLiteral("; ") + complement, machine});
}

TSessionsClientsHttp::TSessionsClientsHttp(IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
                                           bool AAvecNomMachine)
    : inherited(true)
{
    // Built first, so that an unreadable machine name throws before a folder is asked for or a
    // thread started.
    const QString userAgent = ConstruireUserAgent(AInformationApplication, AAvecNomMachine);
    RefPtr<IDossierSpecial> dossiers(ADossierSpecial);
    // The caller's folder service wins; the registered one is looked up only when none was given.
    if (!dossiers) TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossiers);
    if (!dossiers) throw Exception(QStringLiteral("Le service des dossiers spéciaux n'est pas enregistré."));
    const QString dossier = dossiers->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_Societe,
                                                 ODS_Creer, QStringLiteral("Commun"));
    // the thread's trace, with the switch of its name
    FTrace.reset(NewObject<TTraceSimple>(QString::fromLatin1(NomTrace), TPath::Make(dossiers->GetDossierDonnees(),
                                                                                 QStringLiteral("Journaux/ConfigClientsHttp.traces"), true),
                                         true, 1, false));
    // The trace object exists in every case, but it is switched on here only if the command line
    // carries its name.
    if (TLigneDeCommande::ParametrePresent(QString::fromLatin1(NomTrace))) FTrace->Activer(1);
    Demarrer(dossier, userAgent, FTrace.get());
}

TSessionsClientsHttp::TSessionsClientsHttp(IInformationApplication* AInformationApplication, const QString& ADossierFichier,
                                           bool AAvecNomMachine, TTraceSimple* ATrace)
    : inherited(true)
{
    // The trace stays the caller's: FTrace remains empty here, so the destructor does not free it.
    Demarrer(ADossierFichier, ConstruireUserAgent(AInformationApplication, AAvecNomMachine), ATrace);
}

// Borrows the thread: FProprietaireThread stays false, so the destructor neither stops nor frees
// it. FThreadConfig must be set before VerifierChangementConfig, which calls it.
TSessionsClientsHttp::TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig, TSecondaire) : inherited(true)
{
    FThreadConfig = AThreadConfig;
    Initialiser();
    VerifierChangementConfig(false);
}

// The new service keeps a bare pointer to the thread, which must therefore outlive it.
RefPtr<TSessionsClientsHttp> TSessionsClientsHttp::CreateSecondaire(TThreadConfigClientsHttp* AThreadConfig)
{
    return RefPtr<TSessionsClientsHttp>(NewObject<TSessionsClientsHttp>(AThreadConfig, TSecondaire{}));
}

void TSessionsClientsHttp::Initialiser()
{
    // Whichever thread builds the service becomes its main thread; SurFilPrincipal compares
    // against this from then on.
    FFilPrincipal = std::this_thread::get_id();
    // A QObject belongs to the thread that creates it, so calls queued on this one run on the main
    // thread, once its event loop gets to them.
    FContexte = std::make_unique<QObject>();
    FAbonnes = TInvocateurMultiple::CreerPourType<IAbonneChangementConfigClientsHttp>(
        TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    // Publishes the default configuration at once, so that Instantane never returns null, even
    // before the first reload.
    Publier();
}

void TSessionsClientsHttp::Demarrer(const QString& ADossierFichier, const QString& AUserAgent, TTraceSimple* ATrace)
{
    Initialiser();
    // Held locally until its initialisation has succeeded: if AttendreFinInitialisation throws,
    // the destructor of the half-built service will not run, and this pointer is what frees the
    // thread.
    std::unique_ptr<TThreadConfigClientsHttp, FreeObjectDeleter> thread(
        NewObject<TThreadConfigClientsHttp>(ADossierFichier, AUserAgent, ATrace));
    thread->Start();
    // a thread that could not read its file or watch its folder fails the construction
    thread->AttendreFinInitialisation();
    FThreadConfig = thread.release();
    FProprietaireThread = true;
    // First fill of FConfig, which until now holds default values only.
    VerifierChangementConfig(false);
}

TSessionsClientsHttp::~TSessionsClientsHttp()
{
    // Goes first because the queued reloads capture this: destroying their context drops those
    // still waiting.
    FContexte.reset();
    // The sessions go before the thread, since their questions are answered through FThreadConfig.
    FSessionSansAnciennesVersionsTLS.reset();
    FSessionAvecAnciennesVersionsTLS.reset();
    FSession.reset();
    if (FProprietaireThread && FThreadConfig) {
        FThreadConfig->DemanderArret();
        // The thread must have finished running before its object is freed.
        FThreadConfig->WaitFor();
        FreeObject(FThreadConfig);
    }
    FThreadConfig = nullptr;
    // Freed after the thread, which was given a bare pointer to this trace.
    FTrace.reset();
}

void TSessionsClientsHttp::Publier()
{
    // The copy is made outside the lock, which then covers only the exchange of a pointer. Readers
    // holding the former snapshot keep it alive through their shared_ptr.
    auto instantane = std::make_shared<const TypeConfigClientsHttp>(FConfig.Dupliquer());
    std::lock_guard verrou(FVerrouInstantane);
    FInstantane = std::move(instantane);
}

std::shared_ptr<const TypeConfigClientsHttp> TSessionsClientsHttp::Instantane()
{
    std::lock_guard verrou(FVerrouInstantane);
    return FInstantane;
}

// Reads FConfig, so it belongs to the main thread, with FVerrouSessions held. Sessions are changed
// in place, which keeps the pointers already handed out valid. One that does not exist yet is
// skipped: Session will build it from the settings of that moment.
void TSessionsClientsHttp::ReconfigurerSessions()
{
    const TypeInfoProxyHttp info = FConfig.ConstruireInfoProxy();
    if (FSessionSansAnciennesVersionsTLS) FSessionSansAnciennesVersionsTLS->Reconfigurer(info, false);
    if (FSessionAvecAnciennesVersionsTLS) FSessionAvecAnciennesVersionsTLS->Reconfigurer(info, true);
    // The two others have a fixed choice about old TLS versions; this one takes the current
    // setting again at each reconfiguration.
    if (FSession) FSession->Reconfigurer(info, FConfig.FAnciennesVersionsTLS);
}

// A request that starts counts itself, then looks whether the sessions are being reconfigured
// (and waits for this lock if so); this marks the reconfiguration, then looks at the count: one of
// the two always sees the other, without a lock on the requests' way.
void TSessionsClientsHttp::ReconfigurerSiLibre()
{
    // Lowers the flag on every way out, the early return and an exception included; left raised,
    // it would send each new request through the lock.
    struct TMarque
    {
        std::atomic<bool>& Drapeau;
        ~TMarque() { Drapeau.store(false); }
    } marque{FReconfigurationEnCours};
    // Must precede the reading of the count, as a request does the reverse: count first, then
    // flag. In the other order, a request could start between the two steps and neither side would
    // notice.
    FReconfigurationEnCours.store(true);
    // a request under way keeps its session as it is: the end of the last one reloads
    if (FCompteurUtilisations.load() != 0) {
        EntreDeuxRegardsSurLesRequetes();
        // Example: the first look finds one request, which then ends and, seeing no reload due,
        // does nothing. The flag is raised too late for it, but the second look finds zero and the
        // reconfiguration is done here instead of being lost.
        FRechargementDu.store(true);
        // the last one may have ended before it could see the reload due
        if (FCompteurUtilisations.load() != 0) return;
    }
    FRechargementDu.store(false);
    ReconfigurerSessions();
}

void TSessionsClientsHttp::Recharger()
{
    // Comes first so that workers read the new settings even if the sessions' own reconfiguration
    // is put off.
    Publier();
    {
        // Released before the subscribers are told: one that asks for a new session takes this
        // same lock, and a std::mutex cannot be taken twice by one thread.
        std::lock_guard verrou(FVerrouSessions);
        ReconfigurerSiLibre();
    }
    ++FNombreRechargements;
    FAbonnes->Invoquer()->SurChangementConfig();
}

void TSessionsClientsHttp::PosterRechargement()
{
    // Several workers may ask at the same time; the first one posts, and the others rely on its
    // call.
    if (FRechargementPoste.exchange(true)) return;
    QMetaObject::invokeMethod(
        FContexte.get(),
        [this] {
            // Lowered before the work, so that a request made during the reload can post another
            // one.
            FRechargementPoste.store(false);
            // Nothing is lost by leaving: if FRechargementDu is raised, the last request to end
            // sees it and starts again.
            if (FCompteurUtilisations.load() != 0) return;
            // A reconfiguration put off has its settings in FConfig already, so the check below
            // would find no change and leave the sessions as they were.
            if (FRechargementDu.load()) {
                std::lock_guard verrou(FVerrouSessions);
                ReconfigurerSiLibre();
            }
            VerifierChangementConfig(false);
        },
        Qt::QueuedConnection);
}

// Brings FConfig up to the thread's configuration and reloads if it changed. A worker may not
// touch FConfig, so it posts the check to the main thread.
void TSessionsClientsHttp::VerifierChangementConfig(bool AVerifierConfigSysteme)
{
    if (!SurFilPrincipal()) {
        PosterRechargement();
        return;
    }
    // With requests under way the check is skipped; the next request that starts on an idle
    // service makes it again.
    if (FCompteurUtilisations.load() != 0) return;
    if (FThreadConfig->VerifierChangementConfig(FConfig, AVerifierConfigSysteme)) Recharger();
}

// Unlike VerifierChangementConfig, this goes ahead while requests run: the snapshot and the
// subscribers follow at once, and ReconfigurerSiLibre puts off the sessions alone.
void TSessionsClientsHttp::ApresModification(bool ARafraichie)
{
    if (ARafraichie) Recharger();
}

void TSessionsClientsHttp::SetAnciennesVersionsTLS(bool AValeur)
{
    // The pattern of all the modifiers: the thread makes the change and receives FConfig to
    // refresh it, and its answer decides whether a reload follows. They write FConfig, hence main
    // thread only.
    ApresModification(FThreadConfig->SetAnciennesVersionsTLS(AValeur, FConfig));
}

void TSessionsClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur)
{
    ApresModification(FThreadConfig->SetGenreConfigProxy(AValeur, FConfig));
}

void TSessionsClientsHttp::SetProxyHttpVelloria(const QString& AValeur)
{
    ApresModification(FThreadConfig->SetProxyHttpVelloria(AValeur, FConfig));
}

void TSessionsClientsHttp::SetProxyHttpsVelloria(const QString& AValeur)
{
    ApresModification(FThreadConfig->SetProxyHttpsVelloria(AValeur, FConfig));
}

void TSessionsClientsHttp::SetTabExceptionsProxiesVelloria(const QStringList& AValeur)
{
    ApresModification(FThreadConfig->SetTabExceptionsProxiesVelloria(AValeur, FConfig));
}

void TSessionsClientsHttp::SetUrlConfigProxies(const QString& AValeur)
{
    ApresModification(FThreadConfig->SetUrlConfigProxies(AValeur, FConfig));
}

void TSessionsClientsHttp::AjouterProxyConnu(const QString& AProxy)
{
    ApresModification(FThreadConfig->AjouterProxyConnu(AProxy, FConfig));
}

void TSessionsClientsHttp::RenommerProxyConnu(const QString& AAvant, const QString& AApres)
{
    // Renaming to the same text ends here, without a call to the thread or a reload.
    if (AAvant == AApres) return;
    ApresModification(FThreadConfig->RenommerProxyConnu(AAvant, AApres, FConfig));
}

void TSessionsClientsHttp::SupprimerTabProxiesConnus(const QStringList& AProxies)
{
    // An empty list changes nothing, so neither the thread nor the subscribers hear of it.
    if (AProxies.isEmpty()) return;
    ApresModification(FThreadConfig->SupprimerTabProxiesConnus(AProxies, FConfig));
}

void TSessionsClientsHttp::AjouterExceptionProxiesConnue(const QString& AException)
{
    ApresModification(FThreadConfig->AjouterExceptionProxiesConnue(AException, FConfig));
}

void TSessionsClientsHttp::RenommerExceptionProxiesConnue(const QString& AAvant, const QString& AApres)
{
    if (AAvant == AApres) return;
    ApresModification(FThreadConfig->RenommerExceptionProxiesConnue(AAvant, AApres, FConfig));
}

void TSessionsClientsHttp::SupprimerTabExceptionsProxiesConnues(const QStringList& AExceptions)
{
    if (AExceptions.isEmpty()) return;
    ApresModification(FThreadConfig->SupprimerTabExceptionsProxiesConnues(AExceptions, FConfig));
}

void TSessionsClientsHttp::AjouterUrlConfigProxiesConnue(const QString& AUrl)
{
    ApresModification(FThreadConfig->AjouterUrlConfigProxiesConnue(AUrl, FConfig));
}

void TSessionsClientsHttp::RenommerUrlConfigProxiesConnue(const QString& AAvant, const QString& AApres)
{
    if (AAvant == AApres) return;
    ApresModification(FThreadConfig->RenommerUrlConfigProxiesConnue(AAvant, AApres, FConfig));
}

void TSessionsClientsHttp::SupprimerTabUrlConfigProxiesConnues(const QStringList& AUrls)
{
    if (AUrls.isEmpty()) return;
    ApresModification(FThreadConfig->SupprimerTabUrlConfigProxiesConnues(AUrls, FConfig));
}

void TSessionsClientsHttp::AjouterUrlTest(const QString& AUrl)
{
    ApresModification(FThreadConfig->AjouterUrlTest(AUrl, FConfig));
}

void TSessionsClientsHttp::RenommerUrlTest(const QString& AAvant, const QString& AApres)
{
    if (AAvant == AApres) return;
    ApresModification(FThreadConfig->RenommerUrlTest(AAvant, AApres, FConfig));
}

void TSessionsClientsHttp::SupprimerTabUrlTest(const QStringList& AUrls)
{
    if (AUrls.isEmpty()) return;
    ApresModification(FThreadConfig->SupprimerTabUrlTest(AUrls, FConfig));
}

void TSessionsClientsHttp::CopierConfigVelloriaVersConfigSysteme()
{
    ApresModification(FThreadConfig->CopierConfigVelloriaVersConfigSysteme(FConfig));
}

void TSessionsClientsHttp::NotifierChangementConfigSystemeWin32()
{
    ApresModification(FThreadConfig->NotifierChangementConfigSystemeWin32(FConfig));
}

void TSessionsClientsHttp::AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition)
{
    ApresModification(FThreadConfig->AppliquerPropositionModifConfig(AProposition, FConfig));
}

// Each round makes a new treatment, waits for it, then puts its credential demands to the user.
// Credentials stored in one round serve the next; the loop ends when a round brings no new answer,
// and the results returned are those of that last round.
TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::Tester(const TypeConfigClientsHttp& AConfig, IAttente* AAttente)
{
    // the treatment wakes the waiter it was made with: it needs one
    RefPtr<IAttente> attente(AAttente);
    // Held by this RefPtr for all the rounds, while the treatments receive the bare pointer.
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
    AAttente = attente.Get();
    for (;;) {
        const RefPtr<TTraitementTestConfigClientsHttp> test(NewObject<TTraitementTestConfigClientsHttp>(AAttente, FThreadConfig, AConfig));
        AttendreTraitementConfigClientsHttp(FThreadConfig, test.Get(), AAttente);
        if (!RepondreDemandesAuthProxy(test->GetTabDemandesAuthProxy())) return test->GetTabResultats();
    }
}

// Returns true if at least one demand was answered, which makes the caller start over. With
// demands for proxies A, B and C, where A is answered and B refused, A is stored, C is not asked
// about, and the result is true.
bool TSessionsClientsHttp::RepondreDemandesAuthProxy(const TypeTabDemandesAuthProxy& ADemandes)
{
    bool repondu = false;
    for (const TypeDemandeAuthProxy& d : ADemandes) {
        TypeInfoAuthHttp info;
        if (!DemanderInfoAuthProxy(d.Proxy, info)) break;
        // The scheme comes from the demand and replaces whatever the user's answer carried.
        info.Schema = d.SchemaRetenu;
        FThreadConfig->SetInfoAuthProxy(d.Proxy, info);
        repondu = true;
    }
    return repondu;
}

// Copies the user agent and the TLS settings only. Proxies, exceptions and credentials keep their
// default values, so that a test tries just what its caller adds.
TypeConfigClientsHttp TSessionsClientsHttp::ConfigDeTest(TypeGenreConfigProxyClientsHttp AGenre) const
{
    TypeConfigClientsHttp c;
    c.FUserAgent = FConfig.FUserAgent;
    c.FUtiliserVersionsTLSDuSysteme = FConfig.FUtiliserVersionsTLSDuSysteme;
    c.FSansSupportTls1_3 = FConfig.FSansSupportTls1_3;
    c.FAnciennesVersionsTLS = FConfig.FAnciennesVersionsTLS;
    c.FGenreConfigProxy = AGenre;
    return c;
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::TesterProxy(const QString& AProxy, IAttente* AAttente)
{
    TypeConfigClientsHttp c = ConfigDeTest(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    // The same proxy serves HTTP and HTTPS, trimmed of surrounding spaces.
    c.FProxyHttpVelloria = AProxy.trimmed();
    c.FProxyHttpsVelloria = AProxy.trimmed();
    return Tester(c, AAttente);
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::TesterUrlConfigProxies(const QString& AUrl, IAttente* AAttente)
{
    TypeConfigClientsHttp c = ConfigDeTest(TypeGenreConfigProxyClientsHttp::gcpUrlConfig);
    c.FUrlConfigProxies = AUrl.trimmed();
    return Tester(c, AAttente);
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::TesterConfig(IAttente* AAttente)
{
    // Works on a copy, so a later refresh of FConfig leaves the tested settings alone.
    return Tester(FConfig.Dupliquer(), AAttente);
}

TypeTabPropositionsModifConfigClientsHttp TSessionsClientsHttp::ChercherAutresConfigs(IAttente* AAttente)
{
    RefPtr<IAttente> attente(AAttente);
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
    AAttente = attente.Get();
    // the tests carry no credentials of their own: the thread's stored ones answer the proxies
    TypeConfigClientsHttp init = FConfig.Dupliquer();
    init.FTabProxiesAvecInfoAuth.clear();
    init.FTabInfoAuth.clear();
    // credentials answered and stored make a whole new search, which may now reach more
    for (;;) {
        const RefPtr<TTraitementRechercheAutresConfigClientsHttp> recherche(
            NewObject<TTraitementRechercheAutresConfigClientsHttp>(AAttente, FThreadConfig, nullptr, init));
        AttendreTraitementConfigClientsHttp(FThreadConfig, recherche.Get(), AAttente);
        // Propositions of earlier rounds are dropped, since the last search covers the whole
        // ground again.
        if (!RepondreDemandesAuthProxy(recherche->GetTabDemandesAuthProxy())) return recherche->GetTabPropositions();
    }
}

void TSessionsClientsHttp::AjouterAbonne(IAbonneChangementConfigClientsHttp* AAbonne)
{
    FAbonnes->Abonner(AAbonne, false);
}

void TSessionsClientsHttp::RetirerAbonne(IAbonneChangementConfigClientsHttp* AAbonne)
{
    FAbonnes->Desabonner(AAbonne);
}

// AAnciennes is 0 for a session without old TLS versions, 1 for one with them, and -1 to follow
// the setting. The session is built at the first call and reused afterwards; the service keeps
// ownership of it.
TSessionClientsHttp* TSessionsClientsHttp::Session(std::unique_ptr<TSessionClientsHttpAvecGestionProxy>& ASession, int AAnciennes)
{
    if (!ASession) {
        // Gives the new session current settings. It must stay outside the lock below, which a
        // reload takes itself.
        VerifierChangementConfig(false);
        const bool anciennes = AAnciennes < 0 ? FConfig.FAnciennesVersionsTLS : AAnciennes > 0;
        auto session = std::make_unique<TSessionClientsHttpAvecGestionProxy>(this, FConfig.ConstruireInfoCreation(anciennes));
        // ReconfigurerSessions reads these pointers under the same lock.
        std::lock_guard verrou(FVerrouSessions);
        ASession = std::move(session);
    }
    return ASession.get();
}

TSessionClientsHttp* TSessionsClientsHttp::GetSessionSansAnciennesVersionsTLS()
{
    return Session(FSessionSansAnciennesVersionsTLS, 0);
}

TSessionClientsHttp* TSessionsClientsHttp::GetSessionAvecAnciennesVersionsTLS()
{
    return Session(FSessionAvecAnciennesVersionsTLS, 1);
}

TSessionClientsHttp* TSessionsClientsHttp::GetSession()
{
    return Session(FSession, -1);
}

// The new service shares the thread but has its own FConfig, count, sessions and subscribers, and
// takes the calling thread as its main one.
RefPtr<ISessionsClientsHttp> TSessionsClientsHttp::CreerSessionsSecondaires()
{
    return RefPtr<ISessionsClientsHttp>(CreateSecondaire(FThreadConfig).Get());
}

// Must be matched by one FinUtilisation: a request never counted out would keep the sessions from
// ever being reconfigured.
void TSessionsClientsHttp::DebutUtilisation()
{
    // Only a request that finds the service idle looks for a change; those that join others
    // already running go with the same settings.
    if (FCompteurUtilisations.load() == 0) {
        if (SurFilPrincipal()) {
            // Has to come before this request counts itself, because VerifierChangementConfig
            // gives up as soon as the count is not zero.
            VerifierChangementConfig(false);
        } else if (const auto copie = Instantane(); copie && copie->FRevision != FThreadConfig->Revision()) {
            // the main thread reloads; this request goes with the settings it has
            FRechargementDu.store(true);
            PosterRechargement();
        }
    }
    FCompteurUtilisations.fetch_add(1);
    // the sessions are being reconfigured, and that may not have seen this request: it waits
    if (FReconfigurationEnCours.load()) {
        // Taking the lock is the whole point: it blocks until the reconfiguration is over. It is
        // let go at once, so that requests do not run one after the other.
        std::lock_guard verrou(FVerrouSessions);
    }
}

void TSessionsClientsHttp::FinUtilisation()
{
    // fetch_sub returns the value before the subtraction, so 1 means that no other request is
    // left.
    const bool dernier = FCompteurUtilisations.fetch_sub(1) == 1;
    if (dernier && FRechargementDu.load()) {
        if (SurFilPrincipal()) {
            {
                std::lock_guard verrou(FVerrouSessions);
                ReconfigurerSiLibre();
            }
            // The step above applied the settings already in FConfig; this looks for newer ones,
            // with the lock released because a reload takes it again.
            VerifierChangementConfig(false);
        } else {
            PosterRechargement();
        }
    }
}

bool TSessionsClientsHttp::GetProxyRequete(void* AHandleSession, const QString& ANomServeur, uint16_t APortTcp, bool AHttps,
                                           IAttente* AAttente, QString& AProxy)
{
    // the main thread reads its own copy, which the snapshot only ever repeats
    std::shared_ptr<const TypeConfigClientsHttp> copie;
    // Workers read the snapshot, and the shared_ptr keeps it alive to the end of the call even if
    // a reload publishes another.
    if (!SurFilPrincipal()) copie = Instantane();
    QString urlAutoProxy;
    if ((copie ? *copie : FConfig).TryGetProxyEffectif(ANomServeur, AHttps, AProxy, urlAutoProxy)) return false;
    // the script's answer kept from an earlier request serves without a treatment: its proxies
    // joined the known ones when it was first evaluated
    if (!urlAutoProxy.isEmpty()) {
        // Only scheme, server and port are known here, so the cached answer is looked up without
        // the request's path.
        TypeUrlDecomposee u;
        u.Https = AHttps;
        u.NomServeur = ANomServeur;
        u.PortTcp = APortTcp;
        QStringList proxies;
        if (TryGetReponseAutoProxyEnCache(urlAutoProxy, u.GetUrlComplete(), proxies)) {
            // Only the first proxy of the script's list is used. An empty list gives an empty
            // string here, hence false.
            AProxy = proxies.value(0);
            return !AProxy.isEmpty();
        }
    }
    const RefPtr<TTraitementAutoProxy> traitement =
        TTraitementAutoProxy::CreateCompUrl(AAttente, FThreadConfig, AHandleSession, urlAutoProxy, ANomServeur, APortTcp, AHttps);
    // Blocks the requesting thread until the treatment has its answer.
    AttendreTraitementConfigClientsHttp(FThreadConfig, traitement.Get(), AAttente);
    AProxy = traitement->GetProxy();
    return !AProxy.isEmpty();
}

// Stored credentials come first. If there are none but a scheme was retained, the user is asked,
// and the answer is stored for later requests before being returned.
bool TSessionsClientsHttp::GetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                            TypeInfoAuthHttp& AInfoAuth)
{
    uint32_t retenu = 0;
    if (FThreadConfig->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, retenu, AInfoAuth)) return true;
    // No scheme retained means that credentials could not be used, so the user is not disturbed.
    if (retenu == 0) return false;
    TypeInfoAuthHttp info;
    if (!DemanderInfoAuthProxy(AProxy, info)) return false;
    info.Schema = retenu;
    FThreadConfig->SetInfoAuthProxy(AProxy, info);
    AInfoAuth = info.Dupliquer();
    return true;
}

bool TSessionsClientsHttp::DemanderInfoAuthProxy(const QString&, TypeInfoAuthHttp&)
{
    // With this refusal, Tester and ChercherAutresConfigs stop after one round, and
    // GetInfoAuthProxy can only give credentials already stored.
    return false;
}

void TSessionsClientsHttp::LancerRecherchesProxies()
{
    // without waker: their results reach the known lists, which the form shows when it refreshes
    FThreadConfig->AjouterTraitement(RefPtr<ITraitementConfigClientsHttp>(NewObject<TTraitementRechercheParamProxyNavigateurs>()).Get());
    // One treatment for each of the two targets, queued without waiting for a result.
    for (uint32_t cible : {1u, 2u})
        FThreadConfig->AjouterTraitement(RefPtr<ITraitementConfigClientsHttp>(NewObject<TTraitementWpad>(nullptr, FThreadConfig, cible)).Get());
}
