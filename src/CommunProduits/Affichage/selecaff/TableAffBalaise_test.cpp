/*
 * Checks the line table through its public calls: each test builds its own table, adds lines, then
 * reads back the records, their parents or the order in which they are shown. Two kinds of number
 * are in play: an add returns an article number, used to read the record again or name a parent,
 * while the expected display orders are written in references. The display order comes from the
 * sort index, so it is refreshed before it is read. Hooks on the record table refuse some lines or
 * count the writes that follow a creation. Parents found by indentation depend on the lines added
 * before, so the order of the adds is part of each case.
 */
#include "CommunProduits/Affichage/selecaff/TableAffBalaise.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Refuses the creation of the lines of reference 99.
class THookRefus99 : public THookXi
{
    VW_CLASS(THookRefus99, THookXi)
public:
    using inherited::inherited;
    bool AvantCreation(uint32_t, const void* AValeurs) override
    {
        // The hook receives untyped values: the cast holds because the hook is attached to a table
        // whose records are TypeContenuLigne. Returning false refuses the creation.
        return static_cast<const TypeContenuLigne*>(AValeurs)->NumeroRef != 99;
    }
    // The hook holds no state of its own, so there is nothing to copy, undo or confirm.
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

// Notes the sort texts the table's lines are created with and counts the writes after.
class THookTextesCrees : public THookXi
{
    VW_CLASS(THookTextesCrees, THookXi)
public:
    using inherited::inherited;
    // One entry per creation in the order of the adds, an empty text for a line added without one.
    QStringList Textes;
    // Runs on from the first write; a test that wants to count one step alone sets it back to 0
    // before that step.
    int32_t     NbModifications = 0;
    bool AvantCreation(uint32_t, const void* AValeurs) override
    {
        // Read before the record exists, so a text written to the line by a later modification
        // would not show up here.
        Textes.append(static_cast<const TypeContenuLigne*>(AValeurs)->FStringTri);
        return true;
    }
    bool AvantModification(uint32_t, const void*, const void*) override
    {
        ++NbModifications;
        return true;
    }
    // The texts and the count stay out of any rollback: they tell what was attempted, not what was
    // kept.
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

using TTable = std::unique_ptr<TTableAffBalaise, FreeObjectDeleter>;
using C = TypeCliquabilite;

constexpr TypeEtatCoche Decoche = TypeEtatCoche::cEtatDecoche;
constexpr TypeSelectionLigne Initiale = TypeSelectionLigne::cSelectionInitiale;

// Both functions may be left empty, and most tests do so. The returned pointer owns the table and
// frees it at the end of the test.
TTable NouvelleTableLignes(TypeMethodeGetTexteChamp ATexte = {}, TypeMethodeSurDeploiementArticle ADeploiement = {})
{
    return TTable(NewObject<TTableAffBalaise>(std::move(ATexte), std::move(ADeploiement)));
}

// A line of kind 1 whose reference is ARef.
uint32_t Ajouter(TTableAffBalaise& ATable, uint32_t ARef, TypeIndentation AIndentation,
                 TypeCliquabiliteLigne AFlags = {})
{
    // No parent is passed: the table takes the last line added one level up, so callers must add a
    // parent before its children.
    return ATable.AjouterLigne(1, ARef, 0, AIndentation, AFlags, Decoche, Initiale);
}

// What the content does before each rebuild.
void Vider(TTableAffBalaise& ATable)
{
    // The three resets go together. Were the last numbers by indentation kept, a new line could be
    // put under a line that no longer exists; were the counter kept, the first new line would not
    // get creation order 1.
    ATable.Xi()->Vider();
    ATable.DernierNumeroDIndentation().Clear();
    ATable.SetDernierOrdreCreation(0);
}

// Returns a copy of the record: a variable filled here keeps the old values after a later write,
// so the tests call it again to see a change.
TypeContenuLigne Ligne(const TTableAffBalaise& ATable, uint32_t ANumero) { return ATable.Xi()->GetContenu(ANumero); }

// The references of the lines shown, in display order.
QList<uint32_t> Affichees(TTableAffBalaise& ATable)
{
    // Reading the index without this update would give the order and the visibility of the last
    // refresh, not those of the lines just added or changed.
    ATable.MajVisibilitesEtTri();
    QList<uint32_t> r;
    // Two steps per row: the display row gives the article number, which then gives the record and
    // its reference.
    for (int32_t i = 0; i < ATable.IndexTri()->Nombre(); ++i) r.append(Ligne(ATable, ATable.LigneEnNumero(i)).NumeroRef);
    return r;
}

TEST(TableAffBalaise, NouvelleLigne)
{
    TTable t = NouvelleTableLignes();
    const uint32_t a = t->AjouterLigne(7, 10, 3, 0, {C::cNonMultiSelectionnable}, TypeEtatCoche::cEtatCoche,
                                       TypeSelectionLigne::cSelectionMoins);
    // Two categories that differ by cDeployee alone, to separate being expandable from being
    // expanded.
    const uint32_t k = Ajouter(*t, 11, 0, {C::cCategorie});
    const uint32_t kd = Ajouter(*t, 12, 0, {C::cCategorie, C::cDeployee});

    const TypeContenuLigne l = Ligne(*t, a);
    EXPECT_EQ(l.GenreLigne, 7);
    EXPECT_EQ(l.NumeroRef, 10u);
    EXPECT_EQ(l.ComplementRef, 3u);
    EXPECT_TRUE(l.ChaineComplementRef.isEmpty());
    EXPECT_EQ(l.Cliquabilite, TypeCliquabiliteLigne({C::cNonMultiSelectionnable}));
    EXPECT_EQ(l.CheckInitiale, TypeEtatCoche::cEtatCoche);
    EXPECT_EQ(l.Selection, TypeSelectionLigne::cSelectionMoins);
    EXPECT_EQ(l.InfosLibres, QVariant(int32_t(0)));
    // The type is checked apart from the value because QVariant can find two numbers of different
    // types equal.
    EXPECT_EQ(l.InfosLibres.typeId(), QMetaType::Int);
    // Starts true even for a line that has no children: it turns false when a selectable line is
    // added below.
    EXPECT_TRUE(l.FCumulSansEsclave);
    EXPECT_TRUE(l.FStringTri.isEmpty());
    EXPECT_FALSE(l.FEstDeployable);
    EXPECT_TRUE(l.FEstDeploye) << "a line that is no category counts as expanded";
    EXPECT_EQ(l.NbSousNoeudsSelectionnables, 0);

    struct Cas { uint32_t numero; int32_t ordre; bool deployable, deploye; };
    // Expandable follows cCategorie. Expanded is true for a line that is no category and otherwise
    // follows cDeployee: so a gives false/true, k true/false and kd true/true.
    const Cas cas[] = {{a, 1, false, true}, {k, 2, true, false}, {kd, 3, true, true}};
    for (const Cas& c : cas) {
        EXPECT_EQ(Ligne(*t, c.numero).FOrdreCreation, c.ordre) << c.numero;
        EXPECT_EQ(Ligne(*t, c.numero).FEstDeployable, c.deployable) << c.numero;
        EXPECT_EQ(Ligne(*t, c.numero).FEstDeploye, c.deploye) << c.numero;
    }
    EXPECT_EQ(t->DernierOrdreCreation(), 3u);

    const uint32_t s = t->AjouterLigneAvecTri(1, 13, 0, 0, {}, QStringLiteral("texte"), Decoche, Initiale);
    EXPECT_EQ(Ligne(*t, s).FStringTri, QStringLiteral("texte"));
    // The add with a sort text draws from the same counter as the plain one: three lines before
    // it, so it gets 4.
    EXPECT_EQ(Ligne(*t, s).FOrdreCreation, 4);
}

TEST(TableAffBalaise, ParentParIndentation)
{
    TTable t = NouvelleTableLignes();
    const uint32_t a = Ajouter(*t, 1, 0);
    const uint32_t b = Ajouter(*t, 2, 1);
    const uint32_t c = Ajouter(*t, 3, 2);
    const uint32_t d = Ajouter(*t, 4, 1);
    const uint32_t e = Ajouter(*t, 5, 3);
    struct Cas { uint32_t numero, pere; const char* nom; };
    // Adding D at level 1 does not forget C at level 2: E, at level 3, looks for the last line at
    // level 2 and still finds C, although D was added later.
    const Cas cas[] = {{a, 0, "A"}, {b, a, "B"}, {c, b, "C"}, {d, a, "D"}, {e, c, "E: the last line at 2, not D"}};
    for (const Cas& x : cas) EXPECT_EQ(Ligne(*t, x.numero).FChampParente, x.pere) << x.nom;
    EXPECT_EQ(t->GetNumeroParent(e), c);

    // After emptying, a missing level above gives a top-level line that keeps its indentation.
    Vider(*t);
    // Level 1 has no line since the emptying, so the parent is 0, but the indentation asked for is
    // stored unchanged and later lines can still be attached to it.
    const uint32_t f = Ajouter(*t, 6, 2);
    EXPECT_EQ(Ligne(*t, f).FChampParente, 0u);
    EXPECT_EQ(Ligne(*t, f).Indentation, 2);
    EXPECT_EQ(Ligne(*t, f).FOrdreCreation, 1);
    Ajouter(*t, 7, 0);
    EXPECT_EQ(Ligne(*t, Ajouter(*t, 8, 3)).FChampParente, f);

    // The lowest indentation has no level above it.
    const uint32_t g = Ajouter(*t, 9, std::numeric_limits<TypeIndentation>::min());
    EXPECT_EQ(Ligne(*t, g).FChampParente, 0u);
}

TEST(TableAffBalaise, ParentExplicitePuisIndentation)
{
    TTable t = NouvelleTableLignes();
    const uint32_t a = Ajouter(*t, 1, 0);
    const uint32_t b = Ajouter(*t, 2, 1);
    Ajouter(*t, 3, 0);
    const uint32_t x = t->AjouterLigneAvecParente(1, 4, 0, a, 1, {}, Decoche, Initiale);
    EXPECT_EQ(Ligne(*t, x).FChampParente, a);
    // A line added with an explicit parent is also remembered as the last at its indentation, so y
    // at level 2 finds x at level 1 rather than b.
    const uint32_t y = Ajouter(*t, 5, 2);
    EXPECT_EQ(Ligne(*t, y).FChampParente, x) << "under the line just added at 1, not under " << b;
    // Parent and indentation are independent: a top-level line may stand at level 5, and the next
    // line at level 6 goes under it.
    const uint32_t z = t->AjouterLigneAvecParente(1, 6, 0, 0, 5, {}, Decoche, Initiale);
    EXPECT_EQ(Ligne(*t, z).FChampParente, 0u);
    EXPECT_EQ(Ligne(*t, Ajouter(*t, 7, 6)).FChampParente, z);
}

TEST(TableAffBalaise, LigneRefusee)
{
    TTable t = NouvelleTableLignes();
    // Set before the first add, the hook sees every line of this test and refuses reference 99
    // alone.
    t->Xi()->AjouterHook(NewObject<THookRefus99>(t->Xi()));
    const uint32_t k = Ajouter(*t, 1, 0, {C::cCategorie, C::cNonSelectionnable});
    EXPECT_EQ(t->AjouterLigneAvecTri(1, 99, 0, 0, {}, QStringLiteral("x"), Decoche, Initiale), 0u);
    EXPECT_EQ(t->Xi()->NbArticles(), 1);
    // The refused line was at level 0, like the category before it. It still takes over that
    // level, so a line at level 1 no longer finds the category and ends at the top.
    const uint32_t f = Ajouter(*t, 2, 1);
    EXPECT_EQ(Ligne(*t, f).FChampParente, 0u) << "meant to go under the refused line: top level, not under the category";
    // Line f is selectable but was not placed below the category, so nothing clears its flag.
    EXPECT_TRUE(Ligne(*t, k).FCumulSansEsclave);
    EXPECT_EQ(Ligne(*t, f).FOrdreCreation, 3) << "the refused line took its creation order";
}

TEST(TableAffBalaise, CumulSansEsclave)
{
    TTable t = NouvelleTableLignes();
    const TypeCliquabiliteLigne categorie{C::cCategorie, C::cNonSelectionnable};
    const uint32_t k = Ajouter(*t, 1, 0, categorie);
    const uint32_t voisine = Ajouter(*t, 2, 0, categorie);
    // Goes under the second category, the last line at level 0. Being non-selectable, it leaves
    // that category's flag true.
    Ajouter(*t, 3, 1, {C::cNonSelectionnable});
    EXPECT_TRUE(Ligne(*t, voisine).FCumulSansEsclave);
    // Placed under k by its number, since the indentation alone would have chosen the second
    // category.
    const uint32_t s = t->AjouterLigneAvecParente(1, 4, 0, k, 1, categorie, Decoche, Initiale);
    EXPECT_TRUE(Ligne(*t, k).FCumulSansEsclave) << "no selectable line below yet";
    EXPECT_TRUE(Ligne(*t, s).FCumulSansEsclave);

    // At level 2 it goes under s, and lacking cNonSelectionnable it is selectable. The flag is
    // cleared on s, then on its parent k; the neighbour is not on that path and keeps its own.
    Ajouter(*t, 5, 2, {C::cCumulableSiCheck});
    EXPECT_FALSE(Ligne(*t, s).FCumulSansEsclave);
    EXPECT_FALSE(Ligne(*t, k).FCumulSansEsclave) << "cleared up to the top";
    EXPECT_TRUE(Ligne(*t, voisine).FCumulSansEsclave);
}

TEST(TableAffBalaise, ParentsEnBoucleNeBloquentPas)
{
    // An explicit parent may name a line not added yet: here two lines end up each other's parent.
    TTable t = NouvelleTableLignes();
    // Names article 2, which the next add will create. This relies on a fresh table numbering from
    // 1, which the assertions below confirm before the loop is used.
    const uint32_t a = t->AjouterLigneAvecParente(1, 1, 0, 2, 0, {C::cNonSelectionnable}, Decoche, Initiale);
    const uint32_t b = t->AjouterLigneAvecParente(1, 2, 0, a, 1, {C::cNonSelectionnable}, Decoche, Initiale);
    ASSERT_EQ(a, 1u) << "the record table numbers its articles from 1";
    ASSERT_EQ(b, 2u);
    ASSERT_EQ(t->GetNumeroParent(a), b);
    // The line is selectable, so its add clears the flag upwards from b. The parents go b, a, b
    // and so on, and reaching the top cannot be what ends the climb: the add has to return all the
    // same.
    const uint32_t c = t->AjouterLigneAvecParente(1, 3, 0, b, 2, {}, Decoche, Initiale);
    EXPECT_NE(c, 0u);
    EXPECT_FALSE(Ligne(*t, a).FCumulSansEsclave);
    EXPECT_FALSE(Ligne(*t, b).FCumulSansEsclave);
}

// The walk below each line lists what GetListeFils(line, False) lists, in the same order:
// parents named before or after their children, lines whose parent is gone, and parent loops.
TEST(TableAffBalaise, DescendantsCommeLaListeDesFils)
{
    TTable t = NouvelleTableLignes();
    // parents as numbers: 0 none, 99 a line that never exists; 5 <-> 6 and 8 -> 8 loop
    const uint32_t parents[] = {0, 1, 1, 2, 6, 5, 3, 8, 99, 2, 0, 11, 12, 11, 4};
    for (size_t i = 0; i < std::size(parents); ++i)
        t->AjouterLigneAvecParente(1, uint32_t(i + 1), 0, parents[i], 0, {}, Decoche, Initiale);
    // a line gone: its children keep a dangling parent
    t->Xi()->SupprimerArticle(10);
    const TArray<uint32_t> lignes = t->Xi()->GetNumerosArticles();
    std::vector<QList<uint32_t>> vus(size_t(lignes.Length()));
    t->ParcourirDescendants(std::span<const uint32_t>(lignes.begin(), lignes.end()),
                            [&](size_t AIndice, uint32_t ADescendant) { vus[AIndice].append(ADescendant); });
    for (int32_t i = 0; i < lignes.Length(); ++i)
        EXPECT_EQ(vus[size_t(i)], t->GetListeFils(lignes[i], false)) << "below " << lignes[i];
    // The literal list also pins the order, apart from the comparison of the two methods. Below 1
    // come 2 and 3; 2 is followed down first through 4 to 15, then 3 to 7.
    EXPECT_EQ(vus[0], (QList<uint32_t>{2, 4, 15, 3, 7}));
}

TEST(TableAffBalaise, LignesSpecialesDAbord)
{
    TTable t = NouvelleTableLignes();
    // The comparison puts the larger reference first, so the specials (small references) would go last.
    t->SetMethodeTriParComparaison([](const TypeContenuLigne& A, const TypeContenuLigne& B, int32_t) {
        // Gives -1, 0 or 1 without subtracting the unsigned references, which would wrap. For A =
        // 30 and B = 20 it gives 0 - 1 = -1, so 30 goes first.
        return (B.NumeroRef > A.NumeroRef) - (B.NumeroRef < A.NumeroRef);
    });
    for (uint32_t r : {5u, 30u, 20u}) Ajouter(*t, r, 0);
    t->AjouterLigne(GenreLigneSpeciale, 1, 0, 0, {}, Decoche, Initiale);
    t->AjouterLigne(GenreLigneSpeciale, 2, 0, 0, {}, Decoche, Initiale);
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({2, 1, 30, 20, 5})) << "specials first, ordered between them like others";

