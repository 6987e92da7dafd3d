// The operations loop: completions reach their objects, the commands object wakes the loop,
// immediate and cancelled operations, the wait limit, and real socket I/O through the port.
#include "core/Exception.h"
#include "network/SequenceurOperationsOverlapped.h"
#include "platform/SocketPair.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

struct TFin
{
    uint32_t Code;
    uint32_t NbOctets;
    bool operator==(const TFin&) const = default;
};

// An operation whose end runs a function; counts its destructions.
class TOperationTest : public TParamOperationOverlapped
{
public:
    TOperationTest(int* ADetruits, std::function<void(uint32_t, uint32_t)> AFin = {}, uint32_t ACodeDebut = WinErr::ERROR_IO_PENDING)
        : FDetruits(ADetruits), FFin(std::move(AFin))
    {
        FCodeDebut = ACodeDebut;
    }
    ~TOperationTest() override { ++*FDetruits; }
    void TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets) override
    {
        if (FFin) FFin(ACode, ANbOctets);
    }

private:
    int* FDetruits;
    std::function<void(uint32_t, uint32_t)> FFin;
};

class TCommandesTest : public TParamOperationOverlapped
{
public:
    explicit TCommandesTest(std::function<void(uint32_t)> AFin) : FFin(std::move(AFin)) {}
    void TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets) override
    {
        Fins.push_back({ACode, ANbOctets});
        FFin(ACode);
    }
    std::vector<TFin> Fins;

private:
    std::function<void(uint32_t)> FFin;
};

class TSequenceurTest : public TSequenceurOperationsOverlapped
{
public:
    std::vector<const void*> Inconnues;

protected:
    void SignalerOperationInconnue(const void* APtr, uint32_t, uint32_t) override { Inconnues.push_back(APtr); }
};

TCommandesTest* PoserCommandes(TSequenceurOperationsOverlapped& S, std::function<void(uint32_t)> AFin)
{
    auto c = std::make_unique<TCommandesTest>(std::move(AFin));
    TCommandesTest* p = c.get();
    S.SetParamCommandes(std::move(c));
    return p;
}

} // namespace

TEST(SequenceurOperationsOverlapped, LoopWithoutOperationsReturnsAtOnce)
{
    TSequenceurOperationsOverlapped s;
    s.SetAttenteMax(5000);
    TCommandesTest* c = PoserCommandes(s, [](uint32_t) {});
    s.SignalerCommandes();   // stays queued: nothing is under way
    const auto t0 = Horloge::now();
    s.Boucler();
    EXPECT_LT(Horloge::now() - t0, std::chrono::seconds(1));
    EXPECT_TRUE(c->Fins.empty());
}

// Another thread wakes the loop through the commands object, which then ends the operation.
TEST(SequenceurOperationsOverlapped, CommandsObjectWakesTheLoopFromAnyThread)
{
    TSequenceurOperationsOverlapped s;
    int detruits = 0;
    std::vector<TFin> finsOperation;
    auto* op = new TOperationTest(&detruits, [&](uint32_t c, uint32_t n) { finsOperation.push_back({c, n}); });
    s.AjouterParamOperation(op);
    int32_t operationsVues = -1;
    TCommandesTest* c = PoserCommandes(s, [&](uint32_t) {
        operationsVues = s.NbOperations();
        s.SignalerParamOperation(op);
    });
    std::thread autre([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        s.SignalerCommandes();
    });
    s.Boucler();
    autre.join();
    EXPECT_EQ(c->Fins, (std::vector<TFin>{{0, 0}}));
    EXPECT_EQ(operationsVues, 1);   // the commands object never enters the table
    EXPECT_EQ(finsOperation, (std::vector<TFin>{{0, 0}}));
    EXPECT_EQ(detruits, 1);
    EXPECT_EQ(s.NbOperations(), 0);
}

// Operations that did not start as pending, a cancelled one and a completion nobody owns.
TEST(SequenceurOperationsOverlapped, ImmediateCancelledAndUnknownCompletions)
{
    TSequenceurTest s;
    int detruits = 0;
    std::vector<TFin> fins;
    auto note = [&](uint32_t c, uint32_t n) { fins.push_back({c, n}); };
    auto* faite = new TOperationTest(&detruits, note, 0);
    auto* echouee = new TOperationTest(&detruits, note, WinErr::ERROR_INVALID_HANDLE);
    echouee->FNbOctetsDebut = 0;
    auto* annulee = new TOperationTest(&detruits, note);
    annulee->FOperationAnnulee = true;
    s.AjouterParamOperation(faite);
    s.AjouterParamOperation(echouee);
    s.AjouterParamOperation(annulee);
    int inconnue = 0;
    s.SignalerPtrOverlapped(&inconnue);
    s.PortTerminaison().Poster(annulee->FPtrOverlapped, WinErr::ERROR_OPERATION_ABORTED, 0);
    s.Boucler();
    ASSERT_EQ(fins.size(), 2u);   // the cancelled one was freed without its handler
    EXPECT_NE(std::find(fins.begin(), fins.end(), TFin{0, 0}), fins.end());
    EXPECT_NE(std::find(fins.begin(), fins.end(), TFin{WinErr::ERROR_INVALID_HANDLE, 0}), fins.end());
    EXPECT_EQ(detruits, 3);
    EXPECT_EQ(s.Inconnues, std::vector<const void*>{&inconnue});
}

