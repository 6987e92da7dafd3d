// The generic selection content over a display table in a check list of 10^4 and 10^5 lines
// (groups of ten lines, every group expanded, its check computed from its lines and propagated
// to them), beside a QStandardItemModel of the same rows whose group items are
// Qt::ItemIsAutoTristate, under a QSortFilterProxyModel shown in a QTreeView:
// - a refill restoring the choice (one line in ten) by reference after the record table was
//   emptied and reloaded with new article numbers, against the model rebuilt, the same references
//   checked again and the proxy invalidated;
// - the general box clicked ("check all", then "uncheck all"), against setCheckState on every
//   item and the proxy invalidated; and the same click after a change of one record each time;
// - 10^3 group lines checked at once, each check propagating to its 10 lines, against
//   setCheckState on the same items (group, then its lines) and the proxy invalidated; and one
//   click on a group's check box, with the list's follow-up, against one group's items;
// - the general box asked 100 times as the title row's paints ask it, which must not grow with
//   the lines, and the walk over every article that the box costs when the choice moved.
#include "BancsQt.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QImage>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

struct TypeLigneBancSelecAff
{
    uint32_t FValeurTri = 0;
    bool     FVisible = false;
    uint32_t FParente = 0;
    bool     FDeployable = false;
    bool     FDeploye = false;
    uint32_t NumeroRef = 0;
    int32_t  Ordre = 0;
};
VW_RECORD(TypeLigneBancSelecAff, FValeurTri, FVisible, FParente, FDeployable, FDeploye, NumeroRef, Ordre)

namespace {

constexpr int32_t LignesParGroupe = 10;
constexpr int32_t GroupesCliques = 1000;
constexpr uint32_t RefGroupes = 10000000;

class TTableBanc : public TTableAff<TypeLigneBancSelecAff>
{
    VW_CLASS(TTableBanc, TTableAff_)
public:
    TTableBanc()
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FParente"),
                    QStringLiteral("FDeployable"), QStringLiteral("FDeploye"), QStringList{QStringLiteral("NumeroRef")})
    {
    }
    int32_t ComparerArticles(const TypeLigneBancSelecAff& A, const TypeLigneBancSelecAff& B, int32_t ACol) override
    {
        return ACol == -1 ? (A.Ordre > B.Ordre) - (A.Ordre < B.Ordre) : 0;
    }
    QString GetTexteChampStd(uint32_t, const TypeLigneBancSelecAff& C, int32_t) override
    {
        return QString::number(C.NumeroRef);
    }
    // n lines: n / 11 groups of ten lines each.
    void Charger(int32_t ANombre)
    {
        const int32_t groupes = ANombre / (LignesParGroupe + 1);
        int32_t ordre = 0;
        for (int32_t g = 0; g < groupes; ++g) {
            TypeLigneBancSelecAff c;
            c.FDeployable = c.FDeploye = true;
            c.NumeroRef = RefGroupes + uint32_t(g);
            c.Ordre = ++ordre;
            const uint32_t pere = Xi()->CreerArticle(c);
            for (int32_t l = 0; l < LignesParGroupe; ++l) {
                TypeLigneBancSelecAff f;
                f.FParente = pere;
                f.NumeroRef = uint32_t(g * LignesParGroupe + l + 1);
                f.Ordre = ++ordre;
                Xi()->CreerArticle(f);
            }
        }
    }
};

class TContenuBanc : public TContenuSelecAff<TypeLigneBancSelecAff>
{
public:
    using TContenuSelecAff::TContenuSelecAff;
    void Invalider() { ChoixModifie(); }
    int64_t NbEtatsGeneraux = 0;
    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override
    {
        ++NbEtatsGeneraux;
        return TContenuSelecAff::GetEtatCocheGenerale(AListe);
    }
};

struct TBancSelecAff
{
    TTableBanc* Table = NewObject<TTableBanc>();
    std::unique_ptr<TContenuBanc, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste{TListeSelec::CreateIntegree(nullptr, nullptr)};
    int32_t Nombre;

