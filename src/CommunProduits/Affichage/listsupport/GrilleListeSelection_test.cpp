/*
 * Drives a small real grid through its selection methods and checks the selected rows, cells and
 * columns, the current cell and the number of owner notifications. A counting owner and a grid
 * with one merged cell are assembled in a fixture that each test, and each table case, builds
 * afresh, so no anchor or selection leaks from one to the next. Clicks are simulated by calling
 * SelectionnerSurClic directly, with no Qt events. The last test leaves the grid aside and
 * compares the cell store with standard containers under random operations.
 */
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QWidget>
#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Only counts the callbacks, so that a test can tell a silent change from a notified one. Tests
// compare with a count taken just before the action, since setting up the grid may notify too.
class GsProprietaire : public TProprietaireGrilleListe
{
public:
    int32_t FChangements = 0;
    int32_t FBlocs = 0;
    void SelectionChangee() override { ++FChangements; }
    void DoSurRequeteSelectionBloc() override { ++FBlocs; }
};

// Row 2 holds a cell spanning columns 1 to 3.
class GsGrilleFusion : public TVelloriaListe
{
public:
    using TVelloriaListe::TVelloriaListe;
    // The three positions of the merged cell give the same origin, {1, 2}; any other cell is its
    // own origin.
    TListCoord DebutFusion(TListCoord ACell) const override
    {
        if (ACell.Y == 2 && ACell.X >= 1 && ACell.X <= 3) return {1, 2};
        return ACell;
    }
};

// 4 columns, a title row and nine data rows of 20: row r holds number r.
struct GsGrille
{
    // The declaration order matters: the grid receives pointers to the two members above it, so it
    // must be built after them and destroyed before them.
    QWidget        FHote;
    GsProprietaire FOwner;
    GsGrilleFusion FGrille{&FOwner, &FHote};

    GsGrille()
    {
        FGrille.SetDefaultColWidth(50);
        FGrille.SetDefaultRowHeight(20);
        FGrille.SetColCount(4);
        FGrille.SetRowCount(10);
        FGrille.resize(200, 300);
    }
    void Lignes(std::initializer_list<uint32_t> ANumeros) { FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>(ANumeros)); }
    // Reads back through the public accessor, whose ranks run from 1 to the count.
    std::vector<uint32_t> LignesChoisies() const
    {
        std::vector<uint32_t> r;
        for (int32_t i = 1; i <= FGrille.GetNombreLignesSelectionnees(); ++i) r.push_back(FGrille.GetLigneSelectionnee(i));
        return r;
    }
    std::vector<TListCoord> Cellules() const { return FGrille.CellulesSelectionnees().Items(); }
    // Changes only goCellSelect and keeps the grid's other options.
    void ModeCellule(bool ACellule)
    {
        TListOptions o = FGrille.Options();
        if (ACellule) o.Inclure(TListOption::goCellSelect);
        else o.Exclure(TListOption::goCellSelect);
        FGrille.SetOptions(o);
    }
};

TEST(SelectionGrille, LignesSelectionneesParRang)
{
    GsGrille g;
    // Given out of order on purpose: rank 1 must be row 2, because the set sorts its numbers.
    g.Lignes({5, 2});
    EXPECT_EQ(g.FGrille.GetLigneSelectionnee(0), 0u);
    EXPECT_EQ(g.FGrille.GetLigneSelectionnee(-1), 0u);
    EXPECT_EQ(g.FGrille.GetLigneSelectionnee(1), 2u);
    EXPECT_EQ(g.FGrille.GetLigneSelectionnee(2), 5u);
    EXPECT_EQ(g.FGrille.GetLigneSelectionnee(3), 0u);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(5));
    EXPECT_FALSE(g.FGrille.EstLigneSelectionnee(3));
}

TEST(SelectionGrille, UneLigneCacheeQuitteLEnsemble)
{
    GsGrille g;
    // A height of zero is what makes a row hidden.
    g.FGrille.SetRowHeights(3, 0);
    const int32_t avant = g.FOwner.FChangements;
    g.Lignes({1, 3, 4});
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{1, 4}));
    EXPECT_EQ(g.FOwner.FChangements, avant + 1);
    g.Lignes({1, 4});   // the same set: still notified
    EXPECT_EQ(g.FOwner.FChangements, avant + 2);
    // A hidden row is not selectable either by a click.
    g.FGrille.SelectionnerSurClic({1, 3}, Qt::NoModifier);
    // The click was refused by RequeteSelection, and SelectionnerLigneSeule then leaves the
    // earlier rows in place.
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{1, 4}));
}