    TypeContenuLigne special, autre;
    special.GenreLigne = GenreLigneSpeciale;
    special.NumeroRef = 1;
    autre.NumeroRef = 9;
    // The special line goes first whatever the column asked for, -1 included, and swapping the two
    // lines swaps the sign.
    for (int32_t col : {-1, 0, 3}) {
        EXPECT_EQ(t->ComparerArticles(special, autre, col), -1) << col;
        EXPECT_EQ(t->ComparerArticles(autre, special, col), 1) << col;
    }
    autre.GenreLigne = GenreLigneSpeciale;
    // With the same special kind on both sides the function is asked: references 1 and 9 give 1 -
    // 0 = 1, so 9 goes first.
    EXPECT_GT(t->ComparerArticles(special, autre, 0), 0) << "two specials: the comparison decides";
}

TEST(TableAffBalaise, TextesDeTriPuisOrdreDeCreation)
{
    TTable t = NouvelleTableLignes();
    auto ajouter = [&t](uint32_t ARef, const char* ATexte) {
        return t->AjouterLigneAvecTri(1, ARef, 0, 0, {}, QString::fromUtf8(ATexte), Decoche, Initiale);
    };
    const uint32_t a = ajouter(1, "bête");
    ajouter(2, "Abricot");
    const uint32_t c = ajouter(3, "BÊTE");
    ajouter(4, "abricot");
    ajouter(5, "été");
    ajouter(6, "");
    ajouter(7, "bête");
    // The empty text leads, then both spellings of abricot, the three of bête and été. Within each
    // group the lines keep the order in which they were added, hence 1, 3, 7.
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({6, 2, 4, 1, 3, 7, 5})) << "equal without case: creation order";

