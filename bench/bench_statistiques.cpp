// The list statistics over a selection of 10^3, 10^4 and 10^5 cells (numbers, dates, times,
// durations and texts in five columns and three levels): one hand-over builds the table of the
// numeric cells, chooses the groupings, groups every cell and orders the groups; then the five
// functions of every kind and column are asked, as the grouped-calculations window does. Beside
// it, the anchor: one plain pass over the same descriptors that sums, counts and keeps the
// minimum and maximum per kind and column in arrays and counts each cell's text in a QHash. Both
// sides receive, untimed, a fresh copy of the selection whose descriptors have no text computed
// yet, as the grid hands them over; releasing the previous selection is timed, as it is in the
// window. The goal is under 100 ms per hand-over at 10^5 cells, so that the window follows the
// selection.
#include "CommunProduits/Affichage/skinliste/StatistiquesListeEssai_testsupport.h"

#include <QCoreApplication>
#include <QHash>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <array>

namespace {

const TypeDrawCell Genres[] = {TypeDrawCell::dwNombre, TypeDrawCell::dwDate, TypeDrawCell::dwTime, TypeDrawCell::dwDuree,
                               TypeDrawCell::dwTexte};

QList<TypeInfosCell> Selection(int32_t ANombre)
{
    QRandomGenerator alea(42);
    QList<TypeInfosCell> r;
    r.reserve(ANombre);
    for (int32_t i = 0; i < ANombre; ++i) {
        const int32_t col = i % 5;
        TypeInfosCell c;
        switch (Genres[col]) {
        case TypeDrawCell::dwNombre: c = TypeInfosCell::CreateNombre(double(alea.bounded(100000)) / 100, 2); break;
        case TypeDrawCell::dwDate: c = TypeInfosCell::CreateDate(45000 + double(alea.bounded(700)), {}); break;
        case TypeDrawCell::dwTime: c = TypeInfosCell::CreateTime(double(alea.bounded(86400)) / 86400); break;
        case TypeDrawCell::dwDuree: c = TypeInfosCell::CreateDuree(double(alea.bounded(40000)) / 1440, nullptr); break;
        default:
            c = TypeInfosCell::CreateStd(QStringLiteral("Nom %1").arg(alea.bounded(500)), TAlignment::taLeftJustify, {});
            break;
        }
        c.FCellPos = TPoint{col, 1 + i / 5};
        c.Level = int32_t(alea.bounded(3));
        r.append(c);
    }
    return r;
}

// Descriptors of their own, so that no text computed by a previous round is found cached.
QList<TypeInfosCell> Fraiche(const QList<TypeInfosCell>& ASource)
{
    return QList<TypeInfosCell>(ASource.begin(), ASource.end());
}

void BM_RemiseStatistiques(benchmark::State& AState)
{
    const QList<TypeInfosCell> source = Selection(int32_t(AState.range(0)));
    RefPtr<TGenStatsObject> stats(NewObject<TStatsSansListe>());
    for (auto _ : AState) {
        AState.PauseTiming();
        const QList<TypeInfosCell> cellules = Fraiche(source);
        AState.ResumeTiming();
        stats->DefinirCellules(-1, &cellules);
        TFuncResult r;
        for (TypeDrawCell g : Genres)
            for (int32_t col = 0; col < 5; ++col) benchmark::DoNotOptimize(stats->GetDonnees()->CalculerFonctions(g, col, -1, r));
        benchmark::DoNotOptimize(stats->GetValeursGroupees()->size());
    }
    AState.counters["groupes"] = double(stats->GetValeursGroupees()->size());
}

void BM_PasseSimple(benchmark::State& AState)
{
    const QList<TypeInfosCell> source = Selection(int32_t(AState.range(0)));
    for (auto _ : AState) {
        AState.PauseTiming();
        QList<TypeInfosCell> cellules = Fraiche(source);
        AState.ResumeTiming();
        std::array<std::array<double, 5>, 18> somme{}, min{}, max{};
        std::array<std::array<int32_t, 5>, 18> nombre{};
        QHash<QString, double> groupes;
        for (TypeInfosCell& c : cellules) {
            const size_t k = size_t(c.FDrawCell), x = size_t(c.FCellPos.X);
            if (nombre[k][x]++ == 0) min[k][x] = max[k][x] = c.FValue;
            somme[k][x] += c.FValue;
            min[k][x] = std::min(min[k][x], c.FValue);
            max[k][x] = std::max(max[k][x], c.FValue);
            groupes[c.ToString(TypeInfoCellExport::iceStat)] += 1;
        }
        benchmark::DoNotOptimize(somme);
        benchmark::DoNotOptimize(groupes.size());
    }
}

}   // namespace

BENCHMARK(BM_RemiseStatistiques)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasseSimple)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
