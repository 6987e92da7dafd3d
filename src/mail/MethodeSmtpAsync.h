#pragma once
// The program's SMTP send method: the SMTP client runs on a worker thread of its own while the
// caller waits in the wait service (which keeps the user interface alive) and replays, on its own
// thread, every notification of the client. The callback, the result, the progress and the tracer
// are therefore only touched by the calling thread.
#include "core/ObjetInterfacable.h"
#include "core/containers/PileObjetsEmpilables.h"
#include "core/execution/Attente.h"
#include "core/execution/VWThread.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "mail/MethodeSmtp.h"
#include "network/ClientSmtp.h"
#include <memory>
#include <mutex>

class TThreadClientSmtp;

// The worker's messages to the caller; the communication thread has messages of the same names.
namespace MessagesClientSmtp {

class TParamThreadClientSmtp : public TObjetEmpilable
{
    VW_CLASS(TParamThreadClientSmtp, TObjetEmpilable)
public:
    virtual void InvoquerCallBack(ICallBackClientSmtp* ACallBack) = 0;
};

// The client took records: the caller fills the worker again from its callback.
class TParamDemanderApprovisionement : public TParamThreadClientSmtp
{
    VW_CLASS(TParamDemanderApprovisionement, TParamThreadClientSmtp)
public:
    explicit TParamDemanderApprovisionement(TThreadClientSmtp* AThread) : FThread(AThread) {}
    void InvoquerCallBack(ICallBackClientSmtp* ACallBack) override;

private:
    TThreadClientSmtp* FThread;   // not owned: messages never outlive their worker
};

class TParamTraiterTrace : public TParamThreadClientSmtp
{
    VW_CLASS(TParamTraiterTrace, TParamThreadClientSmtp)
public:
    explicit TParamTraiterTrace(const QString& ATrace) : FTrace(ATrace) {}
    void InvoquerCallBack(ICallBackClientSmtp* ACallBack) override { ACallBack->TraiterTrace(FTrace); }

private:
    QString FTrace;
};

class TParamTraiterErreur : public TParamThreadClientSmtp
{
    VW_CLASS(TParamTraiterErreur, TParamThreadClientSmtp)
public:
    TParamTraiterErreur(const QString& AErreur, bool AFermeture) : FErreur(AErreur), FFermeture(AFermeture) {}
    void InvoquerCallBack(ICallBackClientSmtp* ACallBack) override { ACallBack->TraiterErreur(FErreur, FFermeture); }

private:
    QString FErreur;
    bool FFermeture;
};

class TParamTraiterEchecCourrierEnvoye : public TParamThreadClientSmtp
{
    VW_CLASS(TParamTraiterEchecCourrierEnvoye, TParamThreadClientSmtp)
public:
    TParamTraiterEchecCourrierEnvoye(const QString& AErreur, const TypeCourrierSmtp& ACourrier)
        : FErreur(AErreur), FCourrier(ACourrier.Dupliquer())
    {
    }
    void InvoquerCallBack(ICallBackClientSmtp* ACallBack) override { ACallBack->TraiterEchecCourrierEnvoye(FErreur, FCourrier); }

private:
    QString FErreur;
    TypeCourrierSmtp FCourrier;
};

class TParamTraiterSuccesCourrierEnvoye : public TParamThreadClientSmtp
{
    VW_CLASS(TParamTraiterSuccesCourrierEnvoye, TParamThreadClientSmtp)
public:
    explicit TParamTraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) : FCourrier(ACourrier.Dupliquer()) {}
    void InvoquerCallBack(ICallBackClientSmtp* ACallBack) override { ACallBack->TraiterSuccesCourrierEnvoye(FCourrier); }

private:
    TypeCourrierSmtp FCourrier;
};

} // namespace MessagesClientSmtp

class TThreadClientSmtp : public TVWThread
{
    VW_CLASS(TThreadClientSmtp, TVWThread)
public:
    // Suspended; the client is made here, so incomplete settings raise in the caller.
    TThreadClientSmtp(IReveilThread* AReveilThreadControle, const TypeConfigSmtp& AConfigSmtp);
    ~TThreadClientSmtp() override;

