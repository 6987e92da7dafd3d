// The search for other configurations: the proposals drawn from a table of what reached what
// (the final step over given results), and the whole search against a local tinyproxy that asks
// for credentials.
#include "configuration/RechercheConfigsClientsHttp.h"
#include "configuration/SessionsClientsHttp.h"
#include "configuration/ServeursLocauxEssai_testsupport.h"
#include "configuration/SessionsQuiRepondentEssai_testsupport.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/system/Registre.h"
#include <gtest/gtest.h>
#include <map>

namespace {

using E = TypeEtatTestConfigClientsHttp;
using G = TypeGenreConfigProxyClientsHttp;

QString TexteRecherche(const char* A)
{
    return QString::fromUtf8(A);
}

// What each proxy reached (by test address) and what each script found.
struct TTableEssai
{
    QStringList Urls;
    QStringList Proxies{QString()};
    QStringList UrlsConfig{QString()};
    std::map<QString, QStringList> Atteints;           // proxy -> addresses reached
    std::map<QString, QStringList> TrouvesParScript;   // script -> proxy per address; absent: failed

    TypeTabPropositionsModifConfigClientsHttp Proposer(const TypeConfigClientsHttp& AMaitre, QStringList* ATraces = nullptr) const
    {
        TypeResultatsRechercheConfigsClientsHttp r;
        r.TabUrlTest = Urls;
        r.TabProxies = Proxies;
        r.TabUrlConfig = UrlsConfig;
        r.ResultatsDeProxy = [this](const QString& AProxy) {
            TypeTabResultatsTestsConfigClientsHttp t;
            const auto it = Atteints.find(AProxy);
            for (const QString& u : Urls) {
                TypeResultatTestConfigClientsHttp res;
                res.UrlTest = u.toUpper();   // found ignoring case
                res.Etat = it != Atteints.end() && it->second.contains(u) ? E::etcErreurServeur : E::etcErreurComm;
                t.push_back(res);
            }
            return t;
        };
        r.ProxiesTrouves = [this](const QString& AUrlConfig, const QStringList& AUrls) {
            const auto it = TrouvesParScript.find(AUrlConfig);
            if (it == TrouvesParScript.end()) return QStringList();
            QStringList t;
            for (const QString& u : AUrls) t.append(it->second.value(Urls.indexOf(u)));
            return t;
        };
        QStringList traces;
        return PropositionsAutresConfigsClientsHttp(AMaitre, r, ATraces ? *ATraces : traces);
    }
};

QString DecrireProposition(const TypePropositionModifConfigClientsHttp& AProp)
{
    switch (AProp.GenreConfigProxy) {
    case G::gcpConfigSysteme: return TexteRecherche("systeme");
    case G::gcpConfigVelloria:
        return TexteRecherche("propre %1 %2 [%3]").arg(AProp.ProxyHttpVelloria, AProp.ProxyHttpsVelloria, AProp.TabExceptionsProxiesVelloria.join(u','));
    case G::gcpUrlConfig: return TexteRecherche("script ") + AProp.UrlConfigProxies;
    case G::gcpWpad: return TexteRecherche("wpad");
    }
    return {};
}

QStringList DecrireProposition(const TypeTabPropositionsModifConfigClientsHttp& AProps)
{
    QStringList r;
    for (const auto& p : AProps) r.append(DecrireProposition(p));
    return r;
}

} // namespace

TEST(RechercheConfigs, ProposalsFromWhatReachedWhat)
{
    const QString a = TexteRecherche("proxy-a:3128"), b = TexteRecherche("proxy-b:3128"), c = TexteRecherche("proxy-c:8080");
    const QString x = TexteRecherche("https://x.fr/"), y = TexteRecherche("http://y.fr/"), z = TexteRecherche("http://z.fr/index.html");
    struct Cas
    {
        const char* nom;
        TTableEssai table;
        QStringList attendu;
    };
    const Cas cas[] = {
        {"only https addresses: no own proposal, the working script and WPAD",
         {{x, TexteRecherche("https://w.fr/")}, {QString(), a}, {TexteRecherche("http://pac/p.pac"), QString()},
          {{a, {x, TexteRecherche("https://w.fr/")}}},
          {{TexteRecherche("http://pac/p.pac"), {a, a}}, {QString(), {a, a}}}},
         {TexteRecherche("script http://pac/p.pac"), TexteRecherche("wpad")}},
        {"direct reaches everything: the system first, one own proposal per proxy serving both schemes",
         {{x, y}, {QString(), a, b}, {}, {{QString(), {x, y}}, {a, {x, y}}, {b, {y}}}, {}},
         {TexteRecherche("systeme"), TexteRecherche("propre proxy-a:3128 proxy-a:3128 []")}},
        {"http only through A and https only through B: one pair",
         {{x, y}, {QString(), a, b}, {}, {{a, {y}}, {b, {x}}}, {}},
         {TexteRecherche("propre proxy-a:3128 proxy-b:3128 []")}},
        {"a proxy missing a server the direct connection reaches: that server is an exception",
         {{x, y, z}, {QString(), c}, {}, {{QString(), {x, y, z}}, {c, {x, y}}}, {}},
         {TexteRecherche("systeme"), TexteRecherche("propre proxy-c:8080 proxy-c:8080 [z.fr]")}},
        {"a script that cannot be evaluated for one address, or whose proxy fails one, is not proposed",
         {{x, y}, {QString(), a}, {TexteRecherche("http://pac/casse.pac"), TexteRecherche("http://pac/mauvais.pac"), QString()},
          {{a, {x, y}}},
          {{TexteRecherche("http://pac/mauvais.pac"), {a, QString()}}, {QString(), {a, a}}}},
         {TexteRecherche("propre proxy-a:3128 proxy-a:3128 []"), TexteRecherche("wpad")}},
        {"nothing reaches anything: nothing",
         {{x, y}, {QString(), a}, {QString()}, {}, {{QString(), {a, a}}}}, {}},
    };
    const TypeConfigClientsHttp maitre;
    for (const Cas& k : cas) EXPECT_EQ(DecrireProposition(k.table.Proposer(maitre)), k.attendu) << k.nom;
}

