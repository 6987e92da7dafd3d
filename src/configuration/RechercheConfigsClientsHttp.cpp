#include "configuration/RechercheConfigsClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/ResourceString.h"
#include "core/Format.h"
#include "network/UrlDecomposee.h"
#include <array>

VW_RESOURCESTRING(SUrlTestRechercheIgnoree,
                  "Recherche d'autres configurations : l'adresse de test « %s » ne se décompose pas, elle est ignorée.");

namespace {

bool MemeTexte(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

qsizetype IndiceDe(const QStringList& ATab, const QString& AValeur)
{
    for (qsizetype i = 0; i < ATab.size(); ++i)
        if (MemeTexte(ATab[i], AValeur)) return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------- automatic-proxy groups

TTraitementsAutoProxyUrlConfigClientsHttp::TTraitementsAutoProxyUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                                     void* AHandleSession, const QString& AUrlConfig)
    : FThreadConfig(AThreadConfig), FHandleSession(AHandleSession), FUrlConfig(AUrlConfig)
{
}

bool TTraitementsAutoProxyUrlConfigClientsHttp::EffectuerTraitements(TypeConfigClientsHttp& AConfig, const QStringList& ATabUrlTest)
{
    for (const QString& url : ATabUrlTest) {
        bool present = false;
        for (const auto& t : FTraitements) present = present || MemeTexte(t->GetUrl(), url);
        if (!present) FTraitements.push_back(TTraitementAutoProxy::Create(nullptr, FThreadConfig, FHandleSession, FUrlConfig, url));
    }
    bool tous = true;
    for (const auto& t : FTraitements) {
        if (!t->EstAcheve()) t->Effectuer(AConfig);
        tous = tous && t->EstAcheve();
    }
    return tous;
}

QStringList TTraitementsAutoProxyUrlConfigClientsHttp::GetProxiesTrouves(const QStringList& ATabUrlTest) const
{
    QStringList r;
    for (const QString& url : ATabUrlTest) {
        TTraitementAutoProxy* trouve = nullptr;
        for (const auto& t : FTraitements)
            if (MemeTexte(t->GetUrl(), url)) {
                trouve = t.Get();
                break;
            }
        if (!trouve || !trouve->EstAcheve() || !trouve->GetSucces()) return {};
        r.append(trouve->GetProxy());
    }
    return r;
}

TTraitementsAutoProxyTabUrlConfigClientsHttp::TTraitementsAutoProxyTabUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                                           void* AHandleSession)
    : FThreadConfig(AThreadConfig), FHandleSession(AHandleSession)
{
}

bool TTraitementsAutoProxyTabUrlConfigClientsHttp::EffectuerTraitements(const QStringList& ATabUrlConfig, const QStringList& ATabUrlTest,
                                                                        TypeConfigClientsHttp& AConfig)
{
    for (const QString& c : ATabUrlConfig) {
        bool present = false;
        for (const auto& g : FTraitements) present = present || MemeTexte(g->UrlConfig(), c);
        if (!present) FTraitements.push_back(std::make_unique<TTraitementsAutoProxyUrlConfigClientsHttp>(FThreadConfig, FHandleSession, c));
    }
    bool tous = true;
    for (const auto& g : FTraitements) tous = g->EffectuerTraitements(AConfig, ATabUrlTest) && tous;
    return tous;
}

QStringList TTraitementsAutoProxyTabUrlConfigClientsHttp::GetProxiesTrouves(const QString& AUrlConfig, const QStringList& ATabUrlTest) const
{
    for (const auto& g : FTraitements)
        if (MemeTexte(g->UrlConfig(), AUrlConfig)) return g->GetProxiesTrouves(ATabUrlTest);
    return {};
}

// ---------------------------------------------------------------- the final step

TypeTabPropositionsModifConfigClientsHttp PropositionsAutresConfigsClientsHttp(const TypeConfigClientsHttp& AMaitre,
                                                                              const TypeResultatsRechercheConfigsClientsHttp& AResultats,
                                                                              QStringList& ATraces)
{
    // the test addresses that split, with their scheme and server
    QStringList t;
    std::vector<TypeUrlDecomposee> u;
    for (const QString& url : AResultats.TabUrlTest) {
        TypeUrlDecomposee d;
        if (!d.TrySetUrlComplete(url) || d.NomServeur.isEmpty()) {
            ATraces.append(Format(LoadResString(SUrlTestRechercheIgnoree), {url}));
            continue;
        }
        t.append(url);
        u.push_back(d);
    }
    const QStringList& p = AResultats.TabProxies;
    const qsizetype nt = t.size(), np = p.size();
    // R[i][j]: the test of T[j] through P[i] reached the server
    std::vector<std::vector<bool>> r(size_t(np), std::vector<bool>(size_t(nt), false));
    for (qsizetype i = 0; i < np; ++i) {
        const TypeTabResultatsTestsConfigClientsHttp resultats = AResultats.ResultatsDeProxy(p[i]);
        for (qsizetype j = 0; j < nt; ++j)
            for (const auto& res : resultats)
                if (MemeTexte(res.UrlTest, t[j])) {
                    r[size_t(i)][size_t(j)] = res.Etat == TypeEtatTestConfigClientsHttp::etcErreurServeur ||
                                              res.Etat == TypeEtatTestConfigClientsHttp::etcSucces;
                    break;
                }
    }
    const auto atteintPar = [&](const QString& AProxy, qsizetype AJ) {
        for (qsizetype i = 0; i < np; ++i)
            if (MemeTexte(p[i], AProxy) && r[size_t(i)][size_t(AJ)]) return true;
        return false;
    };

    TypeTabPropositionsModifConfigClientsHttp propositions;
    // the system settings: a proxy they give that was not tried is not held against them
    bool systemeMarche = true;
    for (qsizetype j = 0; j < nt && systemeMarche; ++j) {
        const QString proxy = AMaitre.GetProxyEffectifConfigSysteme(u[size_t(j)].NomServeur, u[size_t(j)].Https);
        systemeMarche = IndiceDe(p, proxy) < 0 || atteintPar(proxy, j);
    }
    if (systemeMarche) propositions.push_back({});

    // M[i][s]: P[i] serves scheme s (0 http, 1 https)
    std::vector<std::array<bool, 2>> m(size_t(np), {false, false});
    for (int s = 0; s < 2; ++s) {
        std::vector<qsizetype> n, schema;
        for (qsizetype j = 0; j < nt; ++j) {
            if (u[size_t(j)].Https != (s == 1)) continue;
            schema.push_back(j);
            if (np == 0 || !r[0][size_t(j)]) n.push_back(j);
        }
        for (qsizetype i = 0; i < np; ++i) {
            bool v = !n.empty();
            if (!n.empty()) {
                for (const qsizetype j : n) v = v && r[size_t(i)][size_t(j)];
            } else {
                for (const qsizetype j : schema) v = v || r[size_t(i)][size_t(j)];
            }
            m[size_t(i)][size_t(s)] = v;
        }
    }

    // the product's own settings, one proxy or a pair serving one scheme each
    for (qsizetype a = 0; a < np; ++a) {
        if (!m[size_t(a)][0]) continue;
        for (qsizetype b = 0; b < np; ++b) {
            if (!m[size_t(b)][1]) continue;
            if (b != a && (m[size_t(a)][1] || m[size_t(b)][0])) continue;
            if (systemeMarche && MemeTexte(p[a], AMaitre.FProxyHttpSysteme) && MemeTexte(p[b], AMaitre.FProxyHttpsSysteme)) continue;
            TypePropositionModifConfigClientsHttp prop;
            prop.GenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigVelloria;
            prop.ProxyHttpVelloria = p[a];
            prop.ProxyHttpsVelloria = p[b];
            for (qsizetype j = 0; j < nt; ++j) {
                const qsizetype choisi = u[size_t(j)].Https ? b : a;
                if (np > 0 && r[0][size_t(j)] && !r[size_t(choisi)][size_t(j)])
                    TypeConfigClientsHttp::InsererDansTabExceptions(u[size_t(j)].NomServeur, prop.TabExceptionsProxiesVelloria);
            }
            propositions.push_back(prop);
        }
    }

    // the scripts, then WPAD: every address through a proxy that reached it
    for (const QString& c : AResultats.TabUrlConfig) {
        const QStringList trouves = AResultats.ProxiesTrouves(c, t);
        if (trouves.size() != nt || nt == 0) continue;
        bool marche = true;
        for (qsizetype j = 0; j < nt && marche; ++j) marche = atteintPar(trouves[j], j);
        if (!marche) continue;
        TypePropositionModifConfigClientsHttp prop;
        prop.GenreConfigProxy = c.isEmpty() ? TypeGenreConfigProxyClientsHttp::gcpWpad : TypeGenreConfigProxyClientsHttp::gcpUrlConfig;
        prop.UrlConfigProxies = c;
        propositions.push_back(prop);
    }
    return propositions;
}

// ---------------------------------------------------------------- the treatment

TTraitementRechercheAutresConfigClientsHttp::TTraitementRechercheAutresConfigClientsHttp(IReveilThread* AReveilThread,
                                                                                         TThreadConfigClientsHttp* AThreadConfig,
                                                                                         void* AHandleSession,
                                                                                         const TypeConfigClientsHttp& AConfigInit)
    : TAvecInterfaces(AReveilThread), FThreadConfig(AThreadConfig), FTraitementsAutoProxy(AThreadConfig, AHandleSession),
      FTraitementsTest(AThreadConfig, AConfigInit)
{
}

void TTraitementRechercheAutresConfigClientsHttp::Effectuer(TypeConfigClientsHttp& AConfig)
{
    if (EstAcheve()) return;
    const QStringList urlsTest = AConfig.GetTabUrlTestPlusBuiltIn();
    QStringList urlsConfig = AConfig.FTabUrlConfigProxiesConnues;
    urlsConfig.append(QString());
    const bool scripts = FTraitementsAutoProxy.EffectuerTraitements(urlsConfig, urlsTest, AConfig);
    // built after the scripts' pass, so that the proxies they found are tested at the next one
    QStringList proxies{QString()};
    proxies.append(AConfig.FTabProxiesConnus);
    const bool tests = FTraitementsTest.EffectuerTraitements(proxies, urlsTest, AConfig);
    if (!scripts || !tests) return;
    TypeResultatsRechercheConfigsClientsHttp resultats;
    resultats.TabUrlTest = urlsTest;
    resultats.TabProxies = proxies;
    resultats.TabUrlConfig = urlsConfig;
    resultats.ResultatsDeProxy = [this](const QString& AProxy) { return FTraitementsTest.GetTabResultatsDeProxy(AProxy); };
    resultats.ProxiesTrouves = [this](const QString& AUrlConfig, const QStringList& ATabUrlTest) {
        return FTraitementsAutoProxy.GetProxiesTrouves(AUrlConfig, ATabUrlTest);
    };
    QStringList traces;
    FTabPropositions = PropositionsAutresConfigsClientsHttp(AConfig, resultats, traces);
    for (const QString& ligne : traces) FThreadConfig->Tracer(ligne);
    FTabDemandesAuthProxy = FTraitementsTest.GetTabDemandesAuthProxy();
    SignalerAcheve();
}

TypeTabPropositionsModifConfigClientsHttp TTraitementRechercheAutresConfigClientsHttp::GetTabPropositions()
{
    return DupliquerPropositionsModifConfigClientsHttp(FTabPropositions);
}

TypeTabDemandesAuthProxy TTraitementRechercheAutresConfigClientsHttp::GetTabDemandesAuthProxy()
{
    return DupliquerDemandesAuthProxy(FTabDemandesAuthProxy);
}
