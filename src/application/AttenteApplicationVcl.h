#pragma once
// The application's wait service: a wait keeps the user interface alive by running the main loop
// until its condition is reached, instead of blocking the main thread.
#include "core/ObjetInterfacable.h"
#include "core/execution/Attente.h"
#include <memory>

class QTimer;

class TAttenteApplicationVcl : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteApplicationVcl, TObjetInterfacable)
public:
    // Main thread, once the Qt application exists.
    TAttenteApplicationVcl();
    ~TAttenteApplicationVcl() override;

    // Any thread: the waiting main loop goes round and asks its condition again.
    void Reveiller(TThread* AThread) override;
    // Returns once ACondition is reached, asking it again after each event and at least every
    // APas ms (0: no step of its own). Nested waits run the wake-up timer at the shortest step in
    // force; each puts back the timer and the main loop's condition it found, also when it ends
    // by an exception. When the application terminates the condition is asked with abandon set.
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override;
    bool EnAttente() override { return FCompteurAttentesEnCours > 0; }
    // Disables the enabled visible top-level windows for a modal wait; the token lists them.
    void* DesactiverFenetres() override;
    void ReactiverFenetres(void* AListe) override;

    // The wake-up timer's interval in ms, 0 when stopped.
    int64_t IntervalleTimer() const { return FIntervalle; }

private:
    void SetIntervalle(int64_t AIntervalle);

    int32_t FCompteurAttentesEnCours = 0;
    // Its timer events only wake the loop: it has no handler.
    std::unique_ptr<QTimer> FTimer;
    int64_t FIntervalle = 0;
};
