// The proxies' tests of a search for other configurations (the direct connection and 20 local
// tinyproxy instances, each on 3 test addresses: 63 fetches) beside curl --parallel
// --parallel-max 8 over the same matrix of addresses and proxies; and a request in the
// automatic-script mode with a warm cache beside the same request in the product's own mode.
// Wall times are in the output; the ratios follow from them.
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "configuration/TestConfigClientsHttp.h"
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/system/Registre.h"
#include "testing/ServeurLocal.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int NombreProxies = 20;
constexpr int NombreAdresses = 3;

// A keep-alive origin server: the script at "/proxy.pac", "ok" anywhere else.
class TServeurOrigine
{
    // The replies are function statics, so the inner lambda reaches them without a capture. Its
    // explicit return type hands back a reference; a deduced one would copy the chosen string at
    // each request.
    TServeurLocal FServeur{[](int AClient) {
                               static const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
                               // The script answers DIRECT for any address, so the script mode
                               // ends up on the same direct route and no proxy's cost enters its
                               // measure.
                               static const std::string script = "function FindProxyForURL(url, host) { return \"DIRECT\"; }";
                               // Content-Length is computed from the script, so the script can be
                               // edited without breaking the framing of a keep-alive connection.
                               static const std::string pac = "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: "
                                                              + std::to_string(script.size()) + "\r\nConnection: keep-alive\r\n\r\n" + script;
                               // Only the request line, up to the first CRLF, is searched, so a
                               // header that mentions "/proxy.pac" does not select the script.
                               RepondreAChaqueRequete(AClient, [](std::string_view AEntete) -> const std::string& {
                                   return AEntete.substr(0, AEntete.find("\r\n")).find("/proxy.pac") != std::string_view::npos ? pac : ok;
                               });
                           },
                           {.File = 256}};

public:
    QString Url(const char* AChemin) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(Port).arg(QLatin1String(AChemin)); }
    // Must stay declared after FServeur, since members are initialised in declaration order and
    // this one reads the server's port.
    const uint16_t Port = FServeur.Port;
};

// One server for the whole process, started at the first call and shared by all the benchmarks
// here.
TServeurOrigine& Origine()
{
    static TServeurOrigine s;
    return s;
}

// Local tinyproxy instances without credentials.
class TProxiesLocaux
{
public:
    // Writes one configuration and starts one process per proxy, then waits for them to accept
    // connections. An early return leaves fewer than NombreProxies addresses, which the benchmarks
    // test in order to skip themselves.
    TProxiesLocaux()
    {
        // With explicit directories, findExecutable looks there instead of in PATH, so /usr/sbin
        // is covered even when the user's PATH lacks it.
        const QString programme = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
        if (programme.isEmpty()) return;
        for (int i = 0; i < NombreProxies; ++i) {
            QTcpServer libre;
            // Port 0 lets the system choose a free port. It has to be read before close(), after
            // which serverPort() returns 0, and the listener must be closed for tinyproxy to bind
            // the port.
            libre.listen(QHostAddress::LocalHost, 0);
            const quint16 port = libre.serverPort();
            libre.close();
            const QString conf = FDossier.filePath(QStringLiteral("tinyproxy%1.conf").arg(i));
            QFile f(conf);
            if (!f.open(QIODevice::WriteOnly)) return;
            f.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 10\nMaxClients 100\nLogLevel Critical\n").arg(port).toUtf8());
            f.close();
            auto p = std::make_unique<QProcess>();
            // "-d" keeps tinyproxy in the foreground, so the QProcess holds the server itself and
            // the destructor's kill() reaches it.
            p->start(programme, {QStringLiteral("-d"), QStringLiteral("-c"), conf});
            FProcessus.push_back(std::move(p));
            FAdresses.append(QStringLiteral("127.0.0.1:%1").arg(port));
        }
        // Each proxy gets up to 100 connection attempts with 20 ms between them, about 2 s when
        // they are refused at once. After that the loop moves on to the next one without reporting
        // anything.
        for (const QString& a : FAdresses)
            for (int essai = 0; essai < 100; ++essai) {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, quint16(a.section(u':', 1).toUInt()));
                if (s.waitForConnected(200)) break;
                QThread::msleep(20);
            }
    }
    ~TProxiesLocaux()
    {
        for (auto& p : FProcessus) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
    const QStringList& Adresses() const { return FAdresses; }

private:
    // Declared first, hence destroyed last: the configuration files outlive the processes started
    // from them.
    QTemporaryDir FDossier;
    std::vector<std::unique_ptr<QProcess>> FProcessus;
    QStringList FAdresses;
};