TEST(RechercheConfigs, TheSystemSettingsAndTheirProxies)
{
    const QString a = TexteRecherche("proxy-a:3128");
    const QString x = TexteRecherche("https://x.fr/"), y = TexteRecherche("http://y.fr/");
    TypeConfigClientsHttp maitre;
    maitre.FProxyHttpSysteme = a;
    maitre.FProxyHttpsSysteme = a;
    TTableEssai t{{x, y}, {QString(), a}, {}, {{a, {x, y}}}, {}};
    // the system's proxy works: proposed once, as the system, not again as own settings
    EXPECT_EQ(DecrireProposition(t.Proposer(maitre)), QStringList{TexteRecherche("systeme")});
    // a system proxy that was never tried is not held against the system settings
    maitre.FProxyHttpSysteme = maitre.FProxyHttpsSysteme = TexteRecherche("inconnu:1");
    EXPECT_EQ(DecrireProposition(t.Proposer(maitre)), (QStringList{TexteRecherche("systeme"), TexteRecherche("propre proxy-a:3128 proxy-a:3128 []")}));
    // the system's proxy tried and failing: no system proposal
    t.Proxies.append(TexteRecherche("inconnu:1"));
    EXPECT_EQ(DecrireProposition(t.Proposer(maitre)), QStringList{TexteRecherche("propre proxy-a:3128 proxy-a:3128 []")});
}

TEST(RechercheConfigs, ATestAddressThatDoesNotSplitIsLeftOutAndTraced)
{
    const QString a = TexteRecherche("proxy-a:3128"), x = TexteRecherche("https://x.fr/"), casse = TexteRecherche("pas une adresse");
    TTableEssai t{{x, casse}, {QString(), a}, {QString()}, {{a, {x}}}, {{QString(), {a, a}}}};
    QStringList traces;
    // without the broken address, A serves https (and no http address is left to need a proxy)
    EXPECT_EQ(DecrireProposition(t.Proposer(TypeConfigClientsHttp(), &traces)), QStringList{TexteRecherche("wpad")});
    ASSERT_EQ(traces.size(), 1);
    EXPECT_TRUE(traces[0].contains(casse)) << traces[0].toStdString();
}

TEST(RechercheConfigs, AProxyAskingForCredentialsIsAskedOnceAndTheSearchRunsAgain)
{
    TServeurHttpLocalEssai serveur;
    ASSERT_NE(serveur.Port(), 0) << "python3 -m http.server did not start";
    TTinyproxyEssai tiny;
    ASSERT_TRUE(tiny.Pret()) << "tinyproxy did not start";
    QTemporaryDir dossier;
    DefinirCheminsRegistre(QString(), dossier.path() + TexteRecherche("/registre-machine.kv"));
    {
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsQuiRepondentEssai> sessions(NewObject<TSessionsQuiRepondentEssai>(information.Get(), dossier.path() + u'/', false, nullptr));
        sessions->SupprimerTabUrlTest(sessions->GetTabUrlTest());
        sessions->AjouterUrlTest(serveur.Servir(TexteRecherche("page.html"), "<html>bonjour</html>"));
        // a proxy of the product's own settings becomes a known one
        sessions->SetProxyHttpVelloria(tiny.Adresse());
        const TypeTabPropositionsModifConfigClientsHttp propositions = sessions->ChercherAutresConfigs(nullptr);
        EXPECT_EQ(sessions->Demandes.load(), 1) << "the proxy's demand, answered, then a second search without one";
        // the built-in address of the maker cannot be reached from here: nothing reaches every address
        for (const auto& p : propositions)
            EXPECT_NE(p.GenreConfigProxy, G::gcpConfigVelloria) << DecrireProposition(p).toStdString();
    }
    DefinirCheminsRegistre(QString(), QString());
}
