// The row sources beside Qt's item models: the tree adapter inserting 10^4 nodes (inside and
// outside its update bracket) against QStandardItemModel::appendRow, collapsing and expanding a
// parent of 10^5 descendants against QTreeView::collapse and expand, and a 10^6-article display
// adapter notifying a grid of one change, a deletion of 10^3 articles and an emptying against a
// QTableView over a QStandardItemModel (setData, removeRows, clear).
#include "BancsQt.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/sourceslignes/TableAffTreeList.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// Parents of a random tree: each node under one of the 64 nodes before it, or at the top.
std::vector<int32_t> Peres(int32_t n)
{
    // The fixed seed gives the same tree on every call with the same n, so the adapter and the Qt
    // model insert identical shapes.
    std::mt19937 alea(11);
    std::vector<int32_t> p(size_t(n), -1);
    // One draw in eight leaves the node at the top (-1). Otherwise the parent's index is below i,
    // so a single forward pass finds every parent already inserted. For i = 1 the modulus is 1 and
    // the parent is node 0; for i = 100 the parent lies between 36 and 99.
    for (int32_t i = 1; i < n; ++i) p[size_t(i)] = alea() % 8 == 0 ? -1 : i - 1 - int32_t(alea() % std::min(i, 64));
    return p;
}

// The tree shape is drawn once, before the timed loop. Each round then fills a new adapter, and
// ACrochet decides whether the insertions run inside the update bracket.
void ArbreInsertion(benchmark::State& AState, bool ACrochet)
{
    const int32_t n = int32_t(AState.range(0));
    const std::vector<int32_t> peres = Peres(n);
    for (auto _ : AState) {
        std::unique_ptr<TTableAffTreeList, FreeObjectDeleter> t(NewObject<TTableAffTreeList>());
        // Maps an index in peres to the number AjouterNoeud returned for it. Children pass their
        // parent's number, and 0 for a top node.
        std::vector<uint32_t> numeros(static_cast<size_t>(n));
        if (ACrochet) t->DebuterMiseAJour();
        for (int32_t i = 0; i < n; ++i) {
            TypeTreeNode noeud = TypeTreeNode::DefaultTreeNode(QStringLiteral("Noeud"), nullptr);
            noeud.EstDeploye = true;
            numeros[size_t(i)] = t->AjouterNoeud(peres[size_t(i)] < 0 ? 0 : numeros[size_t(peres[size_t(i)])], 3, noeud);
        }
        // The bracket is closed inside the timed part and before the rows are counted, so work
        // done on closing belongs to the measure.
        if (ACrochet) t->TerminerMiseAJour();
        benchmark::DoNotOptimize(t->NombreLignes());
        AState.PauseTiming();
        // Released by hand while the clock is stopped; left to the end of the scope, the
        // destruction would be timed.
        t.reset();
        AState.ResumeTiming();
    }
}

void BM_ArbreInsertionAvecCrochet(benchmark::State& AState) { ArbreInsertion(AState, true); }
void BM_ArbreInsertionSansCrochet(benchmark::State& AState) { ArbreInsertion(AState, false); }

// The same parents as the adapter's insertion, with item pointers in place of node numbers.
// appendRow hands each item to the model, so the vector owns nothing and resetting the model frees
// the whole tree.
void BM_QtAppendRow(benchmark::State& AState)
{
    const int32_t n = int32_t(AState.range(0));
    const std::vector<int32_t> peres = Peres(n);
    for (auto _ : AState) {
        auto modele = std::make_unique<QStandardItemModel>();
        std::vector<QStandardItem*> items(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            auto* item = new QStandardItem(QStringLiteral("Noeud"));
            (peres[size_t(i)] < 0 ? modele->invisibleRootItem() : items[size_t(peres[size_t(i)])])->appendRow(item);
            items[size_t(i)] = item;
        }
        benchmark::DoNotOptimize(modele->rowCount());
        AState.PauseTiming();
        modele.reset();
        AState.ResumeTiming();
    }
}