TEST(SelectionGrille, ExtensionDesLignes)
{
    GsGrille g;
    // Nothing is selected yet, so Shift has no row to start from.
    g.FGrille.SelectionnerSurClic({1, 5}, Qt::ShiftModifier);
    EXPECT_TRUE(g.LignesChoisies().empty());

    g.FGrille.SelectionnerSurClic({1, 3}, Qt::NoModifier);
    g.FGrille.SelectionnerSurClic({1, 5}, Qt::ControlModifier);
    EXPECT_EQ(g.FGrille.NumeroAncreLignes(), 5);
    // Removing row 5 does not reset the anchor number, which now designates a row outside the set.
    g.FGrille.SelectionnerSurClic({1, 5}, Qt::ControlModifier);   // the anchor is deselected
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{3}));
    g.FGrille.SetRowHeights(6, 0);
    const int32_t blocs = g.FOwner.FBlocs;
    // The span 3 to 8 jumps from 5 to 7 over the hidden row, and the block callback fires once for
    // the whole extension.
    g.FGrille.SelectionnerSurClic({1, 8}, Qt::ShiftModifier);   // from the lowest selected, 3
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{3, 4, 5, 7, 8}));
    EXPECT_EQ(g.FOwner.FBlocs, blocs + 1);
    // The previous extension stored 3 as the anchor, so the new span is 1 to 3 and replaces rows 4
    // to 8 instead of adding to them.
    g.FGrille.SelectionnerSurClic({1, 1}, Qt::ShiftModifier);   // back up past the anchor
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{1, 2, 3}));
}

TEST(SelectionGrille, BlocVersLeHautAGauche)
{
    GsGrille g;
    g.ModeCellule(true);
    g.FGrille.SelectionnerSurClic({3, 5}, Qt::NoModifier);
    const int32_t blocs = g.FOwner.FBlocs;
    g.FGrille.SelectionnerSurClic({1, 3}, Qt::ShiftModifier);
    const auto c = g.Cellules();
    // Three columns by three rows, stored from the clicked anchor towards the target, hence the
    // front and back expected below.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c.front(), (TListCoord{3, 5}));
    EXPECT_EQ(c.back(), (TListCoord{1, 3}));
    EXPECT_EQ(g.FOwner.FBlocs, blocs + 1);
    EXPECT_TRUE(g.FGrille.CellulesSelectionnees().ContainsY(4));
    EXPECT_FALSE(g.FGrille.CellulesSelectionnees().ContainsY(6));
}

TEST(SelectionGrille, UneCelluleFusionneeUneSeuleFois)
{
    GsGrille g;
    g.FGrille.SelectionnerBloc({1, 1}, {3, 3});
    const auto c = g.Cellules();
    // Nine positions are visited, but the three of row 2 share one origin: 9 - 2 = 7. The covered
    // positions {2, 2} and {3, 2} are never stored themselves.
    EXPECT_EQ(c.size(), 7u);
    EXPECT_EQ(std::count(c.begin(), c.end(), TListCoord{1, 2}), 1);
    EXPECT_FALSE(g.FGrille.CellulesSelectionnees().Contains({2, 2}));
    EXPECT_FALSE(g.FGrille.CellulesSelectionnees().Contains({3, 2}));
}