    const TypeContenuLigne la = Ligne(*t, a), lc = Ligne(*t, c);
    // Column -1 adds the creation order to the texts, so equal texts still give a strict order: 1
    // before 3. A real column leaves them equal, as checked next.
    EXPECT_EQ(t->ComparerArticles(la, lc, -1), -1) << "the index's own order: creation order";
    EXPECT_EQ(t->ComparerArticles(lc, la, -1), 1);
    EXPECT_EQ(t->ComparerArticles(la, lc, 0), 0) << "a column: equal";
    EXPECT_EQ(t->ComparerArticles(lc, la, 2), 0);

    // A comparison function replaces the texts from the next sort on; ties still by creation order.
    t->SetMethodeTriParComparaison([](const TypeContenuLigne&, const TypeContenuLigne&, int32_t) { return 0; });
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1, 2, 3, 4, 5, 6, 7}));
}

// A line added with its sort text is created with it, not written a second time (every write
// visits every index of the table).
// Sorted on columns in each direction (or none), the lines stand in the order of the table's
// own comparison: special lines, texts without case, ties in creation order.
TEST(TableAffBalaise, OrdreDesColonnesSelonLeSens)
{
    struct TCas
    {
        QList<int32_t> Colonnes;
        // 1 and -1 are the two directions, 0 none: a column may be among the sort columns and
        // still order nothing.
        int8_t Sens1, Sens2;
    };
    // Covers no column, one column in each direction and without any, then two columns where the
    // first has no direction or where the two are opposed.
    const TCas cas[] = {{{}, 0, 0}, {{0}, 1, 0}, {{0}, -1, 0}, {{0}, 0, 0}, {{0, 1}, 0, -1}, {{1, 0}, -1, 1}};
    const char* const textes[] = {"bête", "Abricot", "BÊTE", "", "abricot", "été", "bête", "Été"};
    for (const TCas& c : cas) {
        TTable t = NouvelleTableLignes();
        // The sixth text, été, belongs to a special line, so its place comes from its kind,
        // whereas the eighth, equal to it without case, is sorted by its text.
        for (uint32_t i = 0; i < std::size(textes); ++i)
            t->AjouterLigneAvecTri(i == 5 ? GenreLigneSpeciale : 1, i + 1, 0, 0, {}, QString::fromUtf8(textes[i]), Decoche, Initiale);
        t->SetColonnesTri(c.Colonnes, false);
        t->GetInterfaceurListe()->SetSensTri({c.Sens1, c.Sens2});
        std::vector<TypeContenuLigne> attendu;
        for (const uint32_t n : t->Xi()->GetNumerosArticles()) attendu.push_back(Ligne(*t, n));
        // The expected order is built by comparing the records two by two, apart from the index,
        // so that the index's sort is held to the same rules as the table's comparison.
        std::stable_sort(attendu.begin(), attendu.end(),
                         [&t](const TypeContenuLigne& A, const TypeContenuLigne& B) { return t->ComparerPourTri(A, B) < 0; });
        QList<uint32_t> refs;
        for (const TypeContenuLigne& l : attendu) refs.append(l.NumeroRef);
        EXPECT_EQ(Affichees(*t), refs) << c.Colonnes.size() << ' ' << int(c.Sens1) << ' ' << int(c.Sens2);
    }
}

