#include "configuration/TestConfigClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/Exception.h"
#include "network/UrlDecomposee.h"

namespace {

// The wait object of a fetch's request: never waited on; the transfer's end wakes the
// configuration thread, which moves the fetch on at its next pass.
class TReveilConfigClientsHttp : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TReveilConfigClientsHttp, TObjetInterfacable)
public:
    explicit TReveilConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig) : inherited(true), FThreadConfig(AThreadConfig) {}
    void Reveiller(TThread*) override { FThreadConfig->SignalerEvenement(); }
    void Attendre(IConditionFinDAttente*, int64_t) override { throw Exception(QStringLiteral("Attente impossible sur le thread de configuration HTTP.")); }
    bool EnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

private:
    TThreadConfigClientsHttp* FThreadConfig;
};

} // namespace

bool TSessionClientsHttpTest::TryGetProxy(const QString&, uint16_t, bool, IAttente*, QString& AProxy)
{
    return FTraitementTest->GetProxyRequete(AProxy);
}

bool TSessionClientsHttpTest::TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                                  TypeInfoAuthHttp& AInfoAuth)
{
    return FTraitementTest->GetInfoAuthProxy(AProxy, ASchemas, APremierSchema, AInfoAuth);
}

TTraitementTestElemConfigClientsHttp::TTraitementTestElemConfigClientsHttp(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                                           const TypeConfigClientsHttp& AConfig, const QString& AUrlTest)
    : TAvecInterfaces(AReveilThread), FThreadConfig(AThreadConfig), FConfig(AConfig.Dupliquer()), FUrlTest(AUrlTest)
{
    FResultat.UrlTest = FUrlTest;
    FResultat.Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
}

TTraitementTestElemConfigClientsHttp::~TTraitementTestElemConfigClientsHttp()
{
    Liberer();
}

void TTraitementTestElemConfigClientsHttp::Liberer()
{
    FRequete.reset();
    FClient.reset();
    FSession.reset();
}

bool TTraitementTestElemConfigClientsHttp::GetProxyRequete(QString& AProxy) const
{
    AProxy = FProxy;
    return true;   // the test's rule is the whole rule, the session's settings aside
}

bool TTraitementTestElemConfigClientsHttp::GetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                                            TypeInfoAuthHttp& AInfoAuth)
{
    uint32_t retenu = 0;
    if (FThreadConfig->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, retenu, AInfoAuth)) return true;
    if (retenu != 0) {
        FResultat.Etat = TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire;
        FusionnerDemandesAuthProxy(FTabDemandesAuthProxy, {TypeDemandeAuthProxy::Create(AProxy, retenu)});
    }
    return false;
}

// One step of the fetch; true once its result is there.
bool TTraitementTestElemConfigClientsHttp::Avancer(TypeConfigClientsHttp& AConfig)
{
    TypeUrlDecomposee u;
    u.SetUrlComplete(FUrlTest);
    if (!FCommence) {
        FCommence = true;
        QString urlAutoProxy;
        FProxyConnu = FConfig.TryGetProxyEffectif(u.NomServeur, u.Https, FProxy, urlAutoProxy);
        if (!FProxyConnu)
            FAutoProxy = TTraitementAutoProxy::CreateCompUrl(nullptr, FThreadConfig, nullptr, urlAutoProxy, u.NomServeur, u.PortTcp, u.Https);
    }
    if (!FProxyConnu) {
        FAutoProxy->Effectuer(AConfig);
        if (!FAutoProxy->EstAcheve()) return false;
        FProxy = FAutoProxy->GetProxy();
        FResultat.TracesAutoProxy = FAutoProxy->GetTraces();
        FProxyConnu = true;
        FAutoProxy = nullptr;
    }
    FResultat.Proxy = FProxy;
    if (!FRequete) {
        FReveil = RefPtr<IAttente>(NewObject<TReveilConfigClientsHttp>(FThreadConfig));
        FSession = std::make_unique<TSessionClientsHttpTest>(FConfig.ConstruireInfoCreation(FConfig.FAnciennesVersionsTLS), this);
        FClient = std::make_unique<TClientHttp>(FSession.get(), u.NomServeur, u.PortTcp);
        FRequete = std::make_unique<TRequeteHttp>(FClient.get(), FReveil.Get(), QStringLiteral("GET"), u.ParamUrl + u.ExtraInfo, u.Https, false,
                                                  QStringLiteral("HTTP/1.1"));
        FRequete->AffecterTimeOuts(10000, 10000, 10000, 20000);
        FRequete->Lancer({}, QStringLiteral("Accept: text/html\r\nAccept-Language: fr-FR"));
        return false;
    }
    if (!FRequete->Terminee() || !FRequete->Conclure(true)) return false;
    const QString statut = FRequete->StatutReponse();
    if (statut == u"200") FResultat.Etat = TypeEtatTestConfigClientsHttp::etcSucces;
    else if (FResultat.Etat != TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire)
        FResultat.Etat = statut == u"407" ? TypeEtatTestConfigClientsHttp::etcErreurComm : TypeEtatTestConfigClientsHttp::etcErreurServeur;
    FResultat.InfoCompl = QStringLiteral("Code HTTP %1 (%2)").arg(statut, FRequete->StrStatutReponse());
    return true;
}

