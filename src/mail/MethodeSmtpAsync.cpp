#include "mail/MethodeSmtpAsync.h"
#include "core/ResourceString.h"
#include <thread>

VW_RESOURCESTRING(SEnvoiAbandonne, "abandon de l'envoi");

using namespace MessagesClientSmtp;

void TParamDemanderApprovisionement::InvoquerCallBack(ICallBackClientSmtp* ACallBack)
{
    FThread->Approvisionner(ACallBack);
}

// --- the worker

TThreadClientSmtp::TThreadClientSmtp(IReveilThread* AReveilThreadControle, const TypeConfigSmtp& AConfigSmtp)
    : inherited(AReveilThreadControle, false)
{
    const TypeConfigSmtp config = AConfigSmtp.Dupliquer();
    const RefPtr<ICallBackClientSmtp> proxy(NewObject<TProxyCallBackClientSmtp>(this));
    FClientSmtp = std::make_unique<TClientSmtp>(config, proxy.Get(), false);
}

TThreadClientSmtp::~TThreadClientSmtp()
{
    // the client, the pile and the lock go only once the exchange has ended
    Terminate();
    WaitFor();
    FClientSmtp.reset();
}

void TThreadClientSmtp::Execute()
{
    struct Fin
    {
        TThreadClientSmtp& T;
        ~Fin()
        {
            T.FCorpsTermine.store(true);
            T.ReveillerThreadPrincipal();
        }
    } fin{*this};
    FClientSmtp->EnvoyerTout();
}

void TThreadClientSmtp::Approvisionner(ICallBackClientSmtp* ACallBack)
{
    TypeCourriersSmtp courriers;
    ACallBack->DemanderApprovisionnement(courriers);
    if (courriers.empty()) return;
    std::lock_guard verrou(FSectionCritique);
    for (const TypeCourrierSmtp& c : courriers) FCourriers.push_back(c.Dupliquer());
}

void TThreadClientSmtp::RecupererParam(TPileObjetsEmpilables& APile)
{
    std::lock_guard verrou(FSectionCritique);
    APile.TransfererDepuis(FPileParam);
}

void TThreadClientSmtp::DemanderInterruption(const QString& ARaison)
{
    if (FInterruptionDemandee.exchange(true)) return;
    FClientSmtp->DemanderInterruption(ARaison);
}

TypeCourriersSmtp TThreadClientSmtp::RecupererCourriersNonSoumis()
{
    std::lock_guard verrou(FSectionCritique);
    TypeCourriersSmtp courriers = std::move(FCourriers);
    FCourriers.clear();
    return courriers;
}

void TThreadClientSmtp::EmpilerParam(TParamThreadClientSmtp* AParam)
{
    bool etaitVide;
    {
        std::lock_guard verrou(FSectionCritique);
        etaitVide = FPileParam.EstVide();
        FPileParam.Empiler(AParam);
    }
    // one wake-up per burst: the caller drains the whole pile each time
    if (etaitVide) ReveillerThreadPrincipal();
}

void TThreadClientSmtp::DemanderCourriers(TypeCourriersSmtp& ACourriers)
{
    ACourriers = RecupererCourriersNonSoumis();
    if (!ACourriers.empty()) EmpilerParam(NewObject<TParamDemanderApprovisionement>(this));
}

// --- the proxy

void TProxyCallBackClientSmtp::TraiterTrace(const QString& ATrace)
{
    FThread->EmpilerParam(NewObject<TParamTraiterTrace>(ATrace));
}

void TProxyCallBackClientSmtp::TraiterErreur(const QString& AErreur, bool AFermeture)
{
    FThread->EmpilerParam(NewObject<TParamTraiterErreur>(AErreur, AFermeture));
}

void TProxyCallBackClientSmtp::TraiterEchecCourrierEnvoye(const QString& ARaison, const TypeCourrierSmtp& ACourrier)
{
    FThread->EmpilerParam(NewObject<TParamTraiterEchecCourrierEnvoye>(ARaison, ACourrier));
}

void TProxyCallBackClientSmtp::TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier)
{
    FThread->EmpilerParam(NewObject<TParamTraiterSuccesCourrierEnvoye>(ACourrier));
}

