/*
 * Runs tasks on a few kept threads. Lancer queues a task under FVerrou, Boucle takes it out and
 * Executer runs it, then marks the shared TEtat finished, which wakes whoever waits on the handle.
 * FVerrou guards the queue, the threads and the count, while each TEtat has its own lock for its
 * result.
 */
#include "core/execution/Travailleurs.h"
#include <system_error>
#include <utility>

TTacheTravailleur& TTacheTravailleur::operator=(TTacheTravailleur&& AAutre) noexcept
{
    if (this != &AAutre) {
        // The task held so far may still use data its caller lent it, so it is awaited before
        // being replaced; its exception is dropped.
        AttendreFin();
        FEtat = std::move(AAutre.FEtat);
    }
    return *this;
}

TTacheTravailleur::~TTacheTravailleur()
{
    AttendreFin();
}

void TTacheTravailleur::AttendreFin()
{
    if (!FEtat) return;
    std::unique_lock verrou(FEtat->Verrou);
    FEtat->Fin.wait(verrou, [this] { return FEtat->Finie; });
}

void TTacheTravailleur::Attendre()
{
    if (!FEtat) return;
    AttendreFin();
    // The handle is emptied before raising, so a second Attendre returns at once; the local
    // pointer keeps the exception alive meanwhile.
    const std::shared_ptr<TEtat> etat = std::exchange(FEtat, nullptr);
    if (etat->Exception) std::rethrow_exception(etat->Exception);
}

TTravailleurs::TTravailleurs(int32_t AMaximum) : FMaximum(AMaximum) {}

TTravailleurs::~TTravailleurs()
{
    {
        const std::lock_guard verrou(FVerrou);
        // Set under the lock so that a worker about to wait cannot miss it.
        FFin = true;
    }
    FTravail.notify_all();
    for (std::thread& t : FThreads) t.join();
}

TTravailleurs& TTravailleurs::Communs()
{
    static TTravailleurs communs(2);
    return communs;
}

void TTravailleurs::Executer(TTacheTravailleur::TEtat& AEtat)
{
    std::exception_ptr exception;
    try {
        AEtat.Tache();
    } catch (...) {
        exception = std::current_exception();
    }
    // what the task holds goes before its caller is told, on this thread
    AEtat.Tache = nullptr;
    {
        const std::lock_guard verrou(AEtat.Verrou);
        AEtat.Exception = exception;
        AEtat.Finie = true;
    }
    AEtat.Fin.notify_all();
}

TTacheTravailleur TTravailleurs::Lancer(std::function<void()> ATache)
{
    auto etat = std::make_shared<TTacheTravailleur::TEtat>();
    etat->Tache = std::move(ATache);
    bool seul = false;
    {
        const std::lock_guard verrou(FVerrou);
        // A thread is added when the tasks in progress already cover the existing ones. With a
        // maximum of 2, two tasks launched together start two threads; a third finds 2 of 2 and
        // waits in the queue.
        if (FEnCours >= int32_t(FThreads.size()) && int32_t(FThreads.size()) < FMaximum) {
            try {
                FThreads.emplace_back([this] { Boucle(); });
            } catch (const std::system_error&) {
                // no thread to be had: the threads there take it, or the caller runs it
            }
        }
        seul = FThreads.empty();
        if (!seul) {
            FFile.push_back(etat);   // first: a failed push leaves the count right
            ++FEnCours;
        }
    }
    if (seul) Executer(*etat);
    else FTravail.notify_one();
    return TTacheTravailleur(std::move(etat));
}

void TTravailleurs::Boucle()
{
    std::unique_lock verrou(FVerrou);
    for (;;) {
        FTravail.wait(verrou, [this] { return FFin || !FFile.empty(); });
        // An empty queue after the wait means FFin is set; tasks still queued at destruction are
        // run first.
        if (FFile.empty()) return;
        const std::shared_ptr<TTacheTravailleur::TEtat> etat = std::move(FFile.front());
        FFile.pop_front();
        verrou.unlock();
        Executer(*etat);
        verrou.lock();
        // The handle is told before this count drops, so a Lancer that follows at once may still
        // see this worker as busy and add a thread, within the maximum.
        --FEnCours;
    }
}
