// The fixed bottom rows of the panel: their number and cells, their picture, their height and
// scaling, the hit test, and where they sit in the layout.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// Columns A..E of 60 pixels, 5 data rows.
struct TListeBas
{
    TVWSkinListe P;
    QList<TColonneEssai*> FColonnes;

    TListeBas()
    {
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            auto* c = new TColonneEssai(QString::fromLatin1(n), 60, QString());
            c->Autorisee = true;
            c->FFixedBas = [](int32_t ACol, int32_t ARow, bool ATitre) {
                return ATitre ? QStringLiteral("T%1").arg(ARow) : QStringLiteral("%1/%2").arg(ACol).arg(ARow);
            };
            P.AjouterColonne(c);
            FColonnes.append(c);
        }
        P.SetFixedCols(0);
        P.AffecterNombreLignes(5, 0, 0);
        P.resize(600, 300);
        P.AjusterDisposition();
    }
};

}   // namespace

TEST(LignesFixesBas, NombreCellulesEtImage)
{
    TListeBas t;
    const int32_t hauteurSans = t.P.Liste()->height();
    t.P.SetNombreFixedBottomRows(3);
    ASSERT_EQ(t.P.GetNombreFixedBottomRows(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t.P.FixedBottomRow(i)->Cells.size(), 5u);
    const int32_t h = t.P.GetHauteurFixedBottomRows();
    EXPECT_EQ(h, 3 * t.P.GetDefaultRowHeight());
    EXPECT_EQ(t.P.Liste()->height(), hauteurSans - h) << "the grid gives the rows its height";
    t.P.RendreFixedBottomRows();
    EXPECT_EQ(t.P.ImageFixedBottomRows().height(), h);
    EXPECT_GT(t.P.ImageFixedBottomRows().width(), 0);

    // The cells follow the column count both ways.
    t.P.SetColCount(7);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t.P.FixedBottomRow(i)->Cells.size(), 7u);
    t.P.SetColCount(2);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t.P.FixedBottomRow(i)->Cells.size(), 2u);
    t.P.SetColCount(5);

    t.P.SetNombreFixedBottomRows(0);
    EXPECT_EQ(t.P.GetNombreFixedBottomRows(), 0);
    t.P.RendreFixedBottomRows();
    EXPECT_TRUE(t.P.ImageFixedBottomRows().isNull()) << "a 0 x 0 picture";
    EXPECT_EQ(t.P.Liste()->height(), hauteurSans) << "the freed height goes back to the grid";
}

TEST(LignesFixesBas, HauteurEtEchelle)
{
    TListeBas t;
    t.P.SetNombreFixedBottomRows(1);
    TVWCustomSkinListe::TypeFixedBottomRow* r = t.P.FixedBottomRow(0);
    EXPECT_TRUE(r->DefaultRowHeight());
    r->SetRowHeight(30);
    EXPECT_FALSE(r->DefaultRowHeight());
    EXPECT_EQ(r->RowHeight(), 30);
    t.P.ChangeScale(144, 96);
    EXPECT_EQ(t.P.Liste()->NiveauZoom() <= 1, true);
    EXPECT_EQ(r->RowHeight(), 45) << "30 at 96 DPI is 45 at 144 DPI";
    t.P.SuivreHauteurParDefaut();
    EXPECT_EQ(r->RowHeight(), 45) << "a row of its own height keeps it";
}

TEST(LignesFixesBas, TitreEtPointage)
{
    TListeBas t;
    t.P.SetNombreFixedBottomRows(2);
    t.P.SetColonneTitreFixedBottomRows(2);
    t.P.RendreFixedBottomRows();
    const TVWCustomSkinListe::TypeFixedBottomRow* r0 = t.P.FixedBottomRow(0);
    const TRect titre = r0->Cells[2]->TitleRect;
    ASSERT_FALSE(titre.IsEmpty());
    EXPECT_TRUE(r0->Cells[0]->Rect.IsEmpty()) << "no data cell left of the title column";
    TListCoord coord;
    TAbstractInfoColonne* c = t.P.FixedBottomRowEnPoint({titre.Left + 2, titre.Top + 2}, coord);
    EXPECT_EQ(c, t.P.Liste()->ColonneAffichee(1));
    EXPECT_EQ(coord, (TListCoord{1, 0})) << "the title reports column FColonneTitre - 1";
    const TRect donnee = t.P.FixedBottomRow(1)->Cells[3]->Rect;
    c = t.P.FixedBottomRowEnPoint({donnee.Left + 2, donnee.Top + 2}, coord);
    EXPECT_EQ(c, t.P.Liste()->ColonneAffichee(3));
    EXPECT_EQ(coord, (TListCoord{1, 1})) << "a data cell reports a column relative to the title column";
    EXPECT_EQ(t.FColonnes[3]->FBasDessines.count(TListCoord{1, 1}), 1);
    c = t.P.FixedBottomRowEnPoint({-50, -50}, coord);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(coord, (TListCoord{-1, -1}));

    // The title column out of view: each row is one title cell over the visible width.
    t.P.SetColonneTitreFixedBottomRows(5);
    t.P.resize(150, 300);
    t.P.AjusterDisposition();
    t.P.RendreFixedBottomRows();
    for (int32_t i = 0; i < 2; ++i) {
        const auto& cells = t.P.FixedBottomRow(i)->Cells;
        int32_t titres = 0;
        for (const auto& cel : cells) {
            if (!cel->TitleRect.IsEmpty()) {
                ++titres;
                EXPECT_GE(cel->TitleRect.Width(), t.P.ImageFixedBottomRows().width() - 4);
            }
            EXPECT_TRUE(cel->Rect.IsEmpty() || cel->Rect.Width() == 0);
        }
        EXPECT_EQ(titres, 1);
    }
}

TEST(LignesFixesBas, Disposition)
{
    TListeBas t;
    t.P.SetZoneLibre(true, QStringLiteral("Zone libre"));
    t.P.SetNombreFixedBottomRows(2);
    t.P.AjusterDisposition();
    const int32_t basGrille = t.P.Liste()->y() + t.P.Liste()->height();
    const int32_t h = t.P.GetHauteurFixedBottomRows();
    ASSERT_TRUE(t.P.AscenseurHVisible());
    EXPECT_EQ(t.P.GetOrigineFixedBottomRows().Y, t.P.Liste()->height() + 1);
    EXPECT_EQ(t.P.AscenseurH()->y(), basGrille + h) << "the horizontal bar under the bottom rows";
    EXPECT_GE(t.P.height(), t.P.AscenseurH()->y() + t.P.GetHauteurAscenseurH() + t.P.HauteurZoneLibre())
        << "the free zone under the bar";
}

TEST(LignesFixesBas, LargeurAutomatique)
{
    TListeBas t;
    const int32_t sans = t.P.Liste()->CalculerLargeurAuto(1, false);
    t.P.SetNombreFixedBottomRows(1);
    t.FColonnes[1]->FFixedBas = [](int32_t, int32_t, bool) {
        return QStringLiteral("un total bien plus large que les cellules de la colonne");
    };
    EXPECT_GT(t.P.Liste()->CalculerLargeurAuto(1, false), std::max(sans, 120)) << "the totals widen their column";
}
