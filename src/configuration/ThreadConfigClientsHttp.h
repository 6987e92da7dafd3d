#pragma once
// The configuration thread: owns the master copy of the HTTP client configuration and its file
// "ConfigClientsHttp.xcfg", shared by the product's programs on the machine. It writes the file
// after the changes of this process (one write per burst), re-reads it when another process
// wrote it, follows the machine's default proxy settings and runs the treatments. Every change
// is saved under the file's machine-wide lock as re-read, apply, save: what another process
// wrote meanwhile is kept beside this process's changes. A pass that fails is traced and
// reported to the treatments waiting; the thread goes on.
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "configuration/ConfigClientsHttp.h"
#include "configuration/TraitementConfigClientsHttp.h"
#include "core/execution/VWThread.h"
#include "platform/WaitableEvent.h"
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class TTraceSimple;

VW_RESOURCESTRING_EXTERNE(SNomServeurAvecBarre);

class TThreadConfigClientsHttp : public TVWThread
{
    VW_CLASS(TThreadConfigClientsHttp, TVWThread)
public:
    static constexpr char NomFichier[] = "ConfigClientsHttp.xcfg";
    static constexpr char VersionFichier[] = "1";
    static constexpr uint32_t AttenteMaxMs = 10000;
    static constexpr uint64_t PeriodeConfigSystemeMs = 50000;
    // A write waits for this long without a new change, so that a burst of changes gives one.
    static constexpr uint64_t DelaiRegroupementMs = 25;
    static constexpr uint64_t DelaiRegroupementMaxMs = 250;
    // A write that failed (folder not writable, lock not obtained) is tried again after this.
    static constexpr uint64_t DelaiNouvelleTentativeMs = 5000;

    // ANomDossierFichierConfig ends with the separator. Raises the system error of "CreateEvent".
    TThreadConfigClientsHttp(const QString& ANomDossierFichierConfig, const QString& AUserAgent, TTraceSimple* ATrace = nullptr);
    ~TThreadConfigClientsHttp() override;
    // The stop is asked before the wait for the end of the body.
    bool BeforeDestruction() override;

    void SignalerEvenement();
    void AjouterTraitement(ITraitementConfigClientsHttp* ATraitement);
    // Ends once no treatment is left (a pending write is made first).
    void DemanderArret();
    // True when AConfig was refreshed.
    bool VerifierChangementConfig(TypeConfigClientsHttp& AConfig, bool AVerifierConfigSysteme);

    // Changes: true when AConfig was refreshed (the change applied, or refused on a stale copy).
    bool SetAnciennesVersionsTLS(bool AValeur, TypeConfigClientsHttp& AConfig);
    bool SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur, TypeConfigClientsHttp& AConfig);
    bool SetProxyHttpVelloria(const QString& AValeur, TypeConfigClientsHttp& AConfig);
    bool SetProxyHttpsVelloria(const QString& AValeur, TypeConfigClientsHttp& AConfig);
    bool SetTabExceptionsProxiesVelloria(const QStringList& AValeur, TypeConfigClientsHttp& AConfig);
    bool SetUrlConfigProxies(const QString& AValeur, TypeConfigClientsHttp& AConfig);
    // Names holding "/" raise "Un nom de serveur ne doit pas contenir le caractère \"/\"".
    bool AjouterProxyConnu(const QString& AProxy, TypeConfigClientsHttp& AConfig);
    bool RenommerProxyConnu(const QString& AAvant, const QString& AApres, TypeConfigClientsHttp& AConfig);
    bool SupprimerTabProxiesConnus(const QStringList& AProxies, TypeConfigClientsHttp& AConfig);
    bool AjouterExceptionProxiesConnue(const QString& AException, TypeConfigClientsHttp& AConfig);
    bool RenommerExceptionProxiesConnue(const QString& AAvant, const QString& AApres, TypeConfigClientsHttp& AConfig);
    bool SupprimerTabExceptionsProxiesConnues(const QStringList& AExceptions, TypeConfigClientsHttp& AConfig);
    bool AjouterUrlConfigProxiesConnue(const QString& AUrl, TypeConfigClientsHttp& AConfig);
    bool RenommerUrlConfigProxiesConnue(const QString& AAvant, const QString& AApres, TypeConfigClientsHttp& AConfig);
    bool SupprimerTabUrlConfigProxiesConnues(const QStringList& AUrls, TypeConfigClientsHttp& AConfig);
    bool AjouterUrlTest(const QString& AUrl, TypeConfigClientsHttp& AConfig);
    bool RenommerUrlTest(const QString& AAvant, const QString& AApres, TypeConfigClientsHttp& AConfig);
    bool SupprimerTabUrlTest(const QStringList& AUrls, TypeConfigClientsHttp& AConfig);
    bool AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition, TypeConfigClientsHttp& AConfig);
    // Raises when the machine's default settings cannot be written; nothing changes then.
    bool CopierConfigVelloriaVersConfigSysteme(TypeConfigClientsHttp& AConfig);
    bool NotifierChangementConfigSystemeWin32(TypeConfigClientsHttp& AConfig);

    // Credentials live in the master copy only.
    bool TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, uint32_t& ASchemaRetenu,
                             TypeInfoAuthHttp& AInfoAuth);
    void SetInfoAuthProxy(const QString& AProxy, const TypeInfoAuthHttp& AInfoAuth);
    QStringList GetTabProxiesAvecInfoAuth();
    void SupprimerInfoAuthDeProxies(const QStringList& AProxies);

    QString CheminFichier() const { return FNomDossierASurveiller + QLatin1String(NomFichier); }
    // How many times the file was written, and re-read after another process's write.
    int32_t NombreEcritures() const { return FNombreEcritures.load(); }
    int32_t NombreRelectures() const { return FNombreRelectures.load(); }
    // The revision of the master copy (without waiting for a change under way).
    int32_t Revision() const { return FRevisionPubliee.load(std::memory_order_acquire); }

    // Called by the external-change handler of the file (on this thread).
    void SurModificationExterne();
    // Re-reads the file when its content is no longer what this process last read or wrote. The
    // content is compared, not the file's date: two saves within one tick of the file system's
    // clock have the same date.
    void VerifierModificationExterne();
    // A line of the configuration's trace (the treatments' too).
    void Tracer(const QString& ATexte);

