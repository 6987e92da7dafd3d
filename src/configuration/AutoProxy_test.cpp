// Proxy discovery: the script's answers read strictly, the helpers, hostile scripts stopped, the
// scripts served by a real local HTTP server through the sessions service, WPAD names, and the
// browsers' settings.
#include "configuration/AutoProxy.h"
#include "configuration/SessionsClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/ServeursLocauxEssai_testsupport.h"
#include "core/system/Registre.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Decodes as UTF-8, so accented literals such as "échec" or "déux.lan" compare equal to the
// strings the tested code builds, whatever the platform's local 8-bit encoding.
QString Txt(const char* A)
{
    return QString::fromUtf8(A);
}

using TServeurScripts = TServeurHttpLocalEssai;

// Folds the success flag and the answer into one string, so that a test makes one comparison: a
// failed evaluation gives "échec", whatever was left in the answer. The error is copied out on
// success as well, so a reused variable doesn't keep an older reason.
QString EvaluerScriptEssai(const QByteArray& AScript, const QString& AUrl, QString* AErreur = nullptr)
{
    QString reponse;
    QString erreur;
    if (!TryEvaluerScriptAutoProxy(AScript, AUrl, reponse, erreur)) reponse = Txt("échec");
    if (AErreur) *AErreur = erreur;
    return reponse;
}

} // namespace

TEST(AutoProxy, AnswersAreReadStrictly)
{
    struct Cas
    {
        const char* Reponse;
        bool Utilisable;
        QStringList Proxies;
    };
    // Three outcomes are told apart: a list of proxies, true with an empty list (go direct), and
    // false (nothing usable). "DIRECT; PROXY a:3128" gives true and no proxy, because reading
    // stops at DIRECT, while "SOCKS s:1080; PROXY a:3128" skips the first item and keeps a:3128.
    // The keyword is case-sensitive, the port has to lie within 1 to 65535, and a scheme, a path
    // or a second address spoils the item.
    const Cas cas[] = {
        {"PROXY a:3128; PROXY b:3128", true, {Txt("a:3128"), Txt("b:3128")}},
        {"DIRECT", true, {}},
        {"  PROXY   a.lan:8080 ;DIRECT; PROXY b:1", true, {Txt("a.lan:8080")}},
        {"DIRECT; PROXY a:3128", true, {}},
        {"SOCKS s:1080; PROXY a:3128", true, {Txt("a:3128")}},
        {"PROXY [::1]:3128", true, {Txt("[::1]:3128")}},
        {"", false, {}},
        {"SOCKS5 s:1080", false, {}},
        {"proxy a:3128", false, {}},
        {"PROXY a", false, {}},
        {"PROXY a:0", false, {}},
        {"PROXY a:70000", false, {}},
        {"PROXY a:3128 b:3128", false, {}},
        {"PROXY a/b:3128", false, {}},
        {"PROXY http://a:3128", false, {}},
        {"PROXY ;a:3128", false, {}},
    };
    for (const Cas& c : cas) {
        // The list starts with a stale entry, so a success has to replace its content, not append
        // to it: for "DIRECT" the expected list is empty, without "ancien".
        QStringList proxies{Txt("ancien")};
        EXPECT_EQ(TryAnalyserReponseAutoProxy(Txt(c.Reponse), proxies), c.Utilisable) << c.Reponse;
        // After a refusal the content of the list is left unspecified, so it isn't compared.
        if (c.Utilisable) {
            EXPECT_EQ(proxies, c.Proxies) << c.Reponse;
        }
    }
    QStringList proxies;
    EXPECT_FALSE(TryAnalyserReponseAutoProxy(QString(1 << 20, u'P'), proxies)) << "a huge answer";
}

