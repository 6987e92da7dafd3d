#pragma once
// Long operations on the HTTP client configuration (proxy discovery, tests, searches): small
// objects queued on the configuration thread, each usually owning a worker thread that does the
// slow call. The configuration thread calls every queued treatment at each wake-up; a treatment
// whose worker has ended takes its results into the master copy, ends, and wakes its waiter.
#include "configuration/ConfigClientsHttp.h"
#include "core/execution/Attente.h"
#include "core/execution/Thread.h"
#include <atomic>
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

// The proxy of one address by the automatic configuration (a script's address, or discovery
// when empty). Until discovery is built it answers at its first pass: a direct connection.
class TTraitementAutoProxy : public TTraitementConfigClientsHttp
{
    VW_CLASS(TTraitementAutoProxy, TTraitementConfigClientsHttp)
public:
    // AUrl: the scheme, server and port of the request.
    static RefPtr<TTraitementAutoProxy> CreateCompUrl(IReveilThread* AReveilThread, const QString& AUrl, void* AHandleSession,
                                                      const QString& AUrlConfigProxies);

    void Effectuer(TypeConfigClientsHttp& AConfig) override;

    // How many were made in this process.
    static int32_t NombreCrees();

    QString Proxy() const { return FProxy; }
    bool Succes() const { return FSucces; }
    QString Traces() const { return FTraces; }

    TTraitementAutoProxy(IReveilThread* AReveilThread, const QString& AUrl, const QString& AUrlConfigProxies);

private:
    QString FUrl;
    QString FUrlConfigProxies;
    QString FProxy;
    QString FTraces;
    bool FSucces = false;
};
