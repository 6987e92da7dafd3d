// The sessions service's requests against the same requests on a bare session of the HTTP client
// and against a plain libcurl easy handle with the same settings (direct, keep-alive; reused bare,
// reused doing a request's work, and a new handle per request over a connection share), each
// making 10,000 GET requests to a local keep-alive server; the writes
// of the shared file per burst of 100 changes; the delay before a change written by another
// holder of the file (a second configuration thread on the same folder, with its own lock) is
// read; and 2,000 HTTPS GET requests on a bare session to a local keep-alive TLS server whose
// authority is in the machine's ROOT store, against a plain reused libcurl handle trusting that
// authority's file. Ratios and counters are in the output; BM_ServiceAcoteDeCurlSimple takes the
// service and the reused handle side by side in one run.
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/TempsUtc.h"
#include "core/system/Registre.h"
#include "network/CertificatsEssai_testsupport.h"
#include "testing/ServeurLocalTls.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A keep-alive server: every request gets the same small answer on the same connection.
class TServeurEssai
{
    TServeurLocal FServeur{[](int AClient) {
                               RepondreAChaqueRequete(AClient, [](std::string_view) {
                                   return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
                               });
                           },
                           {.File = 64}};

public:
    const uint16_t Port = FServeur.Port;
    const std::atomic<int>& Connexions = FServeur.Connexions;
};

TServeurEssai& Serveur()
{
    static TServeurEssai s;
    return s;
}

// The same over TLS, with a certificate for "localhost" signed by an authority of its own, which
// the machine's ROOT store of a folder of its own trusts (the user's stores do not exist, the
// machine's CA store is empty).
class TServeurTlsEssai
{
public:
    TServeurTlsEssai()
    {
        DefinirDossiersMagasinsCertificats(FDossier.filePath(QStringLiteral("utilisateur")), FDossier.filePath(QStringLiteral("machine")));
        QDir().mkpath(FDossier.filePath(QStringLiteral("machine/ROOT")));
        QDir().mkpath(FDossier.filePath(QStringLiteral("machine/CA")));
        const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité du banc"));
        TypeCertificatEssai type;
        type.Sujet = QStringLiteral("localhost");
        const RefPtr<ICertificat> certificat = FabriquerCertificatEssai(type, autorite.Get());
        FichierAutorite = FDossier.filePath(QStringLiteral("machine/ROOT/autorite.pem")).toStdString();
        QFile f(QString::fromStdString(FichierAutorite));
        if (!f.open(QIODevice::WriteOnly) || f.write(PemCertificat(autorite.Get())) <= 0) throw std::runtime_error("autorité");
        f.close();
        // stores nobody changed in the last seconds, as a running console's are
        for (const char* d : {"machine/ROOT", "machine/CA"}) {
            timespec t[2]{};
            t[0].tv_nsec = UTIME_OMIT;
            clock_gettime(CLOCK_REALTIME, &t[1]);
            t[1].tv_sec -= 3600;
            utimensat(AT_FDCWD, QFile::encodeName(FDossier.filePath(QString::fromLatin1(d))).constData(), t, 0);
        }
        FContexte = ContexteServeurTls(PemCertificat(certificat.Get()).toStdString(), PemCle(certificat.Get()).toStdString());
        if (!FContexte) throw std::runtime_error("certificat du serveur");
        FServeur = std::make_unique<TServeurLocal>(
            [this](int AClient) {
                RepondreAChaqueRequeteTls(FContexte, AClient, [](std::string_view) {
                    return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
                });
            },
            TOptionsEcouteLocale{.File = 64});
        Port = FServeur->Port;
    }
    ~TServeurTlsEssai()
    {
        FServeur.reset();
        SSL_CTX_free(FContexte);
        DefinirDossiersMagasinsCertificats(QString(), QString());
    }
    uint16_t Port = 0;
    std::string FichierAutorite;

private:
    QTemporaryDir FDossier;
    SSL_CTX* FContexte = nullptr;
    std::unique_ptr<TServeurLocal> FServeur;
};

