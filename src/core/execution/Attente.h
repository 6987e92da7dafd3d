#pragma once
// Waits that end on a condition and are woken by whoever produces the awaited thing.
#include "core/Exception.h"
#include "core/ObjetInterfacable.h"
#include "platform/WaitableEvent.h"
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class TThread;

struct IReveilThread : virtual IInterface
{
    VW_INTERFACE(IReveilThread, "{7A54F219-AD74-47D7-8DFD-568CED38C47A}")
    // AThread: the thread asking (nil when it is not one of ours); callable from any thread.
    virtual void Reveiller(TThread* AThread) = 0;
};

struct IConditionFinDAttente : virtual IInterface
{
    VW_INTERFACE(IConditionFinDAttente, "{3A396640-40FE-44EA-BF9E-1BBC07562A9B}")
    // AArretEnCours: the application is stopping; AAvecTraitement: the condition may do work to
    // reach itself.
    virtual bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) = 0;
};

struct IAttente : virtual IReveilThread
{
    VW_INTERFACE(IAttente, "{6D833844-7B19-415A-8A8E-41181CDF1B18}")
    // APas: longest single wait in ms between two checks of the condition; 0 or less, no limit.
    virtual void Attendre(IConditionFinDAttente* ACondition, int64_t APas) = 0;
    virtual bool EnAttente() = 0;
    virtual void* DesactiverFenetres() = 0;
    virtual void ReactiverFenetres(void* AJeton) = 0;
};

// Reached once the tick count is past a deadline, or as soon as the application stops.
class TConditionAttenteDelai : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionAttenteDelai, TObjetInterfacable)
public:
    explicit TConditionAttenteDelai(int64_t ADelaiMs);

    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;

private:
    int64_t FEcheance;   // ms of the tick count
    bool FAtteinte = false;
};

// Descriptors that a blocking wait watches beside its event, served by the waiting thread itself
// once readable: a thread that waits for its channels' messages reads them without a second
// thread waking to hand them over.
class TSourceAttente
{
public:
    virtual ~TSourceAttente() = default;
    // Before each block of the waiting thread: appends the descriptors to watch.
    virtual void DebutBlocage(std::vector<int>& ADescripteurs) = 0;
    // After it, with this source's descriptors (ANombre of them, as appended) and which of them
    // are readable or failed; called after every DebutBlocage, also when the block failed.
    virtual void FinBlocage(const int* ADescripteurs, const bool* APrets, size_t ANombre) = 0;
};

// Blocks the calling thread on an auto-reset event; used by worker threads.
class TAttenteBloquante : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteBloquante, TObjetInterfacable)
public:
    TAttenteBloquante();

    // A wake-up given while nobody waits stays pending for the next wait, once.
    void Reveiller(TThread* AThread) override;
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override;
    bool EnAttente() override { return FCompteurAttentesEnCours.load() > 0; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

    // Any thread: the blocks that start afterwards watch the source too, until it is removed.
    void AjouterSource(std::shared_ptr<TSourceAttente> ASource);
    void EnleverSource(const TSourceAttente* ASource);
    // Whether a block watches descriptors beside the event.
    bool AvecSources() const;

protected:
    // AAttendre: wait on the event; AReverifier: ask the condition again, with work allowed.
    virtual void DoitAttendre(bool& AAttendre, bool& AReverifier);
    // One block: the event alone, or the event and the sources' descriptors; WAIT_FAILED ends the
    // wait with an error.
    virtual uint32_t Bloquer(uint32_t AAttenteMs);
    // Bloquer's wait with sources, as WaitableEvent::WaitOrReadable answers: a thread that blocks
    // elsewhere (in Qt's loop) watches the descriptors there.
    virtual uint32_t AttendreEvenementOuDescripteurs(const int* ADescripteurs, bool* APrets, size_t ANombre, uint32_t AAttenteMs);

private:
    WaitableEvent FEvenement{false, false};
    std::atomic<int32_t> FCompteurAttentesEnCours{0};
    mutable std::mutex FVerrouSources;
    std::vector<std::shared_ptr<TSourceAttente>> FSources;
};

// Waits ADelaiMs through AAttente (a blocking wait when nil), checking at least every APasMs
// (the delay itself when 0).
void AttendreDelai(IAttente* AAttente, int64_t ADelaiMs, int64_t APasMs = 0);

// The silent abort with which waits leave when the application stops (created, not raised).
EAbort CreerExceptionArretApplication();