    // Caller's thread: asks ACallBack for records and keeps copies for the client.
    void Approvisionner(ICallBackClientSmtp* ACallBack);
    // Moves the whole pile of messages into APile.
    void RecupererParam(TPileObjetsEmpilables& APile);
    // Only the first request counts.
    void DemanderInterruption(const QString& ARaison);
    bool InterruptionDemandee() const { return FInterruptionDemandee.load(); }
    TypeCourriersSmtp RecupererCourriersNonSoumis();
    // Set by the body once the client has returned, before its last wake-up: every message is
    // queued by then.
    bool CorpsTermine() const { return FCorpsTermine.load(); }

    // Worker side.
    void EmpilerParam(MessagesClientSmtp::TParamThreadClientSmtp* AParam);
    void DemanderCourriers(TypeCourriersSmtp& ACourriers);

protected:
    void Execute() override;

private:
    std::unique_ptr<TClientSmtp> FClientSmtp;
    std::mutex FSectionCritique;
    TypeCourriersSmtp FCourriers;
    TPileObjetsEmpilables FPileParam;
    std::atomic<bool> FInterruptionDemandee{false};
    std::atomic<bool> FCorpsTermine{false};
};

// The client's callback, called on the worker: every notification becomes a message.
class TProxyCallBackClientSmtp : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp>
{
    VW_CLASS(TProxyCallBackClientSmtp, TObjetInterfacable)
public:
    explicit TProxyCallBackClientSmtp(TThreadClientSmtp* AThread) : inherited(true), FThread(AThread) {}

    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override { FThread->DemanderCourriers(ACourriers); }
    void TraiterTrace(const QString& ATrace) override;
    void TraiterErreur(const QString& AErreur, bool AFermeture) override;
    void TraiterEchecCourrierEnvoye(const QString& ARaison, const TypeCourrierSmtp& ACourrier) override;
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override;

private:
    TThreadClientSmtp* FThread;   // not owned
};

class TConditionAttenteThreadClientSmtp : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionAttenteThreadClientSmtp, TObjetInterfacable)
public:
    TConditionAttenteThreadClientSmtp(TThreadClientSmtp* AThread, ICallBackClientSmtp* ACallBack);

    // Replays the worker's messages in a forced check, and in every check once the application
    // is closing (its wait service then no longer makes forced ones), when it also asks the worker
    // to stop.
    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;

private:
    TThreadClientSmtp* FThread;   // not owned
    RefPtr<ICallBackClientSmtp> FCallBack;
    TPileObjetsEmpilables FPile;
    bool FAtteinte = false;
};

class TMethodeSmtpAsync : public TMethodeSmtp
{
    VW_CLASS(TMethodeSmtpAsync, TMethodeSmtp)
public:
    TMethodeSmtpAsync(const TypeParametresSmtp& AParametres, IAttente* AAttente);
    ~TMethodeSmtpAsync() override;

    // Forwarded to the worker during a sending, ignored otherwise.
    void DemanderInterruption(const QString& ARaison) override;

    // How long the caller waits for a worker it asked to stop after its wait failed, before it
    // leaves the worker to end and free itself on its own.
    static constexpr uint32_t DelaiArretApresEchecMs = 5000;

protected:
    void EnvoyerAvecCallBack(ICallBackClientSmtp* ACallBack) override;
    // The worker of one sending, suspended.
    virtual TThreadClientSmtp* CreerThread(const TypeConfigSmtp& AConfigSmtp);

private:
    RefPtr<IAttente> FAttente;
    std::mutex FVerrouThread;   // DemanderInterruption may come from another thread
    TThreadClientSmtp* FThread = nullptr;
};

class TConstructeurMethodeSmtpAsync : public TConstructeurMethodeEnvoiEMail
{
    VW_CLASS(TConstructeurMethodeSmtpAsync, TConstructeurMethodeEnvoiEMail)
public:
    explicit TConstructeurMethodeSmtpAsync(IAttente* AAttente) : FAttente(AAttente) {}

    bool PeutConstruire(const TypeParametresSmtp&) override { return true; }
    RefPtr<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& AParametres) override;

private:
    RefPtr<IAttente> FAttente;
};
