// The selection list frame on 10^4 and 10^5 lines, flat and as a three-level tree (groups of
// groups, every group expanded), beside Qt's item models on the same data. A refill
// (Actualiser(True): the content fills, the choice is kept, the panel gets its rows and the
// frame its size) against QSortFilterProxyModel::invalidate over a QStandardItemModel shown in a
// QTreeView of the same size; a list without check keeping its chosen row is refilled too.
// Then one click on 10^5 lines with the selection label refreshed: a check toggled
// (BasculerCoche) against QStandardItem::setCheckState, and a row chosen in a list without
// checks against QItemSelectionModel::select of the row, alone and with the view painted at once.
#include "BancsQt.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// The list bench and the tree view bench are both resized to this, so that a refill is compared
// with the same window area to fill.
constexpr int32_t Largeur = 600, Hauteur = 500;

// ---- One frame of a 40 x 8 view of a check list of 10^3 and 10^5 lines with its general box,
// every cell painted by the list's column descriptor, rendered into a QImage, beside a QTableView
// over a QAbstractTableModel with check states rendered the same way.

constexpr int32_t ColonnesVue = 8, LignesVue = 40, LargeurColonneVue = 90;

QString TexteVue(int32_t AColonne, int32_t ALigne)
{
    return AColonne == 0 ? QStringLiteral("Élève %1").arg(ALigne) : QString::number(ALigne * 8 + AColonne);
}

// Content whose answers are computed from the line number alone: nothing is stored per line, so
// 10^5 lines cost no more memory than 10^3.
class TContenuVue : public TContenuSelec
{
public:
    int32_t Nombre = 0;
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ANbLignes = Nombre;
        return false;
    }
    TypeEtatCoche GetEtatCocheInitial(TListeSelec*, int32_t ALigne) override
    {
        return ALigne % 3 == 0 ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
    }
    QString GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) override { return TexteVue(AColonne, ALigne); }
    bool GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t, TypeOptionsAffichageCellule& AOptions) override
    {
        // Column 0 keeps the default alignment and the numbers go to the right, as TModeleVue
        // answers for its alignment role.
        if (AColonne > 0) AOptions.HAlign = TAlignment::taRightJustify;
        return true;
    }
    QString GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t) override
    {
        return QStringLiteral("Colonne %1").arg(AColonne);
    }
};

struct TBancVueListe
{
    // Declared before the list, hence destroyed after it: the list is handed a bare pointer to
    // this content.
    std::unique_ptr<TContenuVue, FreeObjectDeleter> Contenu{NewObject<TContenuVue>()};
    std::unique_ptr<TListeSelec> Liste{TListeSelec::CreateIntegree(nullptr, nullptr)};
    QImage Image;
    explicit TBancVueListe(int32_t ANombre)
    {
        // The count has to be there before the list is given its content, since Remplir only hands
        // this field back.
        Contenu->Nombre = ANombre;
        Liste->SetContenu(Contenu.get(), {TypeOptionListeSelec::cSelecAvecCheck, TypeOptionListeSelec::cSansAjusterLargeurAuto});
        QList<int32_t> colonnes, largeurs;
        for (int32_t c = 0; c < ColonnesVue; ++c) {
            colonnes.append(c);
            largeurs.append(LargeurColonneVue);
        }
        Liste->DefinirColonnes(colonnes, largeurs, {}, {});
        Liste->InitialiserListe();
        TVelloriaListe* g = Liste->ListeChoix->Liste();
        const int32_t h = g->DefaultRowHeight();
        // The height leaves room for 41 rows, the 40 wanted and one for the titles, plus 40 pixels
        // of margin. It follows the grid's own row height, so it must be read first.
        Liste->resize(Liste->GetLargeurIdeale() + 20, (LignesVue + 1) * h + 40);
        Liste->show();
        QApplication::processEvents();
        Liste->ListeChoix->SetTopRow(g->FixedRows() + ANombre / 2 - LignesVue / 2);
        // Allocated once the list has its final size, and outside the timed loop, so that a pass
        // pays for painting only.
        Image = QImage(Liste->size(), QImage::Format_ARGB32_Premultiplied);
    }
};

