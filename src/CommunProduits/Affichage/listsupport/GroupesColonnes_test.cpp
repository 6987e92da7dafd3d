/*
 * Checks how the grid merges title cells into group rectangles and how it stores groups. The
 * fixture puts C1 to C3 in group 1 on row 0. The rectangle tests take a plain cell rectangle, let
 * CalculerRectGroupe change it in place and compare the result with the edges of neighbouring
 * cells.
 */
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <gtest/gtest.h>

namespace {

using namespace EssaiColonnes;

// Five columns C0..C4; a group row of 16 pixels over the column-title row of 30.
struct GcGroupes
{
    TGrilleEssai g{5};
    GcGroupes()
    {
        g.FGrille.SetFixedRows(2);
        g.FGrille.SetRowHeights(0, 16);
        g.FGrille.SetRowHeights(1, 30);
        for (const char* nom : {"C1", "C2", "C3"})
            g.FGrille.AjouterColonneAuGroupe(QString::fromLatin1(nom), 1, 0, QStringLiteral("Période"));
    }
    // CalculerRectGroupe takes the column counted from 1, hence ACol + 1, and rewrites r; its
    // answer is the group's ID, 0 for a column without a group.
    TRect Rect(int32_t ACol, int32_t ARow, int32_t* AID = nullptr)
    {
        TRect r = g.FGrille.CellRect(ACol, ARow);
        const int32_t id = g.FGrille.CalculerRectGroupe(g.Colonne(ACol)->Nom, ACol + 1, r, ARow);
        if (AID) *AID = id;
        return r;
    }
    TRect Cellule(int32_t ACol, int32_t ARow) const { return g.FGrille.CellRect(ACol, ARow); }
};

TEST(GroupesColonnes, UnRectangleSurLesColonnesDuGroupe)
{
    GcGroupes t;
    const TRect attendu{t.Cellule(1, 0).Left, t.Cellule(1, 0).Top, t.Cellule(3, 0).Right, t.Cellule(1, 0).Bottom};
    for (int32_t c = 1; c <= 3; ++c) {
        int32_t id = 0;
        EXPECT_EQ(t.Rect(c, 0, &id), attendu) << c;
        EXPECT_EQ(id, 1);
    }
    // The calls above also left the merged rectangle in the stored group; computing it does not
    // set PeintureOk.
    TGroupeColonne groupe;
    ASSERT_TRUE(t.g.FGrille.GetGroupeParID(1, groupe, 0));
    EXPECT_EQ(groupe.Rect, attendu);
    EXPECT_FALSE(groupe.PeintureOk);
}

TEST(GroupesColonnes, UnSeparateurDeListeArreteLeRectangle)
{
    GcGroupes t;
    t.g.Colonne(2)->SetIsListBreaker(true);
    const int32_t ecart = t.g.FGrille.DemiLargeurSeparation();
    // Column 2 breaks the list, so the rectangle of column 1 stops at its own cell, less two
    // half-separators.
    EXPECT_EQ(t.Rect(1, 0).Right, t.Cellule(1, 0).Right - 2 * ecart);
    EXPECT_EQ(t.Rect(1, 0).Left, t.Cellule(1, 0).Left);
    // After the breaker the left part is not covered.
    EXPECT_EQ(t.Rect(3, 0).Left, t.Cellule(3, 0).Left);
}

TEST(GroupesColonnes, GroupeCoupeEntrePartieFixeEtDefilante)
{
    GcGroupes t;
    t.g.FGrille.SetFixedCols(2);
    ASSERT_EQ(t.g.FGrille.LeftCol(), 2);
    // C1 is fixed while C2 and C3 scroll, so group 1 gives two rectangles: C1 alone, then C2 to
    // C3.
    const TRect fixe = t.Rect(1, 0);
    EXPECT_EQ(fixe.Left, t.Cellule(1, 0).Left);
    EXPECT_EQ(fixe.Right, t.Cellule(1, 0).Right) << "a fixed column extends over fixed ones only";
    const TRect defilant = t.Rect(2, 0);
    EXPECT_EQ(defilant.Left, t.Cellule(2, 0).Left);
    EXPECT_EQ(defilant.Right, t.Cellule(3, 0).Right);
}

TEST(GroupesColonnes, ColonneSansGroupeSurToutesLesLignesDeTitre)
{
    GcGroupes t;
    const int32_t bas = t.Cellule(0, 1).Bottom;
    ASSERT_EQ(t.Cellule(0, 0).Height(), 16);
    ASSERT_EQ(t.Cellule(0, 1).Height(), 30);
    for (int32_t ligne : {0, 1}) {
        int32_t id = -1;
        const TRect r = t.Rect(0, ligne, &id);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(r.Top, 0) << ligne;
        EXPECT_EQ(r.Bottom, bas) << ligne;
    }
    // A grouped column keeps its own title cell on the title row.
    EXPECT_EQ(t.Rect(1, 1), t.Cellule(1, 1));
}

TEST(GroupesColonnes, AjoutsEtTitres)
{
    GcGroupes t;
    EXPECT_EQ(t.g.FGrille.FixedRows(), 2) << "groups never set the title rows";
    TGroupeColonne avant;
    ASSERT_TRUE(t.g.FGrille.GetGroupeParID(1, avant, 0));
    // C2 is already in group 1 of row 0: the call answers 0 and changes neither names nor title,
    // so "Autre" is dropped.
    EXPECT_EQ(t.g.FGrille.AjouterColonneAuGroupe(QStringLiteral("C2"), 1, 0, QStringLiteral("Autre")), 0);
    TGroupeColonne apres;
    ASSERT_TRUE(t.g.FGrille.GetGroupeParID(1, apres, 0));
    EXPECT_EQ(apres.NomsColonnes, avant.NomsColonnes);
    EXPECT_EQ(apres.Titre, QStringLiteral("Période"));

    // Same ID on another row: another group.
    EXPECT_EQ(t.g.FGrille.AjouterColonneAuGroupe(QStringLiteral("C4"), 1, 1, QStringLiteral("Bas")), 1);
    // Titling an unknown ID creates a group without columns; it comes third, after the groups of
    // ID 1 on rows 0 and 1, so its Index is 2.
    t.g.FGrille.SetTitreGroupe(9, QStringLiteral("Vide"), 0);
    ASSERT_EQ(t.g.FGrille.GroupesColonnes().size(), 3);
    EXPECT_EQ(t.g.FGrille.GroupesColonnes()[2].Index, 2);
    EXPECT_EQ(t.g.FGrille.GroupesColonnes()[2].NomsColonnes.Count(), 0);
    t.g.FGrille.SetTitreGroupe(1, QStringLiteral("Mois"), 0);
    EXPECT_EQ(t.g.FGrille.GroupesColonnes()[0].Titre, QStringLiteral("Mois"));
    t.g.FGrille.ViderGroupes(true);
    // With true the groups themselves stay; false removes them.
    EXPECT_TRUE(t.g.FGrille.AGroupesColonnes());
    t.g.FGrille.ViderGroupes(false);
    EXPECT_FALSE(t.g.FGrille.AGroupesColonnes());
}

}   // namespace
