/*
 * Checks how a TVelloriaListe grid answers keys: moves between rows and cells, merged cells, group
 * rows, and the search that starts when text is typed. GkGrille wires a grid to an owner, a row
 * source and columns whose behaviour a test sets through fields and lambdas. Keys enter through
 * KeyDown or KeyPress, and the results are read back from the current cell, the selection, the
 * typed text, its timer and the cache of described cells. The sort column named by the owner is
 * the one searched, so a test names it before typing, directly or through Textes. Many search
 * tests count the calls made to a column, which shows whether the cache was reused or the cells
 * were read again.
 */
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiColonnes;

namespace {

// An owner with one sort level on a column, and a parser when a test gives one.
class GkProprietaire : public TProprietaireEssai
{
public:
    // The sort level exists only while FNomTri holds a name, so a test turns sorting on by filling
    // that field.
    int32_t NombreTris() const override { return FNomTri.isEmpty() ? 0 : 1; }
    // Levels count from 1, and any other level gives an empty name.
    QString NomColonneTri(int32_t ANiveau) const override { return ANiveau == 1 ? FNomTri : QString(); }
    bool DoSurParseur(const QString& ATexte, int32_t& AResultat) override
    {
        // Without a parser the answer is false and AResultat is left as it was, which leaves the
        // search to the grid itself.
        if (!FParseur) return false;
        AResultat = FParseur(ATexte);
        return true;
    }
    void DoOnClick() override { ++FClics; }

    QString FNomTri;
    std::function<int32_t(const QString&)> FParseur;
    int32_t FClics = 0;
};

// A row source whose groups a test describes: children, parents, expansion.
class GkInterfaceur : public TInterfaceurEssai
{
    VW_CLASS(GkInterfaceur, TInterfaceurEssai)
public:
    using TInterfaceurEssai::TInterfaceurEssai;
    // FSens is 1 for ascending and -1 for descending; a test changes it before it types.
    TSensTri GetSensTri() override { return {FSens, 1}; }
    // QHash::value gives an empty list for an article with no entry, so a test describes only the
    // groups it needs; GetNumeroParent gives 0 in the same way.
    QList<uint32_t> GetListeFils(uint32_t ANumero, bool, bool) override { return FFils.value(ANumero); }
    uint32_t GetNumeroParent(uint32_t ANumero) override { return FParents.value(ANumero); }
    // Records the request and changes nothing: the two reference parameters stay untouched and the
    // rows keep their places. A test therefore checks FDeploiements, not a new layout.
    bool Deployer(uint32_t ANumero, bool ADeployer, bool&, QList<uint32_t>&) override
    {
        FDeploiements.append({ANumero, ADeployer});
        return false;
    }

    int8_t FSens = 1;
    QHash<uint32_t, QList<uint32_t>> FFils;
    QHash<uint32_t, uint32_t>        FParents;
    QList<QPair<uint32_t, bool>>      FDeploiements;
};

// Four columns, a title row and ANombre data rows showing articles 1..ANombre.
struct GkGrille
{
    // The owner and the window come before the grid because members are built in declaration order
    // and the grid receives both addresses. Destruction runs the other way, so both outlive the
    // grid.
    GkProprietaire FOwner;
    QWidget        FFenetre;
    TVelloriaListe FGrille{&FOwner, &FFenetre};
    RefPtr<IInterfaceurListe> FSource;
    // The same object as FSource under its concrete type, so that tests can reach its fields;
    // FSource is the one that holds the reference.
    GkInterfaceur* FInterfaceur = nullptr;
    QList<TColonneEssai*> FColonnes;

    // Row 0 is the title and row n shows article n, hence ANombre + 1 rows. Tests use row and
    // article numbers interchangeably because of this.
    explicit GkGrille(int32_t ANombre = 9, int32_t AColonnes = 4)
    {
        FGrille.SetDefaultRowHeight(20);
        FGrille.SetDefaultColWidth(50);
        FGrille.ChangeSize(AColonnes, ANombre + 1, false);
        FGrille.SetFixedCols(0);
        FGrille.SetFixedRows(1);
        // The height is fixed at 10 * 21 + 1 = 211 pixels whatever ANombre is, so a grid of 30
        // articles has to scroll while the default of 9 articles and a title fits.
        FGrille.resize(AColonnes * 51, 10 * 21 + 1);
        for (int32_t i = 0; i < AColonnes; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 50, QString());
            c->SetListe(&FGrille);
            // Numero counts from 1 while the names count from 0: the column named C0 has Numero 1.
            c->Numero = i + 1;
            c->Autorisee = true;
            // The same column object goes into the three lists, so setting a field through
            // FColonnes affects the column wherever the grid finds it.
            FGrille.Colonnes().Add(c);
            FGrille.ToutesColonnes().Add(c);
            FGrille.ColonnesAffichees().Add(c);
            FColonnes.append(c);
        }
        FInterfaceur = NewObject<GkInterfaceur>(ANombre);
        FSource = FInterfaceur;
        FGrille.SetInterfaceurListe(FInterfaceur);
        // This places the current cell on the first data row but selects nothing: LigneChoisie
        // still gives 0 until a key, a search or the test itself selects a row.
        FGrille.DeplacerCourante(0, 1, true);
    }
    void ModeCellule()
    {
        // The options are read, extended and passed back through the setter, so those already set
        // are kept.
        TListOptions o = FGrille.Options();
        o.Inclure(TListOption::goCellSelect);
        FGrille.SetOptions(o);
    }
    // The column shows ATextes[article - 1].
    void Textes(int32_t ACol, QStringList ATextes)
    {
        // The list is captured by value and outlives the caller's. Article 1 reads index 0, and an
        // article past the end of the list shows an empty text.
        FColonnes[ACol]->FInfos = [ATextes](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
            AInfos = TypeInfosCell::CreateStd(ATextes.value(int32_t(ANumero) - 1), TAlignment::taLeftJustify, {});
            return true;
        };
        // The column also becomes the sort column, since that is the one a typed text is searched
        // in.
        FOwner.FNomTri = QStringLiteral("C%1").arg(ACol);
        // New texts are changed rows, as a source says.
        Modifier();
    }
    void Modifier(uint8_t AGenre = 1)
    {
        // The notifier may be empty, so it is tested before the call. The kinds used in these
        // tests are 0 for a created article, 1 for a changed one and 2 for a deleted one.
        if (const auto notifier = FInterfaceur->GetSurModification()) notifier({}, AGenre);
    }
    uint16_t Touche(uint16_t AKey, Qt::KeyboardModifiers AShift = {})
    {
        // KeyDown works on the local AKey and sets it to 0 when it takes the key. The returned
        // value therefore tells a key that was taken (0) from one that was left (unchanged).
        FGrille.KeyDown(AKey, AShift);
        return AKey;
    }
    void Taper(const QString& ATexte)
    {
        // KeyPress gets a copy of each character, so what it does to that character is lost here.
        // A test that needs to see it, as for Escape, calls KeyPress with its own variable.
        for (QChar c : ATexte) FGrille.KeyPress(c);
    }
    void FaireExpirerFrappe()
    {
        // The timer event is built by hand with the grid's own timer id and delivered at once by
        // sendEvent, so no test waits for the real delay.
        QTimerEvent e(FGrille.IdQtMinuterie(TVelloriaListe::MinuterieFrappe));
        QCoreApplication::sendEvent(&FGrille, &e);
    }
    int32_t LigneChoisie() const
    {
        // Selected rows are indexed from 1. The result 0 can only mean that no row is selected, as
        // row 0 is the title.
        return FGrille.GetNombreLignesSelectionnees() > 0 ? int32_t(FGrille.GetLigneSelectionnee(1)) : 0;
    }
};

