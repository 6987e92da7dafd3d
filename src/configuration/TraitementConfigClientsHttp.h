#pragma once
// Long operations on the HTTP client configuration (proxy discovery, tests, searches): small
// objects queued on the configuration thread, each usually owning a worker thread that does the
// slow call. The configuration thread calls every queued treatment at each wake-up; a treatment
// whose worker has ended takes its results into the master copy, ends, and wakes its waiter.
#include "configuration/ConfigClientsHttp.h"
#include "core/execution/Attente.h"
#include "core/execution/Thread.h"
#include "core/Object.h"
#include <atomic>
#include <memory>
#include <exception>
#include <mutex>

class TThreadConfigClientsHttp;

struct ITraitementConfigClientsHttp : virtual IInterface
{
    VW_INTERFACE(ITraitementConfigClientsHttp, "{3F7D2B90-6C41-4E8A-B5D3-19E04A7C6F21}")
    // One step, on the configuration thread under its critical section; AConfig is the master copy.
    virtual void Effectuer(TypeConfigClientsHttp& AConfig) = 0;
    virtual bool EstAcheve() = 0;
};

class TTraitementConfigClientsHttp : public TAvecInterfaces<TObjetInterfacable, ITraitementConfigClientsHttp>
{
    VW_CLASS(TTraitementConfigClientsHttp, TObjetInterfacable)
public:
    // AReveilThread: woken at the end; nil when nobody waits.
    explicit TTraitementConfigClientsHttp(IReveilThread* AReveilThread);

    bool EstAcheve() override { return FAcheve.load(); }

    // A pass of the configuration thread failed while the treatment was queued: it ends, and its
    // waiter gets that exception.
    void SignalerEchecPassage(std::exception_ptr AException);
    std::exception_ptr EchecPassage();

protected:
    void SignalerAcheve();

private:
    std::atomic<bool> FAcheve{false};
    RefPtr<IReveilThread> FReveilThread;
    std::mutex FVerrou;
    std::exception_ptr FEchecPassage;
};

// The base of the workers: a plain thread whose end wakes the configuration thread rather than
// the main one. Created suspended; the treatment sets its parameters and starts it, and reads
// its results once Termine answers true.
class TThreadTraitementConfigClientsHttp : public TThread
{
    VW_CLASS(TThreadTraitementConfigClientsHttp, TThread)
public:
    explicit TThreadTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig) : FThreadConfig(AThreadConfig) {}

    void ReveillerThreadPrincipal() override;
    bool Termine() const { return FTermine.load(); }

protected:
    // The slow work; its errors are its results (what escapes is dropped).
    virtual void Travailler() = 0;
    void Execute() final;

    TThreadConfigClientsHttp* FThreadConfig;   // outlives its treatments

private:
    std::atomic<bool> FTermine{false};
};

// The end of a wait for one treatment: the treatment ended, or raises the configuration thread's
// exception once that thread has ended ("Aucun message" for a second waiter), or the failure of
// the pass that ended the treatment.
class TConditionFinDAttenteTraitementConfigClientsHttp : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFinDAttenteTraitementConfigClientsHttp, TObjetInterfacable)
public:
    TConditionFinDAttenteTraitementConfigClientsHttp(TThread* AThreadConfig, ITraitementConfigClientsHttp* ATraitement)
        : inherited(true), FThreadConfig(AThreadConfig), FTraitement(ATraitement)
    {
    }

    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;

private:
    TThread* FThreadConfig;
    RefPtr<ITraitementConfigClientsHttp> FTraitement;
};

// Queues the treatment and waits through AAttente (no limit) until it ends.
void AttendreTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, ITraitementConfigClientsHttp* ATraitement,
                                         IAttente* AAttente);

// The proxy of one address by the automatic configuration: the script of an address, or the one
// WPAD finds when the address is empty. The worker fetches and evaluates; Effectuer takes the
// proxies found into the known ones.
struct ITraitementAutoProxy : virtual ITraitementConfigClientsHttp
{
    VW_INTERFACE(ITraitementAutoProxy, "{0B6E4C2A-8F31-4D7B-9A52-6E1D3C8B7F40}")
    virtual QString GetUrl() = 0;
    virtual bool GetSucces() = 0;
    // The first proxy found; empty for a direct connection.
    virtual QString GetProxy() = 0;
    virtual QString GetTraces() = 0;
};

