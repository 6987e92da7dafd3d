// The display table rebuilding visibility and order (MajVisibilitesEtTri) after the list's sort
// directions change, on two sort levels, over 10^5 and 10^6 rows, flat and as a three-level
// tree, beside a QSortFilterProxyModel whose lessThan compares the same two columns in the same
// directions over a QStandardItemModel of the same rows (the tree's every level mapped, as our
// table ranks every row). And the users list's rows (twenty headings each) copied into a display
// table and one heading changed in 10^3 of them, their headings' map as the table keeps it
// (copy on write) beside the same rows holding std::unordered_map and absl::flat_hash_map.
#include "BancsQt.h"
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/HashMap.h"
#include "security/TypeLoginChiffre.h"

#include <absl/container/flat_hash_map.h>
#include <unordered_map>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

using THashMapUtiBanc = THashMap<uint32_t, QString>;
using StdMapUtiBanc = std::unordered_map<uint32_t, QString>;
using AbslMapUtiBanc = absl::flat_hash_map<uint32_t, QString>;

// TTableBanc's constructor names the first five fields as text, so a field renamed here has to be
// renamed there and in VW_RECORD too. Col1 and Col2 carry the values being sorted.
struct TypeLigneBanc
{
    uint32_t FValeurTri = 0;
    bool     FVisible = false;
    uint32_t FParente = 0;
    bool     FDeployable = false;
    bool     FDeploye = false;
    int32_t  Col1 = 0;
    int32_t  Col2 = 0;
};
VW_RECORD(TypeLigneBanc, FValeurTri, FVisible, FParente, FDeployable, FDeploye, Col1, Col2)

namespace {

class TTableBanc : public TTableAff<TypeLigneBanc>
{
    VW_CLASS(TTableBanc, TTableAff_)
public:
    explicit TTableBanc(bool AArbre)
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), AArbre ? QStringLiteral("FParente") : QString(),
                    QStringLiteral("FDeployable"), QStringLiteral("FDeploye"), QStringList())
    {
    }
    // Only columns 1 and 2 carry a value. For another column number both sides become 0 and the
    // rows compare as equal. The sort direction is not an argument, so the result is the ascending
    // one.
    int32_t ComparerArticles(const TypeLigneBanc& A, const TypeLigneBanc& B, int32_t ACol) override
    {
        const int32_t a = ACol == 1 ? A.Col1 : ACol == 2 ? A.Col2 : 0;
        const int32_t b = ACol == 1 ? B.Col1 : ACol == 2 ? B.Col2 : 0;
        // Gives -1, 0 or 1 without subtracting the values themselves, which could overflow: 3
        // against 7 gives 0 - 1 = -1.
        return (a > b) - (a < b);
    }
};

struct TypeRang
{
    int32_t Col1, Col2, Pere;   // Pere: index of the parent row, -1 at the top
};

// Random columns with many duplicates; as a tree, roots of ten children of ten children each.
std::vector<TypeRang> Rangs(int32_t n, bool AArbre)
{
    // The fixed seed gives Nous and AncreQt the same rows for the same size, and repeats them from
    // one run to the next.
    std::mt19937 alea(7);
    std::vector<TypeRang> r(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Col1 takes 100 values, so at 10^5 rows about a thousand rows share each one and the
        // second sort level decides most of their order. Some rows still agree on both columns.
        r[size_t(i)] = {int32_t(alea() % 100), int32_t(alea() % 1000), -1};
        if (AArbre && i % 111 != 0) {
            // A full tree takes 111 consecutive rows: 1 root, 10 children, 100 grandchildren. Row
            // 135 belongs to the root at 135 - 24 = 111.
            const int32_t racine = i - i % 111;
            const int32_t k = i % 111 - 1;   // 0..109: ten children, then their children
            // The ten children come right after the root, then the grandchildren in tens. Row 135
            // has k = 23, so its parent is 111 + 1 + 13 / 10 = 113, and row 113 has k = 1, so its
            // parent is 111. A parent's index is always below its child's, even when the last tree
            // is cut short; both builders rely on this.
            r[size_t(i)].Pere = k < 10 ? racine : racine + 1 + (k - 10) / 10;
        }
    }
    return r;
}