    explicit TBancSelecAff(int32_t ANombre) : Nombre(ANombre)
    {
        Table->Charger(ANombre);
        Contenu.reset(NewObject<TContenuBanc>(Table));
        Liste->resize(400, 600);
        Liste->show();
        Liste->DefinirColonnes({0}, {120}, {}, {});
        Liste->DefinirLignesTitre({1.0});
        Liste->SetContenu(Contenu.get(), {TypeOptionListeSelec::cSelecAvecCheck});
        QApplication::processEvents();
    }
    ~TBancSelecAff() { Liste.reset(); }
    // The lines of the groups' first lines: one line in eleven.
    TypeLignesSelec LignesChoisies() const
    {
        TypeLignesSelec r;
        for (int32_t l = 1; l < Liste->NbLignes(); l += LignesParGroupe + 1) r.append(l);
        return r;
    }
};

// The same rows. QStandardItemModel leaves Qt::ItemIsAutoTristate to QTreeWidget: a group item's
// check is computed from its lines here, as the content computes it.
struct TBancQt
{
    QStandardItemModel Modele;
    QSortFilterProxyModel Proxy;
    QTreeView Vue;
    QList<QStandardItem*> Groupes;
    QList<QStandardItem*> Lignes;

    explicit TBancQt(int32_t ANombre)
    {
        Charger(ANombre, {});
        Proxy.setSourceModel(&Modele);
        Vue.setModel(&Proxy);
        Vue.setUniformRowHeights(true);
        Vue.resize(400, 600);
        Vue.expandAll();
        Vue.show();
        QApplication::processEvents();
    }
    static void EtatDepuisLignes(QStandardItem* AGroupe)
    {
        int32_t cochees = 0;
        for (int32_t l = 0; l < AGroupe->rowCount(); ++l) cochees += AGroupe->child(l)->checkState() == Qt::Checked;
        AGroupe->setCheckState(cochees == 0                    ? Qt::Unchecked
                               : cochees == AGroupe->rowCount() ? Qt::Checked
                                                                : Qt::PartiallyChecked);
    }
    void Charger(int32_t ANombre, const QSet<uint32_t>& ACochees)
    {
        Modele.clear();
        Groupes.clear();
        Lignes.clear();
        const int32_t groupes = ANombre / (LignesParGroupe + 1);
        for (int32_t g = 0; g < groupes; ++g) {
            auto* groupe = new QStandardItem(QString::number(RefGroupes + uint32_t(g)));
            groupe->setFlags(groupe->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            QList<QStandardItem*> fils;
            for (int32_t l = 0; l < LignesParGroupe; ++l) {
                const uint32_t ref = uint32_t(g * LignesParGroupe + l + 1);
                auto* f = new QStandardItem(QString::number(ref));
                f->setCheckable(true);
                f->setCheckState(ACochees.contains(ref) ? Qt::Checked : Qt::Unchecked);
                fils.append(f);
                Lignes.append(f);
            }
            groupe->appendRows(fils);
            EtatDepuisLignes(groupe);
            Modele.appendRow(groupe);
            Groupes.append(groupe);
        }
    }
};

void Tailles(benchmark::internal::Benchmark* B)
{
    B->Arg(10000)->Arg(100000)->ArgName("lignes")->Unit(benchmark::kMillisecond);
}

// ---- Refill after the table was emptied and reloaded

void BM_SelecAff_RemplirApresRechargement(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    banc.Liste->SetLignesChoisies(banc.LignesChoisies());
    const int32_t choisis = banc.Contenu->NumerosAjoutes().Count();
    for (auto _ : AEtat) {
        banc.Table->Xi()->Vider();
        banc.Table->Charger(banc.Nombre);
        banc.Liste->Actualiser(true);
    }
    if (banc.Contenu->NumerosAjoutes().Count() != choisis) AEtat.SkipWithError("choice not restored");
    AEtat.counters["choisis"] = choisis;
}

void BM_QtModele_RemplirApresRechargement(benchmark::State& AEtat)
{
    TBancQt banc(int32_t(AEtat.range(0)));
    QSet<uint32_t> cochees;
    for (int32_t i = 0; i < banc.Lignes.size(); i += LignesParGroupe) cochees.insert(banc.Lignes[i]->text().toUInt());
    for (auto _ : AEtat) {
        // the checked references read from the items, the rows rebuilt with them
        QSet<uint32_t> refs;
        for (QStandardItem* l : banc.Lignes)
            if (l->checkState() == Qt::Checked) refs.insert(l->text().toUInt());
        banc.Charger(int32_t(AEtat.range(0)), refs.isEmpty() ? cochees : refs);
        banc.Proxy.invalidate();
        banc.Vue.expandAll();
    }
}

// ---- The general box: check all, then uncheck all

void BM_SelecAff_CocheGenerale(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    for (auto _ : AEtat) banc.Liste->BasculerCocheGenerale();
    AEtat.counters["lignes"] = banc.Liste->NbLignes();
}

void BM_QtModele_CocheGenerale(benchmark::State& AEtat)
{
    TBancQt banc(int32_t(AEtat.range(0)));
    Qt::CheckState etat = Qt::Checked;
    for (auto _ : AEtat) {
        for (QStandardItem* l : banc.Lignes) l->setCheckState(etat);
        for (QStandardItem* g : banc.Groupes) TBancQt::EtatDepuisLignes(g);
        banc.Proxy.invalidate();
        etat = etat == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    }
}

// The same click after one record was changed each time: what the content keeps of the table
// (reference groups, children, descendants) is read again at every click.
void BM_SelecAff_CocheGeneraleApresModification(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    const uint32_t n = banc.Table->LigneEnNumero(1);
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        const TypeLigneBancSelecAff c = banc.Table->Xi()->GetContenu(n);
        banc.Table->Xi()->ModifierArticle(n, c);
        AEtat.ResumeTiming();
        banc.Liste->BasculerCocheGenerale();
    }
}