TEST(ClavierGrille, SansLigneDeDonneesToutesLesTouchesSontAvalees)
{
    GkGrille g(3);
    // Three articles and the title make 4 rows; fixing all 4 leaves no row the current cell could
    // move to. The ASSERT below stops the test if the grid did not accept that count.
    g.FGrille.SetFixedRows(4);
    ASSERT_EQ(g.FGrille.FixedRows(), g.FGrille.RowCount());
    const TListCoord avant = g.FGrille.Courante();
    for (const uint16_t k : {TVelloriaListe::vkBas, TVelloriaListe::vkHaut, TVelloriaListe::vkPageBas,
                             TVelloriaListe::vkFin, TVelloriaListe::vkDebut, TVelloriaListe::vkDroite, uint16_t('A')}) {
        // A result of 0 means the grid took the key although nothing moved.
        EXPECT_EQ(g.Touche(k), 0) << k;
        EXPECT_EQ(g.FGrille.Courante(), avant) << k;
    }
    // The letter sent through KeyDown above is only a key; the search is fed by KeyPress, so it
    // needs its own check.
    g.Taper(QStringLiteral("a"));
    EXPECT_TRUE(g.FGrille.TexteFrappe().isEmpty());
}

TEST(ClavierGrille, DeplacementsAuxBordsEtParPages)
{
    GkGrille g(30);
    // Down on the last row moves nothing and keeps the key.
    g.FGrille.DeplacerCourante(0, 30, true);
    // DeplacerCourante moves the current cell only, so the row is selected separately for the
    // LigneChoisie check below to have something to find.
    g.FGrille.SelectionnerLigneSeule({0, 30});
    EXPECT_EQ(g.Touche(TVelloriaListe::vkBas), TVelloriaListe::vkBas);
    EXPECT_EQ(g.FGrille.Courante(), (TListCoord{0, 30}));
    EXPECT_EQ(g.LigneChoisie(), 30);

    // PageUp within the first page lands on the first data row.
    g.FGrille.DeplacerCourante(0, 4, true);
    // Unlike Down on the last row, this key is taken, and the row it lands on becomes the selected
    // one.
    EXPECT_EQ(g.Touche(TVelloriaListe::vkPageHaut), 0);
    EXPECT_EQ(g.FGrille.Courante(), (TListCoord{0, 1}));
    EXPECT_EQ(g.LigneChoisie(), 1);

    // PageDown by the rows shown; Down from there; Home and End of the rows.
    const int32_t page = g.FGrille.NombreVisibles([&] {
        // The page size is computed from the grid's own drawing data instead of being written as a
        // number, so the test follows the real row height and window size.
        TInfoDessinListe i;
        g.FGrille.CalcDrawInfo(i);
        return i;
    }()).Y;
    EXPECT_EQ(g.Touche(TVelloriaListe::vkPageBas), 0);
    EXPECT_EQ(g.FGrille.Courante().Y, 1 + page);
    // From row 1 the current row and the top row advance by the same page, so the row landed on is
    // the first one shown under the title.
    EXPECT_EQ(g.FGrille.TopRow(), 1 + page);
    g.Touche(TVelloriaListe::vkFin);
    EXPECT_EQ(g.FGrille.Courante().Y, 30);
    g.Touche(TVelloriaListe::vkDebut);
    EXPECT_EQ(g.FGrille.Courante().Y, 1);
    EXPECT_EQ(g.FGrille.TopRow(), 1);

    // Ctrl+Up and Ctrl+Down move nothing.
    g.Touche(TVelloriaListe::vkBas);
    EXPECT_EQ(g.Touche(TVelloriaListe::vkBas, Qt::ControlModifier), TVelloriaListe::vkBas);
    EXPECT_EQ(g.Touche(TVelloriaListe::vkHaut, Qt::ControlModifier), TVelloriaListe::vkHaut);
    // The plain Down went from row 1 to row 2, and the two keys with Ctrl left it there.
    EXPECT_EQ(g.FGrille.Courante().Y, 2);

    // Shift+Down extends the rows.
    g.Touche(TVelloriaListe::vkBas, Qt::ShiftModifier);
    // The selection holds row 2, where the move began, and row 3, where it ended.
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 2);
}

