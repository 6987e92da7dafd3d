#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

MainLoopServices::MainLoopServices(IConditionFinDAttente* ACondition) : FCondition(ACondition)
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    FConnexion = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [this] { AvantBlocage(); },
                                  Qt::DirectConnection);
    FReveilPrecedent = DefinirGestionnaireReveilThreadPrincipal(&ReveillerBouclePrincipale);
}

MainLoopServices::~MainLoopServices()
{
    DefinirGestionnaireReveilThreadPrincipal(FReveilPrecedent);
    QObject::disconnect(FConnexion);
}

bool MainLoopServices::EtapeAuRepos()
{
    bool termine = TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    if (termine && !QCoreApplication::closingDown() && FCondition && FCondition->EstAtteinte(false, true))
        termine = false;
    return termine;
}

void MainLoopServices::AvantBlocage()
{
    if (!EtapeAuRepos())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void ReveillerBouclePrincipale(TThread*)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}
