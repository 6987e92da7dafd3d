// The list grid's geometry and selection over 10^3 to 10^6 rows, beside Qt's QHeaderView
// (row under a point, offset of a row) and QItemSelectionModel (the same ranges selected).
// Kinds of heights: 0 uniform, 1 varied, 2 nine rows in ten hidden (height 0).
#include "BancsQt.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>

namespace {

// The generator is seeded with a constant, so the same n and genre give the same heights on each
// call. Grille, Entete and Total each call this separately and depend on that: a varying seed
// would give the two sides different rows and make Total disagree with both.
std::vector<int32_t> Hauteurs(int32_t n, int32_t genre)
{
    std::mt19937 alea(7);
    std::vector<int32_t> h(size_t(n), 20);
    for (int32_t i = 0; i < n; ++i)
    {
        // Varied heights run from 10 to 49, so no row of this kind is hidden.
        if (genre == 1) h[size_t(i)] = 10 + int32_t(alea() % 40);
        // Rows 0, 10, 20 and so on keep 20 pixels: for n = 1000, 100 rows stay visible and the
        // total is 2000.
        if (genre == 2) h[size_t(i)] = i % 10 == 0 ? 20 : 0;
    }
    return h;
}

struct Grille
{
    TProprietaireGrilleListeParDefaut owner;
    // Takes the address of owner, which must stay declared first: members are built in order and
    // destroyed in reverse, so owner outlives the grid.
    TVelloriaListe grille{&owner};
    explicit Grille(int32_t n, int32_t genre)
    {
        grille.SetDefaultRowHeight(20);
        grille.SetColCount(4);
        // Row 0 is kept apart and takes no height from Hauteurs. The measured rows are 1 to n,
        // with h[i] going to row i + 1.
        grille.SetRowCount(n + 1);
        grille.resize(400, 600);
        const auto h = Hauteurs(n, genre);
        grille.DebutMiseAJourColonnes();
        for (int32_t i = 0; i < n; ++i) grille.SetRowHeights(i + 1, h[size_t(i)]);
        grille.FinMiseAJourColonnes();
    }
};

struct Entete
{
    QStandardItemModel modele;
    QHeaderView entete{Qt::Vertical};
    Entete(int32_t n, int32_t genre) : modele(n, 1)
    {
        entete.setMinimumSectionSize(0);
        entete.setSectionResizeMode(QHeaderView::Fixed);
        entete.setDefaultSectionSize(20);
        entete.setModel(&modele);
        // Keeps resizeSection from emitting a signal for each section. Signals stay blocked for
        // the life of the header.
        entete.blockSignals(true);
        // With updates on, each resize asks for the section's position, which lays out every
        // section again: the set-up would be quadratic. The first question after lays them out once.
        entete.setUpdatesEnabled(false);
        const auto h = Hauteurs(n, genre);
        for (int32_t i = 0; i < n; ++i)
        {
            // A height of 0 becomes a hidden section, which takes no room, so the header's length
            // equals Total for the same arguments.
            if (h[size_t(i)] > 0) entete.resizeSection(i, h[size_t(i)]);
            else entete.setSectionHidden(i, true);
        }
        entete.setUpdatesEnabled(true);
    }
};

// Each T has its own static map, with one object for each (n, genre). Building a million rows is
// thus paid once, outside the timed loops, even though the library may call a benchmark function
// several times to settle its iteration count. The object is shared by those calls and by other
// benchmarks on the same T, so changes made to it persist.
template <typename T>
T& Cache(int32_t n, int32_t genre)
{
    static std::map<std::pair<int32_t, int32_t>, std::unique_ptr<T>> cache;
    auto& p = cache[{n, genre}];
    if (!p) p = std::make_unique<T>(n, genre);
    return *p;
}

// Serves as the exclusive bound of the random points, which therefore fall from 0 to total - 1,
// inside the rows. It is never 0, since row 0 has a height in all three kinds. The largest
// possible sum, 49 × 1,000,000, also fits the int that QHeaderView takes.
int64_t Total(int32_t n, int32_t genre)
{
    int64_t t = 0;
    for (int32_t h : Hauteurs(n, genre)) t += h;
    return t;
}

void BM_LigneSousPoint_Grille(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0)), genre = int32_t(s.range(1));
    const TEtenduesGrille& e = Cache<Grille>(n, genre).grille.RowHeightsArray();
    const int64_t total = Total(n, genre);
    std::mt19937 alea(3);
    // The draw is timed along with the search. The QHeaderView benchmark uses the same seed and
    // modulus, so both sides pay for it and look up the same sequence of points.
    for (auto _ : s) benchmark::DoNotOptimize(e.IndexAuDecalage(1, n + 1, int64_t(alea() % uint64_t(total)), 0, 20));
}

