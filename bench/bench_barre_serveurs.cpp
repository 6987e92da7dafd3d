// The bar of administered servers laid out again after one server's label changed (the entries
// sorted by label, then placed), with 50, 200 and 1000 servers, beside a QListView over a
// QSortFilterProxyModel sorted by the same labels after the same change, its rows laid out again
// (rows measured one by one, and rows of one height).
// Both sort alike: the bar by the user locale's ICU collation keys ignoring case, the proxy with a
// QCollator of that locale ignoring case; each run checks that the two orders agree.
#include "BancsQt.h"
#include "console/shell/BarreServeursAdministrables.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/identite/InformationApplication.h"
#include "core/containers/CollationService.h"

#include <QCollator>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int LargeurBarre = 150;
constexpr int HauteurBarre = 700;

// A server without end point: it never connects.
class TServeurBanc : public TGestionServeurAdministreSignale
{
    VW_CLASS(TServeurBanc, TGestionServeurAdministreSignale)
public:
    using inherited::inherited;
    TCollectionAffichage* CreerCollectionAffichage() override { return new TCollectionAffichage(); }
};

// The registry as the bar reads it, over the bench's servers.
class TRegistreBanc : public TAvecInterfaces<TObjetInterfacable, IGestionServeursAdministres>
{
    VW_CLASS(TRegistreBanc, TObjetInterfacable)
public:
    TRegistreBanc() : inherited(true), FAbonnes(TInvocateurMultiple::CreerPourType<IAbonneGestionServeursAdministres>()) {}
    RefPtr<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() override { return FAbonnes; }
    QList<TGestionServeurAdministreSignale*> GetServeurs() override { return Serveurs; }
    bool ContientServeur(const QString&) override { return false; }
    TGestionServeurAdministreSignale* GetServeur(const QString&) override { return nullptr; }
    void InitialiserServeurs(TEntiteAdministrable*) override {}
    void LibererServeurs() override {}
    void SupprimerServeur(TGestionServeurAdministre*, bool) override {}
    void AjouterNouveauServeur(const QString&) override {}
    QString GetTitreMenuAjoutServeur() override { return {}; }
    QString GetCheminExecutableServeur() override { return {}; }
    TypeEtatServeurAdministre GetEtatServeur(const QString&) override { return TypeEtatServeurAdministre::ESA_EnService; }
    TEntiteAdministrable* GetEntiteAccueil() override { return nullptr; }
    QList<TGestionServeurAdministreSignale*> Serveurs;

private:
    RefPtr<IInvocateurMultiple<IAbonneGestionServeursAdministres>> FAbonnes;
};

QString Libelle(int i)
{
    static const char* const noms[] = {"Lycée", "Collège", "École", "Université", "Institut", "Campus"};
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(noms[i % 6])).arg((i * 7919) % 100000);
}

// The label the changed server takes each iteration: first, then last, so that it moves.
QString LibelleChange(int64_t AIteration)
{
    return AIteration % 2 ? QStringLiteral("aaa premier") : QStringLiteral("zzz dernier");
}

struct Barre
{
    explicit Barre(int ANombre)
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Registre(NewObject<TRegistreBanc>()),
          Console(NewObject<TInformationApplication>(QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD,
                                                     TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, TypeVersion{7, 1, 2, 5},
                                                     TypePlateforme(), TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune))
    {
        for (int i = 0; i < ANombre; ++i) {
            auto* s = NewObject<TServeurBanc>(nullptr, 0, QString(), nullptr, Queue.Get(), Console.Get(), nullptr, false, QString(),
                                              QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr);
            s->IdentifiantUnique = QString::number(i);
            s->Nom = Libelle(i);
            Registre->Serveurs.append(s);
        }
        Hote.resize(LargeurBarre, HauteurBarre);
        Controle = new TBarreServeursAdministrables(&Hote);
        Controle->setGeometry(0, 0, LargeurBarre, HauteurBarre);
        Hote.show();
        Controle->Initialiser({}, HtmlColor(0xE2E2E2), Registre.Get(), Queue.Get(), false, 40);
    }
    ~Barre()
    {
        delete Controle;
        for (TGestionServeurAdministreSignale* s : Registre->Serveurs) FreeObject(s);
    }
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TRegistreBanc> Registre;
    RefPtr<IInformationApplication> Console;
    QWidget Hote;
    TBarreServeursAdministrables* Controle;
};