TEST(ClavierGrille, CellulesFusionneesAGaucheEtADroite)
{
    // Row 1: column 0 alone, column 1 alone, columns 2..4 one span, column 5 alone. Row 2:
    // columns 0..1 one span, then columns 2..4 one span.
    GkGrille g(3, 6);
    // Left and Right move between cells only in cell mode; without it they act on the groups of
    // rows, as GaucheEtDroiteSurLesLignesDeGroupe checks.
    g.ModeCellule();
    for (int32_t c = 0; c < 6; ++c)
        g.FColonnes[c]->FInfos = [c](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
            AInfos = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, {});
            // A column covered by a span still answers with a span of 1 when asked. In row 2,
            // column 1 says 1 although column 0 covers it, so the grid has to look left to find
            // the start of the span.
            AInfos.ColSpan = c == 2 ? 3 : (c == 0 && ANumero == 2 ? 2 : 1);
            return true;
        };
    struct Cas
    {
        TListCoord depart;
        uint16_t   touche;
        int32_t    colonne;
    };
    // Each case gives the starting cell, the key and the expected column. The first goes from
    // column 2 by its span of 3 to column 5; the fifth goes left from column 2 to column 1, which
    // belongs to the span starting at 0, and so ends on 0.
    const Cas cas[] = {
        {{2, 1}, TVelloriaListe::vkDroite, 5},   // a span of 3 moves 3 columns
        {{5, 1}, TVelloriaListe::vkDroite, 5},   // at the last column: stays
        {{2, 1}, TVelloriaListe::vkGauche, 1},   // one column left, not the span's width
        {{1, 1}, TVelloriaListe::vkGauche, 0},
        {{2, 2}, TVelloriaListe::vkGauche, 0},   // lands at the start of the span found there
        {{0, 1}, TVelloriaListe::vkGauche, 0},
    };
    for (const Cas& k : cas) {
        // Both the selection and the current cell are set again, so that no case depends on where
        // the previous one stopped.
        g.FGrille.SelectionnerCellule(k.depart);
        g.FGrille.DeplacerCourante(k.depart.X, k.depart.Y, true);
        g.Touche(k.touche);
        // The row is compared too: a move left or right must stay on the row it started from.
        EXPECT_EQ(g.FGrille.Courante(), (TListCoord{k.colonne, k.depart.Y})) << k.depart.X << "," << k.depart.Y;
    }
    // Four columns only: a span of 3 from column 2 is clamped at the last column.
    GkGrille h(2, 4);
    h.ModeCellule();
    h.FColonnes[2]->FInfos = [](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, {});
        // From column 2 a span of 3 would lead to column 5, but the last column of this grid is 3.
        AInfos.ColSpan = 3;
        return true;
    };
    h.FGrille.SelectionnerCellule({2, 1});
    h.FGrille.DeplacerCourante(2, 1, true);
    h.Touche(TVelloriaListe::vkDroite);
    EXPECT_EQ(h.FGrille.Courante(), (TListCoord{3, 1}));
}

TEST(ClavierGrille, GaucheEtDroiteSurLesLignesDeGroupe)
{
    // Article 1 is a group (children 2 and 3), article 4 a collapsed group, article 5 a row
    // without group.
    GkGrille g(5);
    g.FInterfaceur->FArbre = true;
    // The first argument says whether the group is expanded: article 1 is, article 4 is not. That
    // decides whether Left or Right has something to ask of the source.
    g.FInterfaceur->FCumuls[1] = TypeInfoCumul::CreateLevel(true, 1, 3, TypeDessinCumul::dcLigne);
    g.FInterfaceur->FCumuls[2] = TypeInfoCumul::CreateLevel(false, 2, 3, TypeDessinCumul::dcLigne);
    // Clearing the options turns article 2 into a group row that can be neither expanded nor
    // collapsed, so the arrows move along the tree instead. This comes after the assignment above,
    // which would overwrite it.
    g.FInterfaceur->FCumuls[2].OptionsCumul = {};
    g.FInterfaceur->FCumuls[4] = TypeInfoCumul::CreateLevel(false, 1, 3, TypeDessinCumul::dcLigne);
    // Article 1 lists 3 among its children, but the parent of 3 is 2: the tree has three levels, 1
    // over 2 over 3.
    g.FInterfaceur->FFils[1] = {2, 3};
    g.FInterfaceur->FFils[2] = {3};
    g.FInterfaceur->FParents[2] = 1;
    g.FInterfaceur->FParents[3] = 2;

    // Left on an expanded group collapses it; Right on a collapsed one expands it.
    g.FGrille.DeplacerCourante(0, 1, true);
    g.Touche(TVelloriaListe::vkGauche);
    g.FGrille.DeplacerCourante(0, 4, true);
    g.Touche(TVelloriaListe::vkDroite);
    // The source refuses each request and the rows stay as they were, so the recorded pairs, in
    // order, are the proof: collapse article 1, then expand article 4.
    EXPECT_EQ(g.FInterfaceur->FDeploiements, (QList<QPair<uint32_t, bool>>{{1, false}, {4, true}}));

    // Left on a group row that cannot be expanded goes to its parent, Right to its first child.
    g.FGrille.DeplacerCourante(0, 2, true);
    g.Touche(TVelloriaListe::vkGauche);
    EXPECT_EQ(g.FGrille.Courante().Y, 1);
    g.FGrille.DeplacerCourante(0, 2, true);
    g.Touche(TVelloriaListe::vkDroite);
    EXPECT_EQ(g.FGrille.Courante().Y, 3);

    // A row outside any group does not move.
    g.FGrille.DeplacerCourante(0, 5, true);
    // Article 5 has no level, no children and no parent, so the key comes back unchanged, as one
    // the grid did not take.
    EXPECT_EQ(g.Touche(TVelloriaListe::vkGauche), TVelloriaListe::vkGauche);
    EXPECT_EQ(g.FGrille.Courante().Y, 5);
}

TEST(RechercheFrappe, ExpirationSelonLaLongueurEtRemiseAZero)
{
    GkGrille g(5);
    g.Textes(0, {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"), QStringLiteral("Delta"),
                 QStringLiteral("Echo")});
    g.Taper(QStringLiteral("ch"));
    EXPECT_EQ(g.LigneChoisie(), 3);
    EXPECT_EQ(g.FGrille.ModeRechercheFrappe(), 1);
    // The delay grows with the typed text: 1600 for the two characters here, 2500 for the eight
    // typed further down.
    EXPECT_EQ(g.FGrille.DelaiMinuterieActive(TVelloriaListe::MinuterieFrappe), 1600);
    // The owner hears of the row found through DoOnClick. The exact number of calls is left open.
    EXPECT_GT(g.FOwner.FClics, 0);
    g.FaireExpirerFrappe();
    EXPECT_TRUE(g.FGrille.TexteFrappe().isEmpty());
    EXPECT_EQ(g.FGrille.ModeRechercheFrappe(), 0);
    // The rows have not changed: what was described serves the next search.
    EXPECT_EQ(g.FGrille.CellulesRecherche().NombreDecrites(), g.FGrille.RowCount());
    EXPECT_FALSE(g.FGrille.MinuterieActive(TVelloriaListe::MinuterieFrappe));

    // No row starts with the whole text, yet the characters after "delta" are kept, and Backspace
    // then removes them one at a time.
    g.Taper(QStringLiteral("deltaxyz"));
    EXPECT_EQ(g.FGrille.DelaiMinuterieActive(TVelloriaListe::MinuterieFrappe), 2500);

    // Backspace takes the last character back.
    QChar retour(8);
    // KeyPress takes its character by reference, hence the named variable for each control
    // character.
    g.FGrille.KeyPress(retour);
    EXPECT_EQ(g.FGrille.TexteFrappe(), QStringLiteral("deltaxy"));

    // Enter and Escape end the search; Escape is taken.
    QChar entree(13);
    g.FGrille.KeyPress(entree);
    EXPECT_TRUE(g.FGrille.TexteFrappe().isEmpty());
    // Had Enter not emptied the text, this letter would have been added to it and "Bravo" would
    // not be found.
    g.Taper(QStringLiteral("b"));
    EXPECT_EQ(g.LigneChoisie(), 2);
    QChar echap(27);
    g.FGrille.KeyPress(echap);
    // A character set to null is one the grid took, the counterpart of the 0 that Touche returns.
    EXPECT_TRUE(echap.isNull());
    EXPECT_TRUE(g.FGrille.TexteFrappe().isEmpty());

    // A key-down move ends it too.
    g.Taper(QStringLiteral("a"));
    g.Touche(TVelloriaListe::vkBas);
    EXPECT_TRUE(g.FGrille.TexteFrappe().isEmpty());
}