void BM_LigneSousPoint_QHeaderView(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0)), genre = int32_t(s.range(1));
    QHeaderView& h = Cache<Entete>(n, genre).entete;
    const int64_t total = Total(n, genre);
    std::mt19937 alea(3);
    for (auto _ : s) benchmark::DoNotOptimize(h.logicalIndexAt(int(alea() % uint64_t(total))));
}

void BM_DecalageLigne_Grille(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0)), genre = int32_t(s.range(1));
    const TVelloriaListe& g = Cache<Grille>(n, genre).grille;
    std::mt19937 alea(3);
    for (auto _ : s) benchmark::DoNotOptimize(g.DecalageLigne(1, 1 + int32_t(alea() % uint32_t(n)), 0));
}

void BM_DecalageLigne_QHeaderView(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0)), genre = int32_t(s.range(1));
    QHeaderView& h = Cache<Entete>(n, genre).entete;
    std::mt19937 alea(3);
    // Sections count from 0 and grid rows from 1, so with the same seed section k here matches row
    // k + 1 in BM_DecalageLigne_Grille.
    for (auto _ : s) benchmark::DoNotOptimize(h.sectionViewportPosition(int(alea() % uint32_t(n))));
}

void BM_CalcMaxTopLeft(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0)), genre = int32_t(s.range(1));
    TVelloriaListe& g = Cache<Grille>(n, genre).grille;
    TInfoDessinListe info;
    // Computed once, before the loop: only CalcMaxTopLeft is timed, with the same info for each
    // target row.
    g.CalcDrawInfo(info);
    std::mt19937 alea(3);
    for (auto _ : s) benchmark::DoNotOptimize(g.CalcMaxTopLeft({3, 1 + int32_t(alea() % uint32_t(n))}, info));
}

void BM_ClampInView(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0)), genre = int32_t(s.range(1));
    TVelloriaListe& g = Cache<Grille>(n, genre).grille;
    std::mt19937 alea(3);
    // Nothing resets the grid between calls, so each starts from the state the previous one left.
    for (auto _ : s) g.ClampInView({1, 1 + int32_t(alea() % uint32_t(n))});
}

// Gives 4 sizes × 3 kinds, 12 runs for each benchmark. The order matters: n is read back as
// range(0) and genre as range(1).
void Tailles(benchmark::internal::Benchmark* b)
{
    for (int64_t n : {1000, 10000, 100000, 1000000})
        for (int64_t genre : {0, 1, 2}) b->Args({n, genre});
}

BENCHMARK(BM_LigneSousPoint_Grille)->Apply(Tailles);
BENCHMARK(BM_LigneSousPoint_QHeaderView)->Apply(Tailles);
BENCHMARK(BM_DecalageLigne_Grille)->Apply(Tailles);
BENCHMARK(BM_DecalageLigne_QHeaderView)->Apply(Tailles);
BENCHMARK(BM_CalcMaxTopLeft)->Apply(Tailles);
BENCHMARK(BM_ClampInView)->Apply(Tailles);

// ---------------------------------------------------------------- selection

