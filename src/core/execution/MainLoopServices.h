#pragma once
// Runs the application services from Qt's event loop, in place of the message loop changed to
// take a wait condition.
//
// Each time the main thread's event dispatcher is about to block (its aboutToBlock signal, which
// nested loops emit too), the idle services run, then the wait condition is asked (which runs
// them once more). When some service still has work, the dispatcher is woken so that it goes round
// again, processing whatever came meanwhile, instead of sleeping. When every active service is
// done nothing wakes it: the thread sleeps in its poll, using no CPU, until an event arrives. The
// main-thread wake-up handler installed meanwhile posts such an event, so that a worker's
// ReveillerThreadPrincipal brings the services round.
#include "core/Interface.h"
#include "core/execution/Attente.h"
#include "core/execution/Thread.h"
#include <QMetaObject>

class MainLoopServices
{
public:
    // On the main thread, once the Qt application exists. ACondition may be nil.
    explicit MainLoopServices(IConditionFinDAttente* ACondition);
    ~MainLoopServices();
    MainLoopServices(const MainLoopServices&) = delete;
    MainLoopServices& operator=(const MainLoopServices&) = delete;

    // One idle step: true when the loop may sleep.
    bool EtapeAuRepos();

private:
    void AvantBlocage();

    RefPtr<IConditionFinDAttente> FCondition;
    QMetaObject::Connection FConnexion;
    TGestionnaireReveilThreadPrincipal FReveilPrecedent = nullptr;
};

// Wakes the main thread's event loop; callable from any thread.
void ReveillerBouclePrincipale(TThread* AThread);