TEST(TableAffBalaise, TexteDeTriALaCreation)
{
    TTable t = NouvelleTableLignes();
    auto* hook = NewObject<THookTextesCrees>(t->Xi());
    t->Xi()->AjouterHook(hook);
    const uint32_t a = t->AjouterLigneAvecTri(1, 1, 0, 0, {}, QStringLiteral("bête"), Decoche, Initiale);
    // Selectable and at level 1, it goes under the first line and makes the table write that line
    // once to clear its flag.
    t->AjouterLigne(1, 2, 0, 1, {}, Decoche, Initiale);
    EXPECT_EQ(hook->Textes, QStringList({QStringLiteral("bête"), QString()}));
    // A text set after the creation would add a second write and leave an empty first entry in the
    // list above.
    EXPECT_EQ(hook->NbModifications, 1) << "only the parent of the selectable line below it";
    EXPECT_EQ(Ligne(*t, a).FStringTri, QStringLiteral("bête"));
}

TEST(TableAffBalaise, ToutDeployer)
{
    TTable t = NouvelleTableLignes();
    EXPECT_FALSE(t->EstToutDeploye()) << "empty table";
    const uint32_t k = Ajouter(*t, 1, 0, {C::cCategorie, C::cDeployee});
    Ajouter(*t, 2, 1);
    const uint32_t fixe = Ajouter(*t, 3, 0, {C::cCategorie, C::cDeployee, C::cSansEffetSurToutDeployer});
    Ajouter(*t, 4, 1);
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1, 2, 3, 4}));
    EXPECT_TRUE(t->EstToutDeploye());

    EXPECT_TRUE(t->ToutDeployer(false));
    EXPECT_FALSE(Ligne(*t, k).FEstDeploye);
    // The expansion is held twice, in FEstDeploye and in the cDeployee flag, and the two must
    // change together.
    EXPECT_FALSE(Ligne(*t, k).Cliquabilite.Contient(C::cDeployee));
    EXPECT_TRUE(Ligne(*t, fixe).FEstDeploye) << "left alone";
    EXPECT_TRUE(Ligne(*t, fixe).Cliquabilite.Contient(C::cDeployee));
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1, 3, 4})) << "the children of the collapsed category hidden";
    EXPECT_FALSE(t->EstToutDeploye());

    // A collapsed category that expand-all leaves alone does not count.
    Vider(*t);
    Ajouter(*t, 1, 0, {C::cCategorie, C::cSansEffetSurToutDeployer});
    Ajouter(*t, 2, 1);
    const uint32_t m = Ajouter(*t, 3, 0, {C::cCategorie});
    Ajouter(*t, 4, 1);
    // Also refreshes the sort index, which EstToutDeploye reads; without it the answer would not
    // be about the lines just added.
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1, 3}));
    EXPECT_FALSE(t->EstToutDeploye());
    EXPECT_TRUE(t->ToutDeployer(true));
    EXPECT_TRUE(Ligne(*t, m).Cliquabilite.Contient(C::cDeployee));
    EXPECT_TRUE(t->EstToutDeploye());
    EXPECT_TRUE(t->ToutDeployer(true)) << "nothing to change: still True";
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1, 3, 4}));
}