void Nous(benchmark::State& AState, bool AArbre)
{
    const std::vector<TypeRang> rangs = Rangs(int32_t(AState.range(0)), AArbre);
    std::unique_ptr<TTableBanc, FreeObjectDeleter> t(NewObject<TTableBanc>(AArbre));
    std::vector<uint32_t> numeros;
    numeros.reserve(rangs.size());
    for (const TypeRang& r : rangs) {
        TypeLigneBanc l;
        l.Col1 = r.Col1;
        l.Col2 = r.Col2;
        // Pere is an index into rangs while the table wants the number CreerArticle returned,
        // hence the lookup in numeros. The parent's number is already there because parents come
        // first. 0 stands for no parent.
        l.FParente = r.Pere < 0 ? 0 : numeros[size_t(r.Pere)];
        // Set on every row, leaves and flat rows included, so that no branch differs from another
        // in its unfolded state.
        l.FDeployable = l.FDeploye = true;
        numeros.push_back(t->Xi()->CreerArticle(l));
    }
    t->SetColonnesTri({1, 2}, false);
    // The first ranking happens before the loop, so the timed passes measure a rebuild after a
    // change of direction and not the first build.
    t->MajVisibilitesEtTri();
    int8_t sens = 1;
    for (auto _ : AState) {
        // Both directions flip at each pass: the first sorts with (-1, 1), the next with (1, -1).
        // The order asked for thus always differs from the one the previous pass left.
        sens = int8_t(-sens);
        // The cast is needed because -sens is an int, which a braced list would refuse to narrow.
        t->GetInterfaceurListe()->SetSensTri({sens, int8_t(-sens)});
        t->MajVisibilitesEtTri();
        benchmark::DoNotOptimize(t->LigneEnNumero(0));
    }
}

// Holds one direction per column because QSortFilterProxyModel::sort takes a single order for the
// whole sort. Changing Sens1 or Sens2 does not reorder anything by itself: the caller must then
// call invalidate().
class TProxyDeuxColonnes : public QSortFilterProxyModel
{
public:
    int Sens1 = 1, Sens2 = 1;

protected:
    // Must stay a strict ordering, so equal values never answer true at either level. The
    // directions are applied here, which requires the proxy itself to stay in ascending order, as
    // sort(0) leaves it.
    bool lessThan(const QModelIndex& A, const QModelIndex& B) const override
    {
        const QAbstractItemModel* m = sourceModel();
        const int a1 = m->data(A.siblingAtColumn(0)).toInt(), b1 = m->data(B.siblingAtColumn(0)).toInt();
        if (a1 != b1) return Sens1 > 0 ? a1 < b1 : b1 < a1;
        const int a2 = m->data(A.siblingAtColumn(1)).toInt(), b2 = m->data(B.siblingAtColumn(1)).toInt();
        if (a2 != b2) return Sens2 > 0 ? a2 < b2 : b2 < a2;
        // Rows equal on both columns keep their source order, whatever the directions. Siblings
        // have different row numbers, so no tie is left.
        return A.row() < B.row();
    }
};

// Maps every level, as a view that shows them all would.
int64_t Parcourir(QAbstractItemModel* AModele, const QModelIndex& APere)
{
    // Asking the proxy for a row count makes it build the sorted mapping of that parent, which it
    // otherwise puts off. This call is therefore what triggers the sort of each level.
    const int n = AModele->rowCount(APere);
    int64_t total = n;
    for (int i = 0; i < n; ++i) {
        const QModelIndex e = AModele->index(i, 0, APere);
        // The recursion goes as deep as the tree, three levels here. A full tree of 111 rows
        // counts 1 + 10 + 100 = 111.
        if (AModele->hasChildren(e)) total += Parcourir(AModele, e);
    }
    return total;
}

void AncreQt(benchmark::State& AState, bool AArbre)
{
    const std::vector<TypeRang> rangs = Rangs(int32_t(AState.range(0)), AArbre);
    QStandardItemModel modele;
    modele.setColumnCount(2);
    // These pointers do not own the items: appendRow hands each one to the model, which deletes
    // them. The vector only serves to find a parent by its index.
    std::vector<QStandardItem*> items(rangs.size());
    for (size_t i = 0; i < rangs.size(); ++i) {
        auto* a = new QStandardItem;
        a->setData(rangs[i].Col1, Qt::DisplayRole);
        auto* b = new QStandardItem;
        b->setData(rangs[i].Col2, Qt::DisplayRole);
        // The parent item was stored in an earlier turn, as its index is lower. Only the column 0
        // item is kept, so children hang under that column, where Parcourir looks for them.
        QStandardItem* pere = rangs[i].Pere < 0 ? modele.invisibleRootItem() : items[size_t(rangs[i].Pere)];
        pere->appendRow({a, b});
        items[i] = a;
    }
    TProxyDeuxColonnes proxy;
    proxy.setSourceModel(&modele);
    // Without a sort column the proxy would keep the source order and never call lessThan.
    proxy.sort(0);
    if (AArbre) Parcourir(&proxy, {});
    int sens = 1;
    for (auto _ : AState) {
        sens = -sens;
        proxy.Sens1 = sens;
        proxy.Sens2 = -sens;
        // Drops the mappings, which are rebuilt when next asked for. The read on the next line is
        // thus part of the work measured: rowCount() sorts the flat list, while the tree needs
        // Parcourir to reach every parent.
        proxy.invalidate();
        benchmark::DoNotOptimize(AArbre ? Parcourir(&proxy, {}) : int64_t(proxy.rowCount()));
    }
}

