#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <utility>

namespace {
MainLoopServices* GInstance = nullptr;
bool GTermine = false;
} // namespace

MainLoopServices::MainLoopServices(IConditionFinDAttente* ACondition) : FCondition(ACondition)
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    FConnexion = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [this] { AvantBlocage(); },
                                  Qt::DirectConnection);
    FReveilPrecedent = DefinirGestionnaireReveilThreadPrincipal(&ReveillerBouclePrincipale);
    if (!GInstance) {
        GInstance = this;
        GTermine = false;
    }
}

MainLoopServices::~MainLoopServices()
{
    if (GInstance == this) GInstance = nullptr;
    DefinirGestionnaireReveilThreadPrincipal(FReveilPrecedent);
    QObject::disconnect(FConnexion);
}

MainLoopServices* MainLoopServices::Instance()
{
    return GInstance;
}

bool MainLoopServices::EtapeAuRepos()
{
    bool termine = TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    if (termine && !QCoreApplication::closingDown() && FCondition && FCondition->EstAtteinte(false, true))
        termine = false;
    return termine;
}

RefPtr<IConditionFinDAttente> MainLoopServices::DefinirCondition(IConditionFinDAttente* ACondition)
{
    RefPtr<IConditionFinDAttente> precedente = std::move(FCondition);
    FCondition = RefPtr<IConditionFinDAttente>(ACondition);
    return precedente;
}

void MainLoopServices::Executer(IConditionFinDAttente* ACondition)
{
    if (GTermine) return;
    TGardeCondition garde(ACondition);
    QCoreApplication::exec();
    // however the loop ended (our Terminer, Qt's quit), the application is ending now
    GTermine = true;
}

void MainLoopServices::Terminer()
{
    GTermine = true;
    // Leaves every running event loop of the main thread; the waits see the flag. With no loop
    // running, Qt's exit would only end the next loop at once (a message box, a wait after
    // the application's phases).
    if (QCoreApplication::instance()->thread()->loopLevel() > 0) QCoreApplication::exit(0);
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        d->wakeUp();
}

bool MainLoopServices::Termine()
{
    return GTermine;
}

void MainLoopServices::AvantBlocage()
{
    const bool termineAvant = GTermine;
    const bool auRepos = EtapeAuRepos();
    // Work left, or the end asked for during the step: a wait in a service dispatches events
    // itself, and may have taken the wake-up Terminer gave the loop that is about to block.
    if (!auRepos || (GTermine && !termineAvant))
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

TGardeCondition::TGardeCondition(IConditionFinDAttente* ACondition) : FBoucle(MainLoopServices::Instance())
{
    if (FBoucle) FPrecedente = FBoucle->DefinirCondition(ACondition);
}

TGardeCondition::~TGardeCondition()
{
    if (FBoucle && MainLoopServices::Instance() == FBoucle) FBoucle->DefinirCondition(FPrecedente.Get());
}

void TraiterMessageBouclePrincipale()
{
    QCoreApplication::processEvents(MainLoopServices::Termine() ? QEventLoop::AllEvents
                                                                : QEventLoop::WaitForMoreEvents);
}

void ReveillerBouclePrincipale(TThread*)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}