TEST(TableAffBalaise, OptionsDeCumul)
{
    TTable t = NouvelleTableLignes();
    struct Cas { TypeCliquabiliteLigne flags; bool propager, checkCumul, selectionnable; };
    // In these cases the check is propagated with cCumulableSiCheck, or with
    // cEchoSelectionVersFils unless cColonneCocheRecuperable is there too. The cumulative check
    // needs cCumulableSiCheck without either of the other two.
    const Cas cas[] = {
        {{}, false, false, true},
        {{C::cNonSelectionnable}, false, false, false},
        {{C::cCumulableSiCheck}, true, true, true},
        {{C::cEchoSelectionVersFils}, true, false, true},
        {{C::cEchoSelectionVersFils, C::cColonneCocheRecuperable}, false, false, true},
        {{C::cCumulableSiCheck, C::cEchoSelectionVersFils}, true, false, true},
        {{C::cCumulableSiCheck, C::cColonneCocheRecuperable}, true, false, true},
    };
    for (const Cas& c : cas) {
        TypeContenuLigne l;
        l.Cliquabilite = c.flags;
        // Different from the level preset below, so that a level taken from the indentation of a
        // line that is no category would be noticed.
        l.Indentation = 4;
        // Every other option keeps what the caller set.
        TypeOptionsAffichageCumul o;
        o.Initialiser();
        o.FNiveau = 9;
        o.FGenreCumul = TypeDessinCumul::dcLigneCustom;
        // The three options start at the opposite of what is expected: a call that left one of
        // them unwritten would fail.
        o.FPropagerCoche = !c.propager;
        o.FEstCheckCumul = !c.checkCumul;
        o.FEstSelectionnable = !c.selectionnable;
        TypeOptionsAffichageCumul attendu = o;
        attendu.FPropagerCoche = c.propager;
        attendu.FEstCheckCumul = c.checkCumul;
        attendu.FEstSelectionnable = c.selectionnable;
        t->FormatCumulStd(1, l, o);
        // The case's position in the array, obtained from its address; this needs c to be a
        // reference into cas, not a copy.
        const int i = int(&c - cas);
        EXPECT_FALSE(o.FEstUnCumul) << i;
        EXPECT_EQ(o.FNiveau, 9) << i;
        EXPECT_EQ(o.FGenreCumul, TypeDessinCumul::dcLigneCustom) << i;
        EXPECT_EQ(o.FAvecCouleurs, attendu.FAvecCouleurs) << i;
        EXPECT_EQ(o.FCustomColIndex, attendu.FCustomColIndex) << i;
        EXPECT_EQ(o.FPropagerCoche, attendu.FPropagerCoche) << i;
        EXPECT_EQ(o.FEstCheckCumul, attendu.FEstCheckCumul) << i;
        EXPECT_EQ(o.FEstSelectionnable, attendu.FEstSelectionnable) << i;
    }

    // A category: level under the indentation, among the indentations used since the last emptying.
    Ajouter(*t, 1, 0);
    Ajouter(*t, 2, 1);
    Ajouter(*t, 3, 2);
    Ajouter(*t, 4, 1);
    TypeContenuLigne k;
    k.Cliquabilite = {C::cCategorie, C::cDeployee, C::cEchoSelectionVersFils};
    k.Indentation = 1;
    TypeOptionsAffichageCumul o;
    o.Initialiser();
    t->FormatCumulStd(1, k, o);
    EXPECT_TRUE(o.FEstUnCumul);
    EXPECT_TRUE(o.FEstDeploye);
    EXPECT_EQ(o.FGenreCumul, TypeDessinCumul::dcLigne);
    // Lines stand at indentations 0, 1 and 2, with 1 used twice: three distinct levels give a
    // maximum of 3, and indentation 1 is level 2.
    EXPECT_EQ(o.FNiveau, 2);
    EXPECT_EQ(o.FNiveauMax, 3);
    EXPECT_TRUE(o.FPropagerCoche);
    EXPECT_FALSE(o.FEstCheckCumul) << "the flags override what the cumul line set";
    k.Cliquabilite = {C::cCategorie};
    // The same options are passed again, still marked as expanded, so the call has to write false
    // and not just set true.
    t->FormatCumulStd(1, k, o);
    EXPECT_FALSE(o.FEstDeploye);
}