void BM_ListeSelec_PeindreVue(benchmark::State& AEtat)
{
    TBancVueListe banc(int32_t(AEtat.range(0)));
    TVelloriaListe* g = banc.Liste->ListeChoix->Liste();
    for (auto _ : AEtat) {
        // Invalidated at each pass so that the frame is asked for afresh; render then paints into
        // the image before returning, without waiting for the event loop.
        g->InvaliderListe();
        banc.Liste->render(&banc.Image);
    }
    TInfoDessinListe info;
    g->CalcDrawInfo(info);
    // Both ends are included, hence the + 1: a left column of 1 and a last visible one of 8 make 8
    // columns. The counters are worked out after the loop and are not timed.
    AEtat.counters["colonnes"] = info.DerniereColonneVisible - g->LeftCol() + 1;
    // Whole row heights that fit in the grid's height, not a count of lines really painted. The
    // max avoids a division by zero if the row height is 0.
    AEtat.counters["lignes_vues"] = g->height() / std::max(g->DefaultRowHeight(), 1);
}

class TModeleVue : public QAbstractTableModel
{
public:
    int32_t Nombre = 0;
    // A table has no children: a valid parent must answer 0, and only the invisible root has the
    // rows.
    int rowCount(const QModelIndex& P) const override { return P.isValid() ? 0 : Nombre; }
    int columnCount(const QModelIndex& P) const override { return P.isValid() ? 0 : ColonnesVue; }
    QVariant data(const QModelIndex& I, int ARole) const override
    {
        if (ARole == Qt::DisplayRole) return TexteVue(I.column(), I.row());
        if (ARole == Qt::CheckStateRole && I.column() == 0) return I.row() % 3 == 0 ? Qt::Checked : Qt::Unchecked;
        if (ARole == Qt::TextAlignmentRole && I.column() > 0) return int(Qt::AlignRight | Qt::AlignVCenter);
        // An empty QVariant leaves the other roles (font, colours and so on) to the view's
        // defaults.
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& I) const override
    {
        return QAbstractTableModel::flags(I) | (I.column() == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
    QVariant headerData(int S, Qt::Orientation O, int ARole) const override
    {
        if (O == Qt::Horizontal && ARole == Qt::DisplayRole) return QStringLiteral("Colonne %1").arg(S);
        return {};
    }
};

struct TBancVueQt
{
    // The model comes before the view so that it is destroyed after it; the view does not own its
    // model.
    TModeleVue Modele;
    QTableView Vue;
    QImage Image;
    explicit TBancVueQt(int32_t ANombre)
    {
        Modele.Nombre = ANombre;
        Vue.setModel(&Modele);
        Vue.verticalHeader()->setDefaultSectionSize(18);
        // Fixed heights keep each row at 18 pixels whatever its contents, a figure the window
        // height and the row counter below both rely on.
        Vue.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Vue.verticalHeader()->hide();
        // Column 0 gets 18 more pixels, 108 in all, for its check box. The eight columns then take
        // 738 pixels of the 810 given to the window, so all of them stay in view.
        for (int32_t c = 0; c < ColonnesVue; ++c) Vue.setColumnWidth(c, LargeurColonneVue + (c == 0 ? 18 : 0));
        Vue.resize((ColonnesVue + 1) * LargeurColonneVue, (LignesVue + 1) * 18 + 40);
        Vue.show();
        QApplication::processEvents();
        // Done after the view is shown and its events are handled, because centring the middle
        // line depends on the viewport's real height.
        Vue.scrollTo(Modele.index(ANombre / 2, 0), QAbstractItemView::PositionAtCenter);
        Image = QImage(Vue.size(), QImage::Format_ARGB32_Premultiplied);
    }
};

void BM_QtTableView_PeindreVue(benchmark::State& AEtat)
{
    TBancVueQt banc(int32_t(AEtat.range(0)));
    for (auto _ : AEtat) {
        // update() only schedules a repaint; the painting that is timed is the one render() does
        // in the next line.
        banc.Vue.viewport()->update();
        banc.Vue.render(&banc.Image);
    }
    AEtat.counters["lignes_vues"] = banc.Vue.viewport()->height() / 18;
}

// Three levels: 10 groups of 10 subgroups, the rest leaves; the visible lines are rebuilt from
// the tree at each filling, as a tree-capable content does.
struct TArbre
{
    struct TNoeud
    {
        int32_t Niveau;
        int32_t Numero;
        bool    Deploye = true;
    };
    // Kept in depth-first order, each group directly before its descendants. TContenuBanc::Remplir
    // and TBancQt both read the tree in one pass and depend on that order.
    std::vector<TNoeud> Noeuds;
    explicit TArbre(int32_t ANombre, bool AArbre)
    {
        Noeuds.reserve(size_t(ANombre));
        if (!AArbre) {
            // Flat lines are given the leaf level, so EstLigneCumul answers false for every one of
            // them.
            for (int32_t i = 0; i < ANombre; ++i) Noeuds.push_back({2, i});
            return;
        }
        // 110 is the 10 groups plus their 100 subgroups. For 10000 lines this gives 98 leaves per
        // subgroup, 9910 nodes in all; for 100000 it gives 998 and 99910. The max keeps at least
        // one leaf per subgroup.
        const int32_t feuilles = std::max((ANombre - 110) / 100, 1);
        for (int32_t g = 0; g < 10; ++g) {
            Noeuds.push_back({0, g});
            for (int32_t s = 0; s < 10; ++s) {
                Noeuds.push_back({1, g * 10 + s});
                // Leaf numbers run on from one subgroup to the next: with 98 leaves, subgroup 23
                // starts at 23 * 98 = 2254.
                for (int32_t f = 0; f < feuilles; ++f) Noeuds.push_back({2, (g * 10 + s) * feuilles + f});
            }
        }
    }
};

class TContenuBanc : public TContenuSelec
{
public:
    // Not owned: it must be set before the first filling and outlive the content.
    const TArbre* Arbre = nullptr;
    // Index in Noeuds of each displayed line. The list's line numbers mean something only through
    // this table, and each filling rebuilds it.
    std::vector<int32_t> Visibles;
    bool Incompatibilites = true;
    bool AvecIncompatibilites(TListeSelec*) override { return Incompatibilites; }
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        Visibles.clear();
        Visibles.reserve(Arbre->Noeuds.size());
        // 3 is deeper than any node, so nothing is hidden. After a collapsed node of level 1 it
        // becomes 1: the level 2 nodes that follow are skipped, until a node of level 1 or 0
        // passes the test and sets it again.
        int32_t replie = 3;   // the level under which everything is hidden
        for (int32_t i = 0; i < int32_t(Arbre->Noeuds.size()); ++i) {
            const TArbre::TNoeud& n = Arbre->Noeuds[size_t(i)];
            if (n.Niveau > replie) continue;
            replie = n.Deploye ? 3 : n.Niveau;
            Visibles.push_back(i);
        }
        ANbLignes = int32_t(Visibles.size());
        return false;
    }
    bool EstLigneCumul(TListeSelec*, int32_t ALigne) override
    {
        return Arbre->Noeuds[size_t(Visibles[size_t(ALigne)])].Niveau < 2;
    }
    QString GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne) override
    {
        return QString::number(Arbre->Noeuds[size_t(Visibles[size_t(ALigne)])].Numero);
    }
};

