// Containers side by side with their anchors, on the same data in the same run:
//  - THashMap<uint32_t, uint32_t> against std::unordered_map, QHash, Boost's unordered_flat_map
//    and Abseil's flat_hash_map: insert, find (hits), miss and erase, at 1k, 100k and 1M keys;
//  - TypeListe<int32_t>::SortInPlace against std::sort, IndexOf on a sorted list against
//    std::lower_bound; TypeListe<QString> sorting with the user's collation against std::sort
//    with the same comparison.
// Compare the rows of one size with each other: the ratio, not the time, is the result.
#include "core/containers/CollationService.h"
#include "core/containers/HashMap.h"
#include "core/containers/TypeListe.h"
#include <QHash>
#include <absl/container/flat_hash_map.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/unordered/unordered_flat_map.hpp>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// N distinct random keys, and N other keys that are not among them.
struct Cles
{
    std::vector<uint32_t> presentes;
    std::vector<uint32_t> absentes;
};

const Cles& DonneesCles(int64_t n)
{
    static std::unordered_map<int64_t, Cles> cache;
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    std::mt19937 alea{static_cast<uint32_t>(n)};
    std::unordered_map<uint32_t, bool> vus;
    Cles c;
    while (int64_t(c.presentes.size()) < n) {
        const uint32_t k = alea();
        if (vus.emplace(k, true).second) c.presentes.push_back(k);
    }
    while (int64_t(c.absentes.size()) < n) {
        const uint32_t k = alea();
        if (vus.emplace(k, false).second) c.absentes.push_back(k);
    }
    return cache.emplace(n, std::move(c)).first->second;
}

// --- insert ---