TEST(SelectionGrille, ModeCelluleVideLesLignesEtToutSelectionner)
{
    GsGrille g;
    g.Lignes({2, 4});
    g.ModeCellule(true);
    // Switching mode drops the selection that belongs to the other mode, in both directions.
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 0);
    g.FGrille.SelectionnerCellule({2, 2});
    g.ModeCellule(false);
    EXPECT_TRUE(g.Cellules().empty());

    g.Lignes({2});
    // With no option set, AvecMultiSelec is missing, so ToutSelectionner returns before clearing
    // or notifying anything.
    g.FGrille.SetOkTOptions(TOkTOptions{});
    const int32_t avant = g.FOwner.FChangements;
    g.FGrille.ToutSelectionner();
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(g.FOwner.FChangements, avant);

    g.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecMultiSelec});
    g.FGrille.SetRowHeights(4, 0);
    g.FGrille.ToutSelectionner();
    // Row 4 is hidden, which leaves eight of the nine data rows.
    EXPECT_EQ(g.LignesChoisies(), (std::vector<uint32_t>{1, 2, 3, 5, 6, 7, 8, 9}));
    g.ModeCellule(true);
    g.FGrille.ToutSelectionner();
    // Cell mode does not skip hidden rows, so row 4 contributes its four cells.
    EXPECT_EQ(g.Cellules().size(), 9u * 4u);   // every column from 0, every data row
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 0);
}

TEST(SelectionGrille, ColonnesSelectionnees)
{
    GsGrille g;
    g.ModeCellule(true);
    g.FGrille.SelectionnerCellule({1, 4});
    g.FGrille.SetColonneSelectionnee(2, true);
    // The cell {1, 4} plus the nine data rows of column 2.
    EXPECT_EQ(g.Cellules().size(), 10u);
    EXPECT_TRUE(g.FGrille.ColonneSelectionnee(2));
    g.FGrille.SetColonneSelectionnee(2, false);
    EXPECT_EQ(g.Cellules(), (std::vector<TListCoord>{{1, 4}}));
    // The bounds are passed in reverse. Cell {1, 4} survives because column 1 was never flagged,
    // which gives 1 + 18 cells.
    g.FGrille.SelectionnerColonnes(3, 2);
    EXPECT_TRUE(g.FGrille.ColonneSelectionnee(2) && g.FGrille.ColonneSelectionnee(3));
    EXPECT_FALSE(g.FGrille.ColonneSelectionnee(1));
    EXPECT_EQ(g.Cellules().size(), 1u + 2u * 9u);
    g.FGrille.SelectionnerColonne(1);
    // SelectionnerColonne starts from nothing, so the lone cell and columns 2 and 3 are gone.
    EXPECT_EQ(g.Cellules().size(), 9u);
    EXPECT_FALSE(g.FGrille.ColonneSelectionnee(2));
    g.FGrille.SetColonneSelectionnee(7, true);   // not a displayed column
    EXPECT_EQ(g.Cellules().size(), 9u);
}