TEST(AutoProxy, TheHelpersGiveTheStandardAnswers)
{
    // The results are joined by commas and compared by position, so a call added here needs its
    // value at the same place in the expected text below. The ranges SUN to SAT, 0 to 24 and JAN
    // to DEC span the whole week, day and year, which keeps the result independent of when the
    // test runs.
    const QByteArray script = R"JS(
function FindProxyForURL(url, host) {
  var r = [];
  r.push(isPlainHostName(host), dnsDomainIs(host, '.ecole.fr'), localHostOrDomainIs(host, 'www.ecole.fr'));
  r.push(dnsDomainLevels(host), shExpMatch(url, '*://*.ecole.fr/*'), shExpMatch(host, 'w?w.*'), shExpMatch('a.b', 'a?b'));
  r.push(isInNet('10.1.2.3', '10.1.0.0', '255.255.0.0'), isInNet('10.2.2.3', '10.1.0.0', '255.255.0.0'));
  r.push(isInNet('192.168.1.300', '192.168.1.0', '255.255.255.0'), isInNet('127.0.0.1', '127.0.0.0', '255.0.0.0'));
  r.push(isInNet('localhost', '127.0.0.0', '255.0.0.0'), dnsResolve('127.0.0.1'), isResolvable('localhost'));
  r.push(isResolvable('nom-qui-n-existe-pas.invalid'));
  r.push(weekdayRange('SUN', 'SAT'), weekdayRange('XYZ'), timeRange(0, 24), dateRange('JAN', 'DEC'));
  r.push(/^\d+\.\d+\.\d+\.\d+$/.test(myIpAddress()));
  return r.join(',');
})JS";
    const QString r = EvaluerScriptEssai(script, Txt("http://www.ecole.fr/page"));
    EXPECT_EQ(r.toStdString(),
              "false,true,true,2,true,true,true,true,false,false,true,true,127.0.0.1,true,false,true,false,true,true,true");
    EXPECT_EQ(EvaluerScriptEssai(script, Txt("http://www/")).left(17), Txt("true,false,true,0"));
}

TEST(AutoProxy, HostileScriptsEndWithAReasonAndNothingElse)
{
    struct Cas
    {
        QByteArray Script;
        const char* Raison;
    };
    // Raison is a fragment that the error has to contain. For helpers absent from the engine it is
    // the unknown name itself, which shows that the script stopped there and not for another
    // reason. The second case loops while loading, before any call of FindProxyForURL, so the time
    // bound has to cover loading too. The array-filling case asks only for "permis", which the
    // time message also contains. The last script is valid code, padded with spaces to exceed the
    // size limit.
    const Cas cas[] = {
        {"function FindProxyForURL(u, h) { for (;;) {} }", "temps permis"},
        {"for (;;) {}", "temps permis"},
        {"function FindProxyForURL(u, h) { var a = []; for (;;) a.push(new Array(100000).fill(h)); }", "permis"},
        {"function FindProxyForURL(u, h) { console.log(u); return 'DIRECT'; }", "console"},
        {"function FindProxyForURL(u, h) { setTimeout(function () {}, 1); return 'DIRECT'; }", "setTimeout"},
        {"function FindProxyForURL(u, h) { return qsTr('DIRECT'); }", "qsTr"},
        {"function FindProxyForURL(u, h) { return Qt.include('/etc/passwd'); }", "Qt"},
        {"function FindProxyForURL(u, h) { var x = new XMLHttpRequest(); return 'DIRECT'; }", "XMLHttpRequest"},
        {"function FindProxyForURL(u, h) { return readFile('/etc/passwd'); }", "readFile"},
        {"function FindProxyForURL(u, h) { return natifs.resoudre(h); }", "natifs"},
        {"function FindProxyForURL(u, h) { return 42; }", "pas rendu un texte"},
        {"function FindProxyForURL(u, h) { throw 'non'; }", "non"},
        {"this is not a script", "Erreur du script"},
        {"var x = 1;", "FindProxyForURL"},
        {"function FindProxyForURL(u, h) { return 'DIRECT'; }" + QByteArray(TailleMaxScriptAutoProxy, ' '), "taille permise"},
    };
    for (const Cas& c : cas) {
        const auto debut = std::chrono::steady_clock::now();
        QString erreur;
        EXPECT_EQ(EvaluerScriptEssai(c.Script, Txt("http://a.fr/"), &erreur), Txt("échec")) << c.Script.left(80).constData();
        EXPECT_TRUE(erreur.contains(Txt(c.Raison))) << erreur.toStdString();
        // Four seconds is twice DelaiMaxAppelAutoProxyMs, which leaves room for starting the
        // engine and stopping it on a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(4)) << c.Script.left(80).constData();
    }
    // a script that resolves names without end is cut off by the resolver's bound, then by time
    QString erreur;
    const QString r = EvaluerScriptEssai("function FindProxyForURL(u, h) { var n = 0; for (var i = 0; i < 1000; i++) if (isResolvable('localhost')) n++; "
                              "return 'PROXY a:' + n; }",
                              Txt("http://a.fr/"), &erreur);
    // The loop asks 1000 times but counts 32 successes: past its bound the resolver answers false
    // without raising an error, so the script still finishes and returns its count. An exception
    // would have given "échec" instead.
    EXPECT_EQ(r, Txt("PROXY a:32"));
}

