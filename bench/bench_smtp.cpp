// 1,000 mails of 10 KiB on one connection to a local aiosmtpd, by our SMTP client and by
// Python's smtplib (the same mails, the same server, timed inside the interpreter and reported
// as manual time). The server is the same Python process for both.
#include "network/ClientSmtp.h"
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

// ScriptClient repeats this count as a literal range(1000). The two must change together, because
// both rates are computed from this constant.
constexpr int NombreCourriers = 1000;

// Binding to port 0 lets the system pick a free port, which is printed as the only line the parent
// reads. The flush matters because output to a pipe is buffered, and the script then blocks on its
// input until end of file.
const char* const ScriptServeur = R"(
import socket, sys, time
sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller
class H:
    async def handle_DATA(self, server, session, envelope):
        return "250 OK"
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
c = Controller(H(), hostname="127.0.0.1", port=port)
c.start()
print(port, flush=True)
sys.stdin.read()
c.stop()
)";

// The clock starts after the imports but before the connection, so connecting and quitting are
// timed and interpreter start-up is not.
const char* const ScriptClient = R"(
import smtplib, sys, time
port = int(sys.argv[1])
corps = ("Subject: essai\r\n\r\n" + ("x" * 76 + "\r\n") * 131).encode()
debut = time.perf_counter()
with smtplib.SMTP("127.0.0.1", port) as s:
    for i in range(1000):
        s.sendmail("a@ecole.essai", ["b@ecole.essai"], corps)
print(time.perf_counter() - debut)
)";

// The server stops when its standard input closes.
struct TServeur
{
    QProcess Processus;
    uint16_t Port = 0;
    TServeur()
    {
        Processus.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(ScriptServeur)});
        Processus.waitForReadyRead(30000);
        // An empty or unreadable line converts to port 0.
        Port = uint16_t(Processus.readLine().trimmed().toUInt());
    }
    ~TServeur()
    {
        // End of file releases sys.stdin.read() in the script, which then goes on to c.stop().
        Processus.closeWriteChannel();
        Processus.waitForFinished(10000);
    }
};

void Serveur(uint16_t& APort)
{
    // Started by the first call and kept until the program exits, so both benchmarks share it.
    // Callers ask for the port before their timed loop, which keeps the start-up wait out of the
    // figures.
    static TServeur serveur;
    APort = serveur.Port;
}

class TRappel : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp>
{
    VW_CLASS(TRappel, TObjetInterfacable)
public:
    TRappel() : inherited(true) {}
    bool Donne = false;
    int Succes = 0;
    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override
    {
        // One object supplies one batch: later requests leave ACourriers as it was.
        if (Donne) return;
        Donne = true;
        TypeDestinatairesEMail d;
        d[0].push_back(TypeNomEtAdresseEMail::Create({}, QStringLiteral("b@ecole.essai")));
        QString corps = QStringLiteral("Subject: essai\r\n\r\n");
        // Same size as in ScriptClient: 131 lines of 78 bytes plus 18 bytes of header make 10,236
        // bytes.
        for (int i = 0; i < 131; ++i) corps += QString(76, u'x') + QStringLiteral("\r\n");
        const auto c = TypeCourrierSmtp::Create(QStringLiteral("1"), TypeNomEtAdresseEMail::Create({}, QStringLiteral("a@ecole.essai")), d, {},
                                                false, corps, {});
        ACourriers.assign(NombreCourriers, c);
    }
    void TraiterTrace(const QString&) override {}
    void TraiterErreur(const QString&, bool) override {}
    void TraiterEchecCourrierEnvoye(const QString&, const TypeCourrierSmtp&) override {}
    // The other callbacks discard their details, so a failed mail shows only as a total below
    // NombreCourriers.
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp&) override { ++Succes; }
};

void BM_ClientSmtp(benchmark::State& AEtat)
{
    uint16_t port = 0;
    Serveur(port);
    TypeConfigSmtp config;
    config.NomServeur = QStringLiteral("127.0.0.1");
    config.PortTcpServeur = port;
    config.SansChiffrement = true;
    config.TimeOut = 30000;
    config.Confirmes = true;
    config.InitialiserValeursChiffrees();
    for (auto _ : AEtat) {
        // A fresh object per iteration, since Donne would still be true and Succes already counted
        // on a reused one.
        const RefPtr<TRappel> rappel(NewObject<TRappel>());
        TClientSmtp client(config, rappel.Get(), false);
        client.EnvoyerTout();
        if (rappel->Succes != NombreCourriers) AEtat.SkipWithError("courriers refusés");
    }
    AEtat.counters["courriers/s"] = benchmark::Counter(double(NombreCourriers) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
}

void BM_Smtplib(benchmark::State& AEtat)
{
    uint16_t port = 0;
    Serveur(port);
    for (auto _ : AEtat) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(ScriptClient), QString::number(port)});
        python.waitForFinished(120000);
        const double s = python.readAllStandardOutput().trimmed().toDouble();
        // Missing or non-numeric output converts to 0, so a script that failed or timed out ends
        // here.
        if (s <= 0) {
            AEtat.SkipWithError("smtplib a échoué");
            return;
        }
        AEtat.SetIterationTime(s);
    }
    AEtat.counters["courriers/s"] = benchmark::Counter(double(NombreCourriers) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ClientSmtp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Manual time makes the rate use the seconds given to SetIterationTime.
BENCHMARK(BM_Smtplib)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

BENCHMARK_MAIN();