TEST(TableAffBalaise, Visibilite)
{
    TTable t = NouvelleTableLignes();
    const uint32_t a = Ajouter(*t, 1, 0);
    const uint32_t m = Ajouter(*t, 2, 0, {C::cElementMasque});
    Ajouter(*t, 3, 1);
    EXPECT_TRUE(t->CalculerVisibilite(a));
    EXPECT_FALSE(t->CalculerVisibilite(m));
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1})) << "a hidden line hides its children";
    // 0 stands for the top level when given as a parent, but it is no line: asking for its
    // visibility raises as for an unknown number.
    EXPECT_THROW(t->CalculerVisibilite(999), EExceptionArticleInexistant);
    EXPECT_THROW(t->CalculerVisibilite(0), EExceptionArticleInexistant);
}

// A line is made shown or hidden as the visibility then finds it: at the top, under a shown
// and expanded line, under a collapsed or hidden one, hidden itself; the fill's visibility pass
// rewrites none of them.
TEST(TableAffBalaise, VisibiliteDesLaCreation)
{
    TTable t = NouvelleTableLignes();
    auto* hook = NewObject<THookTextesCrees>(t->Xi());
    t->Xi()->AjouterHook(hook);
    // The adds inside the braces run from left to right, as the language guarantees for such a
    // list; the parents found by indentation depend on it.
    const std::vector<uint32_t> lignes = {
        Ajouter(*t, 1, 0, {C::cCategorie, C::cDeployee}), Ajouter(*t, 2, 1), Ajouter(*t, 3, 0, {C::cCategorie}),
        Ajouter(*t, 4, 1),        Ajouter(*t, 5, 0, {C::cElementMasque}),     Ajouter(*t, 6, 1),
        Ajouter(*t, 7, 0),        Ajouter(*t, 8, 1, {C::cElementMasque})};
    const uint32_t ouverte = lignes[0], fermee = lignes[2];
    // The third line is a collapsed category: shown itself, it hides the fourth. The fifth is
    // masked and hides the sixth. The eighth is under a shown line and hidden by its own mask.
    const std::vector<bool> attendues = {true, true, true, false, false, false, true, false};
    for (size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(Ligne(*t, lignes[i]).FEstVisible, attendues[i]) << i;
        EXPECT_EQ(t->CalculerVisibilite(lignes[i]), attendues[i]) << i;
    }
    // The fill itself wrote to parents when selectable lines were added below them; those writes
    // must not count against the visibility pass.
    hook->NbModifications = 0;
    t->MajVisibilite();
    EXPECT_EQ(hook->NbModifications, 0);
    EXPECT_EQ(Affichees(*t), QList<uint32_t>({1, 2, 3, 7}));
    EXPECT_TRUE(Ligne(*t, ouverte).FEstVisible);
    EXPECT_FALSE(Ligne(*t, fermee).FEstDeploye);
}

