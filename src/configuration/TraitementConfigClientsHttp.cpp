#include "configuration/TraitementConfigClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "configuration/AutoProxy.h"
#include "network/UrlDecomposee.h"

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

TThreadAutoProxy::TThreadAutoProxy(TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession, const QString& AUrlConfig,
                                   const QString& AUrl)
    : inherited(AThreadConfig), FHandleSession(AHandleSession), FUrl(AUrl), FUrlConfig(AUrlConfig)
{
}

void TThreadAutoProxy::Tracer(const QString& ALigne)
{
    FTraces += ALigne + QStringLiteral("\r\n");
}

void TThreadAutoProxy::Travailler()
{
    try {
        QString urlScript = FUrlConfig;
        if (!FUrlConfig.isEmpty()) {
            Tracer(QStringLiteral("Appel au service AutoProxy en utilisant l'adresse de configuration automatique %1").arg(FUrlConfig));
        } else {
            Tracer(QStringLiteral("Appel au service AutoProxy en mode automatique"));
            urlScript = TrouverUrlWpad(2);
        }
        Tracer(QStringLiteral("Adresse évaluée : %1").arg(FUrl));
        if (urlScript.isEmpty()) {
            Tracer(QStringLiteral("Aucun script de configuration automatique trouvé (WPAD)"));
            return;
        }
        QStringList proxies;
        if (!TryGetReponseAutoProxyEnCache(urlScript, FUrl, proxies)) {
            QByteArray script;
            QString erreur;
            QString reponse;
            if (!TryGetScriptAutoProxy(urlScript, script, erreur) || !TryEvaluerScriptAutoProxy(script, FUrl, reponse, erreur)) {
                Tracer(erreur);
                return;
            }
            if (!TryAnalyserReponseAutoProxy(reponse, proxies)) {
                Tracer(QStringLiteral("Réponse du script de configuration automatique inutilisable : %1").arg(reponse.left(512)));
                return;
            }
            MettreReponseAutoProxyEnCache(urlScript, FUrl, proxies);
        }
        FProxies = proxies.join(u';');
        Tracer(QStringLiteral("Serveurs proxy obtenus : %1").arg(FProxies));
        FSucces = true;
    } catch (const std::exception& e) {
        Tracer(QString::fromUtf8(e.what()));
    }
}

TTraitementAutoProxy::TTraitementAutoProxy(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession,
                                           const QString& AUrlConfig, const QString& AUrl)
    : TAvecInterfaces(AReveilThread), FUrl(AUrl)
{
    GNombreAutoProxy.fetch_add(1);
    FThread.reset(NewObject<TThreadAutoProxy>(AThreadConfig, AHandleSession, AUrlConfig, AUrl));
    FThread->Start();
}

TTraitementAutoProxy::~TTraitementAutoProxy()
{
    if (FThread) FThread->WaitFor();
}

int32_t TTraitementAutoProxy::NombreCrees()
{
    return GNombreAutoProxy.load();
}

RefPtr<TTraitementAutoProxy> TTraitementAutoProxy::Create(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                          void* AHandleSession, const QString& AUrlConfig, const QString& AUrl)
{
    return RefPtr<TTraitementAutoProxy>(NewObject<TTraitementAutoProxy>(AReveilThread, AThreadConfig, AHandleSession, AUrlConfig, AUrl));
}

RefPtr<TTraitementAutoProxy> TTraitementAutoProxy::CreateCompUrl(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                                 void* AHandleSession, const QString& AUrlConfig,
                                                                 const QString& ANomServeur, uint16_t APortTcp, bool AHttps)
{
    TypeUrlDecomposee u;
    u.Https = AHttps;
    u.NomServeur = ANomServeur;
    u.PortTcp = APortTcp;
    return Create(AReveilThread, AThreadConfig, AHandleSession, AUrlConfig, u.GetUrlComplete());
}

void TTraitementAutoProxy::Effectuer(TypeConfigClientsHttp& AConfig)
{
    if (EstAcheve() || !FThread->Termine()) return;
    FSucces = FThread->FSucces;
    if (!FThread->FProxies.isEmpty()) {
        const QStringList parties = FThread->FProxies.split(u';');
        for (const QString& p : parties) AConfig.AjouterProxyConnu(p);
        FProxy = parties.first().trimmed();
    }
    FTraces = FThread->FTraces;
    SignalerAcheve();
}

void TThreadWpad::Travailler()
{
    FUrl = TrouverUrlWpad(FCible);
}

TTraitementWpad::TTraitementWpad(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig, uint32_t ACible)
    : inherited(AReveilThread)
{
    FThread.reset(NewObject<TThreadWpad>(AThreadConfig, ACible));
    FThread->Start();
}

TTraitementWpad::~TTraitementWpad()
{
    if (FThread) FThread->WaitFor();
}

void TTraitementWpad::AppliquerUrlTrouvee(const QString& AUrl, TypeConfigClientsHttp& AConfig)
{
    if (AUrl.isEmpty()) return;
    if (AConfig.FUrlConfigProxies.isEmpty()) AConfig.SetUrlConfigProxies(AUrl);
    else AConfig.AjouterUrlConfigProxiesConnue(AUrl);
}

void TTraitementWpad::Effectuer(TypeConfigClientsHttp& AConfig)
{
    if (EstAcheve() || !FThread->Termine()) return;
    AppliquerUrlTrouvee(FThread->FUrl, AConfig);
    SignalerAcheve();
}

void TTraitementRechercheParamProxyNavigateurs::Effectuer(TypeConfigClientsHttp& AConfig)
{
    if (EstAcheve()) return;
    try {
        LireParamProxyBureau(AConfig);
        LireParamProxyProfilsFirefox(AConfig);
    } catch (...) {
        // the browsers' settings are a help: their failures are silent
    }
    SignalerAcheve();
}
