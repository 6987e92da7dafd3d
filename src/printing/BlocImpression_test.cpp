/*
 * Checks the block geometry, the copy grids and the page number places against values worked out
 * by hand. No canvas or printer is needed: blocks are reset with a null canvas, because the tested
 * methods compute rectangles without drawing. Expected rectangles are absolute, so they include
 * the block's own left and top offsets.
 */
#include "printing/BlocImpression.h"

#include <gtest/gtest.h>

namespace {
// Columns of 100, 150 and 250 pixels.
class TColonnesEssai : public TColonnesImprimable
{
public:
    int32_t NbColonnes() const override { return 3; }
    int32_t DecalageColonne(int32_t ANumColonne) const override
    {
        static const int32_t bords[] = {0, 100, 250, 500};
        // The clamp keeps the index inside the four edges, so a column past the end gives 500.
        return bords[std::clamp(ANumColonne, 0, 3)];
    }
};
} // namespace

TEST(BlocImpression, LinesBelowTheReferenceLine)
{
    TBlocImpression b;
    b.Reset(nullptr, Rect(50, 100, 550, 500));
    EXPECT_EQ(b.Taille(), (TSize{500, 400}));
    EXPECT_EQ(b.NbLignesLibres(), 1) << "one line fills the block";
    b.SetHauteurCellule(20);
    EXPECT_EQ(b.NbLignesLibres(), 20);
    b.SetReserve(40);
    b.SetPosLigneRef(100);
    // 400 less the reserve of 40 and the position of 100 leaves 260, and 260 / 20 is 13.
    EXPECT_EQ(b.NbLignesLibres(), 13);
    b.SetHauteurCellule(-1);
    EXPECT_EQ(b.HauteurCellule(), 260) << "the rest of the block";
    b.SetHauteurCellule(0);
    EXPECT_EQ(b.NbLignesLibres(), 0) << "a line without height holds nothing";

    // The second reset also clears the reserve and position set above, which would otherwise shift
    // the rectangles below.
    b.Reset(nullptr, Rect(50, 100, 550, 500));
    b.SetHauteurCellule(20);
    b.SetNumLigneRef(5);
    const TRect avant = b.GetLignes(5, 1);
    EXPECT_EQ(avant, Rect(50, 100, 550, 120));
    b.AvancerLigneRef(3, false);
    EXPECT_EQ(b.NumLigneRef(), 5);
    EXPECT_EQ(b.GetLignes(5, 1), Rect(50, 160, 550, 180)) << "the same line number now lies three cells lower";
    b.AvancerLigneRef(3, true);
    EXPECT_EQ(b.NumLigneRef(), 8);
    EXPECT_EQ(b.GetLignes(8, 2), Rect(50, 220, 550, 260)) << "the line number follows the reference line";
    EXPECT_EQ(b.PremierPixelYLibre(), 220);
}

TEST(BlocImpression, CellsByColumn)
{
    TBlocImpression b;
    TColonnesEssai colonnes;
    b.Reset(nullptr, Rect(10, 0, 610, 300));
    b.SetHauteurCellule(30);
    b.SetColonnes(&colonnes);
    EXPECT_EQ(b.GetCellulesParNombre(2, 1, 1, 2), Rect(110, 60, 510, 90));
    EXPECT_EQ(b.GetCellulesParNombre(0, 2, 3, -1), Rect(260, 0, 610, 90)) << "to the block's right edge";
    b.Reset(nullptr, Rect(10, 0, 610, 300));
    EXPECT_EQ(b.Colonnes(), nullptr) << "a reset forgets the columns";
}