void BM_THashMap_Insert(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    for (auto _ : state) {
        THashMap<uint32_t, uint32_t> m;
        for (uint32_t k : c.presentes) m.TryAdd(k, k);
        benchmark::DoNotOptimize(m.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QHash_Insert(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    for (auto _ : state) {
        QHash<uint32_t, uint32_t> m;
        for (uint32_t k : c.presentes) m.insert(k, k);
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// std::unordered_map, Boost's and Abseil's maps are filled and searched the same way.
using TableStd = std::unordered_map<uint32_t, uint32_t>;
using TableBoost = boost::unordered_flat_map<uint32_t, uint32_t>;
using TableAbsl = absl::flat_hash_map<uint32_t, uint32_t>;

template <typename M>
void BM_Table_Insert(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    for (auto _ : state) {
        M m;
        for (uint32_t k : c.presentes) m.emplace(k, k);
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- find (all present) and miss (all absent) ---

template <bool Present>
void BM_THashMap_Find(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    THashMap<uint32_t, uint32_t> m;
    for (uint32_t k : c.presentes) m.TryAdd(k, k);
    const auto& q = Present ? c.presentes : c.absentes;
    for (auto _ : state) {
        uint64_t somme = 0;
        for (uint32_t k : q)
            if (const uint32_t* v = m.Trouver(k)) somme += *v;
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename M, bool Present>
void BM_Table_Find(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    M m;
    for (uint32_t k : c.presentes) m.emplace(k, k);
    const auto& q = Present ? c.presentes : c.absentes;
    for (auto _ : state) {
        uint64_t somme = 0;
        for (uint32_t k : q) {
            const auto it = m.find(k);
            if (it != m.end()) somme += it->second;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <bool Present>
void BM_QHash_Find(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    QHash<uint32_t, uint32_t> m;
    for (uint32_t k : c.presentes) m.insert(k, k);
    const auto& q = Present ? c.presentes : c.absentes;
    for (auto _ : state) {
        uint64_t somme = 0;
        for (uint32_t k : q) {
            const auto it = m.constFind(k);
            if (it != m.cend()) somme += *it;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- erase: every key removed from filled tables ---

void Remplir(THashMap<uint32_t, uint32_t>& m, const std::vector<uint32_t>& k)
{
    for (uint32_t x : k) m.TryAdd(x, x);
}
void Remplir(QHash<uint32_t, uint32_t>& m, const std::vector<uint32_t>& k)
{
    for (uint32_t x : k) m.insert(x, x);
}
template <typename M>
void Remplir(M& m, const std::vector<uint32_t>& k)
{
    for (uint32_t x : k) m.emplace(x, x);
}
// Copies of our table and of QHash share their storage until a write: make them own it.
void Detacher(THashMap<uint32_t, uint32_t>& m, uint32_t k) { m.AddOrSetValue(k, k); }
void Detacher(QHash<uint32_t, uint32_t>& m, uint32_t) { m.detach(); }
template <typename M>
void Detacher(M&, uint32_t)
{
}
bool Retirer(THashMap<uint32_t, uint32_t>& m, uint32_t k) { return m.Remove(k); }
bool Retirer(QHash<uint32_t, uint32_t>& m, uint32_t k) { return m.remove(k); }
template <typename M>
bool Retirer(M& m, uint32_t k)
{
    return m.erase(k) == 1;
}

// The filled copies are made with the clock stopped; enough of them that one timed pass
// removes about 10^5 keys, so that stopping the clock weighs little at 1k keys.
template <typename M>
void BM_Erase(benchmark::State& state)
{
    const auto& c = DonneesCles(state.range(0));
    M modele;
    Remplir(modele, c.presentes);
    const size_t nbCopies = size_t(std::max<int64_t>(1, 100000 / state.range(0)));
    std::vector<M> copies;
    for (auto _ : state) {
        state.PauseTiming();
        copies.assign(nbCopies, modele);
        for (M& m : copies) Detacher(m, c.presentes[0]);
        state.ResumeTiming();
        int64_t n = 0;
        for (M& m : copies)
            for (uint32_t k : c.presentes) n += Retirer(m, k);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * int64_t(nbCopies));
}

// --- lists: sort and search ---

std::vector<int32_t> Entiers(int64_t n)
{
    std::mt19937 alea(7);
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (auto& x : v) x = int32_t(alea());
    return v;
}

void BM_TypeListe_Sort(benchmark::State& state)
{
    const auto v = Entiers(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TypeListe<int32_t> l(v);
        state.ResumeTiming();
        l.SortInPlace();
        benchmark::DoNotOptimize(l[0]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdSort(benchmark::State& state)
{
    const auto v = Entiers(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int32_t> w = v;
        state.ResumeTiming();
        std::sort(w.begin(), w.end());
        benchmark::DoNotOptimize(w[0]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TypeListe_IndexOf(benchmark::State& state)
{
    auto v = Entiers(state.range(0));
    std::sort(v.begin(), v.end());
    const TypeListe<int32_t> l(v);
    std::vector<int32_t> q = Entiers(state.range(0));   // about all absent: full searches
    for (size_t i = 0; i < q.size(); i += 2) q[i] = v[(i * 7919) % v.size()];   // half present
    for (auto _ : state) {
        int64_t somme = 0;
        for (int32_t x : q) somme += l.IndexOf(x);
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdLowerBound(benchmark::State& state)
{
    auto v = Entiers(state.range(0));
    std::sort(v.begin(), v.end());
    std::vector<int32_t> q = Entiers(state.range(0));
    for (size_t i = 0; i < q.size(); i += 2) q[i] = v[(i * 7919) % v.size()];
    for (auto _ : state) {
        int64_t somme = 0;
        for (int32_t x : q) {
            const auto it = std::lower_bound(v.begin(), v.end(), x);
            somme += (it != v.end() && *it == x) ? int64_t(it - v.begin()) : ~int64_t(v.size());
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::vector<QString> Mots(int64_t n)
{
    static const char16_t* syllabes[] = {u"é", u"ca", u"Ré", u"to", u"lu", u"Mi", u"ço", u"an", u"è", u"du", u"Ba", u"ri"};
    std::mt19937 alea(11);
    std::vector<QString> v;
    for (int64_t i = 0; i < n; ++i) {
        QString s;
        for (int k = 2 + int(alea() % 4); k > 0; --k) s += QString::fromUtf16(syllabes[alea() % 12]);
        v.push_back(s);
    }
    return v;
}

void BM_TypeListeChaines_Sort(benchmark::State& state)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const auto v = Mots(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TypeListe<QString> l(v);
        state.ResumeTiming();
        l.SortInPlace();
        benchmark::DoNotOptimize(l[0]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdSortChaines(benchmark::State& state)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const auto v = Mots(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> w = v;
        state.ResumeTiming();
        std::sort(w.begin(), w.end(), [](const QString& a, const QString& b) { return ComparerChainesUtilisateur(a, b) < 0; });
        benchmark::DoNotOptimize(w[0]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The sizes of the hash map rows.
static void Tailles(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(100000)->Arg(1000000);
}
using TableNotre = THashMap<uint32_t, uint32_t>;
using TableQt = QHash<uint32_t, uint32_t>;

BENCHMARK(BM_THashMap_Insert)->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Table_Insert, TableStd)->Name("BM_StdUnorderedMap_Insert")->Apply(Tailles);
BENCHMARK(BM_QHash_Insert)->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Table_Insert, TableBoost)->Name("BM_BoostFlatMap_Insert")->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Table_Insert, TableAbsl)->Name("BM_AbslFlatHashMap_Insert")->Apply(Tailles);
BENCHMARK(BM_THashMap_Find<true>)->Name("BM_THashMap_Find")->Apply(Tailles);
BENCHMARK_TEMPLATE2(BM_Table_Find, TableStd, true)->Name("BM_StdUnorderedMap_Find")->Apply(Tailles);
BENCHMARK(BM_QHash_Find<true>)->Name("BM_QHash_Find")->Apply(Tailles);
BENCHMARK_TEMPLATE2(BM_Table_Find, TableBoost, true)->Name("BM_BoostFlatMap_Find")->Apply(Tailles);
BENCHMARK_TEMPLATE2(BM_Table_Find, TableAbsl, true)->Name("BM_AbslFlatHashMap_Find")->Apply(Tailles);
BENCHMARK(BM_THashMap_Find<false>)->Name("BM_THashMap_Miss")->Apply(Tailles);
BENCHMARK_TEMPLATE2(BM_Table_Find, TableStd, false)->Name("BM_StdUnorderedMap_Miss")->Apply(Tailles);
BENCHMARK(BM_QHash_Find<false>)->Name("BM_QHash_Miss")->Apply(Tailles);
BENCHMARK_TEMPLATE2(BM_Table_Find, TableBoost, false)->Name("BM_BoostFlatMap_Miss")->Apply(Tailles);
BENCHMARK_TEMPLATE2(BM_Table_Find, TableAbsl, false)->Name("BM_AbslFlatHashMap_Miss")->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Erase, TableNotre)->Name("BM_THashMap_Erase")->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Erase, TableStd)->Name("BM_StdUnorderedMap_Erase")->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Erase, TableQt)->Name("BM_QHash_Erase")->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Erase, TableBoost)->Name("BM_BoostFlatMap_Erase")->Apply(Tailles);
BENCHMARK_TEMPLATE(BM_Erase, TableAbsl)->Name("BM_AbslFlatHashMap_Erase")->Apply(Tailles);
BENCHMARK(BM_TypeListe_Sort)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_StdSort)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_TypeListe_IndexOf)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_StdLowerBound)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_TypeListeChaines_Sort)->Arg(10000);
BENCHMARK(BM_StdSortChaines)->Arg(10000);

BENCHMARK_MAIN();
