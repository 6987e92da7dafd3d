#pragma once
// The program's single entry to HTTP: hands out sessions that follow the shared HTTP client
// configuration, answers their questions about the proxy and the proxy credentials of each
// request, lets the settings form read and change the configuration, and tells subscribers when
// it changed. Each application object registers one instance under ISessionsClientsHttp.
//
// Requests run on any thread; everything else on the thread that made the service (the main
// one). Requests read an immutable snapshot of the local copy; the use count is atomic; a reload
// (sessions reconfigured, subscribers told) only ever runs on the main thread: a request on a
// worker that finds the configuration changed marks the reload due and posts it there.
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "communication/InvocateurMultiple.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/execution/TraceSimple.h"
#include "core/system/DossiersDuSysteme.h"
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

VW_RESOURCESTRING_EXTERNE(SAccesParametresReseauImpossible);
VW_RESOURCESTRING_EXTERNE(STestsConfigClientsHttpIndisponibles);

class TSessionsClientsHttp;

// A session whose four questions go to the service.
class TSessionClientsHttpAvecGestionProxy : public TSessionClientsHttp
{
public:
    TSessionClientsHttpAvecGestionProxy(TSessionsClientsHttp* ASessions, const TypeInfoCreationSessionClientsHttp& AInfoCreation);

    void DebutRequete() override;
    void FinRequete() override;
    bool TryGetProxy(const QString& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente* AAttente, QString& AProxy) override;
    bool TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, TypeInfoAuthHttp& AInfoAuth) override;

private:
    TSessionsClientsHttp* FSessions;
};

class TSessionsClientsHttp : public TAvecInterfaces<TObjetInterfacable, IConfigClientsHttp, ISessionsClientsHttp>
{
    VW_CLASS(TSessionsClientsHttp, TObjetInterfacable)
public:
    // The user agent's name of the machine; false with the system's code when it cannot be read.
    using TLectureNomMachine = std::function<bool(QString& ANom, uint32_t& ACode)>;
    // The configuration thread's trace and the switch that turns it on.
    static constexpr char NomTrace[] = "TracesConfigClientsHttp";
    static void DefinirLectureNomMachine(TLectureNomMachine ALecture);

    // Starts the configuration thread on the maker's folder "Commun" and waits for its first
    // reading of the file; raises the thread's exception when it could not start.
    TSessionsClientsHttp(IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial, bool AAvecNomMachine);
    // The same on a given folder (ending with its separator), with an optional trace.
    TSessionsClientsHttp(IInformationApplication* AInformationApplication, const QString& ADossierFichier, bool AAvecNomMachine,
                         TTraceSimple* ATrace);
    // On an existing thread, which it will not stop.
    static RefPtr<TSessionsClientsHttp> CreateSecondaire(TThreadConfigClientsHttp* AThreadConfig);
    ~TSessionsClientsHttp() override;

    // "Nom/1.2.3.4 (64bit; FR; system; machine...)".
    static QString ConstruireUserAgent(IInformationApplication* AInformation, bool AAvecNomMachine);

