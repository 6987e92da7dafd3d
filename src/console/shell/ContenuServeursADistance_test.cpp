// The display chain on the rows of the remote-servers list: a new row is the zero row, the flat
// table shows every row and never a group, the rows of one IdentifiantUnique go together, and a
// choice made on article numbers is kept by reference across a reload only when the screen's
// table writes the string reference back from its number.
#include "console/shell/ContenuServeursADistance.h"

#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace {

using TServeur = TypeAffServeurADistance;

bool EstLigneZero(const TServeur& L)
{
    return L.FValeurTri == 0 && L.Nom.isEmpty() && L.NomDomaine.isEmpty() && L.Port == 0 && L.Description.isEmpty() &&
           L.IdentifiantUnique.isEmpty();
}

// A screen's table as the list of remote servers will make it: the reference number of a row is
// the number its IdentifiantUnique was given; with AEcrireRef it writes the string back.
class TTableServeursEssai : public TTableAffServeurADistance_
{
    VW_CLASS(TTableServeursEssai, TTableAffServeurADistance_)
public:
    explicit TTableServeursEssai(bool AEcrireRef) : FEcrireRef(AEcrireRef) {}

    uint32_t GetNumeroArticleRef(const TServeur& AContenu) override
    {
        if (AContenu.IdentifiantUnique.isEmpty()) return 0;
        auto i = FNumeros.find(AContenu.IdentifiantUnique);
        if (i == FNumeros.end()) i = FNumeros.insert(AContenu.IdentifiantUnique, uint32_t(FNumeros.size() + 1));
        return i.value();
    }
    void RemplirContenuRef(TServeur& AContenu, uint32_t ANumero) override
    {
        if (FEcrireRef) AContenu.IdentifiantUnique = FNumeros.key(ANumero);
        else inherited::RemplirContenuRef(AContenu, ANumero);
    }
    int32_t ComparerArticles(const TServeur& A, const TServeur& B, int32_t) override { return QString::compare(A.Nom, B.Nom); }
    QString GetTexteChampStd(uint32_t, const TServeur& AContenu, int32_t) override { return AContenu.Nom; }

    uint32_t Ajouter(const QString& ANom, const QString& AIdentifiant, uint16_t APort = 8291)
    {
        TServeur s;
        s.Nom = ANom;
        s.NomDomaine = ANom.toLower() + QStringLiteral(".lycee.fr");
        s.Port = APort;
        s.IdentifiantUnique = AIdentifiant;
        return Xi()->CreerArticle(s);
    }

private:
    bool FEcrireRef;
    QHash<QString, uint32_t> FNumeros;
};

class TContenuServeursEssai : public TContenuSelecAff<TServeur>
{
    VW_CLASS(TContenuServeursEssai, TContenuSelec)
public:
    using inherited::inherited;
};

} // namespace

TEST(ContenuServeursADistance, ANewRowIsTheZeroRow)
{
    TTableServeursEssai table(false);
    EXPECT_TRUE(EstLigneZero(table.Xi()->GetValeursParDefaut()));
    EXPECT_TRUE(EstLigneZero(table.ContenuLigneEnCreation()));
    TServeur lu;
    lu.Nom = QStringLiteral("reste");
    lu.Port = 80;
    EXPECT_FALSE(table.Xi()->LireArticle(42, lu));
    EXPECT_TRUE(EstLigneZero(lu));
    // a created row from the defaults, then read back whole
    const uint32_t n = table.Xi()->CreerArticle(table.Xi()->GetValeursParDefaut());
    ASSERT_NE(n, 0u);
    TServeur cree = table.Xi()->GetContenu(n);
    cree.FValeurTri = 0;
    EXPECT_TRUE(EstLigneZero(cree));
    const uint32_t m = table.Ajouter(QStringLiteral("Lycée Hugo"), QStringLiteral("{A1}"), 21250);
    const TServeur s = table.Xi()->GetContenu(m);
    EXPECT_EQ(s.Nom, QStringLiteral("Lycée Hugo"));
    EXPECT_EQ(s.NomDomaine, QStringLiteral("lycée hugo.lycee.fr"));
    EXPECT_EQ(s.Port, 21250);
    EXPECT_EQ(s.IdentifiantUnique, QStringLiteral("{A1}"));
}