TEST(TableAffBalaise, NumerosDeReferences)
{
    TTable t = NouvelleTableLignes();
    auto ajouter = [&t](TypeGenreLigne AGenre, uint32_t ARef, uint32_t AComplement, const char* AChaine) {
        const uint32_t n = t->AjouterLigne(AGenre, ARef, AComplement, 0, {}, Decoche, Initiale);
        TypeContenuLigne l = Ligne(*t, n);
        l.ChaineComplementRef = QString::fromUtf8(AChaine);
        // The adds take no textual complement, so it is written afterwards by changing the whole
        // record.
        t->Xi()->ModifierArticle(n, l);
        return n;
    };
    const uint32_t a = ajouter(1, 5, 0, "");
    const uint32_t b = ajouter(2, 5, 0, "");
    const uint32_t c = ajouter(1, 5, 0, "");
    const uint32_t d = ajouter(1, 5, 8, "");
    const uint32_t e = ajouter(1, 5, 0, "x");
    ajouter(1, 5, 0, "X");
    // The fields here go reference, kind, complement, text, with the first two the other way round
    // from the add. So the first entry, reference 5 of kind 2, finds b; the second finds both a
    // and c; the third, reference 6, finds nothing.
    const TArray<uint32_t> r = t->NumerosDeReferences({{5, 2, 0, {}},
                                                       {5, 1, 0, {}},
                                                       {6, 1, 0, {}},
                                                       {5, 1, 8, {}},
                                                       {5, 1, 0, QStringLiteral("x")}});
    // A reference without a line leaves no gap and one with two lines gives two numbers, so a
    // position in the result does not tell which reference it came from.
    EXPECT_EQ(QList<uint32_t>(r.begin(), r.end()), QList<uint32_t>({b, a, c, d, e}))
        << "the textual complement compared exactly";
    EXPECT_EQ(t->NumerosDeReferences({}).Length(), 0);

    EXPECT_TRUE(Ligne(*t, a).MemeRefQue(Ligne(*t, c)));
    EXPECT_FALSE(Ligne(*t, a).MemeRefQue(Ligne(*t, b)));
    EXPECT_FALSE(Ligne(*t, a).MemeRefQue(Ligne(*t, d)));
    EXPECT_FALSE(Ligne(*t, a).MemeRefQue(Ligne(*t, e)));
    const TypeInfoSelectionBalaise i = TypeInfoSelectionBalaise::DeLigne(Ligne(*t, e));
    EXPECT_EQ(i.NumeroRef, 5u);
    EXPECT_EQ(i.GenreLigne, 1);
    EXPECT_EQ(i.ChaineComplementRef, QStringLiteral("x"));
}

