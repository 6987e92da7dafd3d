#include "configuration/TraitementConfigClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"

TTraitementConfigClientsHttp::TTraitementConfigClientsHttp(IReveilThread* AReveilThread)
    : inherited(true), FReveilThread(AReveilThread)
{
}

void TTraitementConfigClientsHttp::SignalerAcheve()
{
    FAcheve.store(true);
    if (FReveilThread) FReveilThread->Reveiller(nullptr);
}

void TTraitementConfigClientsHttp::SignalerEchecPassage(std::exception_ptr AException)
{
    {
        std::lock_guard verrou(FVerrou);
        FEchecPassage = AException;
    }
    SignalerAcheve();
}

std::exception_ptr TTraitementConfigClientsHttp::EchecPassage()
{
    std::lock_guard verrou(FVerrou);
    return FEchecPassage;
}

void TThreadTraitementConfigClientsHttp::ReveillerThreadPrincipal()
{
    if (FThreadConfig) FThreadConfig->SignalerEvenement();
}

void TThreadTraitementConfigClientsHttp::Execute()
{
    try {
        Travailler();
    } catch (...) {
    }
    // the results are complete: the configuration thread's next pass takes them
    FTermine.store(true);
    ReveillerThreadPrincipal();
}

bool TConditionFinDAttenteTraitementConfigClientsHttp::EstAtteinte(bool, bool)
{
    if (auto* t = dynamic_cast<TTraitementConfigClientsHttp*>(FTraitement.Get()))
        if (std::exception_ptr e = t->EchecPassage()) std::rethrow_exception(e);
    if (FTraitement->EstAcheve()) return true;
    if (FThreadConfig->Finished()) std::rethrow_exception(FThreadConfig->GetExceptionNonGeree(true, true));
    return false;
}

void AttendreTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, ITraitementConfigClientsHttp* ATraitement,
                                         IAttente* AAttente)
{
    RefPtr<IAttente> attente(AAttente);
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
    AThreadConfig->AjouterTraitement(ATraitement);
    const RefPtr<IConditionFinDAttente> condition(NewObject<TConditionFinDAttenteTraitementConfigClientsHttp>(AThreadConfig, ATraitement));
    attente->Attendre(condition.Get(), 0);
}

namespace {
std::atomic<int32_t> GNombreAutoProxy{0};
} // namespace

TTraitementAutoProxy::TTraitementAutoProxy(IReveilThread* AReveilThread, const QString& AUrl, const QString& AUrlConfigProxies)
    : inherited(AReveilThread), FUrl(AUrl), FUrlConfigProxies(AUrlConfigProxies)
{
    GNombreAutoProxy.fetch_add(1);
}

int32_t TTraitementAutoProxy::NombreCrees()
{
    return GNombreAutoProxy.load();
}

RefPtr<TTraitementAutoProxy> TTraitementAutoProxy::CreateCompUrl(IReveilThread* AReveilThread, const QString& AUrl, void*,
                                                                 const QString& AUrlConfigProxies)
{
    return RefPtr<TTraitementAutoProxy>(NewObject<TTraitementAutoProxy>(AReveilThread, AUrl, AUrlConfigProxies));
}

void TTraitementAutoProxy::Effectuer(TypeConfigClientsHttp&)
{
    if (EstAcheve()) return;
    // neither scripts nor discovery are run yet: the request goes direct
    FProxy.clear();
    FSucces = false;
    FTraces = FUrlConfigProxies.isEmpty() ? QStringLiteral("Découverte automatique du proxy non disponible : connexion directe")
                                          : QStringLiteral("Script de configuration du proxy non exécuté : connexion directe");
    SignalerAcheve();
}
