// The security page's control panel refilled with the stations of 10,000 connected addresses
// (an anonymous row and 1 to 5 named machines each: 3 on average), then read in each of its four
// orders (time, address, suspended, suspensions), beside std::stable_sort of the same rows on the
// same keys with the same comparisons (the order's key, then the address, then the machine's
// name in the system locale). Compare the rows with each other: the ratio is the result.
#include "BancsQt.h"
#include "console/dataservers/FrameCP_PanneauControleSecuriteClientServeur.h"

#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int NombreAdresses = 10000;

const TArrayIPPosteConnecte& Postes()
{
    static const TArrayIPPosteConnecte postes = [] {
        TArrayIPPosteConnecte r;
        QRandomGenerator rng(20261231);
        const int64_t maintenant = TickDepuisDemarrageMs();
        for (int i = 0; i < NombreAdresses; ++i) {
            TypeIPPosteConnecte p;
            const uint32_t ip = 0x0A000000u + rng.bounded(0x00FFFFFFu);
            p.IP = QByteArray(4, '\0');
            for (int o = 0; o < 4; ++o) p.IP[o] = char((ip >> (24 - 8 * o)) & 0xFF);
            p.EnBlackListe = rng.bounded(10) == 0;
            p.NombreSuspension = rng.bounded(4);
            p.PointBlackList = rng.bounded(5);
            p.TickcountDernierEvenement = maintenant - int64_t(rng.bounded(3600000));
            r << p;
            const int machines = 1 + int(rng.bounded(5));
            for (int m = 0; m < machines; ++m) {
                TypeIPPosteConnecte n = p;
                n.IdentifiantMachine = QStringLiteral("POSTE-%1-%2").arg(rng.bounded(100000)).arg(m);
                n.TickcountDernierEvenement = maintenant - int64_t(rng.bounded(3600000));
                r << n;
            }
        }
        return r;
    }();
    return postes;
}

// The comparisons of the table's orders: 1 time, 2 address, 3 suspended, 4 suspensions.
int32_t ComparerCle(int32_t AOrdre, const TypeIPPosteConnecte& A, const TypeIPPosteConnecte& B)
{
    const auto signe = [](auto a, auto b) { return int32_t(b < a) - int32_t(a < b); };
    switch (AOrdre) {
    case 1: return signe(A.TickcountDernierEvenement, B.TickcountDernierEvenement);
    case 3: return signe(A.EnBlackListe, B.EnBlackListe);
    case 4: return signe(A.NombreSuspension, B.NombreSuspension);
    default: return 0;
    }
}

bool Avant(int32_t AOrdre, const TypeIPPosteConnecte& A, const TypeIPPosteConnecte& B)
{
    int32_t r = ComparerCle(AOrdre, A, B);
    if (!r) r = TXiIPPosteConnecte::ComparerIP(A.IP, B.IP);
    if (!r) r = TXiIPPosteConnecte::ComparerIdentifiantMachine(A.IdentifiantMachine, B.IdentifiantMachine);
    return r < 0;
}

void BM_PanneauControle(benchmark::State& AEtat)
{
    const auto ordre = uint8_t(AEtat.range(0));
    const TArrayIPPosteConnecte& postes = Postes();
    auto panneau = std::make_unique<TFrameCP_PanneauControleSecuriteClientServeur>(nullptr);
    for (auto _ : AEtat) {
        // sorted on that column before the refill, as the list is when the page refreshes it
        panneau->SetIndexTri(ordre);
        panneau->RemplirTable(postes);
        const QList<TypeIPPosteConnecte> lignes = panneau->Lignes();
        benchmark::DoNotOptimize(lignes.constData());
    }
    AEtat.counters["lignes"] = double(panneau->Lignes().size());
}

void BM_StableSort(benchmark::State& AEtat)
{
    const auto ordre = int32_t(AEtat.range(0));
    const TArrayIPPosteConnecte& postes = Postes();
    for (auto _ : AEtat) {
        std::vector<TypeIPPosteConnecte> lignes(postes.begin(), postes.end());
        std::stable_sort(lignes.begin(), lignes.end(),
                         [ordre](const TypeIPPosteConnecte& a, const TypeIPPosteConnecte& b) { return Avant(ordre, a, b); });
        benchmark::DoNotOptimize(lignes.data());
    }
    AEtat.counters["lignes"] = double(postes.size());
}

} // namespace

BENCHMARK(BM_PanneauControle)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
