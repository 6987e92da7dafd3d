// The selection by keys the grid gives its row source: each operation through the manager the
// source holds, the rows it selects and the keys it reads back.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// Six articles; position p has the key 100 + p, composite {p % 3, 100 + p}.
struct TGrilleCles
{
    TGrilleEssai g{2, 7};
    TGrilleCles()
    {
        g.Source(6)->FAvecCles = true;
        // Six articles and the title row.
        g.FGrille.SetRowCount(7);
    }
    ISelectionManager* Gestionnaire() const { return g.FInterfaceur->GetSelectionManager(); }
    std::vector<uint32_t> Lignes() const
    {
        std::vector<uint32_t> r;
        // The accessor counts selected rows from 1, not from 0.
        for (int32_t i = 1; i <= g.FGrille.GetNombreLignesSelectionnees(); ++i) r.push_back(g.FGrille.GetLigneSelectionnee(i));
        return r;
    }
};

using V = std::vector<uint32_t>;

}   // namespace

TEST(GestionnaireSelection, InscritAupresDeLaSourceEtRetireAvecElle)
{
    TGrilleCles t;
    ISelectionManager* m = t.Gestionnaire();
    ASSERT_NE(m, nullptr);
    // The cast gives the address of the interface part of the grid, which may differ from the
    // address of the grid object.
    EXPECT_EQ(m, static_cast<ISelectionManager*>(&t.g.FGrille));
    EXPECT_EQ(Interroger<ISelectionManager>(&t.g.FGrille).Get(), m);
    t.g.FGrille.DetacherInterfaceurListe();
    EXPECT_EQ(t.g.FInterfaceur->GetSelectionManager(), nullptr);
    // Without a source every operation answers nothing and selects nothing.
    t.g.FGrille.SelectionnerParCle(103);
    t.g.FGrille.SelectionnerParClesComposees({{0, 103}});
    EXPECT_TRUE(t.Lignes().empty());
    // Rows can be selected without a source, so the empty answers below come from its absence and
    // not from an empty selection.
    t.g.FGrille.SelectionnerLignes({2});
    EXPECT_EQ(t.g.FGrille.GetCleSelection(), 0u);
    EXPECT_TRUE(t.g.FGrille.GetClesComposeesSelection().isEmpty());
}

TEST(GestionnaireSelection, SelectionnerParCles)
{
    struct Cas
    {
        const char* nom;
        std::function<void(ISelectionManager&)> action;
        V attendu;
    };
    const std::vector<Cas> cas = {
        {"une clé", [](ISelectionManager& M) { M.SelectionnerParCle(104); }, {4}},
        {"une clé inconnue laisse la sélection", [](ISelectionManager& M) { M.SelectionnerParCle(7); }, {1, 5}},
        {"des clés, les inconnues sautées", [](ISelectionManager& M) { M.SelectionnerParCles({106, 9, 102}); }, {2, 6}},
        {"aucune clé vide la sélection", [](ISelectionManager& M) { M.SelectionnerParCles({}); }, {}},
        {"une clé composée", [](ISelectionManager& M) { M.SelectionnerParCleComposee({2, 105}); }, {5}},
        {"une clé composée fausse", [](ISelectionManager& M) { M.SelectionnerParCleComposee({1, 105}); }, {1, 5}},
        {"des clés composées",
         [](ISelectionManager& M) { M.SelectionnerParClesComposees({{0, 103}, {1, 101}, {0, 101}}); },
         {1, 3}},
    };
    for (const Cas& c : cas) {
        // A new grid for each case, so that no case inherits the selection of the one before.
        TGrilleCles t;
        // Starting from {1, 5} tells the two outcomes apart: an unknown single key leaves {1, 5},
        // an empty list leaves nothing.
        t.g.FGrille.SelectionnerLignes({1, 5});
        c.action(*t.Gestionnaire());
        EXPECT_EQ(t.Lignes(), c.attendu) << c.nom;
    }
}

TEST(GestionnaireSelection, ClesDeLaSelection)
{
    TGrilleCles t;
    ISelectionManager& m = *t.Gestionnaire();
    // With nothing selected yet, the single key is 0 and the other three answers are empty lists.
    EXPECT_EQ(m.GetCleSelection(), 0u);
    EXPECT_TRUE(m.GetClesSelection().isEmpty());
    EXPECT_TRUE(m.GetCleComposeeSelection().isEmpty());
    EXPECT_TRUE(m.GetClesComposeesSelection().isEmpty());
    // Given out of order on purpose: the keys below must come back in row order.
    t.g.FGrille.SelectionnerLignes({5, 2, 4});
    EXPECT_EQ(m.GetCleSelection(), 102u) << "the lowest selected row";
    EXPECT_EQ(m.GetClesSelection(), (QList<uint32_t>{102, 104, 105}));
    EXPECT_EQ(m.GetCleComposeeSelection(), (QList<uint32_t>{2, 102}));
    // The first part is the position modulo 3: row 4 gives 1, rows 2 and 5 give 2.
    EXPECT_EQ(m.GetClesComposeesSelection(), (QList<QList<uint32_t>>{{2, 102}, {1, 104}, {2, 105}}));
    // What is read back selects the same rows again.
    const QList<QList<uint32_t>> cles = m.GetClesComposeesSelection();
    // Emptied first, otherwise the rows found afterwards could be the old selection left
    // untouched.
    t.g.FGrille.ViderSelectionLignes();
    m.SelectionnerParClesComposees(cles);
    EXPECT_EQ(t.Lignes(), (V{2, 4, 5}));
    // Saved by keys, restored through the same manager.
    m.MemoriserSelectionParCles();
    // Another row is selected after the saving, so the restore has to replace the selection and
    // not add to it: row 1 must be gone.
    t.g.FGrille.SelectionnerLignes({1});
    m.RestaurerSelection();
    EXPECT_EQ(t.Lignes(), (V{2, 4, 5}));
}
