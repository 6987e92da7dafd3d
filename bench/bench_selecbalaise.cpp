// The tree-capable selection content rebuilt on a change of grouping, 10^4 and 10^5 lines in a
// check list: a screen whose lines are people (kind 2, some shown under two categories) grouped
// by team or by site (categories of fifty lines), sorted by a sort-text function on their names;
// one person in ten checked by the user and one category in four collapsed, both carried to the
// new tree by reference. Beside it, on the same lines and names:
// - std::stable_sort of the same sort keys (rank character and name, compared as the content
//   compares them, ties in creation order): the sort alone, without the tree or the choices;
// - the same tree built in a QStandardItemModel (people checked and categories collapsed again by
//   reference) under a QSortFilterProxyModel sorting case-insensitively by locale, shown in a
//   QTreeView whose collapsed categories are set again.
#include "BancsQt.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/containers/CollationService.h"
#include "core/text/Comparaisons.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t ParCategorie = 50;

// The lines of both groupings: categories and the people under them, in the order the screen adds them.
struct TypeLigneBanc
{
    TypeGenreLigne  Genre;
    uint32_t        Ref;
    TypeIndentation Indentation;
};

struct TypeDonneesBanc
{
    std::vector<QString>       Noms;         // by person reference (index = ref)
    std::vector<TypeLigneBanc> Groupes[2];   // by team, by site
    QSet<uint32_t>             Cochees;      // people checked by the user at the start
    QSet<uint32_t>             Repliees;     // categories collapsed by the user at the start
};

// n lines per grouping; one person in ten appears under a second category.
TypeDonneesBanc GenererDonnees(int32_t ANombre)
{
    TypeDonneesBanc d;
    std::mt19937 alea(105);
    const int32_t categories = std::max(1, ANombre / (ParCategorie + 1));
    const int32_t personnes = ANombre - categories;
    const int32_t fiches = personnes - personnes / 10;
    static const char* const syllabes[] = {"ma", "ré", "lo", "du", "pé", "ti", "zo", "ba", "ël", "gu", "ni", "sa"};
    d.Noms.resize(size_t(fiches) + 1);
    for (int32_t i = 1; i <= fiches; ++i) {
        QString nom;
        for (int32_t s = 0; s < 3; ++s) nom += QString::fromUtf8(syllabes[alea() % 12]);
        nom[0] = nom[0].toUpper();
        d.Noms[size_t(i)] = nom + QString::number(alea() % 100);
    }
    for (int32_t g = 0; g < 2; ++g) {
        std::vector<uint32_t> ordre(static_cast<size_t>(personnes));
        for (int32_t p = 0; p < personnes; ++p) ordre[size_t(p)] = uint32_t(p % fiches + 1);
        std::shuffle(ordre.begin(), ordre.end(), alea);
        // the same categories (kind 1) in both groupings, holding other people
        size_t p = 0;
        for (int32_t c = 0; c < categories; ++c) {
            d.Groupes[g].push_back({1, uint32_t(c + 1), 0});
            if (g == 0 && c % 4 == 1) d.Repliees.insert(uint32_t(c + 1));
            for (int32_t k = 0; k < ParCategorie && p < ordre.size(); ++k) d.Groupes[g].push_back({2, ordre[p++], 1});
        }
        while (p < ordre.size()) d.Groupes[g].push_back({2, ordre[p++], 1});
    }
    for (int32_t i = 1; i <= fiches; i += 10) d.Cochees.insert(uint32_t(i));
    return d;
}

const TypeCliquabiliteLigne Categorie{TypeCliquabilite::cNonSelectionnable, TypeCliquabilite::cCategorie,
                                      TypeCliquabilite::cDeployee};

class TContenuBanc : public TContenuSelecBalaise
{
public:
    const TypeDonneesBanc* Donnees = nullptr;
    int32_t                Regroupement = 0;

    void RemplirLignes() override
    {
        TTableAffBalaise* t = GetTableAff();
        for (const TypeLigneBanc& l : Donnees->Groupes[Regroupement])
            t->AjouterLigne(l.Genre, l.Ref, 0, l.Indentation, l.Genre == 2 ? TypeCliquabiliteLigne() : Categorie,
                            TypeEtatCoche::cEtatDecoche, TypeSelectionLigne::cSelectionInitiale);
    }
    QString GetTexteChampLigne(uint32_t, const TypeContenuLigne& AContenu, int32_t) override
    {
        return AContenu.GenreLigne == 2 ? Donnees->Noms[AContenu.NumeroRef] : QString::number(AContenu.NumeroRef);
    }
};