TEST(RechercheFrappe, AltOuCtrlNeCherchentPas)
{
    GkGrille g(3);
    g.Textes(0, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // KeyPress receives only a character, so the grid learns the modifiers from this function.
        // The test replaces it to act as if Alt or Ctrl were held down.
        g.FGrille.SetEtatClavier([m] { return m; });
        g.Taper(QStringLiteral("b"));
        EXPECT_TRUE(g.FGrille.TexteFrappe().isEmpty());
        EXPECT_FALSE(g.FGrille.MinuterieActive(TVelloriaListe::MinuterieFrappe));
        EXPECT_EQ(g.LigneChoisie(), 0);
    }
    // Shift is needed to type capitals and must not block the search. "B" also finds the text "b",
    // since case is ignored.
    g.FGrille.SetEtatClavier([] { return Qt::KeyboardModifiers(Qt::ShiftModifier); });
    g.Taper(QStringLiteral("B"));
    EXPECT_EQ(g.LigneChoisie(), 2);
}

TEST(RechercheFrappe, TriDecroissantAvecUneLigneFixe)
{
    // Shown in descending order: row 1 "echo" ... row 5 "alpha".
    GkGrille g(5);
    g.FInterfaceur->FSens = -1;
    g.Textes(0, {QStringLiteral("echo"), QStringLiteral("delta"), QStringLiteral("charlie"), QStringLiteral("bravo"),
                 QStringLiteral("alpha")});
    g.Taper(QStringLiteral("b"));
    // In the reversed list "bravo" is at index 2: row RowCount - 2.
    EXPECT_EQ(g.FGrille.EtatParseur().Index, 2);
    // Five articles and the title make 6 rows, so index 2 is row 6 - 2 = 4, where "bravo" is
    // shown.
    EXPECT_EQ(g.FGrille.Courante().Y, g.FGrille.RowCount() - 2);
    EXPECT_EQ(g.LigneChoisie(), 4);
    // The title row stays first in the cache.
    EXPECT_TRUE(g.FGrille.CellulesRecherche().Texte(0).isEmpty());
    // The cache follows ascending order whatever the display does: its entry 1 is "alpha", which
    // the grid shows on the last row, 5. Entry i of the data belongs to row RowCount - i.
    EXPECT_EQ(g.FGrille.CellulesRecherche().Texte(1), u"alpha");
}

TEST(RechercheFrappe, ColonneDeCasesACocherSansRecherche)
{
    GkGrille g(4);
    g.FColonnes[1]->FInfos = [](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        // The description is reset before it is filled, so nothing the caller left in it can pass
        // for a property of the check box.
        AInfos = TypeInfosCell{};
        AInfos.FDrawCell = TypeDrawCell::dwCoche;
        AInfos.FValue = ANumero % 2;
        return true;
    };
    g.FOwner.FNomTri = QStringLiteral("C1");
    g.Taper(QStringLiteral("1"));
    EXPECT_EQ(g.FGrille.TypeCellRecherche(), TypeDrawCell::dwCoche);
    // "1" and "0" are the values the cells hold, and still neither selects a row or starts the
    // timer: the kind of the cells alone rules the search out.
    EXPECT_EQ(g.LigneChoisie(), 0);
    EXPECT_FALSE(g.FGrille.MinuterieActive(TVelloriaListe::MinuterieFrappe));
    g.Taper(QStringLiteral("0"));
    EXPECT_EQ(g.LigneChoisie(), 0);
    EXPECT_FALSE(g.FGrille.MinuterieActive(TVelloriaListe::MinuterieFrappe));
}

