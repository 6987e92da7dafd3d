// One message and its echo, over a socket pair whose far end a plain thread echoes. Ours goes
// from the owner's thread through the request pile, the communication thread's sequencer (head
// written, reply cut out of the stream) and back through the notification pile. Beside it, the
// floor (blocking send and receive on the pair) and a plain Asio client on the calling thread.
#include "core/execution/Attente.h"
#include "network/PointDAttachePaireSockets.h"
#include "network/ThreadCommunication.h"
#include "platform/SocketPair.h"
#include <asio/generic/stream_protocol.hpp>
#include <asio/io_context.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

// Sends back whatever arrives, until the other end closes (which the client does before it goes).
class TEcho
{
public:
    explicit TEcho(int64_t APair) : FPair(APair), FThread([this] { Boucle(); }) {}
    ~TEcho()
    {
        FThread.join();
        CloseSocket(FPair);
    }

private:
    void Boucle()
    {
        std::vector<char> b(1 << 16);
        for (;;) {
            const int64_t n = ReceiveSome(FPair, b.data(), b.size(), WinErr::WAIT_INFINITE);
            if (n <= 0 || SendAll(FPair, b.data(), size_t(n)) != 0) return;
        }
    }
    int64_t FPair;
    std::thread FThread;
};

class TAbonneBanc : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TAbonneBanc, TObjetInterfacable)
public:
    TAbonneBanc() : inherited(true) {}
    THandleCanal Canal = CanalAucun;
    int64_t NbRecus = 0;
    qsizetype TailleRecue = 0;
    bool Erreur = false;

    void TraiterFinInitialisation() override {}
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString&) override { Canal = ACanal; }
    void TraiterFermetureCanal(THandleCanal) override {}
    void TraiterReceptionDonnees(THandleCanal, QByteArray& ADonnees) override
    {
        ++NbRecus;
        TailleRecue = ADonnees.size();
    }
    void TraiterEnvoiDonnees(THandleCanal, int32_t) override {}
    void TraiterDiffusionParametre(THandleCanal, IInterface*) override {}
    void TraiterTrace(const QString&) override {}
    void TraiterErreur(THandleCanal, const QString&) override { Erreur = true; }
};

// The owner's step: plays what the thread queued, then tells whether the awaited count is there.
class TConditionRecus : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionRecus, TObjetInterfacable)
public:
    TConditionRecus(TThreadCommunication* AThread, TAbonneBanc* AAbonne) : inherited(true), FThread(AThread), FAbonne(AAbonne) {}
    int64_t Attendus = 0;
    bool Ouverture = false;

    bool EstAtteinte(bool, bool) override
    {
        TPileObjetsEmpilables pile;
        FThread->RecupererParamPourService(pile);
        TObjetEmpilable* p;
        while (pile.TryDepiler(p)) {
            const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> n(p);
            static_cast<TParamPourServiceCommunication*>(p)->InvoquerAbonne(FAbonne);
        }
        return FAbonne->Erreur || (Ouverture ? FAbonne->Canal != CanalAucun : FAbonne->NbRecus >= Attendus);
    }

private:
    TThreadCommunication* FThread;
    TAbonneBanc* FAbonne;
};

void Compter(benchmark::State& st)
{
    st.SetItemsProcessed(st.iterations());
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

} // namespace

// A message and room for its echo, and a pair whose far end is for the echo.
struct TEchange
{
    explicit TEchange(const benchmark::State& st) : Message(st.range(0), 'm'), Reponse(st.range(0), Qt::Uninitialized)
    {
        CreateSocketPair(false, Client, Distant);
    }
    int64_t Client = -1, Distant = -1;
    QByteArray Message, Reponse;
};

// The floor: the same exchange with nothing but the system calls.
static void BM_PaireSocketsBrute(benchmark::State& st)
{
    TEchange x(st);
    {
        TEcho echo(x.Distant);
        for (auto _ : st)
            if (SendAndReceive(x.Client, x.Message.constData(), size_t(x.Message.size()), x.Reponse.data(), size_t(x.Reponse.size())))
                st.SkipWithError("échange interrompu");
        CloseSocket(x.Client);
    }
    Compter(st);
}
BENCHMARK(BM_PaireSocketsBrute)->Arg(64)->Arg(4096)->Arg(1 << 20)->UseRealTime();

// A plain Asio client on the calling thread: the write and the read of the echo run together.
static void BM_AsioEcho(benchmark::State& st)
{
    TEchange x(st);
    {
        TEcho echo(x.Distant);
        asio::io_context contexte(1);
        asio::generic::stream_protocol::socket s(contexte);
        s.assign(asio::generic::stream_protocol(AF_UNIX, 0), int(x.Client));
        for (auto _ : st) {
            std::error_code erreur;
            asio::async_write(s, asio::buffer(x.Message.constData(), size_t(x.Message.size())),
                              [&](const std::error_code& e, size_t) { if (e) erreur = e; });
            asio::async_read(s, asio::buffer(x.Reponse.data(), size_t(x.Reponse.size())),
                             [&](const std::error_code& e, size_t) { if (e) erreur = e; });
            contexte.run();
            contexte.restart();
            if (erreur) st.SkipWithError("échange interrompu");
        }
        s.close();
    }
    Compter(st);
}
BENCHMARK(BM_AsioEcho)->Arg(64)->Arg(4096)->Arg(1 << 20)->UseRealTime();

// Ours: request pile, communication thread, sequencer with heads, notification pile.
static void BM_SequenceurThreadPiles(benchmark::State& st)
{
    const RefPtr<TPointDAttachePaireSockets> point(NewObject<TPointDAttachePaireSockets>());
    const RefPtr<TAttenteBloquante> attente(NewObject<TAttenteBloquante>());
    const RefPtr<TAbonneBanc> abonne(NewObject<TAbonneBanc>());
    const QByteArray message(st.range(0), 'm');
    {
        TEcho echo(point->PrendreExtremiteDistante());
        const std::unique_ptr<TThreadCommunication, FreeObjectDeleter> thread(
            NewObject<TThreadCommunication>(attente.Get(), point.Get(), true));
        const RefPtr<TConditionRecus> condition(NewObject<TConditionRecus>(thread.get(), abonne.Get()));
        thread->Start();
        condition->Ouverture = true;
        attente->Attendre(condition.Get(), 0);
        condition->Ouverture = false;
        for (auto _ : st) {
            thread->DemanderEnvoiDonnees(abonne->Canal, message, 0);
            ++condition->Attendus;
            attente->Attendre(condition.Get(), 0);
            if (abonne->Erreur || abonne->TailleRecue != message.size()) st.SkipWithError("échange interrompu");
        }
    }   // the thread stops, forced, before the echo goes
    Compter(st);
}
BENCHMARK(BM_SequenceurThreadPiles)->Arg(64)->Arg(4096)->Arg(1 << 20)->UseRealTime();

BENCHMARK_MAIN();