// Each limit that elapses without a completion ticks the commands object once, never sooner.
TEST(SequenceurOperationsOverlapped, WaitLimitTicksOncePerLimit)
{
    TSequenceurOperationsOverlapped s;
    const int64_t limite = 40;
    s.SetAttenteMax(limite);
    int detruits = 0;
    auto* op = new TOperationTest(&detruits);
    s.AjouterParamOperation(op);
    std::vector<Horloge::time_point> ticks;
    TCommandesTest* c = PoserCommandes(s, [&](uint32_t) {
        ticks.push_back(Horloge::now());
        if (ticks.size() == 4) s.TerminerOperation(op, 0, 0);
    });
    const auto t0 = Horloge::now();
    s.Boucler();
    ASSERT_EQ(c->Fins.size(), 4u);
    for (const TFin& f : c->Fins) EXPECT_EQ(f, (TFin{WinErr::WAIT_TIMEOUT, 0}));
    auto avant = t0;
    for (const auto& t : ticks) {
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(t - avant).count(), limite - 2);
        avant = t;
    }
    EXPECT_EQ(detruits, 1);
}

// Without a commands object an elapsed limit is a pass without effect.
TEST(SequenceurOperationsOverlapped, WaitLimitWithoutCommandsObject)
{
    TSequenceurOperationsOverlapped s;
    s.SetAttenteMax(5);
    int detruits = 0;
    bool fini = false;
    auto* op = new TOperationTest(&detruits, [&](uint32_t, uint32_t) { fini = true; });
    s.AjouterParamOperation(op);
    std::thread autre([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        s.SignalerParamOperation(op);
    });
    s.Boucler();
    autre.join();
    EXPECT_TRUE(fini);
}

// A raising handler leaves the loop; its object is freed, and so is what the table still holds
// when the sequencer goes.
TEST(SequenceurOperationsOverlapped, RaisingHandlerLeavesTheLoop)
{
    int detruits = 0;
    {
        TSequenceurOperationsOverlapped s;
        auto* lanceuse = new TOperationTest(&detruits, [](uint32_t, uint32_t) { throw Exception(QStringLiteral("échec")); }, 0);
        s.AjouterParamOperation(lanceuse);
        s.AjouterParamOperation(new TOperationTest(&detruits));
        EXPECT_THROW(s.Boucler(), Exception);
        EXPECT_EQ(detruits, 1);
        EXPECT_EQ(s.NbOperations(), 1);
    }
    EXPECT_EQ(detruits, 2);
}