// --- the wait condition

TConditionAttenteThreadClientSmtp::TConditionAttenteThreadClientSmtp(TThreadClientSmtp* AThread, ICallBackClientSmtp* ACallBack)
    : inherited(true), FThread(AThread), FCallBack(ACallBack)
{
}

bool TConditionAttenteThreadClientSmtp::EstAtteinte(bool AArretEnCours, bool AAvecTraitement)
{
    if (FAtteinte || (!AAvecTraitement && !AArretEnCours)) return FAtteinte;
    // the end is read before the drain, so nothing queued before it is left behind
    const bool fini = FThread->CorpsTermine();
    FThread->RecupererParam(FPile);
    TObjetEmpilable* o = nullptr;
    while (FPile.TryDepiler(o)) {
        const std::unique_ptr<TObjetEmpilable, void (*)(TObjetEmpilable*)> message(o, [](TObjetEmpilable* p) { FreeObject(p); });
        static_cast<TParamThreadClientSmtp*>(o)->InvoquerCallBack(FCallBack.Get());
    }
    if (AArretEnCours && !fini && !FThread->InterruptionDemandee())
        // the text of the waits' own abort when the application stops
        FThread->DemanderInterruption(CreerExceptionArretApplication().Message());
    FAtteinte = fini;
    return FAtteinte;
}

// --- the method

TMethodeSmtpAsync::TMethodeSmtpAsync(const TypeParametresSmtp& AParametres, IAttente* AAttente)
    : inherited(AParametres), FAttente(AAttente)
{
}

TMethodeSmtpAsync::~TMethodeSmtpAsync() = default;

void TMethodeSmtpAsync::DemanderInterruption(const QString& ARaison)
{
    std::lock_guard verrou(FVerrouThread);
    if (FThread) FThread->DemanderInterruption(ARaison);
}

namespace {

// A worker that does not stop in time is left to end on its own thread, which frees it: its
// client, pile and lock are never released under a running exchange, and the caller goes on.
void LibererApresArret(TThreadClientSmtp* AThread, bool AApresEchec)
{
    if (!AThread) return;
    if (AApresEchec && AThread->Started()) {
        AThread->DemanderInterruption(LoadResString(SEnvoiAbandonne));
        if (AThread->EvenementFin().Wait(TMethodeSmtpAsync::DelaiArretApresEchecMs) != WinErr::WAIT_OBJECT_0) {
            std::thread([AThread] { FreeObject(AThread); }).detach();
            return;
        }
    }
    FreeObject(AThread);
}

} // namespace

void TMethodeSmtpAsync::EnvoyerAvecCallBack(ICallBackClientSmtp* ACallBack)
{
    const TypeParametresSmtp parametres = Parametres().Dupliquer();
    TThreadClientSmtp* thread = CreerThread(parametres.ConfigSmtp);
    {
        std::lock_guard verrou(FVerrouThread);
        FThread = thread;
    }
    bool echec = true;
    try {
        thread->Approvisionner(ACallBack);
        thread->Start();
        {
            const RefPtr<IConditionFinDAttente> condition(NewObject<TConditionAttenteThreadClientSmtp>(thread, ACallBack));
            FAttente->Attendre(condition.Get(), 0);
        }
        echec = false;
        thread->AttendreArret();
    } catch (...) {
        {
            std::lock_guard verrou(FVerrouThread);
            FThread = nullptr;
        }
        LibererApresArret(thread, echec);
        throw;
    }
    {
        std::lock_guard verrou(FVerrouThread);
        FThread = nullptr;
    }
    LibererApresArret(thread, false);
}

TThreadClientSmtp* TMethodeSmtpAsync::CreerThread(const TypeConfigSmtp& AConfigSmtp)
{
    return NewObject<TThreadClientSmtp>(FAttente.Get(), AConfigSmtp);
}

RefPtr<IMethodeEnvoiEMail> TConstructeurMethodeSmtpAsync::Construire(const TypeParametresSmtp& AParametres)
{
    return RefPtr<IMethodeEnvoiEMail>(NewObject<TMethodeSmtpAsync>(AParametres, FAttente.Get()));
}