TEST(TableAffBalaise, ReferenceEtRappels)
{
    // Declared before the table whose function captures it by reference, so it is destroyed after
    // the table.
    QStringList appels;
    TTable t = NouvelleTableLignes(
        [](uint32_t ANumero, const TypeContenuLigne& ALigne, int32_t ACol) {
            return QStringLiteral("%1/%2/%3").arg(ANumero).arg(ALigne.NumeroRef).arg(ACol);
        },
        [&appels](uint32_t ANumero, const TypeContenuLigne& ALigne, bool ADeployer) {
            appels.append(QStringLiteral("%1:%2%3").arg(ANumero).arg(ALigne.NumeroRef).arg(ADeployer ? '+' : '-'));
        });
    const uint32_t n = Ajouter(*t, 42, 0, {C::cCategorie});
    const TypeContenuLigne l = Ligne(*t, n);
    EXPECT_EQ(t->GetTexteChampStd(n, l, 3), QStringLiteral("%1/42/3").arg(n));
    t->SurDeploiementArticle(n, l, true);
    EXPECT_EQ(appels, QStringList({QStringLiteral("%1:42+").arg(n)}));
    // The answer is the line's reference number, 42, and not the article number n it has in this
    // table.
    EXPECT_EQ(t->GetNumeroArticleRef(l), 42u);

    TypeContenuLigne r = l;
    // Both complements are filled beforehand, so that the checks after the call prove they were
    // emptied.
    r.ComplementRef = 3;
    r.ChaineComplementRef = QStringLiteral("x");
    t->SetGenreLignePrincipale(4);
    // The value 17 becomes the reference, and the kind comes from the main kind set just above, in
    // place of the record's 1.
    t->RemplirContenuRef(r, 17);
    EXPECT_EQ(r.NumeroRef, 17u);
    EXPECT_EQ(r.GenreLigne, 4);
    EXPECT_EQ(r.ComplementRef, 0u);
    EXPECT_TRUE(r.ChaineComplementRef.isEmpty());

    // Without functions: no text, no call.
    TTable u = NouvelleTableLignes();
    // The record comes from the other table: with no function there is no text whatever the line.
    EXPECT_TRUE(u->GetTexteChampStd(n, l, 0).isEmpty());
    u->SurDeploiementArticle(n, l, false);
    // The index exists from the construction on, before any line is added.
    ASSERT_NE(u->IndexParIndentation(), nullptr);
}

}   // namespace