TEST(SelectionGrille, ReglesDuClic)
{
    using O = TOkTOption;
    const Qt::KeyboardModifiers aucun = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    // A case gives the rows selected beforehand, the click, its expected return value and the rows
    // expected afterwards.
    struct CasLigne { const char* nom; TOkTOptions options; std::vector<uint32_t> avant; TListCoord clic;
                      Qt::KeyboardModifiers mods; bool resultat; std::vector<uint32_t> apres; };
    // In the last case the click returns true although SansSelection leaves nothing selected: the
    // return value speaks only of the zone clicked.
    const CasLigne lignes[] = {
        {"simple", {O::AvecMultiSelec}, {2}, {1, 5}, aucun, true, {5}},
        {"shift", {O::AvecMultiSelec}, {2}, {1, 5}, shift, true, {2, 3, 4, 5}},
        {"ctrl ajoute", {O::AvecMultiSelec}, {2}, {1, 5}, ctrl, true, {2, 5}},
        {"ctrl retire", {O::AvecMultiSelec}, {2, 5}, {1, 5}, ctrl, true, {2}},
        {"ctrl sans multi sur la ligne", {}, {2}, {1, 2}, ctrl, true, {}},
        {"ctrl sans multi ailleurs", {}, {2}, {1, 5}, ctrl, true, {5}},
        {"shift sans multi", {}, {2}, {1, 5}, shift, true, {5}},
        {"glisser plusieurs", {O::AvecMultiSelec, O::AvecDragMulti}, {2, 5}, {1, 5}, aucun, true, {2, 5}},
        {"glisser hors selection", {O::AvecMultiSelec, O::AvecDragMulti}, {2, 5}, {1, 4}, aucun, true, {4}},
        {"colonne fixe", {O::AvecMultiSelec}, {2}, {0, 5}, aucun, false, {2}},
        {"colonne fixe permise", {O::AvecMultiSelec, O::AvecSelectionFixedCol}, {2}, {0, 5}, aucun, true, {5}},
        {"ligne fixe", {O::AvecMultiSelec}, {2}, {1, 0}, aucun, false, {2}},
        {"sans selection", {O::SansSelection}, {}, {1, 5}, aucun, true, {}},
    };
    for (const CasLigne& c : lignes)
    {
        GsGrille g;
        g.FGrille.SetOkTOptions(TOkTOptions{O::AvecMultiSelec});
        // The starting rows are assigned directly, which sets no anchor; the Shift cases therefore
        // extend from the lowest selected row, so {2} and a click on row 5 give 2 to 5.
        g.FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>(std::span<const uint32_t>(c.avant)));
        g.FGrille.SetOkTOptions(c.options);
        EXPECT_EQ(g.FGrille.SelectionnerSurClic(c.clic, c.mods), c.resultat) << c.nom;
        EXPECT_EQ(g.LignesChoisies(), c.apres) << c.nom;
        // The current cell follows the click even when the selection itself is refused or left as
        // it was.
        if (c.resultat) { EXPECT_EQ(g.FGrille.Courante(), c.clic) << c.nom; }
    }

    struct CasCellule { const char* nom; TOkTOptions options; std::vector<TListCoord> avant; TListCoord clic;
                        Qt::KeyboardModifiers mods; std::vector<TListCoord> apres; };
    // Expected cells are listed in storage order, since vectors are compared: a block goes column
    // by column, so {1, 4} to {2, 5} gives {1, 4}, {1, 5}, {2, 4}, {2, 5}.
    const CasCellule cellules[] = {
        {"shift liste vide", {O::AvecMultiSelec}, {}, {2, 3}, shift, {{2, 3}}},
        {"shift bloc", {O::AvecMultiSelec}, {{1, 4}}, {2, 5}, shift, {{1, 4}, {1, 5}, {2, 4}, {2, 5}}},
        {"ctrl retire", {O::AvecMultiSelec}, {{1, 1}, {2, 3}}, {2, 3}, ctrl, {{1, 1}}},
        {"ctrl ajoute", {O::AvecMultiSelec}, {{1, 1}}, {2, 3}, ctrl, {{1, 1}, {2, 3}}},
        {"ctrl ajoute le debut de la fusion", {O::AvecMultiSelec}, {{1, 1}}, {3, 2}, ctrl, {{1, 1}, {1, 2}}},
        {"glisser plusieurs", {O::AvecMultiSelec, O::AvecDragMulti}, {{1, 1}, {2, 3}}, {2, 3}, aucun, {{1, 1}, {2, 3}}},
        {"simple", {O::AvecMultiSelec}, {{1, 1}, {2, 3}}, {3, 3}, aucun, {{3, 3}}},
        {"ctrl sans multi", {}, {{1, 1}}, {3, 3}, ctrl, {}},
        {"simple sans multi", {}, {{1, 1}}, {3, 3}, aucun, {{3, 3}}},
        {"simple sans multi sur une fusion", {}, {{1, 1}}, {2, 2}, aucun, {{1, 2}}},
    };
    for (const CasCellule& c : cellules)
    {
        GsGrille g;
        g.ModeCellule(true);
        g.FGrille.SetOkTOptions(TOkTOptions{O::AvecMultiSelec});
        for (size_t i = 0; i < c.avant.size(); ++i)
        {
            // The first cell replaces the selection and the others are added by Ctrl clicks, which
            // requires AvecMultiSelec; the options of the case are set only afterwards.
            if (i == 0) g.FGrille.SelectionnerCellule(c.avant[i]);
            else g.FGrille.SelectionnerSurClic(c.avant[i], ctrl);
        }
        // Stops if the starting selection is not the intended one, as the result of the click
        // would then mean nothing.
        ASSERT_EQ(g.Cellules(), c.avant) << c.nom;
        g.FGrille.SetOkTOptions(c.options);
        EXPECT_TRUE(g.FGrille.SelectionnerSurClic(c.clic, c.mods)) << c.nom;
        EXPECT_EQ(g.Cellules(), c.apres) << c.nom;
        EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 0) << c.nom;
    }
}