struct GrilleSelection
{
    TProprietaireGrilleListeParDefaut owner;
    TVelloriaListe grille{&owner};
    // Built anew by each benchmark function rather than taken from Cache, so a selection left by
    // one cannot reach another. As in Grille, row 0 is extra and the data rows are 1 to n.
    GrilleSelection(int32_t n, int32_t colonnes, bool cellules)
    {
        grille.SetDefaultRowHeight(20);
        grille.SetColCount(colonnes);
        grille.SetRowCount(n + 1);
        if (cellules) grille.SetOptions(grille.Options() + TListOptions{TListOption::goCellSelect});
    }
};

void BM_ToutSelectionnerLignes_Grille(benchmark::State& s)
{
    GrilleSelection g(int32_t(s.range(0)), 4, false);
    for (auto _ : s) g.grille.ToutSelectionner();
}

void BM_EtendreLignes_Grille(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0));
    GrilleSelection g(n, 4, false);
    for (auto _ : s)
    {
        // The plain click comes first so that each round extends from row 1 again. Both clicks are
        // timed.
        g.grille.SelectionnerSurClic({1, 1}, Qt::NoModifier);
        g.grille.SelectionnerSurClic({1, n}, Qt::ShiftModifier);
    }
}

void BM_Colonne_Grille(benchmark::State& s)
{
    GrilleSelection g(int32_t(s.range(0)), 4, true);
    for (auto _ : s)
    {
        g.grille.SelectionnerColonne(2);
        // Undoes the selection so the next round has a column to select again. The time reported
        // covers both.
        g.grille.SetColonneSelectionnee(2, false);
    }
}

void BM_Bloc_Grille(benchmark::State& s)
{
    const int32_t n = int32_t(s.range(0));
    // Eleven columns let the block span columns 1 to 10 and leave column 0 out: 1,000,000 cells
    // for n = 100000.
    GrilleSelection g(n, 11, true);
    for (auto _ : s)
    {
        g.grille.SelectionnerBloc({1, 1}, {10, n});
        g.grille.SelectionnerCellule({1, 1});
    }
}

void BM_ToutSelectionnerCellules_Grille(benchmark::State& s)
{
    GrilleSelection g(int32_t(s.range(0)), 4, true);
    for (auto _ : s) g.grille.ToutSelectionner();
}

// The same ranges through Qt's selection model.
void QtSelection(benchmark::State& s, int32_t colonnes, int32_t gauche, int32_t droite,
                 QItemSelectionModel::SelectionFlags drapeaux)
{
    // The model has no extra row, so its rows 0 to n - 1 stand for the grid's 1 to n. The bounds
    // gauche and droite are inclusive.
    const int32_t n = int32_t(s.range(0));
    QStandardItemModel modele(n, colonnes);
    QItemSelectionModel sel(&modele);
    for (auto _ : s)
    {
        sel.select(QItemSelection(modele.index(0, gauche), modele.index(n - 1, droite)), drapeaux);
        // Clearing is part of the timed round, as is building the QItemSelection above.
        sel.clearSelection();
    }
}

void BM_ToutSelectionnerLignes_QItemSelectionModel(benchmark::State& s)
{
    QtSelection(s, 4, 0, 3, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
void BM_Colonne_QItemSelectionModel(benchmark::State& s)
{
    QtSelection(s, 4, 2, 2, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns);
}
void BM_Bloc_QItemSelectionModel(benchmark::State& s)
{
    QtSelection(s, 11, 1, 10, QItemSelectionModel::ClearAndSelect);
}
void BM_ToutSelectionnerCellules_QItemSelectionModel(benchmark::State& s)
{
    // Same rectangle as the row benchmark, but without the Rows flag.
    QtSelection(s, 4, 0, 3, QItemSelectionModel::ClearAndSelect);
}

BENCHMARK(BM_ToutSelectionnerLignes_Grille)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToutSelectionnerLignes_QItemSelectionModel)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EtendreLignes_Grille)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colonne_Grille)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colonne_QItemSelectionModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bloc_Grille)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bloc_QItemSelectionModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToutSelectionnerCellules_Grille)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToutSelectionnerCellules_QItemSelectionModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}   // namespace

// The BENCHMARK lines only register functions before main starts. Grids and headers are built when
// a benchmark first runs, which matters because Qt widgets need an existing QApplication.
int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
