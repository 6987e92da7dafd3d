// Orders of 1 KiB and 1 MiB from our TCP client to our server and back over 127.0.0.1, on one
// thread driven by Qt's event loop: each way deflates, frames, buffers, writes, reads,
// reassembles and inflates. Beside them, on the same payloads: zlib deflating and inflating
// (twice per round trip in ours), and a blocking loopback ping-pong of the deflated bytes with a
// plain echo thread (the floor of the network part).
#include "sessions/tcp/CommunicationTcpServeur.h"
#include "testing/EcouteLocale.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTcpServer>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint32_t OrdreBanc = 0x4242;

// Text-like bytes: words drawn from a small vocabulary, so that deflate has work to do.
QByteArray Charge(int64_t ATaille)
{
    static const char* mots[] = {"cours ", "salle ", "professeur ", "lundi ", "groupe ", "12h30 ", "math ", "option "};
    // The fixed seed gives the three benchmarks the same payload for the same size, so their times
    // can be compared.
    QRandomGenerator g(42);
    QByteArray o;
    o.reserve(ATaille);
    while (o.size() < ATaille) o.append(mots[g.bounded(8)]);
    // The last word may overshoot: the longest has 11 bytes, so a request for 1024 can reach 1034
    // before this cut.
    o.truncate(ATaille);
    return o;
}

// Sends every order back to the connection it came from.
class TServeurEcho : public TCommunicationTcpServeur
{
public:
    using TCommunicationTcpServeur::TCommunicationTcpServeur;

protected:
    bool TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdent, uint32_t AOrdre, QByteArray& AParametres) override
    {
        if (AOrdre != OrdreBanc) return TCommunicationTcpServeur::TraiterOrdre(AAdresse, AIdent, AOrdre, AParametres);
        // The received bytes are moved into the list, so AParametres must not be read after this
        // line.
        QList<QByteArray> pieces{std::move(AParametres)};
        EnvoyerOrdre(AIdent, OrdreBanc, pieces);
        return true;
    }
};

class TClientCompteur : public TCommunicationTcpClient
{
public:
    using TCommunicationTcpClient::TCommunicationTcpClient;
    // Incremented while the event loop runs on the benchmark's own thread, so a plain integer is
    // enough.
    int64_t Recus = 0;

protected:
    bool TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdent, uint32_t AOrdre, QByteArray& AParametres) override
    {
        if (AOrdre != OrdreBanc) return TCommunicationTcpClient::TraiterOrdre(AAdresse, AIdent, AOrdre, AParametres);
        ++Recus;
        return true;
    }
};