TEST(RepartiteurBloc, NUpGrids)
{
    // columns × rows in portrait, from the table of copies
    const struct { int32_t de, a, colonnes, lignes; } table[] = {
        {2, 2, 1, 2}, {3, 3, 1, 3}, {4, 4, 2, 2}, {5, 6, 2, 3}, {7, 8, 2, 4}, {9, 9, 3, 3}, {10, 10, 2, 5},
        {11, 12, 3, 4}, {13, 15, 3, 5}, {16, 16, 4, 4}, {17, 18, 3, 6}, {19, 20, 4, 5}, {21, 25, 5, 5},
        {26, 36, 6, 6}, {37, 49, 7, 7}, {50, 64, 8, 8}};
    // The loop runs past both ends of the table, so the 1 by 1 fallback is covered for negative,
    // zero and too large counts.
    for (int32_t n = -3; n <= 70; ++n) {
        TypeGrilleBlocs attendu{1, 1};
        for (const auto& l : table)
            if (n >= l.de && n <= l.a) attendu = {l.colonnes, l.lignes};
        EXPECT_EQ(TRepartiteurBloc::RepartirBlocs(n, false), attendu) << n;
        const TypeGrilleBlocs paysage = TRepartiteurBloc::RepartirBlocs(n, true);
        // Swapping a square grid changes nothing, so one expectation serves square and oblong
        // grids alike.
        EXPECT_EQ(paysage, (TypeGrilleBlocs{attendu.Lignes, attendu.Colonnes})) << n;
        // the exact counts are those that fill their grid
        if (n >= 1 && n <= 64) {
            EXPECT_EQ(TRepartiteurBloc::NbExactsPourRepartirBlocs().count(uint8_t(n)) == 1, attendu.Colonnes * attendu.Lignes == n)
                << n;
        }
    }
    EXPECT_EQ(TRepartiteurBloc::RepartirBlocs(5, true), (TypeGrilleBlocs{3, 2}));
    EXPECT_EQ(TRepartiteurBloc::RepartirBlocs(65, false), (TypeGrilleBlocs{1, 1}));
    EXPECT_EQ(TRepartiteurBloc::NbExactsPourRepartirBlocs(),
              (std::set<uint8_t>{1, 2, 3, 4, 6, 8, 9, 10, 12, 15, 16, 18, 20, 25, 36, 49, 64}));
    // Two gutters of 10 leave 980, and 980 / 3 truncates to 326; one gutter of 20 leaves 680, so
    // 340 for each row.
    EXPECT_EQ(TRepartiteurBloc::DecoupageRegulier(3, 2, 10, 20, {1000, 700}), (TSize{326, 340}));
    EXPECT_EQ(TRepartiteurBloc::DecoupageRegulier(0, 2, 10, 20, {1000, 700}), (TSize{0, 0}));
}

TEST(ReservationRectsNumeroPage, PlacesOfPageNumbers)
{
    TReservationRectsNumeroPage r;
    EXPECT_EQ(r.Police().Nom, QStringLiteral("Arial"));
    EXPECT_EQ(r.Police().TailleSouhaitee, 8);
    EXPECT_EQ(r.Police().TailleMin, 3);
    EXPECT_EQ(r.Alignment(), taRightJustify);
    EXPECT_TRUE(r.AvecPageTotale && r.LibellePage && !r.AvecPageDeDocumentUnique);
    EXPECT_EQ(TReservationRectsNumeroPage::StrPage(), QStringLiteral("Page"));

    EXPECT_EQ(r.GetRectPageNumero(1), TRect{}) << "a page without a place: the empty rectangle";
    EXPECT_EQ(r.DernierRect(), TRect{});
    // Without an entry the rectangle is dropped, which the unchanged count confirms.
    r.SetDernierRect(Rect(1, 1, 2, 2));
    EXPECT_EQ(r.Count(), 0);
    r.Ajouter(2, Rect(0, 0, 10, 10));
    r.Ajouter(3, Rect(0, 10, 10, 20));
    // Page 2 is added twice on purpose: the search returns its first place, while DernierRect
    // returns this one.
    r.Ajouter(2, Rect(0, 20, 10, 30));
    EXPECT_EQ(r.GetRectPageNumero(2), Rect(0, 0, 10, 10)) << "the first entry of the page";
    EXPECT_EQ(r.DernierRect(), Rect(0, 20, 10, 30));
    r.SetDernierRect(Rect(5, 5, 6, 6));
    EXPECT_EQ(r.DernierRect(), Rect(5, 5, 6, 6));
    EXPECT_EQ(r.GetRectPageNumero(4), TRect{});
    r.Vider();
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.GetRectPageNumero(2), TRect{});
}