TEST(RechercheFrappe, LeParseurDuProprietaireDonneUneLigne)
{
    // Run with one and two fixed rows, because the parser's answer has to be turned into a row
    // number that depends on them.
    for (const int32_t fixes : {1, 2}) {
        GkGrille g(6);
        g.FGrille.SetFixedRows(fixes);
        QStringList recus;
        g.FOwner.FParseur = [&recus](const QString& ATexte) {
            recus.append(ATexte);
            return 3;
        };
        g.Taper(QStringLiteral("xy"));
        // At each key the parser receives the whole text typed so far, not just the new character.
        EXPECT_EQ(recus, (QStringList{QStringLiteral("x"), QStringLiteral("xy")}));
        // Mode 2 marks a search answered by the owner; the grid's own search gives 1 and no search
        // gives 0.
        EXPECT_EQ(g.FGrille.ModeRechercheFrappe(), 2);
        // The parser's answer counts data rows from 1: the answer 3 is row 3 with one fixed row
        // and row 4 with two.
        EXPECT_EQ(g.FGrille.Courante().Y, 3 + fixes - 1) << fixes;
    }
    // Forced to the grid's own search, the owner is not asked.
    GkGrille g(3);
    g.Textes(0, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    int32_t appels = 0;
    // The comma operator counts the call and then returns 0, so any use of this parser would show
    // in appels.
    g.FOwner.FParseur = [&appels](const QString&) { return ++appels, 0; };
    // This option is global to the process, so its earlier value is put back right after typing;
    // otherwise the tests run later would search without asking their owner's parser.
    const bool avant = GOptionsLibrairies.ForcerParseurListeAutomatique;
    GOptionsLibrairies.ForcerParseurListeAutomatique = true;
    g.Taper(QStringLiteral("c"));
    GOptionsLibrairies.ForcerParseurListeAutomatique = avant;
    EXPECT_EQ(appels, 0);
    EXPECT_EQ(g.LigneChoisie(), 3);
}

TEST(RechercheFrappe, LesCellulesDecritesServentTantQueLesLignesNeChangentPas)
{
    GkGrille g(6);
    QStringList textes{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                       QStringLiteral("Delta"), QStringLiteral("Echo"), QStringLiteral("Fox")};
    // The column's lambda shares this list with the test, so a text replaced later is seen by the
    // next read without a new lambda. The grid learns nothing of it until it is told.
    auto noms = std::make_shared<QStringList>(textes);
    g.FColonnes[0]->FInfos = [noms](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(noms->value(int32_t(ANumero) - 1), TAlignment::taLeftJustify, {});
        return true;
    };
    g.FOwner.FNomTri = QStringLiteral("C0");
    // Starts each search from the same state: the typed text is dropped first, so the new one does
    // not extend it, and the current cell goes back to row 1.
    const auto chercher = [&g](const QString& ATexte) {
        g.FaireExpirerFrappe();
        g.FGrille.DeplacerCourante(0, 1, true);
        g.Taper(ATexte);
        return g.LigneChoisie();
    };
    EXPECT_EQ(chercher(QStringLiteral("f")), 6);
    const int32_t appels = g.FColonnes[0]->FAppelsInfos;
    // Without at least one call the comparison below would hold for 0 against 0 and prove nothing.
    ASSERT_GT(appels, 0);
    // Later searches, after the timer, Enter, a move by the arrows: no cell asked again.
    EXPECT_EQ(chercher(QStringLiteral("d")), 4);
    QChar entree(13);
    g.FGrille.KeyPress(entree);
    EXPECT_EQ(chercher(QStringLiteral("b")), 2);
    g.Touche(TVelloriaListe::vkBas);
    EXPECT_EQ(chercher(QStringLiteral("e")), 5);
    // Three more searches have found three other rows without a single new call to the column, so
    // they ran on the cached texts.
    EXPECT_EQ(g.FColonnes[0]->FAppelsInfos, appels);

    // Each change of the rows makes the next search read the cells again, and find the new text.
    struct Cas
    {
        const char* nom;
        std::function<void()> changer;
        QString frappe;
        int32_t ligne;
    };
    // The cases run in this order on one grid and build on each other. Each brings in a text with
    // an initial not used before, so finding it is possible only if the cells were read again
    // after the change.
    const Cas cas[] = {
        {"un article modifié", [&] { (*noms)[1] = QStringLiteral("Zulu"); g.Modifier(1); }, QStringLiteral("z"), 2},
        {"un article créé", [&] { (*noms)[2] = QStringLiteral("Yankee"); g.Modifier(0); }, QStringLiteral("y"), 3},
        {"un article supprimé", [&] { (*noms)[3] = QStringLiteral("Xray"); g.Modifier(2); }, QStringLiteral("x"), 4},
        {"une autre source",
         [&] {
             (*noms)[4] = QStringLiteral("Whisky");
             // The source is the very object the grid already has; setting it again is enough to
             // make the described cells go.
             g.FGrille.SetInterfaceurListe(g.FInterfaceur);
         },
         QStringLiteral("w"), 5},
        {"un autre nombre de lignes",
         [&] {
             (*noms)[0] = QStringLiteral("Victor");
             // Only the last row goes, so article 1 with its new text stays within the grid.
             g.FGrille.ChangeSize(g.FGrille.ColCount(), g.FGrille.RowCount() - 1, false);
         },
         QStringLiteral("v"), 1},
        {"une autre colonne de tri",
         [&] {
             // Last in the table because the cases before it write to the list shown by column 0,
             // which is no longer searched once the sort is on C1.
             g.FColonnes[1]->FInfos = [](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
                 AInfos = TypeInfosCell::CreateStd(QStringLiteral("u%1").arg(ANumero), TAlignment::taLeftJustify, {});
                 return true;
             };
             g.FOwner.FNomTri = QStringLiteral("C1");
         },
         QStringLiteral("u3"), 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.changer();
        EXPECT_EQ(chercher(c.frappe), c.ligne);
    }
}

// Rows that change while a search describes them: the cells go once it is done, never under it.
TEST(RechercheFrappe, UnChangementPendantLaRechercheAttendSaFin)
{
    GkGrille g(50);
    int32_t lus = 0;
    g.FColonnes[0]->FInfos = [&](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        // The change is announced from inside the tenth read, while the grid is still describing
        // rows. The counter runs on through later searches, so the announcement happens only once.
        if (++lus == 10) g.Modifier(1);
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("n%1").arg(ANumero, 3, 10, QLatin1Char('0')),
                                          TAlignment::taLeftJustify, {});
        return true;
    };
    g.FOwner.FNomTri = QStringLiteral("C0");
    g.Taper(QStringLiteral("n"));
    // The search under way still finishes on the texts it had: "n" finds "n001" on row 1.
    EXPECT_EQ(g.LigneChoisie(), 1);
    EXPECT_TRUE(g.FGrille.CellulesRecherche().EstVide());
    // The next key describes them again.
    g.Taper(QStringLiteral("040"));
    // The digits are added to the "n" typed before, so the text searched is "n040". Being padded
    // to three digits, it fits article 40 alone.
    EXPECT_EQ(g.LigneChoisie(), 40);
    EXPECT_GE(g.FGrille.CellulesRecherche().NombreDecrites(), 50);
}

TEST(RechercheFrappe, LeCacheNeGardeQueCeQueLaRechercheCompare)
{
    // Long texts: only what can be typed is kept, and the search still tells them apart.
    GkGrille g(3);
    const QString base(200, QLatin1Char('m'));
    g.Textes(0, {base + QStringLiteral("1"), QStringLiteral("Émile"), QStringLiteral("zoé")});
    // Typed without its accent, "emi" finds "Émile", because both are compared without accents.
    g.Taper(QStringLiteral("emi"));
    const TCellulesRecherche& cache = g.FGrille.CellulesRecherche();
    ASSERT_EQ(cache.Count(), 4);
    // The first text has 201 characters and is cut to the longest text that can be typed. What
    // lies beyond could never be compared.
    EXPECT_EQ(cache.Texte(1).size(), TParseurListe::LongueurMaxSaisie);
    EXPECT_EQ(cache.Texte(2), u"emile");
    EXPECT_EQ(g.LigneChoisie(), 2);
    // Checks the average memory of an entry, at two bytes a character. The long text kept whole
    // would take 402 bytes, more than 100 on average over the four entries, and break the bound.
    EXPECT_LT(cache.Octets() / size_t(cache.Count()), size_t(16 + 2 * TParseurListe::LongueurMaxSaisie + 1));
}

// What the cache keeps of each kind of cell: lower case without accents, at most what can be
// typed, a phone number's prefix as the column gives it.
TEST(RechercheFrappe, LeCacheGardeLesTextesEnMinusculesSansAccents)
{
    struct Cas
    {
        TypeInfosCell infos;
        QString attendu;
    };
    // Mail and phone cells begin as ordinary texts, and their kind is changed afterwards.
    TypeInfosCell mail = TypeInfosCell::CreateStd(QStringLiteral("Jean.Dupont@Ecole.FR"), TAlignment::taLeftJustify, {});
    mail.FDrawCell = TypeDrawCell::dwMail;
    TypeInfosCell tel = TypeInfosCell::CreateStd(QStringLiteral("ABC 01"), TAlignment::taLeftJustify, {});
    tel.FDrawCell = TypeDrawCell::dwTel;
    // The prefix is put in brackets before the text and keeps its capitals, while the text is
    // lowered: "ABC 01" is kept as "(FR) abc 01".
    tel.FPrefix = QStringLiteral("FR");
    // The 26 letters of the alphabet are kept as 20, which shows where the cut falls. The mail
    // address has exactly 20 characters and stays whole.
    const std::vector<Cas> cas{
        {TypeInfosCell::CreateStd(QStringLiteral("DUPONT Jean"), TAlignment::taLeftJustify, {}), QStringLiteral("dupont jean")},
        {TypeInfosCell::CreateStd(QStringLiteral("ÉLODIE Çava"), TAlignment::taLeftJustify, {}), QStringLiteral("elodie cava")},
        {TypeInfosCell::CreateStd(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), TAlignment::taLeftJustify, {}),
         QStringLiteral("abcdefghijklmnopqrst")},
        {TypeInfosCell::CreateStd(QStringLiteral("déjà vu"), TAlignment::taLeftJustify, {}), QStringLiteral("deja vu")},
        {mail, QStringLiteral("jean.dupont@ecole.fr")},
        {tel, QStringLiteral("(FR) abc 01")},
    };
    GkGrille g(int32_t(cas.size()));
    g.FColonnes[0]->FInfos = [&cas](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        // The cases are held by reference, which is sound because cas is declared before the grid
        // and outlives it.
        AInfos = cas[ANumero - 1].infos;
        return true;
    };
    g.FOwner.FNomTri = QStringLiteral("C0");
    // Found nowhere: every row is described.
    g.Taper(QStringLiteral("~~"));
    const TCellulesRecherche& cache = g.FGrille.CellulesRecherche();
    ASSERT_EQ(cache.Count(), int32_t(cas.size()) + 1);
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].attendu.toStdString());
        // An entry is first checked to be described, as an empty text alone would not tell an
        // unread row from an empty cell.
        ASSERT_TRUE(cache.Decrite(int32_t(i) + 1));
        EXPECT_EQ(cache.Texte(int32_t(i) + 1).toString(), cas[i].attendu);
    }
    // Without this the letters below would be added to "~~" and find nothing.
    g.FaireExpirerFrappe();
    g.FGrille.DeplacerCourante(0, 1, true);
    // Capitals without an accent find "ÉLODIE Çava": what is typed is folded in the same way as
    // what the cache keeps.
    g.Taper(QStringLiteral("ELO"));
    EXPECT_EQ(g.LigneChoisie(), 2);
}