// ---- 10^3 groups checked at once, each propagating to its 10 lines, then one group clicked

void BM_SelecAff_CocherGroupes(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    QList<uint32_t> groupes;
    for (int32_t l = 0; l < banc.Liste->NbLignes() && groupes.size() < GroupesCliques; l += LignesParGroupe + 1)
        groupes.append(banc.Table->LigneEnNumero(l));
    int32_t cochees = 0;
    for (auto _ : AEtat) {
        // the content checks the groups' lines, the list takes the lines it answers
        QList<uint32_t> numeros = groupes;
        banc.Contenu->CocherArticles(banc.Liste.get(), 1, numeros);
        banc.Liste->SetLignesChoisies(banc.Table->NumerosEnLignes(numeros));
        AEtat.PauseTiming();
        cochees = banc.Contenu->NumerosAjoutes().Count();
        numeros.clear();
        banc.Contenu->CocherArticles(banc.Liste.get(), 2, numeros);
        banc.Liste->SetLignesChoisies({});
        AEtat.ResumeTiming();
    }
    AEtat.counters["groupes"] = double(groupes.size());
    AEtat.counters["cochees"] = cochees;
}

void BM_QtModele_CocherGroupes(benchmark::State& AEtat)
{
    TBancQt banc(int32_t(AEtat.range(0)));
    const int32_t groupes = std::min(GroupesCliques, int32_t(banc.Groupes.size()));
    for (auto _ : AEtat) {
        for (int32_t g = 0; g < groupes; ++g) {
            QStandardItem* groupe = banc.Groupes[g];
            groupe->setCheckState(Qt::Checked);
            for (int32_t l = 0; l < groupe->rowCount(); ++l) groupe->child(l)->setCheckState(Qt::Checked);
        }
        banc.Proxy.invalidate();
        AEtat.PauseTiming();
        for (int32_t g = 0; g < groupes; ++g) {
            QStandardItem* groupe = banc.Groupes[g];
            groupe->setCheckState(Qt::Unchecked);
            for (int32_t l = 0; l < groupe->rowCount(); ++l) groupe->child(l)->setCheckState(Qt::Unchecked);
        }
        AEtat.ResumeTiming();
    }
}