TEST(AutoProxy, WpadNamesStopAtTheLastTwoLabels)
{
    EXPECT_EQ(NomsWpadDeDomaine(Txt("college.academie.ecole.fr")),
              (QStringList{Txt("wpad.college.academie.ecole.fr"), Txt("wpad.academie.ecole.fr"), Txt("wpad.ecole.fr")}));
    // The name is lowercased and the root dot at its end dropped before the labels are counted;
    // otherwise "Ecole.FR." could pass for a longer domain.
    EXPECT_EQ(NomsWpadDeDomaine(Txt("Ecole.FR.")), QStringList{Txt("wpad.ecole.fr")});
    EXPECT_TRUE(NomsWpadDeDomaine(Txt("fr")).isEmpty()) << "never under a top-level domain";
    EXPECT_TRUE(NomsWpadDeDomaine(QString()).isEmpty());
    EXPECT_TRUE(TrouverUrlWpad(1, Txt("ecole.fr")).isEmpty()) << "no DHCP source";
    // "invalid" is a single label, so it yields no wpad name to ask.
    EXPECT_TRUE(TrouverUrlWpad(2, Txt("invalid")).isEmpty());

    TypeConfigClientsHttp c;
    // The found address is applied directly, without a lookup, so the rule can be checked without
    // a network. The same configuration is used for both calls: the second finds an address
    // already set and only adds its own to the known ones.
    TTraitementWpad::AppliquerUrlTrouvee(Txt("http://wpad.ecole.fr/wpad.dat"), c);
    EXPECT_EQ(c.FUrlConfigProxies, Txt("http://wpad.ecole.fr/wpad.dat")) << "none set: it becomes the script";
    TTraitementWpad::AppliquerUrlTrouvee(Txt("http://wpad.autre.fr/wpad.dat"), c);
    EXPECT_EQ(c.FUrlConfigProxies, Txt("http://wpad.ecole.fr/wpad.dat")) << "one set: it stays";
    EXPECT_TRUE(c.FTabUrlConfigProxiesConnues.contains(Txt("http://wpad.autre.fr/wpad.dat")));
}