TEST(ClavierGrille, TraductionDesTouchesDeQt)
{
    struct Cas
    {
        int                   qt;
        Qt::KeyboardModifiers mods;
        uint16_t              vk;
    };
    // The keypad modifier matters for digits, where 5 becomes vkPaveNum0 + 5 instead of the
    // character '5', but not for Down. A key with no virtual code, such as the accented letter,
    // gives 0.
    const Cas cas[] = {
        {Qt::Key_Down, {}, TVelloriaListe::vkBas},
        {Qt::Key_Down, Qt::KeypadModifier, TVelloriaListe::vkBas},
        {Qt::Key_5, {}, uint16_t('5')},
        {Qt::Key_5, Qt::KeypadModifier, uint16_t(TVelloriaListe::vkPaveNum0 + 5)},
        {Qt::Key_Enter, Qt::KeypadModifier, TVelloriaListe::vkEntree},
        {Qt::Key_Q, Qt::ControlModifier, uint16_t('Q')},
        {Qt::Key_F2, {}, uint16_t(TVelloriaListe::vkF1 + 1)},
        {Qt::Key_Escape, {}, TVelloriaListe::vkEchap},
        {Qt::Key_Eacute, {}, 0},
    };
    for (const Cas& k : cas) EXPECT_EQ(TVelloriaListe::ToucheVirtuelle(k.qt, k.mods), k.vk) << k.qt;
}

// A column that promises its cells' kind is described only as far as the search reads it, and
// finds what a column without the promise finds, whose rows are all described first.
struct GkCasPromesse
{
    const char* Nom;
    int32_t Lignes;
    std::function<TypeInfosCell(int32_t)> Cellule;   // of article 1..Lignes
    // The kind the column announces for its cells; one case announces a kind that most of its
    // cells do not have.
    TypeDrawCell Promis;
    QStringList Frappes;                             // each typed after Enter
    // Optional: prepares either grid the same way before anything is typed, for example to set the
    // direction or build groups.
    std::function<void(GkGrille&)> Preparer = {};
};

