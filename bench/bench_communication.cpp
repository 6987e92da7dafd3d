// Round trips between two processes over local sockets. Ours: a no-op remote call of the sample
// service, from a proxy through the interlocutor, the channel intermediary (kind-14 frame under
// the connection cipher), the communication thread and the test server program's whole way back.
// Beside it, between the same two processes, the floor: a raw ping-pong of 16 bytes on a socket
// pair whose far end the server program echoes. Each reports p50 and p99 of its round trips (µs)
// beside the time per call. With gRPC at hand, its unary call between two processes on a local
// socket (a forked process serves it, echoing the bytes) is the outside anchor. The console's
// read of a data server's state (GetInfosEtatServeur and its record) from the test data server,
// under the session key, runs in the same program.
#include "communication/PosteCanalEssai_testsupport.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/SocketPair.h"
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#ifdef VW_AVEC_GRPC
#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#endif

extern char** environ;

namespace {

// The server program, with the far end of the ping-pong pair.
class TServeurBanc
{
public:
    TServeurBanc()
    {
        DefinirDossierSocketsLocaux(FDossier.path());
        PreparerCanalEssai();
        int paire[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, paire);
        FPaire = paire[0];
        fcntl(FPaire, F_SETFD, FD_CLOEXEC);
        // no other child may hold the ends that tell the server to stop
        int entree[2], sortie[2];
        if (pipe2(entree, O_CLOEXEC) != 0 || pipe2(sortie, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, entree[0], 0);
        posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
        const QByteArray dossier = FDossier.path().toLocal8Bit();
        const std::string fd = std::to_string(paire[1]);
        char* arguments[] = {const_cast<char*>(SERVEUR_CANAL_ESSAI), const_cast<char*>(dossier.constData()),
                             const_cast<char*>("Banc"), const_cast<char*>(fd.c_str()), nullptr};
        if (posix_spawn(&FPid, SERVEUR_CANAL_ESSAI, &actions, nullptr, arguments, environ) != 0) FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(paire[1]);
        close(entree[0]);
        close(sortie[1]);
        FEntree = entree[1];
        char ligne[8] = {};
        if (read(sortie[0], ligne, 5) != 5 || std::string(ligne, 4) != "pret") FPid = -1;
        close(sortie[0]);
        if (FPid < 0) return;
        FConsole = std::make_unique<TPosteCanalEssai>(false, QStringLiteral("Banc"), 1024);
        FConsole->Interlocuteur->Activer(true);
        Distant = FConsole->ServiceDistant();
    }
    ~TServeurBanc()
    {
        Distant = nullptr;
        if (FConsole && FConsole->ImageServeur()) FConsole->ImageServeur()->DesabonnerProxies(nullptr);
        FConsole.reset();
        close(FPaire);
        close(FEntree);
        if (FPid > 0) waitpid(FPid, nullptr, 0);
    }
    int Paire() const { return FPaire; }
    pid_t Pid() const { return FPid; }
    RefPtr<IServiceEssaiCanal> Distant;

private:
    QTemporaryDir FDossier;
    int FPaire = -1;
    int FEntree = -1;
    pid_t FPid = -1;
    std::unique_ptr<TPosteCanalEssai> FConsole;
};

// Ended by main once the benchmarks are done: its program waits for its standard input to close.
std::unique_ptr<TServeurBanc> GServeurBanc;

TServeurBanc& Serveur()
{
    if (!GServeurBanc) GServeurBanc = std::make_unique<TServeurBanc>();
    return *GServeurBanc;
}

// The times the threads of a process gave up the processor to wait (a wake-up each), summed
// over its threads; -1 when the system does not tell.
int64_t AttentesProcessus(pid_t APid)
{
    int64_t total = 0;
    const std::string dossier = "/proc/" + std::to_string(APid) + "/task";
    DIR* taches = opendir(dossier.c_str());
    if (!taches) return -1;
    while (const dirent* t = readdir(taches)) {
        if (t->d_name[0] == '.') continue;
        std::ifstream etat(dossier + "/" + t->d_name + "/status");
        std::string ligne;
        while (std::getline(etat, ligne))
            if (ligne.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atoll(ligne.c_str() + 24);
    }
    closedir(taches);
    return total;
}

// Times each round trip; reports the percentiles in µs and, with the far process given, the
// waits per round trip of both processes (two for a bare ping-pong: each side blocks once).
template <typename F>
void Mesurer(benchmark::State& AEtat, F&& AAllerRetour, pid_t AServeur = -1)
{
    std::vector<double> durees;
    durees.reserve(1 << 16);
    const int64_t attentesDebut = AttentesProcessus(getpid()) + (AServeur > 0 ? AttentesProcessus(AServeur) : 0);
    for (auto _ : AEtat) {
        const auto debut = std::chrono::steady_clock::now();
        AAllerRetour();
        durees.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count());
    }
    if (AServeur > 0 && !durees.empty()) {
        const int64_t attentes = AttentesProcessus(getpid()) + AttentesProcessus(AServeur) - attentesDebut;
        AEtat.counters["attentes_appel"] = double(attentes) / double(durees.size());
    }
    std::sort(durees.begin(), durees.end());
    if (durees.empty()) return;
    AEtat.counters["p50_us"] = durees[durees.size() / 2];
    AEtat.counters["p99_us"] = durees[std::min(durees.size() - 1, durees.size() * 99 / 100)];
    AEtat.counters["appels_s"] = benchmark::Counter(double(durees.size()), benchmark::Counter::kIsRate);
}

void BM_AppelDistantSansEffet(benchmark::State& AEtat)
{
    TServeurBanc& s = Serveur();
    if (!s.Distant) return AEtat.SkipWithError("serveur de banc indisponible");
    Mesurer(AEtat, [&] { s.Distant->Rien(); }, s.Pid());
}
BENCHMARK(BM_AppelDistantSansEffet)->UseRealTime();

void BM_PingPongPaireSockets(benchmark::State& AEtat)
{
    TServeurBanc& s = Serveur();
    if (!s.Distant) return AEtat.SkipWithError("serveur de banc indisponible");
    char message[16] = "ping";
    Mesurer(AEtat, [&] {
        if (write(s.Paire(), message, sizeof message) != sizeof message) return;
        size_t recus = 0;
        while (recus < sizeof message) {
            const ssize_t n = read(s.Paire(), message + recus, sizeof message - recus);
            if (n <= 0) return;
            recus += size_t(n);
        }
    }, s.Pid());
}
BENCHMARK(BM_PingPongPaireSockets)->UseRealTime();

#ifdef VW_AVEC_GRPC
// The gRPC server process: echoes each unary call's bytes, until its parent closes the pipe.
class TEchoGrpc : public grpc::CallbackGenericService
{
public:
    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext*) override
    {
        struct TReacteur : grpc::ServerGenericBidiReactor
        {
            TReacteur() { StartRead(&Tampon); }
            void OnReadDone(bool AOk) override
            {
                if (AOk) StartWriteAndFinish(&Tampon, grpc::WriteOptions(), grpc::Status::OK);
                else Finish(grpc::Status::OK);
            }
            void OnDone() override { delete this; }
            grpc::ByteBuffer Tampon;
        };
        return new TReacteur;
    }
};

std::string GAdresseGrpc;
int GFinGrpc = -1;
pid_t GPidGrpc = -1;

void LancerServeurGrpc()
{
    char modele[] = "/tmp/bench-grpc-XXXXXX";
    if (!mkdtemp(modele)) return;
    GAdresseGrpc = std::string("unix:") + modele + "/echo";
    int fin[2], pret[2];
    // close-on-exec: the test server spawned later must not keep the gRPC server's pipe open
    if (pipe2(fin, O_CLOEXEC) != 0 || pipe2(pret, O_CLOEXEC) != 0) return;
    GPidGrpc = fork();
    if (GPidGrpc == 0) {
        close(fin[1]);
        close(pret[0]);
        TEchoGrpc service;
        grpc::ServerBuilder builder;
        builder.AddListeningPort(GAdresseGrpc, grpc::InsecureServerCredentials());
        builder.RegisterCallbackGenericService(&service);
        std::unique_ptr<grpc::Server> serveur = builder.BuildAndStart();
        (void)!write(pret[1], "p", 1);
        char c;
        while (read(fin[0], &c, 1) > 0) {}
        serveur->Shutdown();
        _exit(0);
    }
    close(fin[0]);
    close(pret[1]);
    char c;
    if (read(pret[0], &c, 1) == 1) GFinGrpc = fin[1];
    close(pret[0]);
}

void BM_AppelUnaireGrpc(benchmark::State& AEtat)
{
    if (GFinGrpc < 0) return AEtat.SkipWithError("serveur gRPC indisponible");
    const auto canal = grpc::CreateChannel(GAdresseGrpc, grpc::InsecureChannelCredentials());
    grpc::GenericStub stub(canal);
    grpc::CompletionQueue file;
    const char octets[16] = "ping";
    grpc::Slice tranche(octets, sizeof octets);
    const grpc::ByteBuffer requete(&tranche, 1);
    Mesurer(AEtat, [&] {
        grpc::ClientContext contexte;
        grpc::ByteBuffer reponse;
        grpc::Status etat;
        const auto appel = stub.PrepareUnaryCall(&contexte, "/banc.Echo/Appeler", requete, &file);
        appel->StartCall();
        appel->Finish(&reponse, &etat, reinterpret_cast<void*>(1));
        void* marque;
        bool ok;
        file.Next(&marque, &ok);
    }, GPidGrpc);
    file.Shutdown();
    void* marque;
    bool ok;
    while (file.Next(&marque, &ok)) {}
}
BENCHMARK(BM_AppelUnaireGrpc)->UseRealTime();
#endif

// The test data server, its journal off, and its publication proxy under the session key.
class TServeurAdministreBanc
{
public:
    TServeurAdministreBanc()
    {
        DefinirDossierSocketsLocaux(FDossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        FProcessus = std::make_unique<TProcessusEssai>(
            QString::fromLocal8Bit(SERVEUR_ADMINISTRE_ESSAI),
            QStringList{FDossier.path(), QStringLiteral("BancAdmin"), QStringLiteral("journal=aucun")});
        if (!FProcessus->Pret) return;
        FConsole = std::make_unique<TPosteCanalEssai>(false, QStringLiteral("BancAdmin"), 1024);
        FConsole->Interlocuteur->Activer(true);
        FImage = ImageServeurAdministreEssai(*FConsole);
        if (!FImage) return;
        const RefPtr<IServiceEssaiCanal> essai = FImage->GetListeProxies()->GetService<IServiceEssaiCanal>();
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(FImage.Get(), cle);
        Publication = FImage->GetListeProxies()->GetService<IServiceASPublicationServeurMD>();
    }
    ~TServeurAdministreBanc()
    {
        Publication = nullptr;
        if (FImage) FImage->DesabonnerProxies(nullptr);
        FImage = nullptr;
        FConsole.reset();
        FProcessus.reset();
    }
    RefPtr<IServiceASPublicationServeurMD> Publication;

private:
    QTemporaryDir FDossier;
    std::unique_ptr<TProcessusEssai> FProcessus;
    std::unique_ptr<TPosteCanalEssai> FConsole;
    RefPtr<IInterlocuteur> FImage;
};

std::unique_ptr<TServeurAdministreBanc> GServeurAdministreBanc;

void BM_GetInfosEtatServeur(benchmark::State& AEtat)
{
    if (!GServeurAdministreBanc) GServeurAdministreBanc = std::make_unique<TServeurAdministreBanc>();
    const RefPtr<IServiceASPublicationServeurMD>& p = GServeurAdministreBanc->Publication;
    if (!p) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    Mesurer(AEtat, [&] { benchmark::DoNotOptimize(p->GetInfosEtatServeur()); });
}
BENCHMARK(BM_GetInfosEtatServeur)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
#ifdef VW_AVEC_GRPC
    LancerServeurGrpc();   // forked before any thread of this process exists
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // the forked servers end with their pipes; one that does not within 5 s is killed
    GServeurAdministreBanc.reset();
    GServeurBanc.reset();
#ifdef VW_AVEC_GRPC
    if (GFinGrpc >= 0) close(GFinGrpc);
    if (GPidGrpc > 0) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(GPidGrpc, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limite) {
                kill(GPidGrpc, SIGKILL);
                waitpid(GPidGrpc, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
#endif
    return 0;
}
