#pragma once
// The thread class the framework builds on: created suspended and started by its creator, with
// a virtual wake-up hook for the thread that consumes its output, the exception that ended its
// body, and a wait for its end that raises that exception.
#include "core/Object.h"
#include "core/ResourceString.h"
#include "platform/WaitableEvent.h"
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

class TThread;

VW_RESOURCESTRING_EXTERNE(SEchecCreationEvenement);

// The process's main-thread wake-up handler: installed by the application framework (it wakes
// the main message loop), called from any thread.
using TGestionnaireReveilThreadPrincipal = void (*)(TThread* AThread);
// Returns the previous handler; nullptr removes it.
TGestionnaireReveilThreadPrincipal DefinirGestionnaireReveilThreadPrincipal(TGestionnaireReveilThreadPrincipal AGestionnaire);

class TThread : public TObject
{
    VW_CLASS(TThread, TObject)
public:
    TThread();
    // Waits for the body when the object is destroyed otherwise than by FreeObject.
    ~TThread() override;

    void Start();
    // Asks the body to end: it reads Terminated() and leaves.
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    bool Started() const { return FStarted.load(); }
    bool Finished() const { return FFinished.load(); }
    // Waits for the end of the body (at once when it never started).
    void WaitFor();

    // Wakes the thread that consumes this thread's output: the installed handler, if any.
    virtual void ReveillerThreadPrincipal();
    // Nil while the thread runs or when its body ended normally. With ADevenirProprietaire the
    // thread forgets it; with ACreerSiNecessaire a finished thread without one gives
    // Exception("Aucun message").
    std::exception_ptr GetExceptionNonGeree(bool ADevenirProprietaire, bool ACreerSiNecessaire);
    // Waits for the end, then raises the body's exception when there is one.
    void AttendreArret();

    // Signalled once the body has ended (the thread's handle, for waits on several objects).
    WaitableEvent& EvenementFin() { return FEvtFin; }

    // Terminates and waits while the whole object still exists.
    bool BeforeDestruction() override;

protected:
    virtual void Execute() = 0;

private:
    void Executer();

    std::thread        FThread;
    std::mutex         FVerrouThread;     // start and join; never taken by the body
    std::mutex         FVerrouException;
    std::exception_ptr FException;
    WaitableEvent      FEvtFin{true, false};
    std::atomic<bool>  FTerminated{false};
    std::atomic<bool>  FStarted{false};
    std::atomic<bool>  FFinished{false};
};