TEST(RechercheFrappe, UnGenrePromisTrouveLesMemesLignes)
{
    const auto texte = [](const QString& ATexte) { return TypeInfosCell::CreateStd(ATexte, TAlignment::taLeftJustify, {}); };
    // Padding to three digits keeps the order of the texts the same as that of the articles: "Nom
    // 002" comes before "Nom 010", which "Nom 2" would not.
    const auto noms = [texte](int32_t N) { return texte(QStringLiteral("Nom %1").arg(N, 3, 10, QLatin1Char('0'))); };
    // These cover a match on the first rows, one further on ("nom 1" first fits "Nom 100"), a
    // single row, a text that fails only at its last character, and texts that sort before and
    // after all the others.
    const QStringList frappesNoms{QStringLiteral("n"), QStringLiteral("nom 1"), QStringLiteral("nom 150"),
                                  QStringLiteral("nom 1x"), QStringLiteral("a"), QStringLiteral("zz")};
    const auto groupes = [](GkGrille& AG) {
        // Article 1 a group of articles 2 to 60, article 61 another of 62 to 120; the search
        // starts inside the first.
        AG.FInterfaceur->FArbre = true;
        for (const uint32_t g : {1u, 61u}) {
            AG.FInterfaceur->FCumuls[g] = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
            for (uint32_t f = g + 1; f < g + 60; ++f) {
                AG.FInterfaceur->FFils[g].append(f);
                AG.FInterfaceur->FParents[f] = g;
            }
        }
        AG.FGrille.SelectionnerLigneSeule({0, 5});
    };
    // No case states the row it expects: the grid without the promise is the reference. With
    // numbers, for instance, article N shows N * 0.5, so "12,5" and "12.5" aim at article 25 and
    // "999" lies beyond the last value, 150.
    const std::vector<GkCasPromesse> cas{
        {"textes", 200, noms, TypeDrawCell::dwTexte, frappesNoms},
        {"textes en ordre décroissant", 200, noms, TypeDrawCell::dwTexte, frappesNoms,
         [](GkGrille& AG) { AG.FInterfaceur->FSens = -1; }},
        {"textes dans un groupe", 200, noms, TypeDrawCell::dwTexte, frappesNoms, groupes},
        {"nombres", 300, [](int32_t N) { return TypeInfosCell::CreateNombre(N * 0.5, 1); }, TypeDrawCell::dwNombre,
         {QStringLiteral("5"), QStringLiteral("12,5"), QStringLiteral("12.5"), QStringLiteral("999"), QStringLiteral("abc")}},
        {"dates", 120, [](int32_t N) { return TypeInfosCell::CreateDate(45000 + 3 * N, {}); }, TypeDrawCell::dwDate,
         {QStringLiteral("1"), QStringLiteral("15/03"), QStringLiteral("01/01/2030"), QStringLiteral("x")}},
        {"textes vides avant les premiers", 150,
         [texte](int32_t N) { return texte(N < 140 ? QString() : QStringLiteral("b%1").arg(N)); }, TypeDrawCell::dwTexte,
         {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}},
        {"aucun texte", 50, [texte](int32_t) { return texte(QString()); }, TypeDrawCell::dwTexte, {QStringLiteral("a")}},
        {"cases à cocher", 50,
         [](int32_t N) {
             TypeInfosCell c;
             c.FDrawCell = TypeDrawCell::dwCoche;
             c.FValue = N % 2;
             return c;
         },
         TypeDrawCell::dwCoche, {QStringLiteral("1")}},
        // The promise broken: a text first, numbers after it, which most cells are. Once a row
        // read shows it, the rows are all described and counted (a search that stops on the
        // first row cannot know).
        {"promesse non tenue", 100,
         [texte](int32_t N) { return N == 1 ? texte(QStringLiteral("zz")) : TypeInfosCell::CreateNombre(N, 0); },
         TypeDrawCell::dwTexte, {QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("7")}},
    };
    for (const GkCasPromesse& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The two grids differ in one thing, the promise set on one of them below, so any
        // difference in the results comes from it.
        GkGrille tous(c.Lignes), promis(c.Lignes);
        for (GkGrille* g : {&tous, &promis}) {
            g->FColonnes[0]->FInfos = [f = c.Cellule](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = f(int32_t(ANumero));
                return true;
            };
            g->FOwner.FNomTri = QStringLiteral("C0");
            if (c.Preparer) c.Preparer(*g);
        }
        promis.FColonnes[0]->FGenrePromis = c.Promis;
        for (const QString& frappe : c.Frappes) {
            SCOPED_TRACE(frappe.toStdString());
            // Enter ends the previous text but leaves the current row where it is. Each text thus
            // starts from the row the last one reached, and a difference between the grids would
            // carry on into the following checks.
            for (GkGrille* g : {&tous, &promis}) {
                QChar entree(13);
                g->FGrille.KeyPress(entree);
                g->Taper(frappe);
            }
            EXPECT_EQ(promis.LigneChoisie(), tous.LigneChoisie());
            EXPECT_EQ(promis.FGrille.Courante().Y, tous.FGrille.Courante().Y);
            // The parser's state is compared as well as the row, since two searches could reach
            // the same row by different ways.
            EXPECT_EQ(promis.FGrille.EtatParseur().Index, tous.FGrille.EtatParseur().Index);
            EXPECT_EQ(promis.FGrille.EtatParseur().Methode, tous.FGrille.EtatParseur().Methode);
            EXPECT_EQ(promis.FGrille.TypeCellRecherche(), tous.FGrille.TypeCellRecherche());
            EXPECT_EQ(promis.FGrille.ModeRechercheFrappe(), tous.FGrille.ModeRechercheFrappe());
            EXPECT_EQ(promis.FGrille.MinuterieActive(TVelloriaListe::MinuterieFrappe),
                      tous.FGrille.MinuterieActive(TVelloriaListe::MinuterieFrappe));
        }
    }
}

TEST(RechercheFrappe, UnGenrePromisNeDecritQueLesLignesAtteintes)
{
    for (const int8_t sens : {int8_t(1), int8_t(-1)}) {
        SCOPED_TRACE(sens);
        GkGrille g(10000);
        g.FInterfaceur->FSens = sens;
        g.FColonnes[0]->FInfos = [](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
            AInfos = TypeInfosCell::CreateStd(QStringLiteral("Ligne %1").arg(ANumero), TAlignment::taLeftJustify, {});
            return true;
        };
        g.FColonnes[0]->FGenrePromis = TypeDrawCell::dwTexte;
        g.FOwner.FNomTri = QStringLiteral("C0");
        // The count is reset after the set-up so that it holds only the reads caused by typing.
        g.FColonnes[0]->FAppelsInfos = 0;
        g.Taper(QStringLiteral("l"));
        // The first row read matches: it is the only one asked for.
        EXPECT_EQ(g.FGrille.CellulesRecherche().NombreDecrites(), 1);
        EXPECT_EQ(g.FColonnes[0]->FAppelsInfos, 1);
        // In descending order the search reads from the last row upwards, so the first row it
        // meets, and here the first match, is row 10000.
        EXPECT_EQ(g.FGrille.Courante().Y, sens > 0 ? 1 : 10000);
        // The bound is 66,560 bytes. Sixteen bytes for each of the 10,000 rows would already be
        // 160,000, so the cache must not set aside room for rows it has not reached.
        EXPECT_LT(g.FGrille.CellulesRecherche().Octets(), size_t(4096 * 16 + 1024));
        // A later key reads on from there, the rows read before kept.
        g.Taper(QStringLiteral("igne 5"));
        const int32_t decrites = g.FGrille.CellulesRecherche().NombreDecrites();
        EXPECT_EQ(g.FGrille.TexteFrappe(), QStringLiteral("ligne 5"));
        // Upwards from row 10000, the numbers starting with 9, 8, 7 and 6 go by first, so the
        // first to start with 5 is 5999, after about 4,000 rows read. In ascending order it is
        // simply row 5.
        EXPECT_EQ(g.LigneChoisie(), sens > 0 ? 5 : 5999);
        EXPECT_LT(decrites, 6000);
        // Not found: every data row is read once, and no more afterwards.
        g.Taper(QStringLiteral("x"));
        // The title row is not counted here, unlike in a search without a promise, where the count
        // equals RowCount.
        EXPECT_EQ(g.FGrille.CellulesRecherche().NombreDecrites(), 10000);
        const int32_t appels = g.FColonnes[0]->FAppelsInfos;
        QChar retour(8);
        g.FGrille.KeyPress(retour);
        // Back to "ligne 5", the search is answered from the cache: a row already described costs
        // no new call.
        EXPECT_EQ(g.FColonnes[0]->FAppelsInfos, appels);
    }
}