protected:
    void Execute() override;

private:
    // The copy protocol, under the section.
    bool MettreAJourCopie(TypeConfigClientsHttp& AConfig);
    bool Modifier(TypeConfigClientsHttp& AConfig, const std::function<void(TypeConfigClientsHttp&)>& AModification);
    void LireConfigSysteme();
    void PurgerNomsInvalides();
    // The file's stored settings over ADestination; a value that cannot be read is traced, a
    // copy of the file set aside, and what was read before it kept.
    void LireDocument(TypeConfigClientsHttp& ADestination);
    // One pass: the treatments, then the write when one is due (AForcer: without waiting for
    // the end of a burst). Answers whether the loop is to end.
    bool Passage(bool AForcer);
    bool EcritureDue(bool AForcer, uint64_t& AAttente);
    // False when the file could not be written.
    bool Ecrire();
    void SignalerEchec(const std::exception& AException);
    QByteArray EmpreinteFichier() const;

    TypeConfigClientsHttp FConfig;
    WaitableEvent FEvenement{false, false};
    QString FNomDossierASurveiller;
    int32_t FRevisionDerniereEcriture = 0;
    std::vector<RefPtr<ITraitementConfigClientsHttp>> FTraitementsEnCours;
    TypeInfoProxyHttp FInfoProxyParDefautSysteme;
    std::recursive_mutex FSectionCritique;
    // The master copy's revision as the last section left it: what a request's look at the
    // revision reads without the section.
    std::atomic<int32_t> FRevisionPubliee{0};
    // The section over the master copy; the revision is published as it ends.
    class TSection
    {
    public:
        explicit TSection(TThreadConfigClientsHttp& AFil) : FFil(AFil), FVerrou(AFil.FSectionCritique) {}
        ~TSection() { FFil.FRevisionPubliee.store(FFil.FConfig.FRevision, std::memory_order_release); }
        TSection(const TSection&) = delete;
        TSection& operator=(const TSection&) = delete;

    private:
        TThreadConfigClientsHttp& FFil;
        std::lock_guard<std::recursive_mutex> FVerrou;
    };
    std::atomic<bool> FArretDemande{false};

    // The stored settings as last read from or written to the file: what this process changed
    // since is the difference between the master copy and this.
    TypeConfigClientsHttp FConfigFichier;
    RefPtr<TPersistanceParametresApplicatif> FPersistance;
    uint64_t FProchaineVerification = 0;
    uint64_t FTickPremiereModification = 0;   // of the changes not yet written; 0 when none
    uint64_t FTickDerniereModification = 0;
    uint64_t FTickNouvelleTentative = 0;   // no write before it, after a failed one
    std::atomic<int32_t> FNombreEcritures{0};
    std::atomic<int32_t> FNombreRelectures{0};
    QByteArray FEmpreinteFichier;   // of the content last read or written, under the machine-wide lock
    TTraceSimple* FTrace;   // not owned; may be nil
};

// The file's external-change handler: the configuration thread re-reads it.
class TTraitementModifExterneConfigClientsHttp
    : public TAvecInterfaces<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif>
{
    VW_CLASS(TTraitementModifExterneConfigClientsHttp, TObjetInterfacable)
public:
    explicit TTraitementModifExterneConfigClientsHttp(TThreadConfigClientsHttp* AThread) : inherited(true), FThread(AThread) {}
    void SurModificationExterne(IPersistanceParametresApplicatif*, bool) override { FThread->SurModificationExterne(); }

private:
    TThreadConfigClientsHttp* FThread;   // owns the persistence that holds this handler
};

// The settings files' store of this file: a new file is readable and writable by its owner and
// the product's group only (it holds the proxies' credentials), whatever the umask.
class TStockageDisqueGroupe : public TStockageDisque
{
    VW_CLASS(TStockageDisqueGroupe, TStockageDisque)
public:
    using inherited::inherited;
    bool Ecrire(const QString& AFichier, const QByteArray& AOctets) override;
};
