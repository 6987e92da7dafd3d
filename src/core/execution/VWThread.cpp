/*
 * Adds to TThread a start-up handshake and a choice of who is woken. The creator builds the
 * object, starts it, then calls AttendreFinInitialisation, which returns once the body has called
 * SignalerFinInitialisation and raises if the thread ended first. The event exists only when the
 * constructor was asked for it.
 */
#include "core/execution/VWThread.h"
#include "core/ErreursWindows.h"

TVWThread::TVWThread(IReveilThread* AReveilThreadControle, bool AAvecInitialisation)
    : FReveilThreadControle(AReveilThreadControle)
{
    if (AAvecInitialisation) {
        FEvtFinInitialisation = std::make_unique<WaitableEvent>(true, false);
        if (!FEvtFinInitialisation->IsValid())
            throw ExceptionDerniereErreurWindows(SEchecCreationEvenement, QString());
    }
}

TVWThread::~TVWThread()
{
    // the body may still signal the event: it goes only once the thread has ended
    Terminate();
    WaitFor();
}

void TVWThread::ReveillerThreadPrincipal()
{
    if (FReveilThreadControle) FReveilThreadControle->Reveiller(this);
    else inherited::ReveillerThreadPrincipal();
}

void TVWThread::SignalerFinInitialisation()
{
    if (FEvtFinInitialisation) FEvtFinInitialisation->Set();
}

void TVWThread::AttendreFinInitialisation()
{
    // The end of the thread is awaited too, or a body that fails before signalling would block the
    // creator for good. Without an event, the error is set by hand and leads to the last throw
    // below.
    const uint32_t r = FEvtFinInitialisation
                           ? WaitableEvent::WaitAny({FEvtFinInitialisation.get(), &EvenementFin()}, WinErr::WAIT_INFINITE)
                           : (SetLastError(WinErr::ERROR_INVALID_HANDLE), WinErr::WAIT_FAILED);
    if (r == WinErr::WAIT_OBJECT_0) return;
    if (r == WinErr::WAIT_OBJECT_0 + 1) {
        WaitFor();
        std::rethrow_exception(GetExceptionNonGeree(true, true));
    }
    throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("WaitForMultipleObjects"));
}