void BM_OrdreTcpAllerRetour(benchmark::State& AEtat)
{
    const QByteArray charge = Charge(AEtat.range(0));
    // Declared before the server and the client, which receive its address, so it is destroyed
    // after both.
    TGestionnaireInvocateursMultiples g(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    TServeurEcho serveur(&g);
    serveur.SetAdresseLocal(QStringLiteral("127.0.0.1"));
    // 4 MiB on both ends, above the largest payload of 1 MiB.
    serveur.Reglages().TailleMaxDonnees = 4 << 20;
    serveur.Activer();
    TClientCompteur client(&g);
    client.SetTailleMaxDonnees(4 << 20);
    client.SetPortDistant(serveur.PortEcoute());
    client.Activer();
    // Both ends must be ready: the client can see itself connected before the server has entered
    // the connection in its table, and the next line reads the first article of that table.
    while (!client.Connecte() || TCustomXi::NombreArticles(serveur.TableClientConnecte()) == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    int32_t ident = serveur.TableClientConnecte()->GetArticle(serveur.TableClientConnecte()->GetNumerosArticles()[0]).IdentConnexion;
    for (auto _ : AEtat) {
        // One order is in flight at a time, so an iteration is a full round trip.
        const int64_t attendu = client.Recus + 1;
        // Copying the QByteArray shares its bytes, so filling the list does not copy the payload.
        QList<QByteArray> pieces{charge};
        client.EnvoyerOrdre(ident, OrdreBanc, pieces);
        while (client.Recus < attendu) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    AEtat.SetItemsProcessed(AEtat.iterations());
    AEtat.SetBytesProcessed(AEtat.iterations() * charge.size());
    client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
    serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
    // Gives the events left by the disconnections a pass while the server, the client and g still
    // exist.
    QCoreApplication::processEvents();
}

void BM_ZlibDeflateInflate(benchmark::State& AEtat)
{
    const QByteArray charge = Charge(AEtat.range(0));
    for (auto _ : AEtat) {
        const QByteArray z = TramesTcp::Compresser(charge);
        benchmark::DoNotOptimize(TramesTcp::Decompresser(z, int32_t(charge.size())));
    }
    AEtat.SetItemsProcessed(AEtat.iterations());
    AEtat.SetBytesProcessed(AEtat.iterations() * charge.size());
}

bool EnvoyerTout(int AFd, const char* AOctets, size_t ATaille)
{
    // send() may take only part of the bytes: if it takes 600 of 1000, the next turn starts at the
    // 601st with 400 left. MSG_NOSIGNAL turns a closed peer into an error return instead of a
    // SIGPIPE that would end the process.
    while (ATaille) {
        const ssize_t n = send(AFd, AOctets, ATaille, MSG_NOSIGNAL);
        if (n <= 0) return false;
        AOctets += n, ATaille -= size_t(n);
    }
    return true;
}

bool RecevoirTout(int AFd, char* AOctets, size_t ATaille)
{
    while (ATaille) {
        const ssize_t n = recv(AFd, AOctets, ATaille, 0);
        // A result of 0 means the peer has closed, which is how the echo loop ends.
        if (n <= 0) return false;
        AOctets += n, ATaille -= size_t(n);
    }
    return true;
}

void BM_PingPongBrutLoopback(benchmark::State& AEtat)
{
    const QByteArray z = TramesTcp::Compresser(Charge(AEtat.range(0)));
    uint16_t port = 0;
    const int ecoute = EcouteLocale(port, {.File = 1});
    const sockaddr_in a = AdresseLocale(port);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    // The kernel completes the handshake through the listening queue, so this blocking call can
    // return before accept() is reached on the same thread.
    connect(client, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    const int serveur = accept(ecoute, nullptr, nullptr);
    const int un = 1;
    // Without this on both sides, Nagle's algorithm could hold back a small last segment until an
    // acknowledgement arrives, and the delay would be measured.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    setsockopt(serveur, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    const size_t taille = size_t(z.size());
    std::thread echo([serveur, taille] {
        std::vector<char> b(taille);
        while (RecevoirTout(serveur, b.data(), taille) && EnvoyerTout(serveur, b.data(), taille)) {}
    });
    std::vector<char> retour(taille);
    for (auto _ : AEtat) {
        EnvoyerTout(client, z.constData(), taille);
        RecevoirTout(client, retour.data(), taille);
    }
    // Wakes the echo thread from its blocking recv(). Its descriptor is closed only after the
    // join, when no thread uses it any more.
    shutdown(client, SHUT_RDWR);
    close(client);
    echo.join();
    close(serveur);
    close(ecoute);
    AEtat.SetItemsProcessed(AEtat.iterations());
    // Counts the size before deflating, so the rate is on the same scale as the two other
    // benchmarks.
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

} // namespace

// Elapsed time is used because a round trip is partly spent waiting, which CPU time would leave
// out; the zlib benchmark only computes.
BENCHMARK(BM_OrdreTcpAllerRetour)->Arg(1 << 10)->Arg(1 << 20)->UseRealTime();
BENCHMARK(BM_ZlibDeflateInflate)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_PingPongBrutLoopback)->Arg(1 << 10)->Arg(1 << 20)->UseRealTime();

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, since the round trip depends on its event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
