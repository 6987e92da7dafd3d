// One notification delivered to 10 subscribers by a multicast invoker, through its fan-out
// interface and as a method event, beside a Qt signal with 10 direct connections: the anchor.
// Each runs 10^6 notifications; the ...40 cases the same with 40 subscribers, more than a call
// copies on its own stack.
#include "communication/InvocateurMultiple.h"
#include <QObject>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// Three helpers share one shape: build the sender, attach ANombre receivers, then time a loop that
// sends a rising int32_t, so set-up stays outside the measure. Each receiver adds the value to its
// own sum, which keeps the work per delivery equal and leaves the dispatch as the difference. Thin
// BM_ functions fix the subscriber count and are what the benchmark library registers.
#define VW_SERVICE_IAbonneBanc(METHODE) METHODE(void, SurValeur, (int32_t, AValeur))
VW_SERVICE_INVOCABLE(IAbonneBanc, "{3F7C1A92-8E4B-4D60-B21A-5C9E0D7F6A13}", VW_SERVICE_IAbonneBanc)

namespace {

constexpr int NombreAbonnes = 10;
constexpr int NombreAbonnesLong = 40;
// Passed to Iterations, this fixes the loop count instead of letting the library choose it; values
// run from 0 to 999999, well within int32_t.
constexpr int NombreNotifications = 1000000;

class TAbonneBanc : public TAvecInterfaces<TObjetInterfacable, IAbonneBanc>
{
    VW_CLASS(TAbonneBanc, TObjetInterfacable)
public:
    TAbonneBanc() : inherited(true) {}
    void SurValeur(int32_t AValeur) override { Somme += AValeur; }
    // 64 bits are needed: one run adds 0 to 999999, that is 499999500000, far beyond int32_t.
    int64_t Somme = 0;
};

// Q_OBJECT in a .cpp needs the moc output included at the end of the file, which supplies the body
// of valeur; without it the link fails.
class Emetteur : public QObject
{
    Q_OBJECT
signals:
    void valeur(int32_t AValeur);
};

// No Q_OBJECT is needed, since connect by member pointer accepts a plain method.
class Recepteur : public QObject
{
public:
    void surValeur(int32_t AValeur) { Somme += AValeur; }
    int64_t Somme = 0;
};

} // namespace

static void InvocateurInterface(benchmark::State& st, int ANombre)
{
    RefPtr<IInvocateurMultiple<IAbonneBanc>> invocateur = TInvocateurMultiple::CreerPourType<IAbonneBanc>();
    std::vector<RefPtr<TAbonneBanc>> abonnes;
    for (int i = 0; i < ANombre; ++i) {
        abonnes.emplace_back(NewObject<TAbonneBanc>());
        invocateur->Abonner(abonnes.back().Get(), false);
    }
    // Obtained once before the loop, so only the calls through it are timed.
    const RefPtr<IAbonneBanc> diffuseur = invocateur->Invoquer();
    int32_t v = 0;
    for (auto _ : st) diffuseur->SurValeur(v++);
    // Reading a sum after the loop keeps the additions observable to the optimiser.
    benchmark::DoNotOptimize(abonnes.front()->Somme);
}
static void BM_InvocateurInterface(benchmark::State& st) { InvocateurInterface(st, NombreAbonnes); }
static void BM_InvocateurInterface40(benchmark::State& st) { InvocateurInterface(st, NombreAbonnesLong); }
BENCHMARK(BM_InvocateurInterface)->Iterations(NombreNotifications);
BENCHMARK(BM_InvocateurInterface40)->Iterations(NombreNotifications);

static void InvocateurMethode(benchmark::State& st, int ANombre)
{
    using TEvenement = TMethode<void(int32_t)>;
    RefPtr<IInvocateurMultiple<TEvenement>> invocateur = TInvocateurMultiple::CreerPourType<TEvenement>();
    std::vector<RefPtr<TAbonneBanc>> abonnes;
    for (int i = 0; i < ANombre; ++i) {
        abonnes.emplace_back(NewObject<TAbonneBanc>());
        // Binds the same SurValeur as the interface case, here as an object and method pair.
        invocateur->Abonner(Methode<&TAbonneBanc::SurValeur>(abonnes.back().Get()), false);
    }
    const TEvenement diffuseur = invocateur->Invoquer();
    int32_t v = 0;
    for (auto _ : st) diffuseur(v++);
    benchmark::DoNotOptimize(abonnes.front()->Somme);
}
static void BM_InvocateurMethode(benchmark::State& st) { InvocateurMethode(st, NombreAbonnes); }
static void BM_InvocateurMethode40(benchmark::State& st) { InvocateurMethode(st, NombreAbonnesLong); }
BENCHMARK(BM_InvocateurMethode)->Iterations(NombreNotifications);
BENCHMARK(BM_InvocateurMethode40)->Iterations(NombreNotifications);

static void SignalQtDirect(benchmark::State& st, int ANombre)
{
    Emetteur emetteur;
    std::vector<std::unique_ptr<Recepteur>> recepteurs;
    for (int i = 0; i < ANombre; ++i) {
        recepteurs.push_back(std::make_unique<Recepteur>());
        // A direct connection runs surValeur inside the emit, so each iteration includes all its
        // deliveries; queued ones would wait for an event loop that never runs here.
        QObject::connect(&emetteur, &Emetteur::valeur, recepteurs.back().get(), &Recepteur::surValeur,
                         Qt::DirectConnection);
    }
    int32_t v = 0;
    for (auto _ : st) emit emetteur.valeur(v++);
    benchmark::DoNotOptimize(recepteurs.front()->Somme);
}
static void BM_SignalQtDirect(benchmark::State& st) { SignalQtDirect(st, NombreAbonnes); }
static void BM_SignalQtDirect40(benchmark::State& st) { SignalQtDirect(st, NombreAbonnesLong); }
BENCHMARK(BM_SignalQtDirect)->Iterations(NombreNotifications);
BENCHMARK(BM_SignalQtDirect40)->Iterations(NombreNotifications);

BENCHMARK_MAIN();

#include "bench_invocateurs.moc"
