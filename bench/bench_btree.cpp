// BTreeSet (degree 32, unsigned order) beside libstdc++'s order-statistics tree
// (__gnu_pbds::tree with tree_order_statistics_node_update) and std::set, on the same 1M
// distinct random keys: add all, remove all, rank of a value, N-th element.
// std::set has no order statistics: its rank and N-th walk the set, so they run on a few
// queries only; compare items per second.
#include "core/containers/BTreeSet.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

namespace {

using ArbreStat = __gnu_pbds::tree<uint32_t, __gnu_pbds::null_type, std::less<uint32_t>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

// Both the number of keys in a full set and the number of queries in a timed pass, so one pass of
// add, remove, rank or N-th counts N items. It must fit in int32_t, since positions up to N are
// stored in that type.
constexpr int64_t N = 1000000;
constexpr int64_t RequetesParcours = 64;   // std::set rank and N-th

struct Donnees
{
    std::vector<uint32_t> cles;       // distinct, random order
    std::vector<uint32_t> retraits;   // the same keys in another order
    std::vector<uint32_t> valeurs;    // rank queries: half present, half random
    std::vector<int32_t>  positions;  // N-th queries, 1..N
};

// Built on the first call and shared by all the benchmarks. The fixed seed gives every container
// the same keys and queries, in the same order, on each run.
const Donnees& LesDonnees()
{
    static const Donnees d = [] {
        Donnees r;
        std::mt19937 alea(42);
        std::unordered_set<uint32_t> vus;
        // Counts kept keys rather than draws: a repeated draw is refused by vus and drawn again.
        // Every set therefore ends with exactly N elements, which the positions 1..N rely on.
        while (int64_t(r.cles.size()) < N) {
            const uint32_t k = alea();
            if (vus.insert(k).second) r.cles.push_back(k);
        }
        r.retraits = r.cles;
        std::shuffle(r.retraits.begin(), r.retraits.end(), alea);
        for (int64_t i = 0; i < N; ++i) {
            // Odd indexes take a key known to be present. Even ones take a raw 32-bit draw, nearly
            // always absent since N keys cover about 0.02% of the range.
            r.valeurs.push_back(i % 2 ? r.cles[size_t(alea() % N)] : alea());
            // The remainder is 0..N-1 and the +1 makes it 1-based: a draw of 2500000 gives 500000,
            // then position 500001.
            r.positions.push_back(int32_t(alea() % N) + 1);
        }
        return r;
    }();
    return d;
}

template <typename S>
void Ajouter(S& AEnsemble, uint32_t AValeur)
{
    // if constexpr drops the branch not taken for S, so BTreeSet needs no insert and the other two
    // no Add.
    if constexpr (std::is_same_v<S, BTreeSet>) AEnsemble.Add(AValeur);
    else AEnsemble.insert(AValeur);
}

template <typename S>
void Retirer(S& AEnsemble, uint32_t AValeur)
{
    if constexpr (std::is_same_v<S, BTreeSet>) AEnsemble.Remove(AValeur);
    else AEnsemble.erase(AValeur);
}

template <typename S>
void Remplir(S& AEnsemble)
{
    for (uint32_t k : LesDonnees().cles) Ajouter(AEnsemble, k);
}

// --- add ---

void BM_BTreeSet_Add(benchmark::State& state)
{
    LesDonnees();   // made once, outside the timing
    for (auto _ : state) {
        // Made and destroyed inside the iteration, so the time covers freeing the full tree as
        // well as the N insertions. The other two add benchmarks do the same.
        BTreeSet s;
        Remplir(s);
        benchmark::DoNotOptimize(s.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_PbdsTree_Add(benchmark::State& state)
{
    LesDonnees();
    for (auto _ : state) {
        ArbreStat s;
        Remplir(s);
        benchmark::DoNotOptimize(s.size());
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_StdSet_Add(benchmark::State& state)
{
    LesDonnees();
    for (auto _ : state) {
        std::set<uint32_t> s;
        Remplir(s);
        benchmark::DoNotOptimize(s.size());
    }
    state.SetItemsProcessed(state.iterations() * N);
}

// --- remove (every key, in another order) ---

template <typename S>
void RetirerTout(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the set can be freed at a chosen point, while the clock is
        // stopped; a plain local would be destroyed after timing resumes.
        auto s = std::make_unique<S>();
        Remplir(*s);
        state.ResumeTiming();
        for (uint32_t k : LesDonnees().retraits) Retirer(*s, k);
        benchmark::DoNotOptimize(s.get());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_BTreeSet_Remove(benchmark::State& state)
{
    RetirerTout<BTreeSet>(state);
}

void BM_PbdsTree_Remove(benchmark::State& state)
{
    RetirerTout<ArbreStat>(state);
}

void BM_StdSet_Remove(benchmark::State& state)
{
    RetirerTout<std::set<uint32_t>>(state);
}

// --- rank of a value (1-based for the B-tree, count below for the others) ---

void BM_BTreeSet_Rank(benchmark::State& state)
{
    BTreeSet s;
    Remplir(s);
    for (auto _ : state) {
        // 64 bits are needed: a million ranks averaging about half a million add up to some 5 *
        // 10^11.
        int64_t somme = 0;
        for (uint32_t v : LesDonnees().valeurs) somme += s.FindNodeRef(v).GetOrder(s.GetCount());
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_PbdsTree_Rank(benchmark::State& state)
{
    ArbreStat s;
    Remplir(s);
    for (auto _ : state) {
        int64_t somme = 0;
        // order_of_key counts the keys strictly below v, present or not: with keys 10, 20, 30 it
        // gives 1 for 20 and 2 for 25.
        for (uint32_t v : LesDonnees().valeurs) somme += int64_t(s.order_of_key(v));
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_StdSet_Rank(benchmark::State& state)
{
    std::set<uint32_t> s;
    Remplir(s);
    for (auto _ : state) {
        int64_t somme = 0;
        // lower_bound is logarithmic, but std::distance then steps through every key below the
        // value, about N / 2 on average.
        for (int64_t i = 0; i < RequetesParcours; ++i)
            somme += std::distance(s.begin(), s.lower_bound(LesDonnees().valeurs[size_t(i)]));
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * RequetesParcours);
}

// --- N-th element ---

void BM_BTreeSet_NthElement(benchmark::State& state)
{
    BTreeSet s;
    Remplir(s);
    for (auto _ : state) {
        uint64_t somme = 0;
        for (int32_t k : LesDonnees().positions) somme += s.FindNThElement(k);
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_PbdsTree_NthElement(benchmark::State& state)
{
    ArbreStat s;
    Remplir(s);
    for (auto _ : state) {
        uint64_t somme = 0;
        // find_by_order counts from 0, hence k - 1. As k stays within 1..N, the iterator is never
        // end() and can be dereferenced.
        for (int32_t k : LesDonnees().positions) somme += *s.find_by_order(size_t(k - 1));
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_StdSet_NthElement(benchmark::State& state)
{
    std::set<uint32_t> s;
    Remplir(s);
    for (auto _ : state) {
        uint64_t somme = 0;
        for (int64_t i = 0; i < RequetesParcours; ++i)
            somme += *std::next(s.begin(), LesDonnees().positions[size_t(i)] - 1);
        benchmark::DoNotOptimize(somme);
    }
    // Counts the 64 queries really made, which keeps items per second comparable with the rows
    // that make N.
    state.SetItemsProcessed(state.iterations() * RequetesParcours);
}

} // namespace

BENCHMARK(BM_BTreeSet_Add)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PbdsTree_Add)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSet_Add)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BTreeSet_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PbdsTree_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSet_Remove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BTreeSet_Rank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PbdsTree_Rank)->Unit(benchmark::kMillisecond);
// The milliseconds shown here are for 64 queries, against N in the two rows above.
BENCHMARK(BM_StdSet_Rank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BTreeSet_NthElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PbdsTree_NthElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSet_NthElement)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