TServeurTlsEssai& ServeurTls()
{
    static TServeurTlsEssai s;
    return s;
}

size_t Ignorer(char*, size_t ATaille, size_t ANombre, void*)
{
    return ATaille * ANombre;
}

size_t Garder(char* AOctets, size_t ATaille, size_t ANombre, void* ATexte)
{
    static_cast<std::string*>(ATexte)->append(AOctets, ATaille * ANombre);
    return ATaille * ANombre;
}

void BM_RequetesSessionsClientsHttp(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(QString(), dossier.path() + QStringLiteral("/registre.kv"));
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const RefPtr<TSessionsClientsHttp> sessions(
        NewObject<TSessionsClientsHttp>(information.Get(), dossier.path() + u'/', false, nullptr));
    sessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    TClientHttp client(sessions->GetSession(), QStringLiteral("127.0.0.1"), Serveur().Port);
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    for (auto _ : AEtat) {
        TRequeteHttp r(&client, attente.Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        benchmark::DoNotOptimize(r.Reponse().size());
    }
    DefinirCheminsRegistre(QString(), QString());
}

// The same requests on a bare session of the client, without the service: what the service adds
// over the HTTP client itself.
void BM_RequetesSessionSansService(benchmark::State& AEtat)
{
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = AccesProxyHttp::NO_PROXY;
    TSessionClientsHttp session(info);
    TClientHttp client(&session, QStringLiteral("127.0.0.1"), Serveur().Port);
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    for (auto _ : AEtat) {
        TRequeteHttp r(&client, attente.Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        benchmark::DoNotOptimize(r.Reponse().size());
    }
}

void BM_RequetesCurlSimple(benchmark::State& AEtat)
{
    CURL* c = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(Serveur().Port) + "/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignorer);
    for (auto _ : AEtat) benchmark::DoNotOptimize(curl_easy_perform(c));
    curl_easy_cleanup(c);
}

// The same sending a user agent of the service's length as a header line, as every request of the
// client sends one.
void BM_RequetesCurlSimpleAvecAgent(benchmark::State& AEtat)
{
    CURL* c = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(Serveur().Port) + "/";
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const QByteArray agent = "User-Agent: " + TSessionsClientsHttp::ConstruireUserAgent(information.Get(), false).toUtf8();
    curl_slist* const entete = curl_slist_append(nullptr, agent.constData());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignorer);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, entete);
    for (auto _ : AEtat) benchmark::DoNotOptimize(curl_easy_perform(c));
    curl_easy_cleanup(c);
    curl_slist_free_all(entete);
}

