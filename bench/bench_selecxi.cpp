// The record-number selection content filled with 10^5 numbers in a real list offscreen (the
// content's fill and the list's refill of its grid, the choice kept by number):
// - without an index, the typed content sorting the given numbers by their records' keys;
// - on an index over the same keys, listing what the index holds, and the given numbers passed
//   through the index's sort;
// beside std::stable_sort of the same (key, number) pairs, the anchor, and std::stable_sort of the
// numbers decorated with their records compared as the content compares them (like for like with
// the fill without index, the list's part aside); and, to show what reading each record once
// saves, the same numbers in the same merge sort reading both records at every comparison.
#include "BancsQt.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXiType.h"
#include "database/IndexXi.h"
#include "database/Xi.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

struct TypeLigneBancSelecXi
{
    int32_t Cle = 0;
    QString Nom;
};
VW_RECORD(TypeLigneBancSelecXi, Cle, Nom)

namespace {

constexpr int32_t NbArticles = 100000;

class TContenuBanc : public TContenuSelecXiType<TypeLigneBancSelecXi>
{
    VW_CLASS(TContenuBanc, TContenuSelecXi)
public:
    using inherited::inherited;
    int32_t ComparerArticles(const TypeLigneBancSelecXi& A, const TypeLigneBancSelecXi& B) override
    {
        return (A.Cle > B.Cle) - (A.Cle < B.Cle);
    }
    void GetTexteChampStd(QString& ATexte, uint32_t, const TypeLigneBancSelecXi& A, int32_t) override { ATexte = A.Nom; }
};

// 10^5 records of random keys with many repeats, created in random order; the numbers given in
// another random order; one in ten chosen.
struct TDonnees
{
    std::unique_ptr<TXi<TypeLigneBancSelecXi>, FreeObjectDeleter> Table{NewObject<TXi<TypeLigneBancSelecXi>>()};
    TIndexComparaison_* Index = nullptr;
    QList<uint32_t> Numeros;
    QList<uint32_t> Choisis;
    std::vector<int32_t> Cles;   // by number - 1

    TDonnees()
    {
        std::mt19937 alea(2026);
        for (int32_t i = 0; i < NbArticles; ++i) {
            const int32_t cle = int32_t(alea() % (NbArticles / 4));
            Cles.push_back(cle);
            Numeros.append(Table->Creer(TypeLigneBancSelecXi{cle, QStringLiteral("ville %1").arg(cle)}));
        }
        Index = Table->CreerIndex(false, {QStringLiteral("Cle")});
        std::shuffle(Numeros.begin(), Numeros.end(), alea);
        for (int32_t i = 0; i < NbArticles; i += 10) Choisis.append(Numeros[i]);
    }
};

TDonnees& Donnees()
{
    static TDonnees d;
    return d;
}

enum Genre : int64_t { SansIndex = 0, IndexSeul = 1, IndexEtNumeros = 2 };

// One fill: the list refilled keeping its choice, as after a change of the records.
void BM_SelecXi_Remplir(benchmark::State& AEtat)
{
    TDonnees& d = Donnees();
    std::unique_ptr<TContenuBanc, FreeObjectDeleter> contenu;
    switch (AEtat.range(0)) {
    case SansIndex: contenu.reset(NewObject<TContenuBanc>(d.Table.get(), nullptr, d.Numeros, d.Choisis)); break;
    case IndexSeul: contenu.reset(NewObject<TContenuBanc>(d.Index, d.Choisis)); break;
    default: contenu.reset(NewObject<TContenuBanc>(d.Index, d.Numeros, d.Choisis)); break;
    }
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    liste->DefinirColonnes({0}, {120}, {}, {});
    liste->resize(300, 400);
    if (!liste->SetContenu(contenu.get(), {TypeOptionListeSelec::cSelecAvecMultiSelection})) AEtat.SkipWithError("fill");
    for (auto _ : AEtat) {
        liste->Actualiser(true);
        benchmark::DoNotOptimize(liste->NbLignes());
    }
    if (liste->NbLignes() != NbArticles || liste->GetLignesAjoutees().size() != d.Choisis.size())
        AEtat.SkipWithError("wrong lines");
    AEtat.SetItemsProcessed(AEtat.iterations() * NbArticles);
}

// The anchor: the same keys decorated with their numbers, stably sorted.
void BM_StdStableSort(benchmark::State& AEtat)
{
    TDonnees& d = Donnees();
    std::vector<std::pair<int32_t, uint32_t>> paires;
    paires.reserve(size_t(NbArticles));
    for (auto _ : AEtat) {
        paires.clear();
        for (const uint32_t n : d.Numeros) paires.emplace_back(d.Cles[n - 1], n);
        std::stable_sort(paires.begin(), paires.end());
        benchmark::DoNotOptimize(paires.data());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NbArticles);
}

// The numbers decorated with their stored records, read once, then compared by key and number.
void BM_StdStableSortArticles(benchmark::State& AEtat)
{
    TDonnees& d = Donnees();
    struct TDecore
    {
        const TypeLigneBancSelecXi* Article;
        uint32_t Numero;
    };
    std::vector<TDecore> decores;
    decores.reserve(size_t(NbArticles));
    for (auto _ : AEtat) {
        decores.clear();
        for (const uint32_t n : d.Numeros)
            decores.push_back({static_cast<const TypeLigneBancSelecXi*>(d.Table->ValeursDe(n)), n});
        std::stable_sort(decores.begin(), decores.end(), [](const TDecore& A, const TDecore& B) {
            if (A.Article->Cle != B.Article->Cle) return A.Article->Cle < B.Article->Cle;
            return A.Numero < B.Numero;
        });
        benchmark::DoNotOptimize(decores.data());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NbArticles);
}

// Each comparison reads its two records into copies, as a sort without decoration does.
void BM_SelecXi_TriLectureParComparaison(benchmark::State& AEtat)
{
    TDonnees& d = Donnees();
    std::unique_ptr<TContenuBanc, FreeObjectDeleter> contenu(NewObject<TContenuBanc>(d.Table.get(), nullptr, d.Numeros, d.Choisis));
    TContenuBanc* c = contenu.get();
    TXi<TypeLigneBancSelecXi>* table = d.Table.get();
    std::vector<uint32_t> numeros;
    for (auto _ : AEtat) {
        numeros.assign(d.Numeros.begin(), d.Numeros.end());
        TMergeSort<uint32_t>::Sort(numeros.data(), int32_t(numeros.size()), [c, table](uint32_t A, uint32_t B) {
            if (A == B) return 0;
            TypeLigneBancSelecXi a, b;
            table->LireArticle(A, &a);
            table->LireArticle(B, &b);
            if (const int32_t r = c->ComparerArticles(a, b)) return r;
            return A < B ? -1 : 1;
        });
        benchmark::DoNotOptimize(numeros.data());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * NbArticles);
}

}   // namespace

BENCHMARK(BM_SelecXi_Remplir)->Arg(SansIndex)->Arg(IndexSeul)->Arg(IndexEtNumeros)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStableSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStableSortArticles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelecXi_TriLectureParComparaison)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv, [] { Donnees(); }); }