QString TexteDeTri(const TypeDonneesBanc& ADonnees, const TypeLigneBanc& ALigne)
{
    return ALigne.Genre == 2 ? ADonnees.Noms[ALigne.Ref] : QString::number(ALigne.Ref);
}

struct TBancBalaise
{
    TypeDonneesBanc                                  Donnees;
    std::unique_ptr<TContenuBanc, FreeObjectDeleter> Contenu{NewObject<TContenuBanc>()};
    std::unique_ptr<TListeSelec>                     Liste{TListeSelec::CreateIntegree(nullptr, nullptr)};

    explicit TBancBalaise(int32_t ANombre) : Donnees(GenererDonnees(ANombre))
    {
        Contenu->Donnees = &Donnees;
        Contenu->SetMethodeTriParChaine(nullptr, [this](const TypeContenuLigne& ALigne, uint8_t&) {
            return Contenu->GetTexteChampLigne(0, ALigne, 0);
        });
        // a list placed on a screen grows to show every line: held at the view's size, as on a form
        Liste->SetHauteurMax(600);
        Liste->resize(400, 600);
        Liste->show();
        Liste->DefinirColonnes({0}, {120}, {}, {});
        Liste->DefinirLignesTitre({1.0});
        Liste->DefinirTri(0, 1, -1, 0);
        Liste->SetContenu(Contenu.get(), {TypeOptionListeSelec::cSelecAvecCheck});
        QApplication::processEvents();
        // the user's checks and collapsed categories
        TypeLignesSelec cochees;
        for (int32_t l = 0; l < Liste->NbLignes(); ++l) {
            const TypeContenuLigne c = Contenu->GetContenuLigne(l);
            if (c.GenreLigne == 2 && Donnees.Cochees.contains(c.NumeroRef)) cochees.append(l);
        }
        Liste->SetLignesChoisies(cochees);
        Replier();
    }
    ~TBancBalaise() { Liste.reset(); }
    void Replier()
    {
        TXiTableAffListeSelec<TypeContenuLigne>* xi = Contenu->GetXiAff();
        for (const uint32_t n : xi->GetNumerosArticles()) {
            const TypeContenuLigne c = xi->GetContenu(n);
            if (c.GenreLigne == 2 || !Donnees.Repliees.contains(c.NumeroRef)) continue;
            TypeContenuLigne r = c;
            r.FEstDeploye = false;
            xi->ModifierArticle(n, r);
        }
        Contenu->SurDeploiement(Liste.get(), -1, false);
    }
};

}   // namespace

namespace {

void Tailles(benchmark::internal::Benchmark* B)
{
    B->Arg(10000)->Arg(100000)->ArgName("lignes")->Unit(benchmark::kMillisecond);
}

// ---- The content: a change of grouping, the choices following their references

void BM_SelecBalaise_Regroupement(benchmark::State& AEtat)
{
    TBancBalaise banc(int32_t(AEtat.range(0)));
    const int32_t cochees = banc.Contenu->NumerosAjoutes().Count();
    for (auto _ : AEtat) {
        banc.Contenu->AvantChangementTri(banc.Liste.get());
        banc.Contenu->Regroupement ^= 1;
        banc.Contenu->ApresChangementTri(banc.Liste.get());
    }
    // both groupings show every person the same number of times: the choice keeps its size
    if (banc.Contenu->NumerosAjoutes().Count() != cochees) AEtat.SkipWithError("choix non restauré");
    AEtat.counters["cochees"] = cochees;
    AEtat.counters["lignes"] = banc.Liste->NbLignes();
    AEtat.counters["hauteur"] = banc.Liste->height();
}

// ---- The same keys sorted stably, as the content orders its lines

void BM_StableSort_Regroupement(benchmark::State& AEtat)
{
    const TypeDonneesBanc d = GenererDonnees(int32_t(AEtat.range(0)));
    int32_t g = 0;
    for (auto _ : AEtat) {
        g ^= 1;
        struct Cle { QString Texte; int32_t Ordre; };
        std::vector<Cle> cles;
        cles.reserve(d.Groupes[g].size());
        int32_t ordre = 0;
        for (const TypeLigneBanc& l : d.Groupes[g]) cles.push_back({QLatin1Char('5') + TexteDeTri(d, l), ++ordre});
        std::stable_sort(cles.begin(), cles.end(), [](const Cle& A, const Cle& B) {
            int32_t r = 0;
            ComparerChainesSansCasse(A.Texte, B.Texte, r);
            return r < 0;
        });
        benchmark::DoNotOptimize(cles.data());
    }
}

// ---- The same tree in Qt's models: built again, checks and collapsed categories set by reference

struct TBancQt
{
    TypeDonneesBanc       Donnees;
    QStandardItemModel    Modele;
    QSortFilterProxyModel Proxy;
    QTreeView             Vue;
    int32_t               Regroupement = 0;