    // IConfigClientsHttp
    bool GetUtiliserVersionsTLSDuSysteme() override { return FConfig.FUtiliserVersionsTLSDuSysteme; }
    bool GetSansSupportTls1_3() override { return FConfig.FSansSupportTls1_3; }
    bool GetAnciennesVersionsTLS() override { return FConfig.FAnciennesVersionsTLS; }
    void SetAnciennesVersionsTLS(bool AValeur) override;
    TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() override { return FConfig.FGenreConfigProxy; }
    void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur) override;
    QString GetProxyHttpSysteme() override { return FConfig.FProxyHttpSysteme; }
    QString GetProxyHttpsSysteme() override { return FConfig.FProxyHttpsSysteme; }
    QStringList GetTabExceptionsProxiesSysteme() override { return FConfig.FTabExceptionsProxiesSysteme; }
    QString GetProxyHttpVelloria() override { return FConfig.FProxyHttpVelloria; }
    void SetProxyHttpVelloria(const QString& AValeur) override;
    QString GetProxyHttpsVelloria() override { return FConfig.FProxyHttpsVelloria; }
    void SetProxyHttpsVelloria(const QString& AValeur) override;
    QStringList GetTabExceptionsProxiesVelloria() override { return FConfig.FTabExceptionsProxiesVelloria; }
    void SetTabExceptionsProxiesVelloria(const QStringList& AValeur) override;
    QString GetUrlConfigProxies() override { return FConfig.FUrlConfigProxies; }
    void SetUrlConfigProxies(const QString& AValeur) override;
    QStringList GetTabProxiesConnus() override { return FConfig.FTabProxiesConnus; }
    QStringList GetTabExceptionsProxiesConnues() override { return FConfig.FTabExceptionsProxiesConnues; }
    QStringList GetTabUrlConfigProxiesConnues() override { return FConfig.FTabUrlConfigProxiesConnues; }
    QStringList GetTabUrlTest() override { return FConfig.GetTabUrlTestPlusBuiltIn(); }
    void AjouterProxyConnu(const QString& AProxy) override;
    void RenommerProxyConnu(const QString& AAvant, const QString& AApres) override;
    bool ProxyConnuModifiable(const QString& AProxy) override { return FConfig.ProxyConnuModifiable(AProxy); }
    void SupprimerTabProxiesConnus(const QStringList& AProxies) override;
    void AjouterExceptionProxiesConnue(const QString& AException) override;
    void RenommerExceptionProxiesConnue(const QString& AAvant, const QString& AApres) override;
    bool ExceptionProxiesConnueModifiable(const QString& AException) override
    {
        return FConfig.ExceptionProxiesConnueModifiable(AException);
    }
    void SupprimerTabExceptionsProxiesConnues(const QStringList& AExceptions) override;
    void AjouterUrlConfigProxiesConnue(const QString& AUrl) override;
    void RenommerUrlConfigProxiesConnue(const QString& AAvant, const QString& AApres) override;
    void SupprimerTabUrlConfigProxiesConnues(const QStringList& AUrls) override;
    void AjouterUrlTest(const QString& AUrl) override;
    void RenommerUrlTest(const QString& AAvant, const QString& AApres) override;
    bool UrlTestModifiable(const QString& AUrl) override { return FConfig.UrlTestModifiable(AUrl); }
    void SupprimerTabUrlTest(const QStringList& AUrls) override;
    QStringList GetTabProxiesAvecInfoAuth() override { return FThreadConfig->GetTabProxiesAvecInfoAuth(); }
    void SupprimerInfoAuthDeProxies(const QStringList& AProxies) override { FThreadConfig->SupprimerInfoAuthDeProxies(AProxies); }
    void CopierConfigVelloriaVersConfigSysteme() override;
    void NotifierChangementConfigSystemeWin32() override;
    TypeTabResultatsTestsConfigClientsHttp TesterProxy(const QString& AProxy, IAttente* AAttente) override;
    TypeTabResultatsTestsConfigClientsHttp TesterUrlConfigProxies(const QString& AUrl, IAttente* AAttente) override;
    TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente* AAttente) override;
    TypeTabPropositionsModifConfigClientsHttp ChercherAutresConfigs(IAttente* AAttente) override;
    void AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) override;
    void VerifierChangementConfig(bool AVerifierConfigSysteme) override;
    void AjouterAbonne(IAbonneChangementConfigClientsHttp* AAbonne) override;
    void RetirerAbonne(IAbonneChangementConfigClientsHttp* AAbonne) override;

    // ISessionsClientsHttp
    TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() override;
    TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() override;
    TSessionClientsHttp* GetSession() override;
    RefPtr<ISessionsClientsHttp> CreerSessionsSecondaires() override;

    // The session's questions (any thread).
    void DebutUtilisation();
    void FinUtilisation();
    bool GetProxyRequete(void* AHandleSession, const QString& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente* AAttente,
                         QString& AProxy);
    bool GetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, TypeInfoAuthHttp& AInfoAuth);

    TThreadConfigClientsHttp* ThreadConfig() const { return FThreadConfig; }
    int32_t CompteurUtilisations() const { return FCompteurUtilisations.load(); }
    // How many reloads ran (each one told the subscribers).
    int32_t NombreRechargements() const { return FNombreRechargements; }
    int32_t RevisionCopie() const { return FConfig.FRevision; }