// The proxies are started once, by the first benchmark that asks, outside its timed loop, and
// serve the later ones too.
TProxiesLocaux& Proxies()
{
    static TProxiesLocaux p;
    return p;
}

// The three paths differ but get the same "ok" reply.
QStringList AdressesDeTest()
{
    return {Origine().Url("a"), Origine().Url("b"), Origine().Url("c")};
}

// The proxies' part of a search on its own, as the search runs it on the configuration thread.
class TTraitementMatriceProxies : public TTraitementConfigClientsHttp
{
public:
    TTraitementMatriceProxies(IReveilThread* AReveil, TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig,
                              QStringList AProxies, QStringList AUrls)
        : TTraitementConfigClientsHttp(AReveil), FGroupe(AThreadConfig, AConfig), FProxies(std::move(AProxies)), FUrls(std::move(AUrls))
    {
    }
    // Reports the end only when EffectuerTraitements returns true. A finished treatment does
    // nothing more, which is why each iteration of the benchmark needs a new object.
    void Effectuer(TypeConfigClientsHttp& AConfig) override
    {
        if (!EstAcheve() && FGroupe.EffectuerTraitements(FProxies, FUrls, AConfig)) SignalerAcheve();
    }
    // Counts the successful tests over the same proxy list that was run, the empty entry included,
    // so a full success gives 21 x 3 = 63. The benchmark calls it after waiting for the treatment.
    int Succes() const
    {
        int n = 0;
        for (const QString& p : FProxies)
            for (const auto& r : FGroupe.GetTabResultatsDeProxy(p)) n += r.Etat == TypeEtatTestConfigClientsHttp::etcSucces ? 1 : 0;
        return n;
    }

private:
    TTraitementsTestTabProxiesClientsHttp FGroupe;
    QStringList FProxies, FUrls;
};

void BM_RechercheVingtProxiesTroisAdresses(benchmark::State& AEtat)
{
    if (Proxies().Adresses().size() != NombreProxies) {
        AEtat.SkipWithError("tinyproxy absent");
        return;
    }
    QTemporaryDir dossier;
    // The registry is pointed at a temporary directory before the configuration thread is created,
    // and the paths are set back to empty at the end.
    DefinirCheminsRegistre(QString(), dossier.path() + QStringLiteral("/registre.kv"));
    std::unique_ptr<TThreadConfigClientsHttp, FreeObjectDeleter> fil(
        NewObject<TThreadConfigClientsHttp>(dossier.path() + u'/', QStringLiteral("banc")));
    fil->Start();
    // Waiting here keeps the thread's start-up out of the timing.
    fil->AttendreFinInitialisation();
    // The empty string stands for the direct connection and makes the 21st entry beside the 20
    // proxies.
    const QStringList proxies = QStringList{QString()} + Proxies().Adresses();
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    int succes = 0;
    for (auto _ : AEtat) {
        const RefPtr<TTraitementMatriceProxies> t(
            NewObject<TTraitementMatriceProxies>(attente.Get(), fil.get(), TypeConfigClientsHttp(), proxies, AdressesDeTest()));
        AttendreTraitementConfigClientsHttp(fil.get(), t.Get(), attente.Get());
        // Overwritten each time, so the counter shows the last iteration's successes, not a total.
        succes = t->Succes();
    }
    AEtat.counters["fetches_reussis"] = succes;
    // The thread object is released before the registry paths change and before the temporary
    // directory disappears.
    fil.reset();
    DefinirCheminsRegistre(QString(), QString());
}