void BM_TableAffPlate(benchmark::State& AState) { Nous(AState, false); }
void BM_QtProxyPlat(benchmark::State& AState) { AncreQt(AState, false); }
void BM_TableAffArbre(benchmark::State& AState) { Nous(AState, true); }
void BM_QtProxyArbre(benchmark::State& AState) { AncreQt(AState, true); }

}   // namespace

BENCHMARK(BM_TableAffPlate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtProxyPlat)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableAffArbre)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtProxyArbre)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// ---- The users list's rows: copied into a display table, then one heading changed in some.
// The same row three times, its headings' map as the display table keeps it (shared by the
// copies until one writes) and as the two common hash maps (copied whole with the row).

#define VW_LIGNE_UTILISATEUR_BANC(Nom, TypeMap)                                                                       \
    struct Nom                                                                                                        \
    {                                                                                                                 \
        uint32_t              FValeurTri = 0;                                                                         \
        bool                  FVisible = false;                                                                       \
        uint32_t              FChampParente = 0;                                                                      \
        bool                  FDeployee = false;                                                                      \
        uint32_t              NumeroUtilisateur = 0;                                                                  \
        uint32_t              NumeroRubrique = 0;                                                                     \
        TypeUtilisateur       Utilisateur;                                                                            \
        QString               LoginUtilisateur;                                                                       \
        QString               StrNomPrenom;                                                                           \
        TypeMotDePasseChiffre MotDePasseSaisi;                                                                        \
        TypeMap               Rubriques;                                                                              \
    };

// The three rows differ only in the type of Rubriques. A field added to the macro has to be added
// to the three VW_RECORD lists too.
VW_LIGNE_UTILISATEUR_BANC(TypeLigneUtiCoW, THashMapUtiBanc)
VW_LIGNE_UTILISATEUR_BANC(TypeLigneUtiStd, StdMapUtiBanc)
VW_LIGNE_UTILISATEUR_BANC(TypeLigneUtiAbsl, AbslMapUtiBanc)
VW_RECORD(TypeLigneUtiCoW, FValeurTri, FVisible, FChampParente, FDeployee, NumeroUtilisateur, NumeroRubrique, Utilisateur,
          LoginUtilisateur, StrNomPrenom, MotDePasseSaisi, Rubriques)
VW_RECORD(TypeLigneUtiStd, FValeurTri, FVisible, FChampParente, FDeployee, NumeroUtilisateur, NumeroRubrique, Utilisateur,
          LoginUtilisateur, StrNomPrenom, MotDePasseSaisi, Rubriques)
VW_RECORD(TypeLigneUtiAbsl, FValeurTri, FVisible, FChampParente, FDeployee, NumeroUtilisateur, NumeroRubrique, Utilisateur,
          LoginUtilisateur, StrNomPrenom, MotDePasseSaisi, Rubriques)

