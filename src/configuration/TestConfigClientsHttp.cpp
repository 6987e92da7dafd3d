#include "configuration/TestConfigClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/Exception.h"
#include "network/UrlDecomposee.h"

TThreadTestElemConfigClientsHttp::TThreadTestElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                   const TypeConfigClientsHttp& AConfig, const QString& AUrlTest)
    : inherited(AThreadConfig), FConfig(AConfig.Dupliquer()), FUrlTest(AUrlTest)
{
}

bool TThreadTestElemConfigClientsHttp::GetProxyRequete(const QString& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente* AAttente,
                                                       QString& AProxy)
{
    QString urlAutoProxy;
    if (!FConfig.TryGetProxyEffectif(ANomServeur, AHttps, AProxy, urlAutoProxy)) {
        const RefPtr<TTraitementAutoProxy> t =
            TTraitementAutoProxy::CreateCompUrl(AAttente, FThreadConfig, nullptr, urlAutoProxy, ANomServeur, APortTcp, AHttps);
        AttendreTraitementConfigClientsHttp(FThreadConfig, t.Get(), AAttente);
        AProxy = t->GetProxy();
        FResultat.TracesAutoProxy = t->GetTraces();
    }
    FResultat.Proxy = AProxy;
    return true;   // the test's rule is the whole rule, the session's settings aside
}

bool TThreadTestElemConfigClientsHttp::GetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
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

bool TSessionClientsHttpTest::TryGetProxy(const QString& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente* AAttente, QString& AProxy)
{
    return FThreadTest->GetProxyRequete(ANomServeur, APortTcp, AHttps, AAttente, AProxy);
}

bool TSessionClientsHttpTest::TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                                  TypeInfoAuthHttp& AInfoAuth)
{
    return FThreadTest->GetInfoAuthProxy(AProxy, ASchemas, APremierSchema, AInfoAuth);
}

void TThreadTestElemConfigClientsHttp::Travailler()
{
    FResultat.UrlTest = FUrlTest;
    FResultat.Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
    try {
        TypeUrlDecomposee u;
        u.SetUrlComplete(FUrlTest);
        const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
        TSessionClientsHttpTest session(FConfig.ConstruireInfoCreation(FConfig.FAnciennesVersionsTLS), this);
        TClientHttp client(&session, u.NomServeur, u.PortTcp);
        TRequeteHttp requete(&client, attente.Get(), QStringLiteral("GET"), u.ParamUrl + u.ExtraInfo, u.Https, false, QStringLiteral("HTTP/1.1"));
        requete.AffecterTimeOuts(10000, 10000, 10000, 20000);
        requete.Executer({}, QStringLiteral("Accept: text/html\r\nAccept-Language: fr-FR"), true);
        const QString statut = requete.StatutReponse();
        if (statut == u"200") FResultat.Etat = TypeEtatTestConfigClientsHttp::etcSucces;
        else if (FResultat.Etat != TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire)
            FResultat.Etat = statut == u"407" ? TypeEtatTestConfigClientsHttp::etcErreurComm : TypeEtatTestConfigClientsHttp::etcErreurServeur;
        FResultat.InfoCompl = QStringLiteral("Code HTTP %1 (%2)").arg(statut, requete.StrStatutReponse());
    } catch (const std::exception& e) {
        FResultat.Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
        FResultat.InfoCompl = TexteException(e);
    }
}

TTraitementTestElemConfigClientsHttp::TTraitementTestElemConfigClientsHttp(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                                           const TypeConfigClientsHttp& AConfig, const QString& AUrlTest)
    : TAvecInterfaces(AReveilThread), FUrlTest(AUrlTest)
{
    FThread.reset(NewObject<TThreadTestElemConfigClientsHttp>(AThreadConfig, AConfig, AUrlTest));
    FThread->Start();
}

TTraitementTestElemConfigClientsHttp::~TTraitementTestElemConfigClientsHttp()
{
    if (FThread) FThread->WaitFor();
}

void TTraitementTestElemConfigClientsHttp::Effectuer(TypeConfigClientsHttp&)
{
    if (EstAcheve() || !FThread->Termine()) return;
    FResultat = FThread->FResultat.Dupliquer();
    FTabDemandesAuthProxy = DupliquerDemandesAuthProxy(FThread->FTabDemandesAuthProxy);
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