void BM_CurlParallele(benchmark::State& AEtat)
{
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty() || Proxies().Adresses().size() != NombreProxies) {
        AEtat.SkipWithError("curl ou tinyproxy absent");
        return;
    }
    QTemporaryDir dossier;
    QFile k(dossier.filePath(QStringLiteral("matrice.curlrc")));
    if (!k.open(QIODevice::WriteOnly)) return;
    // one group of options per transfer, "next" between them (not after the last)
    QByteArrayList groupes;
    // Same matrix as the other benchmark. For the direct connection the group contains an empty
    // proxy, which also makes curl ignore any proxy set in the environment.
    for (const QString& p : QStringList{QString()} + Proxies().Adresses())
        for (const QString& u : AdressesDeTest())
            groupes.append("url = \"" + u.toUtf8() + "\"\noutput = \"/dev/null\"\nproxy = \"" + p.toUtf8()
                           + "\"\nwrite-out = \"%{http_code}\\n\"\n");
    // 63 groups are joined by 62 "next" lines. Each "next" closes a group's options; without it,
    // one proxy setting would apply to all the transfers.
    k.write(groupes.join("next\n"));
    k.close();
    int succes = 0;
    for (auto _ : AEtat) {
        QProcess p;
        p.start(curl, {QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QStringLiteral("8"), QStringLiteral("-s"),
                       QStringLiteral("-K"), k.fileName()});
        p.waitForFinished(60000);
        // Bodies go to /dev/null, so the output holds only one three-digit status per transfer and
        // counting "200" counts the successes.
        succes = int(p.readAllStandardOutput().count("200"));
    }
    AEtat.counters["fetches_reussis"] = succes;
}

// A request through the sessions service in the given mode, the script's answer already kept.
void RequetesSessions(benchmark::State& AEtat, TypeGenreConfigProxyClientsHttp AGenre)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(QString(), dossier.path() + QStringLiteral("/registre.kv"));
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const RefPtr<TSessionsClientsHttp> sessions(NewObject<TSessionsClientsHttp>(information.Get(), dossier.path() + u'/', false, nullptr));
    sessions->SetUrlConfigProxies(Origine().Url("proxy.pac"));
    sessions->SetGenreConfigProxy(AGenre);
    TClientHttp client(sessions->GetSession(), QStringLiteral("127.0.0.1"), Origine().Port);
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    // Each call builds a new request on the same client, so its construction and destruction are
    // timed along with the exchange.
    auto requete = [&] {
        TRequeteHttp r(&client, attente.Get(), QStringLiteral("GET"), QStringLiteral("/a"), false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        benchmark::DoNotOptimize(r.Reponse().size());
    };
    requete();   // fetches and evaluates the script once
    for (auto _ : AEtat) requete();
    DefinirCheminsRegistre(QString(), QString());
}

void BM_RequeteModeScriptCacheChaud(benchmark::State& AEtat)
{
    RequetesSessions(AEtat, TypeGenreConfigProxyClientsHttp::gcpUrlConfig);
}

void BM_RequeteModePersonnel(benchmark::State& AEtat)
{
    RequetesSessions(AEtat, TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
}

} // namespace

// Real time is needed because the fetches run on other threads or processes, whose work the
// calling thread's CPU time would miss. The fixed count gives both searches the same 20 runs.
BENCHMARK(BM_RechercheVingtProxiesTroisAdresses)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlParallele)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RequeteModeScriptCacheChaud)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RequeteModePersonnel)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The application object comes first, as Qt's processes and sockets used by the benchmarks
    // expect one to exist.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