struct TBancListe
{
    // Tree, content, list: each uses the one before it, and destruction in reverse order lets the
    // list go first.
    TArbre Arbre;
    std::unique_ptr<TContenuBanc, FreeObjectDeleter> Contenu{NewObject<TContenuBanc>()};
    std::unique_ptr<TListeSelec> Liste{TListeSelec::CreateIntegree(nullptr, nullptr)};
    TBancListe(int32_t ANombre, bool AArbre, TypeOptionsListeSelec AOptions) : Arbre(ANombre, AArbre)
    {
        // The content reads the tree through this pointer when filling, so it is set before the
        // list receives the content.
        Contenu->Arbre = &Arbre;
        Liste->SetAlign(TAlign::alClient);
        Liste->resize(Largeur, Hauteur);
        Liste->show();
        Liste->SetContenu(Contenu.get(), AOptions);
        Liste->ListeChoix->GetLibelleSelection()->SetVisible(true);
        Liste->ListeChoix->GetLibelleSelection()->SetAutomatique(false);
        QApplication::processEvents();
    }
};

struct TBancQt
{
    QStandardItemModel Modele;
    QSortFilterProxyModel Proxy;
    QTreeView Vue;
    TBancQt(int32_t ANombre, bool AArbre)
    {
        const TArbre arbre(ANombre, AArbre);
        // parents[n] is the item that receives the nodes of level n. A group of level 0 goes under
        // the root and becomes parents[1]; its subgroup goes there and becomes parents[2], which
        // takes the leaves. Depth-first order fills each slot before it is read.
        QStandardItem* parents[3] = {Modele.invisibleRootItem(), nullptr, nullptr};
        for (const TArbre::TNoeud& n : arbre.Noeuds) {
            auto* item = new QStandardItem(QString::number(n.Numero));
            item->setCheckable(true);
            // The flat lines have level 2 but no group above them, so parents[2] would still be
            // null: they go straight under the root.
            QStandardItem* parent = AArbre ? parents[n.Niveau] : Modele.invisibleRootItem();
            parent->appendRow(item);
            if (n.Niveau < 2) parents[n.Niveau + 1] = item;
        }
        // Connected once the model is full, so that the proxy and the view need not follow each
        // insertion.
        Proxy.setSourceModel(&Modele);
        Vue.setModel(&Proxy);
        Vue.setRootIsDecorated(AArbre);
        // Lets the view take one row's height for all of them instead of measuring each item.
        Vue.setUniformRowHeights(true);
        Vue.resize(Largeur, Hauteur);
        if (AArbre) Vue.expandAll();
        Vue.show();
        QApplication::processEvents();
    }
};

