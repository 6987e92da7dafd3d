#include "core/execution/Thread.h"
#include "core/ErreursWindows.h"

VW_RESOURCESTRING(SEchecCreationEvenement,
                  "Échec de la création d'un événement de synchronisation (CreateEvent, 0x%0:.8x) : %1:s");

VW_RESOURCESTRING(SAucunMessage, "Aucun message");

namespace {
std::atomic<TGestionnaireReveilThreadPrincipal> GReveilThreadPrincipal{nullptr};
}

TGestionnaireReveilThreadPrincipal DefinirGestionnaireReveilThreadPrincipal(TGestionnaireReveilThreadPrincipal AGestionnaire)
{
    return GReveilThreadPrincipal.exchange(AGestionnaire);
}

TThread::TThread()
{
    if (!FEvtFin.IsValid()) throw ExceptionDerniereErreurWindows(SEchecCreationEvenement, QString());
}

TThread::~TThread()
{
    Terminate();
    WaitFor();
}

bool TThread::BeforeDestruction()
{
    Terminate();
    WaitFor();
    return inherited::BeforeDestruction();
}

void TThread::Start()
{
    if (FStarted.exchange(true)) return;
    std::lock_guard verrou(FVerrouThread);
    try {
        FThread = std::thread([this] { Executer(); });
    } catch (...) {
        FStarted = false;
        throw;
    }
}

void TThread::Executer()
{
    std::exception_ptr e;
    try {
        Execute();
    } catch (const std::exception&) {
        e = std::current_exception();
    } catch (...) {
        // not one of ours: the thread still ends cleanly, "Aucun message" stands for it
    }
    {
        std::lock_guard verrou(FVerrouException);
        FException = e;
    }
    FFinished = true;
    FEvtFin.Set();
}

void TThread::Terminate()
{
    FTerminated = true;
}

void TThread::WaitFor()
{
    std::lock_guard verrou(FVerrouThread);
    if (!FThread.joinable()) return;
    if (FThread.get_id() == std::this_thread::get_id()) {
        FThread.detach();   // freed from its own body: nothing to wait for
        return;
    }
    FThread.join();
}

void TThread::ReveillerThreadPrincipal()
{
    if (TGestionnaireReveilThreadPrincipal g = GReveilThreadPrincipal.load()) g(this);
}

std::exception_ptr TThread::GetExceptionNonGeree(bool ADevenirProprietaire, bool ACreerSiNecessaire)
{
    if (!FFinished.load()) return nullptr;
    std::exception_ptr e;
    {
        std::lock_guard verrou(FVerrouException);
        e = FException;
        if (ADevenirProprietaire) FException = nullptr;
    }
    if (!e && ACreerSiNecessaire) e = std::make_exception_ptr(Exception(LoadResString(SAucunMessage)));
    return e;
}

void TThread::AttendreArret()
{
    WaitFor();
    if (std::exception_ptr e = GetExceptionNonGeree(true, false)) std::rethrow_exception(e);
}