namespace {

template <typename T>
class TTableUtiBanc : public TTableAff<T>
{
    VW_CLASS(TTableUtiBanc, TTableAff_)
public:
    // The fourth name is empty because these rows have no counterpart to FDeployable. The last
    // list names two fields whose pair differs for each row, since NumeroUtilisateur is i + 1.
    TTableUtiBanc()
        : TTableAff<T>(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FChampParente"), QString(),
                       QStringLiteral("FDeployee"), QStringList{QStringLiteral("NumeroUtilisateur"), QStringLiteral("NumeroRubrique")})
    {
    }
};

// Being an ordinary function, this overload is preferred to the template below for
// THashMapUtiBanc; the other two maps go through operator[]. Both forms insert a missing key and
// overwrite an existing one.
void Ecrire(THashMapUtiBanc& AMap, uint32_t ACle, const QString& AValeur) { AMap.AddOrSetValue(ACle, AValeur); }
template <typename M>
void Ecrire(M& AMap, uint32_t ACle, const QString& AValeur)
{
    AMap[ACle] = AValeur;
}

constexpr int32_t NbRubriques = 20;

template <typename T>
std::vector<T> LignesUtilisateurs(int32_t ANombre)
{
    std::vector<T> r(static_cast<size_t>(ANombre));
    for (int32_t i = 0; i < ANombre; ++i) {
        T& l = r[size_t(i)];
        l.NumeroUtilisateur = uint32_t(i + 1);
        l.NumeroRubrique = uint32_t(i % 40 + 1);
        l.LoginUtilisateur = QStringLiteral("utilisateur.%1").arg(i);
        l.StrNomPrenom = QStringLiteral("Nom%1 Prénom%1").arg(i);
        l.Utilisateur.Ident = uint32_t(i + 1);
        l.Utilisateur.Nom = QStringLiteral("Nom%1").arg(i);
        // Each text is built separately, but a copied QString shares its characters, so copying a
        // std or absl map costs its storage and 20 reference counts rather than the texts. For i =
        // 9 and f = 3 the text is "Rubrique 2 de la famille 3".
        for (uint32_t f = 1; f <= NbRubriques; ++f) Ecrire(l.Rubriques, f, QStringLiteral("Rubrique %1 de la famille %2").arg(i % 7).arg(f));
    }
    return r;
}

// Copying 10^5 rows into the display table.
template <typename T>
void CopieUtilisateurs(benchmark::State& AState)
{
    const std::vector<T> lignes = LignesUtilisateurs<T>(int32_t(AState.range(0)));
    for (auto _ : AState) {
        std::unique_ptr<TTableUtiBanc<T>, FreeObjectDeleter> table(NewObject<TTableUtiBanc<T>>());
        for (const T& l : lignes) benchmark::DoNotOptimize(table->Xi()->CreerArticle(l));
        AState.PauseTiming();
        // Freed here by hand while the clock is stopped; left to the end of the scope, the
        // destruction of the table would be timed.
        table.reset();
        AState.ResumeTiming();
    }
}

// One heading changed in 10^3 rows of the filled table: read, write, store.
template <typename T>
void EcritureRubrique(benchmark::State& AState)
{
    const std::vector<T> lignes = LignesUtilisateurs<T>(int32_t(AState.range(0)));
    std::unique_ptr<TTableUtiBanc<T>, FreeObjectDeleter> table(NewObject<TTableUtiBanc<T>>());
    std::vector<uint32_t> numeros;
    for (const T& l : lignes) numeros.push_back(table->Xi()->CreerArticle(l));
    int32_t tour = 0;
    for (auto _ : AState) {
        ++tour;
        for (size_t i = 0; i < 1000; ++i) {
            // Steps of 97 spread the thousand writes over the table: the last index is 999 * 97 =
            // 96903, so with 10^5 rows they are all different and the modulo only matters for a
            // smaller table.
            const uint32_t n = numeros[(i * 97) % numeros.size()];
            // A new row each time, so nothing read from the previous article is carried over.
            T c{};
            table->Xi()->LireArticle(n, c);
            // The keys run from 1 to 20 and all exist already, so this replaces a value and the
            // map does not grow. The pass number in the text makes the value differ from the one
            // written in the previous pass.
            Ecrire(c.Rubriques, uint32_t(i % NbRubriques + 1), QStringLiteral("Changée %1").arg(tour));
            benchmark::DoNotOptimize(table->Xi()->ModifierArticle(n, c));
        }
    }
}

void BM_UtilisateursCopieCoW(benchmark::State& AState) { CopieUtilisateurs<TypeLigneUtiCoW>(AState); }
void BM_UtilisateursCopieStd(benchmark::State& AState) { CopieUtilisateurs<TypeLigneUtiStd>(AState); }
void BM_UtilisateursCopieAbsl(benchmark::State& AState) { CopieUtilisateurs<TypeLigneUtiAbsl>(AState); }
void BM_UtilisateursEcritureCoW(benchmark::State& AState) { EcritureRubrique<TypeLigneUtiCoW>(AState); }
void BM_UtilisateursEcritureStd(benchmark::State& AState) { EcritureRubrique<TypeLigneUtiStd>(AState); }
void BM_UtilisateursEcritureAbsl(benchmark::State& AState) { EcritureRubrique<TypeLigneUtiAbsl>(AState); }

}   // namespace

BENCHMARK(BM_UtilisateursCopieCoW)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisateursCopieStd)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisateursCopieAbsl)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisateursEcritureCoW)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisateursEcritureStd)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisateursEcritureAbsl)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
