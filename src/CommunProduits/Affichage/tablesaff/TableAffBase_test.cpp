/*
 * Checks the untyped layer under the display tables: which record fields a name binds, and whether
 * the display table or its adapter answers a question. The binding and emptying tests build whole
 * tables from the shared test helpers. The adapter test attaches a minimal hand-made table
 * instead, so an answer can be traced either to that table or to the adapter's base algorithm.
 */
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"

#include <gtest/gtest.h>

namespace EssaiTablesAff {

TEST(TableAffBase, LiaisonDesChampsParNom)
{
    struct Cas
    {
        QStringList refs;
        QString     parent;
        const char* champRef;   // nullptr: none bound
        bool        parentLie;
    };
    const Cas cas[] = {
        {{"NumeroRef"}, "FParente", "NumeroRef", true},
        {{"NumeroRef", "Genre"}, "FParente", nullptr, true},    // several references: no single one
        {{"Nom"}, "Nom", "Nom", false},                         // any type for the reference, a Cardinal parent
        {{}, "Inconnu", nullptr, false},
    };
    for (const Cas& c : cas) {
        // Only the parent name and the reference names vary; the sort, visibility and deployment
        // names stay valid, so those last two fields must be bound in every case.
        TTableEssai t(NewObject<TTableAffEssai>(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), c.parent,
                                                QString(), QStringLiteral("FDeploye"), c.refs));
        SCOPED_TRACE(c.refs.join(',').toStdString());
        if (c.champRef) {
            ASSERT_NE(t->ChampRef(), nullptr);
            EXPECT_EQ(t->ChampRef()->FNomChamp, QLatin1String(c.champRef));
        } else {
            EXPECT_EQ(t->ChampRef(), nullptr);
        }
        EXPECT_EQ(t->ChampParent() != nullptr, c.parentLie);
        // The adapter holds its own parent binding, which must agree with the display table's, or
        // the tree and its rows would disagree.
        EXPECT_EQ(t->Xi()->ChampParent() != nullptr, c.parentLie);
        ASSERT_NE(t->ChampDeploiement(), nullptr);
        ASSERT_NE(t->ChampVisible(), nullptr);
    }
}

// Answers what the test sets and counts the group-information requests.
class TTableAffMinimale : public TTableAff_
{
    VW_CLASS(TTableAffMinimale, TTableAff_)
public:
    bool CalculerVisibilite(uint32_t) override { return true; }
    int32_t ComparerContenus(const void*, const void*) override { return 0; }
    bool CalculerVisibiliteContenu(const void*) override { return true; }
    bool GetInfosCumul(uint32_t, TypeInfoCumul& AInfos) override
    {
        // The count shows whether a question about deployment went through the group information.
        ++NbInfosCumul;
        AInfos = TypeInfoCumul::CreateLevel(false, 1, 2, TypeDessinCumul::dcLigne);
        return true;
    }
    bool EstDeployableContenu(uint32_t, const void*) override { return Deployable; }
    void SurDeploiementContenu(uint32_t, const void*, bool) override {}

    bool Deployable = false;
    int32_t NbInfosCumul = 0;
};

TEST(TableAffBase, AdaptateurAvecTableNeDeduitPasLeDeploiementDesGroupes)
{
    std::unique_ptr<TXiTableAffListeSelec<TypeLigneAff>, FreeObjectDeleter> xi(NewObject<TXiTableAffListeSelec<TypeLigneAff>>());
    // The empty third-to-last role name leaves no deployable field, the case where the base test
    // could turn to the group information.
    xi->DefinirChamps(QStringLiteral("FParente"), QString(), QStringLiteral("FDeploye"), QStringLiteral("FValeurTri"),
                      QString());
    const uint32_t n = xi->CreerArticle(TypeLigneAff{});
    const void* r = xi->ValeursDe(n);
    EXPECT_FALSE(xi->Delegation());

    TTableAffMinimale table;
    xi->AffecterTableAff(&table);
    EXPECT_TRUE(xi->Delegation());
    EXPECT_EQ(xi->TableAff(), &table);
    EXPECT_FALSE(xi->EstDeployable(n, r));
    table.Deployable = true;
    EXPECT_TRUE(xi->EstDeployable(n, r)) << "the table answers";
    EXPECT_FALSE(xi->EstDeployableBase(n, r)) << "no deployable field and a table attached: never from the groups";
    // Read before the direct GetInfosCumul call below, which would raise the count to 1.
    EXPECT_EQ(table.NbInfosCumul, 0);

    TypeInfoCumul infos;
    infos.Texte = QStringLiteral("ancien");
    EXPECT_TRUE(xi->GetInfosCumul(n, infos));
    EXPECT_EQ(infos.FLevelMax, 2);
    EXPECT_TRUE(infos.Texte.isEmpty()) << "the descriptor is reset before the table fills it";
}

TEST(TableAffBase, ViderMarqueLaTableVidee)
{
    TTableEssai t = TablePlate();
    EXPECT_FALSE(t->Xi()->TableVidee()) << "cleared by the display table's constructor";
    t->Xi()->Vider();
    EXPECT_TRUE(t->Xi()->TableVidee()) << "even without any article";
    // Cleared by hand so that the second Vider, this time with one article, has to set the mark
    // again.
    t->Xi()->SetTableVidee(false);
    t->Ajouter(QStringLiteral("a"));
    t->Xi()->Vider();
    EXPECT_TRUE(t->Xi()->TableVidee());
    EXPECT_EQ(t->Xi()->NbArticles(), 0);
}

}   // namespace EssaiTablesAff
