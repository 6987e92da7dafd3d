#pragma once
// One HTTP request on a worker thread, its answer handed back on the main thread: the services
// that must not block the console (error reports, token refreshes) derive from
// TServiceRequeteHttpThreadSecondaire, start one TThreadRequeteHttp and receive the answer in
// ExploiterReponse once the worker has ended.
#include "application/GestionRapportErreur.h"
#include "core/execution/ServicesApplication.h"
#include "core/execution/Thread.h"
#include <QByteArray>
#include <QString>
#include <atomic>
#include <exception>

class TThreadRequeteHttp : public TThread
{
    VW_CLASS(TThreadRequeteHttp, TThread)
public:
    // Main thread. Created suspended; the strings and the body are copied, and the request runs
    // on secondary sessions of its own, which share the configuration but no session.
    TThreadRequeteHttp(ISessionsClientsHttp* ASessionsHttp, const QString& AUrl, const QString& AMethode,
                       const QString& AEntetes, const QByteArray& ARequete, int32_t AnResolveTimeout,
                       int32_t AnConnectTimeout, int32_t AnSendTimeout, int32_t AnReceiveTimeout);
    ~TThreadRequeteHttp() override;

    // Read only once the thread has ended.
    const QByteArray& Reponse() const { return FReponse; }
    const QString& TypeMimeReponse() const { return FTypeMimeReponse; }
    const QString& SetCookieReponse() const { return FSetCookieReponse; }
    const QString& StatutReponse() const { return FStatutReponse; }
    const QString& StrStatutReponse() const { return FStrStatutReponse; }
    // The extra headers as sent (the URL's Basic line added).
    const QString& Entetes() const { return FEntetes; }
    // Set as the body's last act, before the main thread is woken.
    bool CorpsTermine() const { return FCorpsTermine.load(); }

protected:
    void Execute() override;

private:
    void Requete();

    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    QString FUrl;
    QString FMethode;
    QString FEntetes;
    QByteArray FRequete;
    QByteArray FReponse;
    QString FTypeMimeReponse;
    QString FSetCookieReponse;
    QString FStatutReponse;
    QString FStrStatutReponse;
    int32_t FnResolveTimeout;
    int32_t FnConnectTimeout;
    int32_t FnSendTimeout;
    int32_t FnReceiveTimeout;
    std::atomic<bool> FCorpsTermine{false};
};

// A service that owns at most one request thread and collects its answer on the main thread.
class TServiceRequeteHttpThreadSecondaire : public TServiceTraitementLongBloquantThreadSecondaire
{
    VW_CLASS(TServiceRequeteHttpThreadSecondaire, TServiceTraitementLongBloquantThreadSecondaire)
public:
    explicit TServiceRequeteHttpThreadSecondaire(bool ALiberationAuto = true) : inherited(ALiberationAuto) {}

    // Joins a worker whose body has returned, so that its end is seen at this very step.
    bool Executer() override;
    // True while a request runs.
    bool RequeteEnCours() const { return bool(FThreadTraitement); }

protected:
    // Stores the thread as the worker, starts it and registers the service (idle trigger).
    void LancerRequete(TThreadRequeteHttp* AThread);
    TThreadRequeteHttp* ThreadRequete() const { return static_cast<TThreadRequeteHttp*>(FThreadTraitement.get()); }

    // Main thread, the worker ended: takes its exception and passes its results to TraiterReponse.
    virtual void FinThread();
    virtual void ApresFinThread() {}
    // Owns AException (nil when none); the base drops it.
    virtual void ExploiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException);
    // A status that is not a success becomes an exception with the status text; then ExploiterReponse.
    virtual void TraiterReponse(const QByteArray& AReponse, const QString& AStatut, const QString& AStrStatut,
                                const QString& ATypeMime, std::exception_ptr& AException);

    void TraitementTermine() final { FinThread(); }
    void ApresTraitementTermine() final { ApresFinThread(); }
};

// A success: exactly three characters, the first "2".
bool StatutHttpReussi(const QString& AStatut);