// A column that gives its plain texts alone is searched as through its descriptors, in either
// direction, and no descriptor is made for it.
TEST(RechercheFrappe, LesTextesDonnesSeulsTrouventLesMemesLignes)
{
    // Sorted without regard to case or accents, as the search compares them: "echo" comes before
    // "Émile" and "Fox" after it.
    const QStringList croissants{QStringLiteral("Alpha"), QStringLiteral("bravo"), QStringLiteral("echo"),
                                 QStringLiteral("Émile"), QStringLiteral("Fox"), QStringLiteral("golf")};
    const QStringList frappes{QStringLiteral("b"), QStringLiteral("em"), QStringLiteral("E"), QStringLiteral("zz"),
                              QStringLiteral("fo"), QStringLiteral("ea")};
    for (const int8_t sens : {int8_t(1), int8_t(-1)}) {
        SCOPED_TRACE(sens);
        QStringList noms = croissants;
        // The texts must be shown in the direction the source announces. "em" is thus expected on
        // row 4 in ascending order and on row 3 in descending order.
        if (sens < 0) std::reverse(noms.begin(), noms.end());
        // Each call builds a new grid, so neither run can profit from what the other described or
        // counted.
        const auto chercher = [&](bool ATextesSeuls, int32_t& ADescripteurs) {
            GkGrille g(6);
            g.FInterfaceur->FSens = sens;
            // The descriptors stay available in both runs, so a search that still asked for them
            // would work and be counted, not fail.
            g.FColonnes[0]->FInfos = [noms](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = TypeInfosCell::CreateStd(noms.value(int32_t(ANumero) - 1), TAlignment::taLeftJustify, {});
                return true;
            };
            if (ATextesSeuls)
                g.FColonnes[0]->FTexte = [noms](uint32_t ANumero, QString& ATexte) {
                    ATexte = noms.value(int32_t(ANumero) - 1);
                    return true;
                };
            g.FColonnes[0]->FGenrePromis = TypeDrawCell::dwTexte;
            g.FOwner.FNomTri = QStringLiteral("C0");
            g.FColonnes[0]->FAppelsInfos = 0;
            QList<int32_t> lignes;
            for (const QString& f : frappes) {
                g.FaireExpirerFrappe();
                g.FGrille.DeplacerCourante(0, 1, true);
                g.Taper(f);
                lignes.append(g.LigneChoisie());
            }
            ADescripteurs = g.FColonnes[0]->FAppelsInfos;
            return lignes;
        };
        int32_t decrites = 0, sansTexte = 0;
        const QList<int32_t> attendues = chercher(false, sansTexte);
        EXPECT_EQ(chercher(true, decrites), attendues);
        // The run without plain texts must have counted some descriptors; this shows that the
        // counter works and gives the 0 below its meaning.
        EXPECT_GT(sansTexte, 0);
        EXPECT_EQ(decrites, 0);
    }
}

// A column that gives a view of its texts where they lie is searched as one that copies them, over
// more rows than a search reads one by one before it reads ahead, in either direction.
TEST(RechercheFrappe, LesVuesDesTextesTrouventLesMemesLignes)
{
    // Being static and constexpr, it can be used in the lambdas below without being captured.
    static constexpr int32_t Lignes = 20000;
    auto noms = std::make_shared<QStringList>();
    // The numbers are padded to five digits and start at 0, so "ligne 17" first fits 17000, the
    // text of article 17001 in ascending order.
    for (int32_t i = 0; i < Lignes; ++i) noms->append(QStringLiteral("Ligne %1 é").arg(i, 5, 10, QLatin1Char('0')));
    const QStringList frappes{QStringLiteral("ligne 0"), QStringLiteral("ligne 19999"), QStringLiteral("ligne 17"),
                              QStringLiteral("LIGNE 1234"), QStringLiteral("lignf"), QStringLiteral("ligne 00042 e")};
    for (const int8_t sens : {int8_t(1), int8_t(-1)}) {
        SCOPED_TRACE(sens);
        const auto chercher = [&](bool AVues, int32_t& ATextes) {
            GkGrille g(Lignes);
            g.FInterfaceur->FSens = sens;
            // In the direction's order: the rows' numbers are their ranks.
            const auto nom = [noms, sens](uint32_t ANumero) -> const QString& {
                // Returns a reference into the shared list, which the view below relies on: a copy
                // would be gone before the view is read. In descending order the list is taken
                // from its end, so row 20000 shows the text at index 0.
                return (*noms)[sens > 0 ? int32_t(ANumero) - 1 : Lignes - int32_t(ANumero)];
            };
            g.FColonnes[0]->FTexte = [nom](uint32_t ANumero, QString& ATexte) {
                ATexte = nom(ANumero);
                return true;
            };
            // The copying function remains set beside the view, so any copy the search still asked
            // for would be counted.
            if (AVues)
                g.FColonnes[0]->FVue = [nom](uint32_t ANumero, QStringView& ATexte) {
                    ATexte = nom(ANumero);
                    return true;
                };
            g.FColonnes[0]->FGenrePromis = TypeDrawCell::dwTexte;
            g.FOwner.FNomTri = QStringLiteral("C0");
            QList<int32_t> lignes;
            for (const QString& f : frappes) {
                g.FaireExpirerFrappe();
                // The described cells are dropped before each text; otherwise later texts would be
                // answered from the cache and would not test how the column is read.
                g.FGrille.OublierCellulesRecherche();
                g.FGrille.DeplacerCourante(0, 1, true);
                g.Taper(f);
                lignes.append(g.LigneChoisie());
            }
            ATextes = g.FColonnes[0]->FAppelsTexte;
            return lignes;
        };
        int32_t copies = 0, copiesAvecVues = 0;
        const QList<int32_t> attendues = chercher(false, copies);
        EXPECT_EQ(chercher(true, copiesAvecVues), attendues);
        // More copies than there are rows means the list was read more than once in all, so the
        // comparison covers long searches and not only matches near the start.
        EXPECT_GT(copies, Lignes);
        EXPECT_EQ(copiesAvecVues, 0);
    }
}

}   // namespace
