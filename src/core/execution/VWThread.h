#pragma once
// Base of the worker threads: a wake-up controller for the consumer of the thread's output and
// an optional start-up handshake with the creating thread.
#include "core/Interface.h"
#include "core/execution/Attente.h"
#include "core/execution/Thread.h"
#include <memory>

class TVWThread : public TThread
{
    VW_CLASS(TVWThread, TThread)
public:
    // Created suspended: the creator calls Start. AAvecInitialisation creates the end-of-start-up
    // event that the body sets with SignalerFinInitialisation.
    TVWThread(IReveilThread* AReveilThreadControle, bool AAvecInitialisation);
    ~TVWThread() override;

    // The controller when one was given, otherwise the main thread's wake-up handler.
    void ReveillerThreadPrincipal() override;

    // Called by the body once its set-up is done.
    void SignalerFinInitialisation();
    // The creator waits for the end of the set-up or of the thread, whichever comes first; a
    // thread that ended first has its exception raised here ("Aucun message" when it had none).
    void AttendreFinInitialisation();

protected:
    RefPtr<IReveilThread> FReveilThreadControle;
    std::unique_ptr<WaitableEvent> FEvtFinInitialisation;
};
