#pragma once
// Runs the application services from Qt's event loop, in place of the message loop changed to
// take a wait condition.
//
// Each time the main thread's event dispatcher is about to block (its aboutToBlock signal, which
// nested loops emit too), the idle services run, then the wait condition in force is asked
// (forced, which lets the main-loop condition run the main-loop services). When some service
// still has work, or the condition is reached, the dispatcher is woken so that it goes round
// again, processing whatever came meanwhile, instead of sleeping. When every active service is
// done nothing wakes it: the thread sleeps in its poll, using no CPU, until an event arrives. The
// main-thread wake-up handler installed meanwhile posts such an event, so that a worker's
// ReveillerThreadPrincipal brings the services round.
//
// The condition in force is the main loop's while it runs, and a wait's own while that wait runs
// (TGardeCondition puts the previous one back, whatever way the wait ends).
#include "core/Interface.h"
#include "core/execution/Attente.h"
#include "core/execution/Thread.h"
#include <QMetaObject>

class MainLoopServices
{
public:
    // On the main thread, once the Qt application exists. ACondition may be nil. The first one
    // alive is the main thread's (Instance) and clears the terminated state.
    explicit MainLoopServices(IConditionFinDAttente* ACondition = nullptr);
    ~MainLoopServices();
    MainLoopServices(const MainLoopServices&) = delete;
    MainLoopServices& operator=(const MainLoopServices&) = delete;

    // Nil when no application drives the main thread.
    static MainLoopServices* Instance();

    // One idle step: true when the loop may sleep.
    bool EtapeAuRepos();

    IConditionFinDAttente* Condition() const { return FCondition.Get(); }
    // Returns the condition that was in force.
    RefPtr<IConditionFinDAttente> DefinirCondition(IConditionFinDAttente* ACondition);

    // Runs Qt's loop with ACondition until the application terminates; at once when it already
    // has. The previous condition is back afterwards.
    void Executer(IConditionFinDAttente* ACondition);

    // Ends the main loop and gives up every wait in progress; for the rest of the run (until the
    // next instance). Main thread.
    static void Terminer();
    static bool Termine();

private:
    void AvantBlocage();

    RefPtr<IConditionFinDAttente> FCondition;
    QMetaObject::Connection FConnexion;
    TGestionnaireReveilThreadPrincipal FReveilPrecedent = nullptr;
};

// Puts ACondition in force on the main loop for its lifetime (nothing without a main loop).
class TGardeCondition
{
public:
    explicit TGardeCondition(IConditionFinDAttente* ACondition);
    ~TGardeCondition();
    TGardeCondition(const TGardeCondition&) = delete;
    TGardeCondition& operator=(const TGardeCondition&) = delete;

private:
    MainLoopServices* FBoucle;
    RefPtr<IConditionFinDAttente> FPrecedente;
};

// One turn of the main thread's loop: dispatches what is queued; when nothing is, waits for the
// next event unless the idle step finds work or the condition in force reached. Never waits once
// the application terminates.
void TraiterMessageBouclePrincipale();

// Wakes the main thread's event loop; callable from any thread.
void ReveillerBouclePrincipale(TThread* AThread);