    explicit TBancQt(int32_t ANombre) : Donnees(GenererDonnees(ANombre))
    {
        Proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        Proxy.setSortLocaleAware(true);
        Proxy.setSourceModel(&Modele);
        Vue.setModel(&Proxy);
        Vue.setUniformRowHeights(true);
        Vue.resize(400, 600);
        Vue.show();
        Construire(Donnees.Cochees, Donnees.Repliees);
        QApplication::processEvents();
    }
    // The checked people and the collapsed categories read from the tree shown, then the tree of
    // the grouping built again with them.
    void Regrouper()
    {
        QSet<uint32_t> cochees, repliees;
        for (int32_t c = 0; c < Modele.rowCount(); ++c) {
            QStandardItem* categorie = Modele.item(c);
            if (!Vue.isExpanded(Proxy.mapFromSource(categorie->index())))
                repliees.insert(categorie->data(Qt::UserRole).toUInt());
            for (int32_t f = 0; f < categorie->rowCount(); ++f)
                if (categorie->child(f)->checkState() == Qt::Checked)
                    cochees.insert(categorie->child(f)->data(Qt::UserRole).toUInt());
        }
        Regroupement ^= 1;
        Construire(cochees, repliees);
    }
    void Construire(const QSet<uint32_t>& ACochees, const QSet<uint32_t>& ARepliees)
    {
        Modele.clear();
        QStandardItem* categorie = nullptr;
        QList<QStandardItem*> fils;
        QList<QStandardItem*> categories;
        const auto fermer = [&] {
            if (categorie) categorie->appendRows(fils);
            fils.clear();
        };
        for (const TypeLigneBanc& l : Donnees.Groupes[Regroupement]) {
            auto* item = new QStandardItem(TexteDeTri(Donnees, l));
            item->setData(l.Ref, Qt::UserRole);
            if (l.Genre != 2) {
                fermer();
                categorie = item;
                categories.append(item);
                continue;
            }
            item->setCheckable(true);
            item->setCheckState(ACochees.contains(l.Ref) ? Qt::Checked : Qt::Unchecked);
            fils.append(item);
        }
        fermer();
        Modele.invisibleRootItem()->appendRows(categories);
        Proxy.sort(0);
        Vue.expandAll();
        for (QStandardItem* c : categories)
            if (ARepliees.contains(c->data(Qt::UserRole).toUInt()))
                Vue.collapse(Proxy.mapFromSource(c->index()));
    }
};

void BM_QtModele_Regroupement(benchmark::State& AEtat)
{
    TBancQt banc(int32_t(AEtat.range(0)));
    int32_t cochees = 0;
    for (auto _ : AEtat) banc.Regrouper();
    for (int32_t c = 0; c < banc.Modele.rowCount(); ++c)
        for (int32_t f = 0; f < banc.Modele.item(c)->rowCount(); ++f)
            cochees += banc.Modele.item(c)->child(f)->checkState() == Qt::Checked;
    AEtat.counters["cochees"] = cochees;
}

}   // namespace

BENCHMARK(BM_SelecBalaise_Regroupement)->Apply(Tailles);
BENCHMARK(BM_StableSort_Regroupement)->Apply(Tailles);
BENCHMARK(BM_QtModele_Regroupement)->Apply(Tailles);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv, [] { DefinirLocaleUtilisateur(QStringLiteral("fr_FR")); });
}