protected:
    // Asks the user for a proxy's credentials; the base has no user to ask.
    virtual bool DemanderInfoAuthProxy(const QString& AProxy, TypeInfoAuthHttp& AInfoAuth);
    // The tests' loop: test, put the credential demands to the user, and test again while one was answered.
    TypeTabResultatsTestsConfigClientsHttp Tester(const TypeConfigClientsHttp& AConfig, IAttente* AAttente);
    bool RepondreDemandesAuthProxy(const TypeTabDemandesAuthProxy& ADemandes);
    TypeConfigClientsHttp ConfigDeTest(TypeGenreConfigProxyClientsHttp AGenre) const;
    // The searches of the browsers' settings and of WPAD: not built yet, nothing is queued.
    void LancerRecherchesProxies();
    // Where a request may end between the reconfiguration's two looks at the count (tests).
    virtual void EntreDeuxRegardsSurLesRequetes() {}

public:
    // Through CreateSecondaire.
    struct TSecondaire
    {
    };
    TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig, TSecondaire);

private:
    void Initialiser();
    void Demarrer(const QString& ADossierFichier, const QString& AUserAgent, TTraceSimple* ATrace);
    // After a change: the copy was refreshed when the thread said so.
    void ApresModification(bool ARafraichie);
    void Recharger();
    // Makes the snapshot of the local copy that requests read.
    void Publier();
    std::shared_ptr<const TypeConfigClientsHttp> Instantane();
    bool SurFilPrincipal() const { return std::this_thread::get_id() == FFilPrincipal; }
    void PosterRechargement();
    void ReconfigurerSessions();
    // Under FVerrouSessions: the sessions reconfigured now when no request runs, else at the end
    // of the last one.
    void ReconfigurerSiLibre();
    TSessionClientsHttp* Session(std::unique_ptr<TSessionClientsHttpAvecGestionProxy>& ASession, int AAnciennes);

    TThreadConfigClientsHttp* FThreadConfig = nullptr;
    bool FProprietaireThread = false;
    TypeConfigClientsHttp FConfig;   // main thread only
    std::atomic<int32_t> FCompteurUtilisations{0};
    RefPtr<IInvocateurMultiple<IAbonneChangementConfigClientsHttp>> FAbonnes;
    std::unique_ptr<TSessionClientsHttpAvecGestionProxy> FSessionSansAnciennesVersionsTLS;
    std::unique_ptr<TSessionClientsHttpAvecGestionProxy> FSessionAvecAnciennesVersionsTLS;
    std::unique_ptr<TSessionClientsHttpAvecGestionProxy> FSession;

    std::thread::id FFilPrincipal;
    std::mutex FVerrouInstantane;
    std::shared_ptr<const TypeConfigClientsHttp> FInstantane;
    // The sessions' reconfiguration, marked while it runs: a request never starts while the
    // sessions change (ReconfigurerSiLibre).
    std::mutex FVerrouSessions;
    std::atomic<bool> FReconfigurationEnCours{false};
    std::atomic<bool> FRechargementDu{false};
    std::atomic<bool> FRechargementPoste{false};
    std::unique_ptr<QObject> FContexte;   // lives on the main thread; the posted reloads die with it
    int32_t FNombreRechargements = 0;
    std::unique_ptr<TTraceSimple, FreeObjectDeleter> FTrace;
};
