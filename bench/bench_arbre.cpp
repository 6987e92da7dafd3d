// The tree list: the paint of a 40-row view of a 10^4-node tree with its check counts shown,
// rendered into a QImage, beside a QTreeView over a QStandardItemModel of the same tree; and the
// insertion of 10^4 nodes, inside one batch and node by node without one, beside appendRow of the
// same items.
#include "BancsQt.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int32_t Noeuds = 10000, Largeur = 400, Lignes = 40, HauteurLigne = 16;

// 100 top-level nodes of 9 children of 10 grandchildren (100 + 900 + 9000 = 10^4), checks on
// the grandchildren: the counts of a painted parent cover 10 or 90 checks.
template <typename Ajouter>
void Construire(Ajouter AAjouter)
{
    for (int32_t i = 0; i < 100; ++i) {
        const auto a = AAjouter(nullptr, QStringLiteral("Établissement %1").arg(i), false);
        for (int32_t j = 0; j < 9; ++j) {
            const auto b = AAjouter(&a, QStringLiteral("Classe %1.%2").arg(i).arg(j), false);
            for (int32_t k = 0; k < 10; ++k) AAjouter(&b, QStringLiteral("Élève %1").arg(k), true);
        }
    }
}

// Builds the tree inside one batch, or node by node without one (ALot false).
void Remplir(TVWTreeviewListe& A, bool ALot = true)
{
    if (ALot) A.BeginUpdate();
    Construire([&A](const uint32_t* APere, const QString& ACaption, bool ACoche) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
        if (ACoche) n.CheckType = TypeNodeCheck::ncCheck;
        n.Checked = ACoche && ACaption.endsWith(QLatin1Char('3'));
        n.EstDeploye = true;
        return A.AjouterNoeudFils(APere ? *APere : 0, n);
    });
    if (ALot) A.EndUpdate();
}

struct Arbre
{
    TVWTreeviewListe A;
    Arbre()
    {
        A.SetDefaultRowHeight(HauteurLigne);
        A.SetShowCheckCount(true);
        A.resize(Largeur, Lignes * HauteurLigne + 4);
        Remplir(A);
        A.Liste()->SetTopRow(5000);
    }
};

struct Vue
{
    QStandardItemModel M;
    QTreeView V;
    Vue()
    {
        Construire([this](QStandardItem* const* APere, const QString& ACaption, bool ACoche) {
            auto* item = new QStandardItem(ACaption);
            if (ACoche) {
                item->setCheckable(true);
                item->setCheckState(ACaption.endsWith(QLatin1Char('3')) ? Qt::Checked : Qt::Unchecked);
            }
            (APere ? *APere : M.invisibleRootItem())->appendRow(item);
            return item;
        });
        V.setModel(&M);
        V.header()->hide();
        V.setUniformRowHeights(true);
        V.expandAll();
        V.resize(Largeur, Lignes * HauteurLigne + 4);
        V.scrollTo(M.index(50, 0));
    }
};

void BM_PeindreArbre_Liste(benchmark::State& AState)
{
    Arbre a;
    QImage image(a.A.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        a.A.Liste()->InvaliderListe();
        a.A.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PeindreArbre_QTreeView(benchmark::State& AState)
{
    Vue v;
    QImage image(v.V.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        v.V.viewport()->update();
        v.V.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Arg 1: inside one batch; 0: node by node without one, the layout they leave for later done
// by the read of the rows that follows, within the time measured.
void BM_InsererArbre_Liste(benchmark::State& AState)
{
    const bool lot = AState.range(0) != 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto a = std::make_unique<TVWTreeviewListe>();
        a->resize(Largeur, Lignes * HauteurLigne + 4);
        AState.ResumeTiming();
        Remplir(*a, lot);
        benchmark::DoNotOptimize(a->Arbre()->NombreLignes());
        if (a->Arbre()->NombreLignes() != Noeuds) {
            AState.SkipWithError("les lignes ne suivent pas les noeuds");
            break;
        }
        AState.PauseTiming();
        a.reset();
        AState.ResumeTiming();
    }
    AState.SetItemsProcessed(AState.iterations() * Noeuds);
}

void BM_InsererArbre_QStandardItemModel(benchmark::State& AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto m = std::make_unique<QStandardItemModel>();
        AState.ResumeTiming();
        Construire([&m](QStandardItem* const* APere, const QString& ACaption, bool ACoche) {
            auto* item = new QStandardItem(ACaption);
            if (ACoche) {
                item->setCheckable(true);
                item->setCheckState(ACaption.endsWith(QLatin1Char('3')) ? Qt::Checked : Qt::Unchecked);
            }
            (APere ? *APere : m->invisibleRootItem())->appendRow(item);
            return item;
        });
        benchmark::DoNotOptimize(m->rowCount());
        AState.PauseTiming();
        m.reset();
        AState.ResumeTiming();
    }
    AState.SetItemsProcessed(AState.iterations() * Noeuds);
}

BENCHMARK(BM_PeindreArbre_Liste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreArbre_QTreeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsererArbre_Liste)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsererArbre_QStandardItemModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