class TThreadAutoProxy : public TThreadTraitementConfigClientsHttp
{
    VW_CLASS(TThreadAutoProxy, TThreadTraitementConfigClientsHttp)
public:
    TThreadAutoProxy(TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession, const QString& AUrlConfig, const QString& AUrl);

    // Read once Termine answers true.
    bool FSucces = false;
    QString FProxies;   // ";" between proxies
    QString FTraces;

protected:
    void Travailler() override;

private:
    void Tracer(const QString& ALigne);

    void* FHandleSession;
    QString FUrl;
    QString FUrlConfig;
};

class TTraitementAutoProxy : public TAvecInterfaces<TTraitementConfigClientsHttp, ITraitementAutoProxy>
{
    VW_CLASS(TTraitementAutoProxy, TTraitementConfigClientsHttp)
public:
    static RefPtr<TTraitementAutoProxy> Create(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession,
                                               const QString& AUrlConfig, const QString& AUrl);
    // The URL of a scheme, a server and a port; raises EExceptionWinhttp "WinHttpCreateUrl".
    static RefPtr<TTraitementAutoProxy> CreateCompUrl(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                      void* AHandleSession, const QString& AUrlConfig, const QString& ANomServeur,
                                                      uint16_t APortTcp, bool AHttps);

    TTraitementAutoProxy(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession,
                         const QString& AUrlConfig, const QString& AUrl);
    ~TTraitementAutoProxy() override;

    void Effectuer(TypeConfigClientsHttp& AConfig) override;
    bool EstAcheve() override { return TTraitementConfigClientsHttp::EstAcheve(); }

    QString GetUrl() override { return FUrl; }
    bool GetSucces() override { return FSucces; }
    QString GetProxy() override { return FProxy; }
    QString GetTraces() override { return FTraces; }

    // How many were made in this process.
    static int32_t NombreCrees();

private:
    std::unique_ptr<TThreadAutoProxy, FreeObjectDeleter> FThread;
    QString FUrl;
    bool FSucces = false;
    QString FProxy;
    QString FTraces;
};

// The script address of the network by WPAD: ACible 2 asks DNS; 1 (DHCP) finds nothing here.
class TThreadWpad : public TThreadTraitementConfigClientsHttp
{
    VW_CLASS(TThreadWpad, TThreadTraitementConfigClientsHttp)
public:
    TThreadWpad(TThreadConfigClientsHttp* AThreadConfig, uint32_t ACible) : inherited(AThreadConfig), FCible(ACible) {}

    QString FUrl;

protected:
    void Travailler() override;

private:
    uint32_t FCible;
};

class TTraitementWpad : public TTraitementConfigClientsHttp
{
    VW_CLASS(TTraitementWpad, TTraitementConfigClientsHttp)
public:
    TTraitementWpad(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig, uint32_t ACible);
    ~TTraitementWpad() override;

    void Effectuer(TypeConfigClientsHttp& AConfig) override;
    // The found script becomes the configuration's script when it has none, else only a known one.
    static void AppliquerUrlTrouvee(const QString& AUrl, TypeConfigClientsHttp& AConfig);

private:
    std::unique_ptr<TThreadWpad, FreeObjectDeleter> FThread;
};

// The proxy settings of the user's Firefox profiles, desktop and environment, read at once on
// the configuration thread into the known lists.
class TTraitementRechercheParamProxyNavigateurs : public TTraitementConfigClientsHttp
{
    VW_CLASS(TTraitementRechercheParamProxyNavigateurs, TTraitementConfigClientsHttp)
public:
    TTraitementRechercheParamProxyNavigateurs() : inherited(nullptr) {}

    void Effectuer(TypeConfigClientsHttp& AConfig) override;
};