void TTraitementTestElemConfigClientsHttp::Effectuer(TypeConfigClientsHttp& AConfig)
{
    if (EstAcheve()) return;
    try {
        if (!Avancer(AConfig)) return;
    } catch (const std::exception& e) {
        FResultat.Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
        FResultat.InfoCompl = TexteException(e);
    }
    Liberer();
    SignalerAcheve();
}

TTraitementsTestsElemConfigClientsHttp::TTraitementsTestsElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                               const TypeConfigClientsHttp& AConfig)
    : FThreadConfig(AThreadConfig), FConfig(AConfig.Dupliquer())
{
}

bool TTraitementsTestsElemConfigClientsHttp::EffectuerTraitements(TypeConfigClientsHttp& AConfig, const QStringList& ATabUrlTest)
{
    for (const QString& url : ATabUrlTest) {
        bool present = false;
        for (const auto& t : FTraitements) present = present || t->GetUrlTest().compare(url, Qt::CaseInsensitive) == 0;
        if (!present)
            FTraitements.push_back(RefPtr<TTraitementTestElemConfigClientsHttp>(
                NewObject<TTraitementTestElemConfigClientsHttp>(nullptr, FThreadConfig, FConfig, url)));
    }
    bool tous = true;
    for (const auto& t : FTraitements) {
        if (!t->EstAcheve()) t->Effectuer(AConfig);
        tous = tous && t->EstAcheve();
    }
    return tous;
}

TypeTabResultatsTestsConfigClientsHttp TTraitementsTestsElemConfigClientsHttp::GetTabResultats() const
{
    TypeTabResultatsTestsConfigClientsHttp r;
    for (const auto& t : FTraitements) r.push_back(t->GetResultat());
    return r;
}

TypeTabDemandesAuthProxy TTraitementsTestsElemConfigClientsHttp::GetTabDemandesAuthProxy() const
{
    TypeTabDemandesAuthProxy r;
    for (const auto& t : FTraitements) FusionnerDemandesAuthProxy(r, t->GetTabDemandesAuthProxy());
    return r;
}

namespace {
TypeConfigClientsHttp ConfigDeProxy(const TypeConfigClientsHttp& AConfigInit, const QString& AProxy)
{
    TypeConfigClientsHttp c = AConfigInit.Dupliquer();
    c.FGenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigVelloria;
    c.FProxyHttpVelloria = AProxy;
    c.FProxyHttpsVelloria = AProxy;
    return c;
}
} // namespace

TTraitementsTestProxyClientsHttp::TTraitementsTestProxyClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                   const TypeConfigClientsHttp& AConfigInit, const QString& AProxy)
    : TTraitementsTestsElemConfigClientsHttp(AThreadConfig, ConfigDeProxy(AConfigInit, AProxy)), FProxy(AProxy)
{
}

TTraitementsTestTabProxiesClientsHttp::TTraitementsTestTabProxiesClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                             const TypeConfigClientsHttp& AConfigInit)
    : FThreadConfig(AThreadConfig), FConfigInit(AConfigInit.Dupliquer())
{
}

bool TTraitementsTestTabProxiesClientsHttp::EffectuerTraitements(const QStringList& ATabProxies, const QStringList& ATabUrlTest,
                                                                 TypeConfigClientsHttp& AConfig)
{
    for (const QString& p : ATabProxies) {
        bool present = false;
        for (const auto& g : FTraitements) present = present || g->Proxy().compare(p, Qt::CaseInsensitive) == 0;
        if (!present) FTraitements.push_back(std::make_unique<TTraitementsTestProxyClientsHttp>(FThreadConfig, FConfigInit, p));
    }
    bool tous = true;
    for (const auto& g : FTraitements) tous = g->EffectuerTraitements(AConfig, ATabUrlTest) && tous;
    return tous;
}

TypeTabResultatsTestsConfigClientsHttp TTraitementsTestTabProxiesClientsHttp::GetTabResultatsDeProxy(const QString& AProxy) const
{
    for (const auto& g : FTraitements)
        if (g->Proxy().compare(AProxy, Qt::CaseInsensitive) == 0) return g->GetTabResultats();
    return {};
}

TypeTabDemandesAuthProxy TTraitementsTestTabProxiesClientsHttp::GetTabDemandesAuthProxy() const
{
    TypeTabDemandesAuthProxy r;
    for (const auto& g : FTraitements) FusionnerDemandesAuthProxy(r, g->GetTabDemandesAuthProxy());
    return r;
}

TTraitementTestConfigClientsHttp::TTraitementTestConfigClientsHttp(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                                   const TypeConfigClientsHttp& AConfig)
    : TAvecInterfaces(AReveilThread), FTraitements(AThreadConfig, AConfig)
{
}

void TTraitementTestConfigClientsHttp::Effectuer(TypeConfigClientsHttp& AConfig)
{
    if (EstAcheve()) return;
    if (!FTraitements.EffectuerTraitements(AConfig, AConfig.GetTabUrlTestPlusBuiltIn())) return;
    FTabResultats = FTraitements.GetTabResultats();
    FTabDemandesAuthProxy = FTraitements.GetTabDemandesAuthProxy();
    SignalerAcheve();
}