void BM_ListeSelec_Actualiser(benchmark::State& AEtat)
{
    TBancListe banc(int32_t(AEtat.range(0)), AEtat.range(1) != 0, {TypeOptionListeSelec::cSelecAvecCheck});
    for (auto _ : AEtat) benchmark::DoNotOptimize(banc.Liste->Actualiser(true));
    // The number of lines really shown, which for a tree is a little under the size asked for.
    AEtat.counters["lignes"] = banc.Liste->NbLignes();
}

// A list without check with one chosen line, refilled keeping its choice: the grid already
// shows that row.
void BM_ListeSelec_ActualiserSansCoche(benchmark::State& AEtat)
{
    TBancListe banc(int32_t(AEtat.range(0)), false, {});
    banc.Liste->SetChoix({int32_t(AEtat.range(0) / 2)}, {});
    for (auto _ : AEtat) benchmark::DoNotOptimize(banc.Liste->Actualiser(true));
}

void BM_QtProxy_Invalidate(benchmark::State& AEtat)
{
    TBancQt banc(int32_t(AEtat.range(0)), AEtat.range(1) != 0);
    for (auto _ : AEtat) {
        banc.Proxy.invalidate();
        // Expanding again is part of the timed pass in the tree case, so that the levels below the
        // root are worked through too, as a filling of the list goes through every node.
        if (AEtat.range(1) != 0) banc.Vue.expandAll();
        benchmark::DoNotOptimize(banc.Vue.model()->rowCount());
    }
}

// Must stay above the highest line LigneCliquee gives, 15 * 6247 + 11 = 93716.
constexpr int32_t LignesClic = 100000;

// The clicks go round 16 lines spread over the list, each checked then unchecked in turn;
// range(0) lines are checked beforehand: a content that may declare incompatible lines
// (range(1) = 1) has them examined on each check, one that declares none does not.
int32_t LigneCliquee(int64_t AIteration) { return int32_t(AIteration % 16) * 6247 + 11; }

void BM_ListeSelec_ClicCoche(benchmark::State& AEtat)
{
    TBancListe banc(LignesClic, false, {TypeOptionListeSelec::cSelecAvecCheck});
    banc.Contenu->Incompatibilites = AEtat.range(1) != 0;
    TypeLignesSelec avant;
    for (int32_t i = 0; i < AEtat.range(0); ++i) avant.append(LignesClic - 1 - i);
    banc.Liste->SetChoix(avant, {});
    int64_t i = 0;
    for (auto _ : AEtat) banc.Liste->BasculerCoche(LigneCliquee(i++), 0);
}