// One top node over 10^3 children of 10^2 children each: 10^5 descendants, all expanded.
constexpr int32_t Enfants = 1000, PetitsEnfants = 100;

// The tree is built once, untimed: 1 + 1000 + 1000 × 100 = 101001 nodes. Each round collapses the
// top node and expands it again, so the next round starts from the same state.
void BM_ArbreRepliDepli(benchmark::State& AState)
{
    std::unique_ptr<TTableAffTreeList, FreeObjectDeleter> t(NewObject<TTableAffTreeList>());
    t->DebuterMiseAJour();
    TypeTreeNode noeud = TypeTreeNode::DefaultTreeNode(QStringLiteral("Noeud"), nullptr);
    noeud.EstDeploye = true;
    const uint32_t haut = t->AjouterNoeud(0, 3, noeud);
    for (int32_t i = 0; i < Enfants; ++i) {
        const uint32_t e = t->AjouterNoeud(haut, 3, noeud);
        for (int32_t j = 0; j < PetitsEnfants; ++j) t->AjouterNoeud(e, 3, noeud);
    }
    t->TerminerMiseAJour();
    for (auto _ : AState) {
        t->Replier(haut, false);
        benchmark::DoNotOptimize(t->NombreLignes());
        t->Deplier(haut, false);
        benchmark::DoNotOptimize(t->NombreLignes());
    }
}

// Same tree and same collapse and expand pair as for the adapter. The model is declared before the
// view and so outlives it.
void BM_QtTreeViewRepliDepli(benchmark::State& AState)
{
    QStandardItemModel modele;
    auto* haut = new QStandardItem(QStringLiteral("Noeud"));
    modele.appendRow(haut);
    for (int32_t i = 0; i < Enfants; ++i) {
        auto* e = new QStandardItem(QStringLiteral("Noeud"));
        haut->appendRow(e);
        for (int32_t j = 0; j < PetitsEnfants; ++j) e->appendRow(new QStandardItem(QStringLiteral("Noeud")));
    }
    QTreeView vue;
    vue.setModel(&modele);
    vue.resize(400, 600);
    vue.expandAll();
    const QModelIndex x = haut->index();
    // The view lays its rows out on the first question; the count of rows shown asks it.
    const auto lignes = [&] { return vue.indexBelow(x).isValid(); };
    // Has the layout after expandAll done before the clock starts; otherwise the first collapse
    // would pay for it. Expanded, the top row has a row below it and the answer is true;
    // collapsed, it is the only row and the answer is false.
    lignes();
    for (auto _ : AState) {
        vue.collapse(x);
        benchmark::DoNotOptimize(lignes());
        vue.expand(x);
        benchmark::DoNotOptimize(lignes());
    }
}

// ---------------------------------------------------------------- notifications to a grid

struct TypeLigneBanc
{
    QString  Nom;
    uint32_t FChampTri = 0;
};

}   // namespace

VW_RECORD(TypeLigneBanc, Nom, FChampTri)

namespace {

class TTableBanc : public TXiTableAffListe<TypeLigneBanc>
{
public:
    // Compares the keys instead of subtracting them: they are unsigned, and 1 - 2 would wrap to
    // 4294967295. Equal keys give 0.
    int32_t ComparerPourTri(const TypeLigneBanc& A, const TypeLigneBanc& B) override { return A.FChampTri < B.FChampTri ? -1 : A.FChampTri > B.FChampTri; }
};

constexpr int32_t ArticlesBanc = 1000000;

// FOwner stands before FGrille, which receives its address when built; members are destroyed in
// reverse order, so the owner also outlives the grid.
struct TGrilleBanc
{
    TProprietaireGrilleListeParDefaut FOwner;
    TVelloriaListe FGrille{&FOwner};
    std::unique_ptr<TTableBanc, FreeObjectDeleter> FTable{NewObject<TTableBanc>()};

