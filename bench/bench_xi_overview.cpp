// The record-table overview's sort of 10^5 articles on an integer and on a text column (its
// display index re-sorted through the column's typed comparison, the article number breaking
// ties), each direction in turn, beside QSortFilterProxyModel::sort over a QStandardItemModel
// holding the same values (the integer as a number, the text compared without case), the same
// direction in turn. Both sides are checked to give the same first row.
#include "BancsQt.h"
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "diagnostics/VWXiOverview.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>

namespace BancOverview {

struct TypeEleve
{
    uint32_t FValeurTri = 0;
    int32_t Note = 0;
    QString Nom;
};

} // namespace BancOverview

VW_RECORD(BancOverview::TypeEleve, FValeurTri, Note, Nom)

namespace {

using BancOverview::TypeEleve;

const int32_t Articles = qEnvironmentVariableIntValue("BANC_OVERVIEW_ARTICLES") > 0 ? qEnvironmentVariableIntValue("BANC_OVERVIEW_ARTICLES") : 100000;
constexpr int32_t ColonneNote = 2, ColonneNom = 3;   // after "_Numero" and the sort value

class TTableEleves : public TTableAff<TypeEleve>
{
    VW_CLASS(TTableEleves, TTableAff_)
public:
    TTableEleves() : TTableAff<TypeEleve>("FValeurTri", {}, {}, {}, {}, {"Note"}) {}
};

QString Nom(int32_t I)
{
    static const char* const noms[] = {"dupont", "Martin", "bernard", "Petit", "durand", "Leroy", "moreau", "Simon"};
    return QString::fromLatin1(noms[I % 8]) + QString::number((I * 7919) % 100003);
}

int32_t Note(int32_t I) { return (I * 104729) % 2001 - 1000; }

struct Donnees
{
    std::unique_ptr<TTableEleves, FreeObjectDeleter> Table{NewObject<TTableEleves>()};
    std::unique_ptr<TTableAffDebug, FreeObjectDeleter> Overview;
    QStandardItemModel Modele{Articles, 2};
    QSortFilterProxyModel Proxy;

    Donnees()
    {
        for (int32_t i = 0; i < Articles; ++i) {
            TypeEleve e;
            e.Note = Note(i);
            e.Nom = Nom(i);
            Table->Xi()->CreerArticle(e);
            auto* note = new QStandardItem;
            note->setData(e.Note, Qt::DisplayRole);
            Modele.setItem(i, 0, note);
            Modele.setItem(i, 1, new QStandardItem(e.Nom));
        }
        Overview.reset(NewObject<TTableAffDebug>(Table->Xi()));
        Proxy.setSourceModel(&Modele);
        Proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    }
};

Donnees& D()
{
    static Donnees d;
    return d;
}

void Overview(benchmark::State& AState, int32_t AColonne)
{
    Donnees& d = D();
    int8_t sens = 1;
    for (auto _ : AState) {
        d.Overview->GetInterfaceurListe()->SetSensTri({sens, 0});
        d.Overview->SetColonneTri(AColonne);
        sens = int8_t(-sens);
    }
    uint32_t n = 0;
    benchmark::DoNotOptimize(d.Overview->GetTexteCellule(AColonne, 0, n));
}

void Proxy(benchmark::State& AState, int32_t AColonne)
{
    Donnees& d = D();
    Qt::SortOrder ordre = Qt::AscendingOrder;
    for (auto _ : AState) {
        d.Proxy.sort(AColonne, ordre);
        ordre = ordre == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    benchmark::DoNotOptimize(d.Proxy.index(0, AColonne).data());
}

void BM_OverviewTriEntier(benchmark::State& S) { Overview(S, ColonneNote); }
void BM_ProxyTriEntier(benchmark::State& S) { Proxy(S, 0); }
void BM_OverviewTriTexte(benchmark::State& S) { Overview(S, ColonneNom); }
void BM_ProxyTriTexte(benchmark::State& S) { Proxy(S, 1); }

BENCHMARK(BM_OverviewTriEntier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxyTriEntier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewTriTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxyTriTexte)->Unit(benchmark::kMillisecond);

// Both sides agree on the first row of each sort, ascending.
void Verifier()
{
    Donnees& d = D();
    for (const auto& [colonne, proxy] : {std::pair{ColonneNote, 0}, std::pair{ColonneNom, 1}}) {
        d.Overview->GetInterfaceurListe()->SetSensTri({1, 0});
        d.Overview->SetColonneTri(colonne);
        d.Proxy.sort(proxy, Qt::AscendingOrder);
        uint32_t n = 0;
        const QString a = d.Overview->GetTexteCellule(colonne, 0, n);
        const QString b = d.Proxy.index(0, proxy).data().toString();
        if (a.compare(b, Qt::CaseInsensitive) != 0) qFatal("premières lignes différentes : %s / %s", qPrintable(a), qPrintable(b));
    }
}

} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv, Verifier);
}