// One click on a group's check box (checked, then unchecked), with what the list does after it.
void BM_SelecAff_CliquerGroupe(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    const int32_t ligne = (banc.Liste->NbLignes() / 2) / (LignesParGroupe + 1) * (LignesParGroupe + 1);
    for (auto _ : AEtat) {
        // what the frame asks of the content on a click of the line's check box
        bool accepte = banc.Contenu->AutoriserSelection(banc.Liste.get(), ligne, -1);
        banc.Contenu->SurRequeteSelection(banc.Liste.get(), ligne, -1, accepte);
        if (accepte) banc.Liste->BasculerCoche(ligne, 0);
    }
}

void BM_QtModele_CliquerGroupe(benchmark::State& AEtat)
{
    TBancQt banc(int32_t(AEtat.range(0)));
    QStandardItem* groupe = banc.Groupes[banc.Groupes.size() / 2];
    for (auto _ : AEtat) {
        const Qt::CheckState etat = groupe->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        groupe->setCheckState(etat);
        for (int32_t l = 0; l < groupe->rowCount(); ++l) groupe->child(l)->setCheckState(etat);
        banc.Proxy.invalidate();
    }
}

// ---- The title row and its general box

void BM_SelecAff_PeindreTitre(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    banc.Liste->SetLignesChoisies(banc.LignesChoisies());
    banc.Contenu->NbEtatsGeneraux = 0;
    // what the title row's paint asks for its general box, 100 times
    for (auto _ : AEtat)
        for (int32_t i = 0; i < 100; ++i) benchmark::DoNotOptimize(banc.Liste->GetEtatCoche(-1));
    AEtat.counters["boites"] = double(banc.Contenu->NbEtatsGeneraux);
    AEtat.counters["etat"] = double(int32_t(banc.Liste->GetEtatCoche(-1)));
}

// What each paint would cost if the box were computed again: a walk over every article.
void BM_SelecAff_EtatCocheGeneraleRecalcule(benchmark::State& AEtat)
{
    TBancSelecAff banc(int32_t(AEtat.range(0)));
    banc.Liste->SetLignesChoisies(banc.LignesChoisies());
    for (auto _ : AEtat) {
        banc.Contenu->Invalider();
        benchmark::DoNotOptimize(banc.Contenu->GetEtatCocheGenerale(banc.Liste.get()));
    }
}

}   // namespace

BENCHMARK(BM_SelecAff_RemplirApresRechargement)->Apply(Tailles);
BENCHMARK(BM_QtModele_RemplirApresRechargement)->Apply(Tailles);
BENCHMARK(BM_SelecAff_CocheGenerale)->Apply(Tailles);
BENCHMARK(BM_QtModele_CocheGenerale)->Apply(Tailles);
BENCHMARK(BM_SelecAff_CocheGeneraleApresModification)->Apply(Tailles);
BENCHMARK(BM_SelecAff_CocherGroupes)->Apply(Tailles);
BENCHMARK(BM_QtModele_CocherGroupes)->Apply(Tailles);
BENCHMARK(BM_SelecAff_CliquerGroupe)->Apply(Tailles);
BENCHMARK(BM_QtModele_CliquerGroupe)->Apply(Tailles);
BENCHMARK(BM_SelecAff_PeindreTitre)->Apply(Tailles);
BENCHMARK(BM_SelecAff_EtatCocheGeneraleRecalcule)->Apply(Tailles);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