void BM_QtItem_SetCheckState(benchmark::State& AEtat)
{
    TBancQt banc(LignesClic, false);
    // The model is flat here, so an item's row at the top level is its line number.
    for (int32_t i = 0; i < AEtat.range(0); ++i) banc.Modele.item(LignesClic - 1 - i)->setCheckState(Qt::Checked);
    int64_t i = 0;
    for (auto _ : AEtat) {
        QStandardItem* item = banc.Modele.item(LigneCliquee(i++));
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void BM_ListeSelec_ClicLigne(benchmark::State& AEtat)
{
    TBancListe banc(LignesClic, false, {});
    int32_t ligne = LignesClic / 2;
    for (auto _ : AEtat) {
        banc.Liste->SetChoix({ligne}, {});
        if (AEtat.range(0) != 0) banc.Liste->ListeChoix->MettreAJourInfos();
        // 7919 shares no factor with 100000, so every line is chosen once before any comes back:
        // 50000, 57919, 65838 and so on, wrapping from 97514 to 5433. Two passes in a row never
        // choose the same line.
        ligne = (ligne + 7919) % LignesClic;
    }
}

void BM_QtSelection_Select(benchmark::State& AEtat)
{
    TBancQt banc(LignesClic, false);
    int32_t ligne = LignesClic / 2;
    for (auto _ : AEtat) {
        // The view is set on the proxy, so its selection model needs the proxy's indexes, not the
        // source model's. ClearAndSelect drops the previous row, which leaves a single one chosen.
        banc.Vue.selectionModel()->select(banc.Proxy.index(ligne, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ligne = (ligne + 7919) % LignesClic;
    }
}

// Like for like with our click, which paints the grid at once: the selection, then the view's
// rows painted before returning.
void BM_QtSelection_SelectEtPeindre(benchmark::State& AEtat)
{
    TBancQt banc(LignesClic, false);
    int32_t ligne = LignesClic / 2;
    for (auto _ : AEtat) {
        banc.Vue.selectionModel()->select(banc.Proxy.index(ligne, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // repaint() paints before it returns, where update() would leave the work to the event
        // loop and out of the measure.
        banc.Vue.viewport()->repaint();
        ligne = (ligne + 7919) % LignesClic;
    }
}

void Tailles(benchmark::internal::Benchmark* B)
{
    // Four runs per benchmark: each size flat (0), then as a tree (1). The benchmarks read the
    // size in range(0) and the shape in range(1), so the order of the arguments matters.
    for (const int64_t n : {10000, 100000})
        for (const int64_t arbre : {0, 1}) B->Args({n, arbre});
    B->ArgNames({"lignes", "arbre"})->Unit(benchmark::kMillisecond);
}

}   // namespace

BENCHMARK(BM_ListeSelec_Actualiser)->Apply(Tailles);
BENCHMARK(BM_QtProxy_Invalidate)->Apply(Tailles);
BENCHMARK(BM_ListeSelec_PeindreVue)->Arg(1000)->Arg(100000)->ArgName("lignes")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTableView_PeindreVue)->Arg(1000)->Arg(100000)->ArgName("lignes")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeSelec_ActualiserSansCoche)->Arg(10000)->Arg(100000)->ArgName("lignes")->Unit(benchmark::kMillisecond);
// The last two cases differ only by the declaration of incompatible lines, so the gap between them
// is the cost of examining 10000 checked lines.
BENCHMARK(BM_ListeSelec_ClicCoche)
    ->Args({0, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->ArgNames({"cochees", "incompatibilites"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtItem_SetCheckState)->Arg(0)->Arg(10000)->ArgName("cochees")->Unit(benchmark::kMillisecond);
// With 1 the pass also calls MettreAJourInfos; with 0 it times the choice alone.
BENCHMARK(BM_ListeSelec_ClicLigne)->Arg(1)->Arg(0)->ArgName("libelles")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSelection_Select)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSelection_SelectEtPeindre)->Unit(benchmark::kMillisecond);

// Widgets need a QApplication before they are made, which the stock BENCHMARK_MAIN does not
// create.
int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