// Reads and writes on a bound socket, and the Windows codes of their ends.
TEST(SequenceurOperationsOverlapped, SocketIoThroughThePort)
{
    int64_t local, pair;
    ASSERT_EQ(CreateSocketPair(false, local, pair), 0u);
    {
        TSequenceurOperationsOverlapped s;
        TPortTerminaison& port = s.PortTerminaison();
        ASSERT_EQ(port.Associer(local), 0u);
        EXPECT_EQ(port.Associer(local), WinErr::ERROR_INVALID_PARAMETER);
        int detruits = 0;
        std::vector<TFin> fins;
        auto note = [&](uint32_t c, uint32_t n) { fins.push_back({c, n}); };
        char tampon[64];

        auto lire = [&] {
            auto* op = new TOperationTest(&detruits, note);
            s.AjouterParamOperation(op);
            op->FCodeDebut = port.Lire(local, tampon, sizeof tampon, op->FPtrOverlapped);
            return op;
        };
        ASSERT_EQ(SendAll(pair, "bonjour", 7), 0u);
        EXPECT_EQ(lire()->FCodeDebut, WinErr::ERROR_IO_PENDING);
        s.Boucler();
        EXPECT_EQ(fins.back(), (TFin{0, 7}));
        EXPECT_EQ(std::string(tampon, 7), "bonjour");

        // more than the socket buffer: completes once the head and all the data went
        const QByteArray gros(300000, 'g');
        auto* ecriture = new TOperationTest(&detruits, note);
        s.AjouterParamOperation(ecriture);
        ecriture->FCodeDebut = port.Ecrire(local, "tete", 4, gros.constData(), size_t(gros.size()), ecriture->FPtrOverlapped);
        QByteArray recu;
        std::thread lecteur([&] {
            std::vector<char> b(65536);
            while (recu.size() < gros.size() + 4) {
                const int64_t n = ReceiveSome(pair, b.data(), b.size(), 5000);
                if (n <= 0) break;
                recu.append(b.data(), n);
            }
        });
        s.Boucler();
        lecteur.join();
        EXPECT_EQ(fins.back(), (TFin{0, uint32_t(gros.size()) + 4}));
        EXPECT_EQ(recu, "tete" + gros);

        lire();
        ASSERT_EQ(port.AnnulerIo(local), 0u);
        s.Boucler();
        EXPECT_EQ(fins.back(), (TFin{WinErr::ERROR_OPERATION_ABORTED, 0}));

        ASSERT_EQ(ShutdownSend(pair), 0u);
        lire();
        s.Boucler();
        EXPECT_EQ(fins.back(), (TFin{0, 0}));   // end of the stream

        EXPECT_EQ(port.Lire(pair, tampon, sizeof tampon, nullptr), WinErr::ERROR_INVALID_HANDLE);
        port.Dissocier(local);   // the handle stays open: the far end sees no end of stream
        char c;
        EXPECT_EQ(ReceiveSome(pair, &c, 1, 20), -1);
        EXPECT_EQ(GetLastError(), WinErr::WAIT_TIMEOUT);

        ASSERT_EQ(CloseSocket(pair), 0u);
        ASSERT_EQ(port.Associer(local), 0u);
        auto* refusee = new TOperationTest(&detruits, note);
        s.AjouterParamOperation(refusee);
        refusee->FCodeDebut = port.Ecrire(local, nullptr, 0, "x", 1, refusee->FPtrOverlapped);
        s.Boucler();
        EXPECT_EQ(fins.back().Code, WinErr::ERROR_BROKEN_PIPE);
        EXPECT_EQ(detruits, 5);
    }
    EXPECT_EQ(CloseSocket(local), 0u);   // the port never closed it
}

// Writes of one handle end in the order they were asked, also when the earlier ones went out
// at once and wait for their turn in the loop while a later one had to wait for the socket.
TEST(SequenceurOperationsOverlapped, WritesOfOneHandleEndInTheirOrder)
{
    int64_t local, pair;
    ASSERT_EQ(CreateSocketPair(false, local, pair), 0u);
    {
        TSequenceurOperationsOverlapped s;
        TPortTerminaison& port = s.PortTerminaison();
        ASSERT_EQ(port.Associer(local), 0u);
        int detruits = 0;
        std::vector<int> ordre;
        const auto ecrire = [&](int ANumero, const char* ADonnees, size_t ATaille) {
            auto* op = new TOperationTest(&detruits, [&ordre, ANumero](uint32_t c, uint32_t) { ordre.push_back(c == 0 ? ANumero : -ANumero); });
            s.AjouterParamOperation(op);
            op->FCodeDebut = port.Ecrire(local, nullptr, 0, ADonnees, ATaille, op->FPtrOverlapped);
        };
        // a run of writes that the socket takes at once: their ends wait in the loop
        constexpr int NbImmediates = 100;
        std::vector<int> attendu;
        for (int i = 1; i <= NbImmediates; ++i) {
            ecrire(i, "i", 1);
            attendu.push_back(i);
        }
        // the socket filled behind the port's back: the last write has to wait for room
        const std::vector<char> bourre(65536, 'b');
        while (SendNoWait(local, nullptr, 0, bourre.data(), bourre.size()) > 0) {
        }
        ecrire(NbImmediates + 1, "d", 1);
        attendu.push_back(NbImmediates + 1);
        // room again before the loop runs: the last write can end on the loop's first look
        std::vector<char> b(1 << 16);
        while (ReceiveSome(pair, b.data(), b.size(), 50) > 0) {
        }
        s.Boucler();
        EXPECT_EQ(ordre, attendu);
        char c = 0;
        EXPECT_EQ(ReceiveSome(pair, &c, 1, 5000), 1);
        EXPECT_EQ(c, 'd');
        EXPECT_EQ(detruits, NbImmediates + 1);
    }
    EXPECT_EQ(CloseSocket(local), 0u);
    EXPECT_EQ(CloseSocket(pair), 0u);
}