TEST(AutoProxy, FirefoxPreferences)
{
    struct Cas
    {
        const char* Texte;
        QStringList Proxies;
        QStringList Urls;
        QStringList Exceptions;
    };
    // The keys are looked for in a fixed order, each search starting after the previous match:
    // script address, HTTP host and port, exceptions, then HTTPS host and port. In the first case
    // the blank entry of "a.lan, ,b.lan" is dropped and the spaces are trimmed. An unterminated
    // value or an empty host gives no proxy, even when a port follows.
    const Cas cas[] = {
        {"user_pref(\"network.proxy.autoconfig_url\", \"http://pac.lan/p.pac\");\n"
         "user_pref(\"network.proxy.http\", \"h.lan\");\nuser_pref(\"network.proxy.http_port\", 3128);\n"
         "user_pref(\"network.proxy.no_proxies_on\", \"a.lan, ,b.lan\");\n"
         "user_pref(\"network.proxy.ssl\", \"s.lan\");\nuser_pref(\"network.proxy.ssl_port\", 443);\n",
         {Txt("h.lan:3128"), Txt("s.lan:443")}, {Txt("http://pac.lan/p.pac")}, {Txt("a.lan"), Txt("b.lan")}},
        // the port before the host: no HTTP proxy, and the later keys are searched after the
        // last match (the port line is behind it, so the HTTPS one is not found either)
        {"user_pref(\"network.proxy.http_port\", 3128);\nuser_pref(\"network.proxy.http\", \"h.lan\");\n"
         "user_pref(\"network.proxy.ssl_port\", 443);\nuser_pref(\"network.proxy.ssl\", \"s.lan\");\n",
         {}, {}, {}},
        // the exceptions before the HTTP proxy: searched after it, so not found
        {"user_pref(\"network.proxy.no_proxies_on\", \"x.lan\");\nuser_pref(\"network.proxy.http\", \"h.lan\");\n"
         "user_pref(\"network.proxy.http_port\", 80);\n",
         {Txt("h.lan:80")}, {}, {}},
        {"user_pref(\"network.proxy.ssl\", \"s.lan\");\nuser_pref(\"network.proxy.ssl_port\", 8443);\n", {Txt("s.lan:8443")}, {}, {}},
        {"user_pref(\"network.proxy.http\", \"h.lan", {}, {}, {}},
        {"user_pref(\"network.proxy.http\", \"\");\nuser_pref(\"network.proxy.http_port\", 1);\n", {}, {}, {}},
    };
    for (const Cas& c : cas) {
        TypeConfigClientsHttp config;
        // The lists are compared whole below, so exceptions that a new configuration may already
        // hold have to go first.
        config.FTabExceptionsProxiesConnues.clear();
        LireParamProxyFirefox(Txt(c.Texte), config);
        EXPECT_EQ(config.FTabProxiesConnus, c.Proxies) << c.Texte;
        EXPECT_EQ(config.FTabUrlConfigProxiesConnues, c.Urls) << c.Texte;
        EXPECT_EQ(config.FTabExceptionsProxiesConnues, c.Exceptions) << c.Texte;
    }

    // every profile folder's file; one without a file, and a file with a byte-order mark
    QTemporaryDir home;
    const QString profils = home.path() + Txt("/.mozilla/firefox/");
    for (const char* p : {"abc.default", "def.autre", "sans.fichier"}) QDir().mkpath(profils + Txt(p));
    QFile a(profils + Txt("abc.default/prefs.js"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("user_pref(\"network.proxy.http\", \"un.lan\");\nuser_pref(\"network.proxy.http_port\", 1);\n");
    // Closing flushes the buffered text to disk; the reader opens the file by its path and could
    // otherwise find it empty.
    a.close();
    QFile b(profils + Txt("def.autre/prefs.js"));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // A hexadecimal escape in C++ takes in every hexadecimal digit that follows. It ends properly
    // here because "u" isn't one; a text starting with a letter from a to f would have to be split
    // into two literals.
    b.write("\xEF\xBB\xBFuser_pref(\"network.proxy.ssl\", \"d\xC3\xA9ux.lan\");\nuser_pref(\"network.proxy.ssl_port\", 2);\n");
    b.close();
    TypeConfigClientsHttp config;
    LireParamProxyProfilsFirefox(config, home.path());
    // The comparison includes the order: the proxy of def.autre is expected before that of
    // abc.default, although its file was written second.
    EXPECT_EQ(config.FTabProxiesConnus, (QStringList{Txt("déux.lan:2"), Txt("un.lan:1")}));
}

TEST(AutoProxy, TheEnvironmentsProxiesAreKnown)
{
    qputenv("http_proxy", "http://env.lan:3128/");
    qputenv("HTTPS_PROXY", "envs.lan:8443");
    qputenv("no_proxy", "interne.lan,,.ecole.fr");
    TypeConfigClientsHttp config;
    LireParamProxyBureau(config);
    // The variables belong to the whole process, so they are removed as soon as they have been
    // read, before the checks and before later tests.
    qunsetenv("http_proxy");
    qunsetenv("HTTPS_PROXY");
    qunsetenv("no_proxy");
    // Only presence is checked: the desktop's own settings are read by the same call and may add
    // entries that depend on the machine.
    EXPECT_TRUE(config.FTabProxiesConnus.contains(Txt("env.lan:3128")));
    EXPECT_TRUE(config.FTabProxiesConnus.contains(Txt("envs.lan:8443")));
    EXPECT_TRUE(config.FTabExceptionsProxiesConnues.contains(Txt("interne.lan")));
    EXPECT_TRUE(config.FTabExceptionsProxiesConnues.contains(Txt(".ecole.fr")));
}

namespace {

// Gives each test its own script server, temporary folder and sessions service set to take its
// proxy from a script address. Tests go either through a session, as a request does, or through
// the treatment itself when they need its success and traces.
class AutoProxyServi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        ASSERT_NE(FServeur.Port(), 0) << "python3 -m http.server did not start";
        // The caches are shared by the process and outlive a test, so answers from an earlier one
        // are dropped here.
        ViderCachesAutoProxy();
        // The registry paths are redirected before the sessions service is created, so that it
        // works on the temporary folder and not on the machine's settings.
        DefinirCheminsRegistre(QString(), FDossier.path() + Txt("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsClientsHttp>(NewObject<TSessionsClientsHttp>(FInformation.Get(), FDossier.path() + u'/', false, nullptr));
        FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpUrlConfig);
    }
    void TearDown() override
    {
        // The service is released while the registry paths still point into the temporary folder;
        // the default paths come back only afterwards.
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }

    QString ProxyDeRequete(const QString& AUrlScript, const QString& AServeur = Txt("www.ecole.fr"))
    {
        FSessions->SetUrlConfigProxies(AUrlScript);
        const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
        // The marker tells a proxy left untouched from one emptied on purpose: a direct connection
        // has to give an empty text, not this one.
        QString proxy = Txt("non touché");
        FSessions->GetSession()->TryGetProxy(AServeur, 80, false, attente.Get(), proxy);
        return proxy;
    }

    // The treatment itself, for its success and traces.
    RefPtr<TTraitementAutoProxy> Traiter(const QString& AUrlScript)
    {
        TThreadConfigClientsHttp* thread = FSessions->ThreadConfig();
        const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
        const RefPtr<TTraitementAutoProxy> t = TTraitementAutoProxy::Create(attente.Get(), thread, nullptr, AUrlScript, Txt("http://a.fr/"));
        // The treatment runs through the configuration thread, so its success, proxy and traces
        // are read only after this wait.
        AttendreTraitementConfigClientsHttp(thread, t.Get(), attente.Get());
        return t;
    }

    // Members are destroyed in reverse order, so the service goes before the application
    // information it was given by raw pointer, and the folder and server go last.
    TServeurScripts FServeur;
    QTemporaryDir FDossier;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsClientsHttp> FSessions;
};

} // namespace

TEST_F(AutoProxyServi, TwoProxiesAreKnownAndTheFirstServesTheRequest)
{
    const QString url = FServeur.Servir(Txt("deux.pac"), "function FindProxyForURL(u, h) { return 'PROXY a:3128; PROXY b:3128'; }");
    EXPECT_EQ(ProxyDeRequete(url), Txt("a:3128"));
    FSessions->VerifierChangementConfig(false);
    EXPECT_TRUE(FSessions->GetTabProxiesConnus().contains(Txt("a:3128")));
    EXPECT_TRUE(FSessions->GetTabProxiesConnus().contains(Txt("b:3128")));

    const QString direct = FServeur.Servir(Txt("direct.pac"), "function FindProxyForURL(u, h) { return 'DIRECT'; }");
    EXPECT_TRUE(ProxyDeRequete(direct).isEmpty());
    // An empty proxy alone would not tell "DIRECT" from a failure, since both send the request
    // direct; the success flag makes the difference.
    const RefPtr<TTraitementAutoProxy> t = Traiter(direct);
    EXPECT_TRUE(t->GetSucces());
    EXPECT_TRUE(t->GetProxy().isEmpty());
    EXPECT_TRUE(t->GetTraces().contains(Txt("Adresse évaluée : http://a.fr/\r\n"))) << t->GetTraces().toStdString();
}

TEST_F(AutoProxyServi, TheScriptIsFetchedOnceAndAnswersAreKept)
{
    const QString url = FServeur.Servir(Txt("garde.pac"), "function FindProxyForURL(u, h) { return 'PROXY premier:1'; }");
    EXPECT_EQ(ProxyDeRequete(url), Txt("premier:1"));
    // the server's script changes: the kept one still answers, for this host and another
    FServeur.Servir(Txt("garde.pac"), "function FindProxyForURL(u, h) { return 'PROXY second:2'; }");
    // Taken before the repeated request, so that an unchanged count proves that the answer came
    // from the cache and that no treatment was created.
    const int32_t traitements = TTraitementAutoProxy::NombreCrees();
    EXPECT_EQ(ProxyDeRequete(url), Txt("premier:1"));
    EXPECT_EQ(TTraitementAutoProxy::NombreCrees(), traitements) << "a kept answer needs no treatment";
    // Another host means another URL, hence no kept answer for it. The script is evaluated again,
    // but from its kept copy, which still says "premier:1" although the server now holds the
    // second one.
    EXPECT_EQ(ProxyDeRequete(url, Txt("autre.ecole.fr")), Txt("premier:1"));
    // Clearing drops both the script and the answers; with the script still kept, the next request
    // would give "premier:1" again.
    ViderCachesAutoProxy();
    EXPECT_EQ(ProxyDeRequete(url), Txt("second:2"));
}

TEST_F(AutoProxyServi, FailingScriptsAreUnsuccessfulWithATraceAndTheRequestGoesDirect)
{
    struct Cas
    {
        const char* Nom;
        QByteArray Script;
        const char* Trace;
    };
    // Each script fails at a different step: running time, size on fetching, an unknown function,
    // and an answer without a usable item. The oversized one would be valid without its padding,
    // so only its size can cause the refusal.
    const Cas cas[] = {
        {"boucle.pac", "function FindProxyForURL(u, h) { for (;;) {} }", "temps permis"},
        {"gros.pac", "function FindProxyForURL(u, h) { return 'PROXY a:1'; }" + QByteArray(TailleMaxScriptAutoProxy, '\n'), "dépasse la taille"},
        {"hors.pac", "function FindProxyForURL(u, h) { return readFile('/etc/passwd'); }", "readFile"},
        {"inutilisable.pac", "function FindProxyForURL(u, h) { return 'SOCKS s:1080'; }", "inutilisable"},
    };
    for (const Cas& c : cas) {
        const QString url = FServeur.Servir(Txt(c.Nom), c.Script);
        EXPECT_TRUE(ProxyDeRequete(url).isEmpty()) << c.Nom;
        // Whatever the request left in the caches is dropped, so the treatment that follows meets
        // the failure itself and its trace carries the reason.
        ViderCachesAutoProxy();
        const RefPtr<TTraitementAutoProxy> t = Traiter(url);
        EXPECT_FALSE(t->GetSucces()) << c.Nom;
        EXPECT_TRUE(t->GetTraces().contains(Txt(c.Trace))) << t->GetTraces().toStdString();
    }
    // This name was not given to the server, so the fetch itself works but ends with status 404,
    // which has to count as a failure and not as an empty script.
    const RefPtr<TTraitementAutoProxy> absent = Traiter(Txt("http://127.0.0.1:%1/absent.pac").arg(FServeur.Port()));
    EXPECT_FALSE(absent->GetSucces());
    EXPECT_TRUE(absent->GetTraces().contains(Txt("404"))) << absent->GetTraces().toStdString();
    const RefPtr<TTraitementAutoProxy> fichier = Traiter(Txt("file:///etc/passwd"));
    EXPECT_FALSE(fichier->GetSucces()) << "a script is never read from a file";
}