// No visibility, parent or expansion field: every row visible, none expanded, no group line; the
// rows of one identifier go together, the row itself included.
TEST(ContenuServeursADistance, AFlatTableShowsEveryRowAndGroupsOneIdentifier)
{
    TTableServeursEssai table(false);
    EXPECT_EQ(table.ChampVisible(), nullptr);
    EXPECT_EQ(table.ChampParent(), nullptr);
    EXPECT_EQ(table.ChampDeploiement(), nullptr);
    const uint32_t a = table.Ajouter(QStringLiteral("Alpha"), QStringLiteral("{X}"));
    const uint32_t b = table.Ajouter(QStringLiteral("Beta"), QStringLiteral("{Y}"));
    const uint32_t c = table.Ajouter(QStringLiteral("Gamma"), QStringLiteral("{X}"));
    table.MajVisibilitesEtTri();
    EXPECT_EQ(table.IndexTri()->Nombre(), 3);
    for (const uint32_t n : {a, b, c}) {
        EXPECT_TRUE(table.CalculerVisibilite(n)) << n;
        EXPECT_FALSE(table.EstDeploye(n)) << n;
        TypeInfoCumul infos;
        EXPECT_FALSE(table.GetInfosCumul(n, infos)) << n;
    }
    EXPECT_EQ(table.NumerosDeMemeRef({a}), (QList<uint32_t>{a, c}));
    EXPECT_EQ(table.NumerosDeMemeRef({c}), (QList<uint32_t>{a, c}));
    EXPECT_EQ(table.NumerosDeMemeRef({b}), (QList<uint32_t>{b}));
    EXPECT_EQ(table.NumeroEnNumeroVrai(a), table.NumeroEnNumeroVrai(c));
    EXPECT_NE(table.NumeroEnNumeroVrai(a), table.NumeroEnNumeroVrai(b));
}

// Checking, selecting and deleting act on article numbers; the choice is remembered by reference
// and survives a reload of the rows (other article numbers) only with RemplirContenuRef.
TEST(ContenuServeursADistance, TheChoiceSurvivesAReloadOnlyWithTheScreensReference)
{
    for (const bool ecrireRef : {true, false}) {
        SCOPED_TRACE(ecrireRef ? "RemplirContenuRef supplied" : "framework default");
        const RefPtr<EssaiListeSelec::TContainerEssai> container(NewObject<EssaiListeSelec::TContainerEssai>());
        auto* table = NewObject<TTableServeursEssai>(ecrireRef);
        const uint32_t a = table->Ajouter(QStringLiteral("Alpha"), QStringLiteral("{X}"));
        const uint32_t b = table->Ajouter(QStringLiteral("Beta"), QStringLiteral("{Y}"));
        const uint32_t c = table->Ajouter(QStringLiteral("Gamma"), QStringLiteral("{Z}"));
        std::unique_ptr<TContenuServeursEssai, FreeObjectDeleter> contenu(NewObject<TContenuServeursEssai>(table));
        std::unique_ptr<TListeSelec> liste = EssaiListeSelec::NouvelleListe(false, container.Get());
        liste->DefinirColonnes({0}, {160}, {}, {});
        liste->DefinirTri(0, 1, -1, 0);
        ASSERT_TRUE(liste->SetContenu(contenu.get(), {TypeOptionListeSelec::cSelecAvecMultiSelection}));

        contenu->ChoisirNumeros(liste.get(), {b});
        EXPECT_EQ(contenu->GetNumerosRefChoisis(), QList<uint32_t>{table->NumeroEnNumeroVrai(b)});
        EXPECT_EQ(liste->GetLignesSelectionnees(), TypeLignesSelec{table->NumeroEnLigne(b)});

        // deleting another article keeps the choice on b's article
        table->Xi()->SupprimerArticle(a);
        liste->Actualiser(true);
        EXPECT_EQ(contenu->GetNumerosRefChoisis(), QList<uint32_t>{table->NumeroEnNumeroVrai(b)});
        EXPECT_EQ(liste->GetLignesSelectionnees(), TypeLignesSelec{table->NumeroEnLigne(b)});
        EXPECT_NE(table->NumeroEnLigne(c), -1);

        // reloaded: other article numbers for the same servers
        table->Xi()->Vider();
        for (int32_t i = 0; i < 4; ++i) table->Ajouter(QStringLiteral("Zeta"), QStringLiteral("{W%1}").arg(i));
        const uint32_t b2 = table->Ajouter(QStringLiteral("Beta"), QStringLiteral("{Y}"));
        table->Ajouter(QStringLiteral("Gamma"), QStringLiteral("{Z}"));
        ASSERT_NE(b2, b);
        liste->Actualiser(true);
        const std::span<const uint32_t> choisis = contenu->NumerosAjoutes().Vue();
        const QList<uint32_t> attendus = ecrireRef ? QList<uint32_t>{b2} : QList<uint32_t>{};
        EXPECT_EQ(QList<uint32_t>(choisis.begin(), choisis.end()), attendus);
        liste.reset();
    }
}