// Both sides sort under this locale, whatever the environment says.
const QString LocaleBanc = QStringLiteral("fr_FR");

// The labels in the order a collator of the bench's locale, ignoring case, gives.
QStringList LibellesTries(QStringList ALibelles)
{
    QCollator collateur{QLocale(LocaleBanc)};
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(ALibelles.begin(), ALibelles.end(),
                     [&](const QString& A, const QString& B) { return collateur.compare(A, B) < 0; });
    return ALibelles;
}

// The proxy sorting with one collator of the bench's locale, ignoring case (the proxy's own
// locale-aware sort follows QLocale's default, which the bar does not read).
class TTriCollation : public QSortFilterProxyModel
{
public:
    TTriCollation() : FCollateur(QLocale(LocaleBanc)) { FCollateur.setCaseSensitivity(Qt::CaseInsensitive); }

protected:
    bool lessThan(const QModelIndex& AGauche, const QModelIndex& ADroite) const override
    {
        return FCollateur.compare(AGauche.data().toString(), ADroite.data().toString()) < 0;
    }

private:
    QCollator FCollateur;
};

void BM_BarreServeursApresChangementLibelle(benchmark::State& AEtat)
{
    Barre barre(int(AEtat.range(0)));
    TGestionServeurAdministreSignale* change = barre.Registre->Serveurs[barre.Registre->Serveurs.size() / 2];
    {
        QStringList barreTriee, labels;
        for (const TControleServeurAdministrable* c : barre.Controle->ControlesTries()) {
            if (!c->AvecCleTri()) return AEtat.SkipWithError("entrée sans clé de tri");
            barreTriee << c->TexteTri();
        }
        for (const TGestionServeurAdministreSignale* s : barre.Registre->Serveurs) labels << s->Nom;
        if (barreTriee != LibellesTries(labels)) return AEtat.SkipWithError("la barre ne trie pas comme le collateur");
    }
    int64_t i = 0;
    for (auto _ : AEtat) {
        change->Nom = LibelleChange(i++);
        barre.Controle->ActualiserServeur(change->IdentifiantUnique);
    }
    AEtat.counters["ordre"] = double(barre.Controle->ControlesTries().indexOf(barre.Controle->Controle(change->IdentifiantUnique)));
}

void BM_QListViewTrieApresChangementLibelle(benchmark::State& AEtat)
{
    QStandardItemModel modele;
    for (int i = 0; i < AEtat.range(0); ++i) modele.appendRow(new QStandardItem(Libelle(i)));
    TTriCollation tri;
    tri.setSourceModel(&modele);
    tri.setDynamicSortFilter(true);
    tri.sort(0);
    {
        QStringList vue, labels;
        for (int i = 0; i < tri.rowCount(); ++i) vue << tri.index(i, 0).data().toString();
        for (int i = 0; i < modele.rowCount(); ++i) labels << modele.index(i, 0).data().toString();
        if (vue != LibellesTries(labels)) return AEtat.SkipWithError("le modèle trié ne suit pas le collateur");
    }
    QListView vue;
    // second argument 1: rows of one height, the view's quickest layout
    vue.setUniformItemSizes(AEtat.range(1) == 1);
    vue.setModel(&tri);
    vue.resize(LargeurBarre, HauteurBarre);
    vue.show();
    vue.doItemsLayout();
    const QModelIndex change = modele.index(int(AEtat.range(0) / 2), 0);
    int64_t i = 0;
    for (auto _ : AEtat) {
        modele.setData(change, LibelleChange(i++));
        vue.doItemsLayout();
    }
    AEtat.counters["ordre"] = double(tri.mapFromSource(change).row());
}

} // namespace

BENCHMARK(BM_BarreServeursApresChangementLibelle)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QListViewTrieApresChangementLibelle)
    ->ArgNames({"", "uniforme"})
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv, [] { DefinirLocaleUtilisateur(LocaleBanc); });
}