// A reused handle doing a request's work like for like: the service's user agent, the body and
// headers kept, the status read, cookies in memory, redirects followed.
void ConfigurerPareil(CURL* AHandle, const std::string& AUrl, curl_slist* AAgent, std::string& ACorps, std::string& AEntetes)
{
    curl_easy_setopt(AHandle, CURLOPT_URL, AUrl.c_str());
    curl_easy_setopt(AHandle, CURLOPT_PROXY, "");
    curl_easy_setopt(AHandle, CURLOPT_NOPROXY, "");
    curl_easy_setopt(AHandle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(AHandle, CURLOPT_HTTPHEADER, AAgent);
    curl_easy_setopt(AHandle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(AHandle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(AHandle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(AHandle, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(AHandle, CURLOPT_WRITEFUNCTION, &Garder);
    curl_easy_setopt(AHandle, CURLOPT_WRITEDATA, &ACorps);
    curl_easy_setopt(AHandle, CURLOPT_HEADERFUNCTION, &Garder);
    curl_easy_setopt(AHandle, CURLOPT_HEADERDATA, &AEntetes);
}

// The same alone, for a count of instructions against the service's.
void BM_RequetesCurlPareil(benchmark::State& AEtat)
{
    CURL* c = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(Serveur().Port) + "/";
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const QByteArray agent = "User-Agent: " + TSessionsClientsHttp::ConstruireUserAgent(information.Get(), false).toUtf8();
    curl_slist* const entete = curl_slist_append(nullptr, agent.constData());
    std::string corps, entetes;
    ConfigurerPareil(c, url, entete, corps, entetes);
    for (auto _ : AEtat) {
        corps.clear();
        entetes.clear();
        long statut = 0;
        if (curl_easy_perform(c) != CURLE_OK || curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &statut) != CURLE_OK || statut != 200)
            throw std::runtime_error("curl");
    }
    curl_easy_cleanup(c);
    curl_slist_free_all(entete);
}

// What a new easy handle per request costs (the client keeps its handles now), with a connection
// share as the client's sessions have, on the calling thread.
void BM_RequetesCurlNouvelleHandleParRequete(benchmark::State& AEtat)
{
    CURLSH* partage = curl_share_init();
    curl_share_setopt(partage, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    const std::string url = "http://127.0.0.1:" + std::to_string(Serveur().Port) + "/";
    for (auto _ : AEtat) {
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_SHARE, partage);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        curl_easy_setopt(c, CURLOPT_NOPROXY, "");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignorer);
        benchmark::DoNotOptimize(curl_easy_perform(c));
        curl_easy_cleanup(c);
    }
    curl_share_cleanup(partage);
}

// The same over one multi handle kept for all requests, driven on the calling thread: the client's
// engine without its hand-off between threads.
void BM_RequetesCurlMultiSurPlace(benchmark::State& AEtat)
{
    CURLSH* partage = curl_share_init();
    curl_share_setopt(partage, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    CURLM* multi = curl_multi_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(Serveur().Port) + "/";
    for (auto _ : AEtat) {
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_SHARE, partage);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        curl_easy_setopt(c, CURLOPT_NOPROXY, "");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignorer);
        curl_multi_add_handle(multi, c);
        for (int actifs = 1; actifs > 0;) {
            curl_multi_perform(multi, &actifs);
            if (actifs > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int restants = 0;
        while (curl_multi_info_read(multi, &restants)) {
        }
        curl_multi_remove_handle(multi, c);
        curl_easy_cleanup(c);
    }
    curl_multi_cleanup(multi);
    curl_share_cleanup(partage);
}

// Both sides in one run, 10,000 requests each, taken in alternating blocks of 100 (one order, then
// the other) so that a change of the machine's load weighs on both alike: the mean wall time of a
// request of each and their ratio; a bare session of the client in the same blocks tells what the
// service adds over the client alone. Four reused handles: a bare one (body dropped, no user
// agent); the same sending the service's user agent, which every request of the client sends; one
// doing a request's work like for like (that agent, the body and headers kept, the status read,
// cookies in memory, redirects followed); and the same reset and set again before each request, as
// the client did before it kept its handles in their base state: what that costs libcurl itself.
void BM_ServiceAcoteDeCurlSimple(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(QString(), dossier.path() + QStringLiteral("/registre.kv"));
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    const RefPtr<TSessionsClientsHttp> sessions(
        NewObject<TSessionsClientsHttp>(information.Get(), dossier.path() + u'/', false, nullptr));
    sessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    TClientHttp client(sessions->GetSession(), QStringLiteral("127.0.0.1"), Serveur().Port);
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = AccesProxyHttp::NO_PROXY;
    // the service's user agent, so that the bare session sends the same request
    info.UserAgent = sessions->GetSession()->InfoCreation().UserAgent;
    TSessionClientsHttp nue(info);
    TClientHttp clientNu(&nue, QStringLiteral("127.0.0.1"), Serveur().Port);
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    CURL* c = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(Serveur().Port) + "/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignorer);
    std::string corps, entetes;
    // the agent goes as the client sends it on a direct request: a ready header line, which costs
    // libcurl half of what CURLOPT_USERAGENT does
    const QByteArray agent = "User-Agent: " + sessions->GetSession()->InfoCreation().UserAgent.toUtf8();
    curl_slist* const enteteAgent = curl_slist_append(nullptr, agent.constData());
    CURL* avecAgent = curl_easy_duphandle(c);
    curl_easy_setopt(avecAgent, CURLOPT_HTTPHEADER, enteteAgent);
    CURL* pareil = curl_easy_init();
    auto configurer = [&](CURL* AHandle) { ConfigurerPareil(AHandle, url, enteteAgent, corps, entetes); };
    configurer(pareil);
    CURL* reinitialise = curl_easy_init();
    using THorloge = std::chrono::steady_clock;
    auto requetes = [&](TClientHttp& AClient) {
        const auto t0 = THorloge::now();
        for (int k = 0; k < 100; ++k) {
            TRequeteHttp r(&AClient, attente.Get(), QStringLiteral("GET"), QStringLiteral("/"), false, false, QStringLiteral("HTTP/1.1"));
            r.Executer({});
            if (r.StatutReponse() != u"200") throw std::runtime_error("statut");
        }
        return THorloge::now() - t0;
    };
    auto service = [&] { return requetes(client); };
    auto sessionNue = [&] { return requetes(clientNu); };
    auto simple = [&](CURL* AHandle) {
        const auto t0 = THorloge::now();
        for (int k = 0; k < 100; ++k)
            if (curl_easy_perform(AHandle) != CURLE_OK) throw std::runtime_error("curl");
        return THorloge::now() - t0;
    };
    auto curl = [&] { return simple(c); };
    auto curlAgent = [&] { return simple(avecAgent); };
    auto faire = [&](CURL* AHandle, bool AReinitialiser) {
        const auto t0 = THorloge::now();
        for (int k = 0; k < 100; ++k) {
            corps.clear();
            entetes.clear();
            if (AReinitialiser) {
                curl_easy_setopt(AHandle, CURLOPT_COOKIELIST, "ALL");
                curl_easy_setopt(AHandle, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
                curl_easy_reset(AHandle);
                configurer(AHandle);
            }
            long statut = 0;
            if (curl_easy_perform(AHandle) != CURLE_OK || curl_easy_getinfo(AHandle, CURLINFO_RESPONSE_CODE, &statut) != CURLE_OK
                || statut != 200)
                throw std::runtime_error("curl");
        }
        return THorloge::now() - t0;
    };
    auto curlPareil = [&] { return faire(pareil, false); };
    auto curlReinitialise = [&] { return faire(reinitialise, true); };
    // the connections of all are open before the measure
    service();
    sessionNue();
    curl();
    curlAgent();
    curlPareil();
    curlReinitialise();
    // each side keeps the connection it opened: none is opened while measuring
    const int connexionsAvant = Serveur().Connexions.load();
    THorloge::duration tempsService{}, tempsNue{}, tempsCurl{}, tempsPareil{}, tempsReinitialise{}, tempsAgent{};
    // each block's times too: the median of the blocks' ratios leaves out the blocks a burst of
    // the machine's load fell on; and the calling thread's processor time, which a loaded machine
    // does not stretch as it does the wall time (the server's share is the same for all)
    std::vector<double> parBloc[6];
    double processeur[6] = {};
    auto tempsFil = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    };
    auto noter = [&](THorloge::duration& ATotal, int ACote, const std::function<THorloge::duration()>& AFaire) {
        const double debut = tempsFil();
        const THorloge::duration temps = AFaire();
        processeur[ACote] += tempsFil() - debut;
        ATotal += temps;
        parBloc[ACote].push_back(double(temps.count()));
    };
    for (auto _ : AEtat) {
        for (int bloc = 0; bloc < 100; ++bloc) {
            if (bloc % 2 == 0) {
                noter(tempsService, 0, service);
                noter(tempsNue, 1, sessionNue);
                noter(tempsCurl, 2, curl);
                noter(tempsAgent, 5, curlAgent);
                noter(tempsPareil, 3, curlPareil);
                noter(tempsReinitialise, 4, curlReinitialise);
            } else {
                noter(tempsReinitialise, 4, curlReinitialise);
                noter(tempsPareil, 3, curlPareil);
                noter(tempsAgent, 5, curlAgent);
                noter(tempsCurl, 2, curl);
                noter(tempsNue, 1, sessionNue);
                noter(tempsService, 0, service);
            }
        }
    }
    auto medianeRatios = [&](int ACote, int AAncre) {
        std::vector<double> r;
        for (size_t i = 0; i < parBloc[ACote].size(); ++i) r.push_back(parBloc[ACote][i] / parBloc[AAncre][i]);
        std::nth_element(r.begin(), r.begin() + std::ptrdiff_t(r.size() / 2), r.end());
        return r[r.size() / 2];
    };
    AEtat.counters["connexions_pendant_mesure"] = Serveur().Connexions.load() - connexionsAvant;
    // the session's socket records (one per handle, a freed one reused): one, kept by every request
    AEtat.counters["releves_sockets"] = double(sessions->GetSession()->NombreRelevesSockets());
    AEtat.counters["ratio_mediane"] = medianeRatios(0, 2);
    AEtat.counters["ratio_agent_mediane"] = medianeRatios(0, 5);
    AEtat.counters["ratio_pareil_mediane"] = medianeRatios(0, 3);
    AEtat.counters["ratio_reinitialise_mediane"] = medianeRatios(0, 4);
    AEtat.counters["ratio_service_session_mediane"] = medianeRatios(0, 1);
    const double parRequete = 1e-3 / double(10000 * AEtat.iterations());
    AEtat.counters["cpu_service_us"] = processeur[0] * parRequete;
    AEtat.counters["cpu_curl_us"] = processeur[2] * parRequete;
    AEtat.counters["cpu_ratio"] = processeur[0] / processeur[2];
    AEtat.counters["cpu_ratio_agent"] = processeur[0] / processeur[5];
    AEtat.counters["cpu_ratio_pareil"] = processeur[0] / processeur[3];
    AEtat.counters["cpu_ratio_reinitialise"] = processeur[0] / processeur[4];
    AEtat.counters["cpu_ratio_service_session"] = processeur[0] / processeur[1];
    curl_easy_cleanup(reinitialise);
    curl_easy_cleanup(pareil);
    curl_easy_cleanup(avecAgent);
    curl_easy_cleanup(c);
    curl_slist_free_all(enteteAgent);
    const double us = 1e-3 / double(10000 * AEtat.iterations());
    AEtat.counters["service_us"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(tempsService).count()) * us;
    AEtat.counters["curl_us"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(tempsCurl).count()) * us;
    AEtat.counters["session_nue_us"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(tempsNue).count()) * us;
    AEtat.counters["curl_pareil_us"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(tempsPareil).count()) * us;
    AEtat.counters["ratio"] = double(tempsService.count()) / double(tempsCurl.count());
    AEtat.counters["curl_agent_us"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(tempsAgent).count()) * us;
    AEtat.counters["ratio_agent"] = double(tempsService.count()) / double(tempsAgent.count());
    AEtat.counters["curl_reinitialise_us"] =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(tempsReinitialise).count()) * us;
    AEtat.counters["ratio_pareil"] = double(tempsService.count()) / double(tempsPareil.count());
    AEtat.counters["ratio_reinitialise"] = double(tempsService.count()) / double(tempsReinitialise.count());
    // what the service adds over the client alone
    AEtat.counters["ratio_service_session"] = double(tempsService.count()) / double(tempsNue.count());
    DefinirCheminsRegistre(QString(), QString());
}

void BM_EcrituresParRafaleDeCentChangements(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(QString(), dossier.path() + QStringLiteral("/registre.kv"));
    std::unique_ptr<TThreadConfigClientsHttp, FreeObjectDeleter> t(
        NewObject<TThreadConfigClientsHttp>(dossier.path() + u'/', QStringLiteral("banc")));
    t->Start();
    t->AttendreFinInitialisation();
    TypeConfigClientsHttp c;
    t->VerifierChangementConfig(c, false);
    int rafales = 0, i = 0;
    for (auto _ : AEtat) {
        const int32_t avant = t->NombreEcritures();
        for (int k = 0; k < 100; ++k) t->AjouterUrlTest(QStringLiteral("https://site%1.fr/").arg(i++), c);
        while (t->NombreEcritures() == avant) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // what a late second write would add
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++rafales;
    }
    AEtat.counters["ecritures_par_rafale"] = double(t->NombreEcritures()) / rafales;
    t.reset();
    DefinirCheminsRegistre(QString(), QString());
}

void BM_DelaiRelectureChangementExterne(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(QString(), dossier.path() + QStringLiteral("/registre.kv"));
    using TFil = std::unique_ptr<TThreadConfigClientsHttp, FreeObjectDeleter>;
    TFil lecteur(NewObject<TThreadConfigClientsHttp>(dossier.path() + u'/', QStringLiteral("lecteur")));
    TFil auteur(NewObject<TThreadConfigClientsHttp>(dossier.path() + u'/', QStringLiteral("auteur")));
    for (auto* t : {lecteur.get(), auteur.get()}) {
        t->Start();
        t->AttendreFinInitialisation();
    }
    TypeConfigClientsHttp c;
    auteur->VerifierChangementConfig(c, false);
    double total = 0;
    int n = 0;
    for (auto _ : AEtat) {
        const int32_t ecrites = auteur->NombreEcritures(), relues = lecteur->NombreRelectures();
        auteur->AjouterUrlTest(QStringLiteral("https://n%1.fr/").arg(n), c);
        while (auteur->NombreEcritures() == ecrites) std::this_thread::yield();
        const uint64_t ecrit = TickCourantMs();
        while (lecteur->NombreRelectures() == relues) std::this_thread::yield();
        total += double(TickCourantMs() - ecrit);
        ++n;
    }
    AEtat.counters["delai_relecture_ms"] = total / n;
    auteur.reset();
    lecteur.reset();
    DefinirCheminsRegistre(QString(), QString());
}

// HTTPS requests on a bare session, on the connection it keeps: each one looks at whether the
// trusted stores changed on disk.
void BM_RequetesHttpsSessionSansService(benchmark::State& AEtat)
{
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = AccesProxyHttp::NO_PROXY;
    TSessionClientsHttp session(info);
    TClientHttp client(&session, QStringLiteral("localhost"), ServeurTls().Port);
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    for (auto _ : AEtat) {
        TRequeteHttp r(&client, attente.Get(), QStringLiteral("GET"), QStringLiteral("/"), true, false, QStringLiteral("HTTP/1.1"));
        r.Executer({});
        if (r.Reponse() != "ok") throw std::runtime_error("https");
    }
}

// The anchor: a reused libcurl handle, its connection kept, trusting the authority's file alone.
void BM_RequetesHttpsCurlSimple(benchmark::State& AEtat)
{
    CURL* c = curl_easy_init();
    const std::string url = "https://localhost:" + std::to_string(ServeurTls().Port) + "/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CAINFO, ServeurTls().FichierAutorite.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ignorer);
    for (auto _ : AEtat)
        if (curl_easy_perform(c) != CURLE_OK) throw std::runtime_error("curl https");
    curl_easy_cleanup(c);
}

} // namespace

BENCHMARK(BM_RequetesSessionsClientsHttp)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesSessionSansService)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesCurlSimple)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesCurlSimpleAvecAgent)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesCurlPareil)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesCurlNouvelleHandleParRequete)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesCurlMultiSurPlace)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServiceAcoteDeCurlSimple)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EcrituresParRafaleDeCentChangements)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaiRelectureChangementExterne)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequetesHttpsSessionSansService)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesHttpsCurlSimple)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// the same from four threads at once, each its own session or handle: the process's trusted
// stores are shared by all of them
BENCHMARK(BM_RequetesHttpsSessionSansService)->Iterations(2000)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequetesHttpsCurlSimple)->Iterations(2000)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