TEST(SelectionGrille, CouranteEtAncre)
{
    GsGrille g;
    g.FGrille.DeplacerCourante(2, 4, true);
    EXPECT_EQ(g.FGrille.Courante(), (TListCoord{2, 4}));
    EXPECT_EQ(g.FGrille.Ancre(), (TListCoord{3, 4}));   // row mode: the anchor spans the row
    // With four columns, 4 is the first index outside.
    g.FGrille.DeplacerCourante(4, 4, true);   // outside: ignored
    g.FGrille.DeplacerCourante(-1, 2, true);
    EXPECT_EQ(g.FGrille.Courante(), (TListCoord{2, 4}));
    g.FGrille.ViderSelectionVersCreation();
    // The only fixed row is row 0; the column is kept.
    EXPECT_EQ(g.FGrille.Courante(), (TListCoord{2, 0}));
}

}   // namespace

// The store keeps column bits per row below column 64 and a set beyond, in a table that grows
// and forgets emptied rows: random adds, removes and filters checked against a plain model,
// over columns on both sides of 64 and rows far apart.
TEST(SelectionGrille, MagasinDeCellulesSelonUnModeleNaif)
{
    // The fixed seed replays the same sequence on each run, so a failure can be reproduced.
    std::mt19937 alea(7);
    // Neighbouring rows, rows on both sides of 65536 and rows up to near the int32_t maximum.
    const int32_t lignes[] = {0, 1, 2, 17, 65535, 65536, 65537, 131072, 1000000, 2000000000};
    TGridCellsSelection magasin;
    // Two models are needed: the vector gives the insertion order that Items() must keep, the set
    // answers whether a cell is present.
    std::vector<TListCoord> ordre;
    std::set<std::pair<int32_t, int32_t>> modele;
    // An ASSERT that fails here leaves only the lambda: the test is marked as failed but the loop
    // goes on. Columns 0 to 69 cover both sides of 64.
    auto verifier = [&]
    {
        ASSERT_EQ(magasin.Items(), ordre);
        for (int32_t y : lignes)
        {
            bool dansLaLigne = false;
            for (int32_t x = 0; x < 70; ++x)
            {
                const bool attendu = modele.count({x, y}) != 0;
                dansLaLigne = dansLaLigne || attendu;
                ASSERT_EQ(magasin.Contains({x, y}), attendu) << x << ',' << y;
            }
            ASSERT_EQ(magasin.ContainsY(y), dansLaLigne) << y;
        }
    };
    for (int32_t tour = 0; tour < 3000; ++tour)
    {
        // With 70 columns and 10 rows there are 700 possible cells for 3000 rounds, so repeated
        // adds and removals of present cells come up often.
        const TListCoord c{int32_t(alea() % 70), lignes[alea() % std::size(lignes)]};
        const uint32_t choix = alea() % 10;
        if (choix < 6)
        {
            // A cell already present must make Add return false and keep its first position.
            const bool nouveau = modele.insert({c.X, c.Y}).second;
            if (nouveau) ordre.push_back(c);
            ASSERT_EQ(magasin.Add(c), nouveau);
        }
        else if (choix < 9)
        {
            const bool present = modele.erase({c.X, c.Y}) != 0;
            if (present) ordre.erase(std::find(ordre.begin(), ordre.end(), c));
            ASSERT_EQ(magasin.Remove(c), present);
        }
        else
        {
            const int32_t colonne = c.X;
            // Filtrer keeps the cells for which the function is true while std::erase_if removes
            // them, hence the opposite comparisons.
            magasin.Filtrer([colonne](TListCoord k) { return k.X != colonne; });
            std::erase_if(ordre, [colonne](TListCoord k) { return k.X == colonne; });
            std::erase_if(modele, [colonne](const auto& k) { return k.first == colonne; });
        }
        // A check reads 700 cells, so it runs every hundred rounds only; the return values of Add
        // and Remove are checked each time.
        if (tour % 100 == 0) verifier();
    }
    verifier();
    magasin.Clear();
    ordre.clear();
    modele.clear();
    verifier();
    // The store must remain usable after Clear.
    EXPECT_TRUE(magasin.Add({3, 5}));
    EXPECT_TRUE(magasin.Contains({3, 5}));
}
