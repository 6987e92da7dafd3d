#pragma once
// A small bounded set of worker threads, made once and kept, for work the caller waits for
// before it goes on (no thread started per task). A task's handle waits for it: its Attendre
// raises what the task raised, and a handle let go unawaited waits too, so no task outlives the
// data its caller lent it. Without a worker to be had, the task runs at once on the caller's
// thread.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TTravailleurs;

class TTacheTravailleur
{
public:
    TTacheTravailleur() = default;
    TTacheTravailleur(TTacheTravailleur&&) noexcept = default;
    TTacheTravailleur& operator=(TTacheTravailleur&& AAutre) noexcept;
    TTacheTravailleur(const TTacheTravailleur&) = delete;
    TTacheTravailleur& operator=(const TTacheTravailleur&) = delete;
    // Waits, what the task raised is lost: call Attendre to have it.
    ~TTacheTravailleur();

    // Waits for the end of the task, then raises what it raised (once).
    void Attendre();
    bool Valide() const { return FEtat != nullptr; }

private:
    friend class TTravailleurs;
    struct TEtat
    {
        std::function<void()> Tache;
        std::mutex Verrou;
        std::condition_variable Fin;
        bool Finie = false;
        std::exception_ptr Exception;
    };
    explicit TTacheTravailleur(std::shared_ptr<TEtat> AEtat) : FEtat(std::move(AEtat)) {}
    void AttendreFin();

    std::shared_ptr<TEtat> FEtat;
};

class TTravailleurs
{
public:
    // At most AMaximum threads, each started when a task finds none free.
    explicit TTravailleurs(int32_t AMaximum);
    // Waits for the tasks handed over, then ends the threads.
    ~TTravailleurs();
    TTravailleurs(const TTravailleurs&) = delete;
    TTravailleurs& operator=(const TTravailleurs&) = delete;

    TTacheTravailleur Lancer(std::function<void()> ATache);

    // The process's set: 2 threads whatever the cores (a task that waits on the disk still overlaps).
    static TTravailleurs& Communs();

private:
    void Boucle();
    static void Executer(TTacheTravailleur::TEtat& AEtat);

    const int32_t FMaximum;
    std::mutex FVerrou;
    std::condition_variable FTravail;
    std::deque<std::shared_ptr<TTacheTravailleur::TEtat>> FFile;
    std::vector<std::thread> FThreads;
    int32_t FEnCours = 0;   // tasks queued or running
    bool FFin = false;
};