    TGrilleBanc()
    {
        FTable->DefinirChamps({}, {}, {}, QStringLiteral("FChampTri"), {});
        // The sort keys run from 1 to 1000000 in creation order, so the records arrive already
        // sorted. The grid is attached only after this loop.
        for (int32_t i = 0; i < ArticlesBanc; ++i) FTable->Creer(TypeLigneBanc{QStringLiteral("Ligne"), uint32_t(i + 1)});
        FGrille.SetColCount(1);
        FGrille.resize(400, 600);
        FGrille.SetInterfaceurListe(FTable->Interfaceur());
        // Brings the grid up to date before the clock starts, so that the timed refresh follows
        // the one change alone.
        FGrille.RafraichirDepuisSource();
    }
};

// Genre 0 modified, 1 deleted, 2 emptied.
void BM_GrilleNotification(benchmark::State& AState)
{
    const int32_t genre = int32_t(AState.range(0));
    for (auto _ : AState) {
        AState.PauseTiming();
        // A new table and grid for each round, since a deletion or an emptying uses up the data.
        // Building them is not timed.
        auto g = std::make_unique<TGrilleBanc>();
        AState.ResumeTiming();
        if (genre == 0) {
            // The new record carries the sort key 500000, the one given to the 500000th record
            // created.
            g->FTable->Modifier(500000, TypeLigneBanc{QStringLiteral("Autre"), 500000u});
        } else if (genre == 1) {
            std::vector<uint32_t> numeros;
            // The numbers 997, 1994 and so on up to 997000: distinct, spread over the table and
            // below its million articles. They are deleted in one call.
            for (uint32_t n = 1; n <= 1000; ++n) numeros.push_back(n * 997);
            g->FTable->Supprimer(numeros);
        } else {
            g->FTable->Vider();
        }
        // The refresh is timed with the change, so the figure covers both the table's work and the
        // grid's.
        g->FGrille.RafraichirDepuisSource();
        benchmark::DoNotOptimize(g->FGrille.RowCount());
        AState.PauseTiming();
        g.reset();
        AState.ResumeTiming();
    }
}

// The Qt side of the same three cases, with the same row count, single column and widget size.
// Model and view are rebuilt untimed for each round.
void BM_QtTableViewNotification(benchmark::State& AState)
{
    const int32_t genre = int32_t(AState.range(0));
    for (auto _ : AState) {
        AState.PauseTiming();
        auto modele = std::make_unique<QStandardItemModel>(ArticlesBanc, 1);
        for (int32_t i = 0; i < ArticlesBanc; ++i) modele->setItem(i, new QStandardItem(QStringLiteral("Ligne")));
        auto vue = std::make_unique<QTableView>();
        vue->setModel(modele.get());
        vue->resize(400, 600);
        AState.ResumeTiming();
        if (genre == 0) {
            modele->setData(modele->index(500000, 0), QStringLiteral("Autre"));
        } else if (genre == 1) {
            // The same thousand rows, one removal each, from the bottom.
            for (int32_t n = 1000; n >= 1; --n) modele->removeRows(n * 997 - 1, 1);
        } else {
            modele->clear();
        }
        benchmark::DoNotOptimize(modele->rowCount());
        AState.PauseTiming();
        // The view goes before the model it shows, and both go while the clock is stopped.
        vue.reset();
        modele.reset();
        AState.ResumeTiming();
    }
}

}   // namespace

BENCHMARK(BM_ArbreInsertionAvecCrochet)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtAppendRow)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArbreInsertionSansCrochet)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ArbreRepliDepli)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTreeViewRepliDepli)->Unit(benchmark::kMillisecond);
// The range supplies genre 0, 1 and 2. The iteration count is fixed because the library would
// otherwise repeat rounds until enough time is measured, and each round rebuilds a million rows
// off the clock.
BENCHMARK(BM_GrilleNotification)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtTableViewNotification)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
