// The record-number content on a real record table of towns, shown in a real frame offscreen:
// what each fill lists, and the choice kept by number across refills.
#include "CommunProduits/Affichage/selecaff/SelecXiEssai_test.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXi.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"
#include "database/IndexXi.h"

#include <gtest/gtest.h>

namespace EssaiContenuSelecXi {

using namespace EssaiSelecXi;

// Each record line shows the town's name ("?" for a number without record); the arrow buttons
// swap the number with its neighbour's in the given numbers.
class TContenuVilles : public TContenuSelecXi
{
    VW_CLASS(TContenuVilles, TContenuSelecXi)
public:
    using inherited::inherited;
    using TContenuSelecXi::SetFiltre;

    // A missing record gives a visible mark instead of an empty text, so a test can tell a listed
    // number without record from a line that does not exist.
    void GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t) override
    {
        TypeVilleSelecXi v;
        ATexte = static_cast<TXiVilles*>(FXi)->TryGetArticle(ANumero, v) ? v.Nom : QStringLiteral("?");
    }
    void DeplacerNumero(TListeSelec*, uint32_t ANumero, TypeCoordListeSelec& AOrigine,
                        TypeCoordListeSelec& ADestination) override
    {
        Deplaces.append(QStringLiteral("%1 %2>%3").arg(ANumero).arg(AOrigine.Rang).arg(ADestination.Rang));
        uint32_t autre = 0;
        // A destination that is a text line or lies outside the content has no number, so there is
        // nothing to swap with.
        if (!LigneEnNumero(ADestination.Rang, autre)) return;
        // Both positions are looked up before either is written; after the first write one number
        // would stand in two places and the second search could find the wrong one. With A, B, C
        // and B moved down, the positions are 1 and 2 and the result is A, C, B.
        const int32_t a = FNumeros.IndexOf(ANumero), b = FNumeros.IndexOf(autre);
        FNumeros.SetValue(a, autre);
        FNumeros.SetValue(b, ANumero);
    }
    QStringList Deplaces;
};

// Towns b, a, c (numbers B, A, C in creation order), an index by name.
struct TVilles
{
    // Members are initialised in declaration order, so the table must stay first: the index and
    // the towns are built from it. The towns are created out of alphabetical order, so that a list
    // in name order cannot be mistaken for one in number order.
    TTableVilles Table = NouvelleTable();
    TIndexComparaison_* ParNom = Table->CreerIndex(false, {QStringLiteral("Nom")});
    uint32_t B = Ajouter(Table.get(), QStringLiteral("b"));
    uint32_t A = Ajouter(Table.get(), QStringLiteral("a"));
    uint32_t C = Ajouter(Table.get(), QStringLiteral("c"));
};

using TBanc = TBancSelecXi<TContenuVilles>;

TEST(ContenuSelecXi, AnEmptyTableWithoutTextLineGivesNoLine)
{
    TTableVilles t = NouvelleTable();
    TIndexComparaison_* index = t->CreerIndex(false, {QStringLiteral("Nom")});
    TBanc b(NewObject<TContenuVilles>(index, QList<uint32_t>{}));
    ASSERT_TRUE(b.Attacher({O::cSelecAvecCheck}));
    EXPECT_EQ(b.L().NbLignes(), 0);
    TypeLignesSelec ajoutees, retirees;
    // Starts at -1 so that the 0 expected below has to be written by Remplir.
    int32_t n = -1;
    // The fill reports false when it has no line to show, although attaching the same empty
    // content succeeded.
    EXPECT_FALSE(b.Contenu->Remplir(&b.L(), ajoutees, retirees, n, false));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(b.Contenu->NumerosLignes().Length(), 0);
}

TEST(ContenuSelecXi, AContentWithoutIndexNeedsNoIndexButTheOthersDo)
{
    TVilles v;
    // These two constructors take an index, with or without given numbers, and a null one is
    // refused at construction. The form used below takes the table itself and accepts a null
    // index.
    EXPECT_THROW(TContenuVilles(nullptr, QList<uint32_t>{v.A}, QList<uint32_t>{}), EArgumentException);
    EXPECT_THROW(TContenuVilles(nullptr, QList<uint32_t>{}), EArgumentException);
    // without an index the numbers are listed as given, one without record included
    TBanc b(NewObject<TContenuVilles>(v.Table.get(), nullptr, QList<uint32_t>{v.C, 99, v.A, v.C}, QList<uint32_t>{}));
    ASSERT_TRUE(b.Attacher({}));
    // The given order is kept, the number listed twice keeps both lines, and 99 stays as a line
    // without record. Nothing is sorted or dropped without an index.
    EXPECT_EQ(b.Textes(), (QStringList{"c", "?", "a", "c"}));
    EXPECT_EQ(b.Contenu->GetXi(), v.Table.get());
}

TEST(ContenuSelecXi, WhatEachFillListsFollowsTheIndexOrTheGivenNumbers)
{
    TVilles v;
    TIndexComparaison_* actives =
        v.Table->CreerIndex(false, {QStringLiteral("Nom")}, QStringLiteral("Active"));
    // Three contents over one table: the whole index, given numbers ordered by the index, and an
    // index with a filter. They go through the same additions, so their differences come from the
    // source of the numbers.
    TBanc tout(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{}));
    TBanc donnes(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{v.C, v.B, 99}, QList<uint32_t>{}));
    TBanc filtre(NewObject<TContenuVilles>(actives, QList<uint32_t>{}));
    EXPECT_TRUE(tout.Contenu->ToutIndex());
    EXPECT_FALSE(donnes.Contenu->ToutIndex());
    for (TBanc* b : {&tout, &donnes, &filtre}) ASSERT_TRUE(b->Attacher({}));
    EXPECT_EQ(tout.Textes(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(donnes.Textes(), (QStringList{"b", "c"})) << "a number without record is dropped by the index";

    // records created later: in the index's order at the next fill, for the content on the index alone
    Ajouter(v.Table.get(), QStringLiteral("aa"));
    Ajouter(v.Table.get(), QStringLiteral("0"));
    // This town is stored as not active, so it must appear in the whole index and stay out of the
    // filtered one.
    Ajouter(v.Table.get(), QStringLiteral("inactive"), 0, false);
    for (TBanc* b : {&tout, &donnes, &filtre}) ASSERT_TRUE(b->L().Actualiser(true));
    EXPECT_EQ(tout.Textes(), (QStringList{"0", "a", "aa", "b", "c", "inactive"}));
    // The given numbers are a closed set: new records do not enter it, even when they would sort
    // between its members.
    EXPECT_EQ(donnes.Textes(), (QStringList{"b", "c"}));
    EXPECT_EQ(filtre.Textes(), (QStringList{"0", "a", "aa", "b", "c"})) << "the index's filter applies";

    // the index followed when changed, an index over another table ignored
    TTableVilles autre = NouvelleTable();
    TIndexComparaison_* etranger = autre->CreerIndex(false, {QStringLiteral("Nom")});
    // An index over another table would order numbers that belong to different records, so the
    // call leaves the current index in place.
    donnes.Contenu->ChangerIndex(etranger);
    EXPECT_EQ(donnes.Contenu->GetIndex(), v.ParNom);
    donnes.Contenu->ChangerIndex(nullptr);
    EXPECT_EQ(donnes.Contenu->GetIndex(), v.ParNom) << "no index: the current one stays";
    // The leading mark in the field name makes the index itself descending; no sort direction is
    // set on the list here.
    TIndexComparaison_* descendant = v.Table->CreerIndex(false, {QStringLiteral("!Nom")});
    donnes.Contenu->ChangerIndex(descendant);
    // The new order is read after a refill, which is when the content goes through its index
    // again.
    ASSERT_TRUE(donnes.L().Actualiser(true));
    EXPECT_EQ(donnes.Textes(), (QStringList{"c", "b"}));
}

TEST(ContenuSelecXi, ADescendingCursorReversesTheRecordLinesUnderTheTextLines)
{
    TVilles v;
    TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{v.B}));
    b.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)"), QStringLiteral("(toutes)")}, {}, false);
    ASSERT_TRUE(b.Attacher({}));
    b.L().DefinirTri(0, 1, -1, 0);
    EXPECT_EQ(b.Textes(), (QStringList{"(aucune)", "(toutes)", "a", "b", "c"}));
    // Two text lines come first and b is second by name, so its line is 2 + 1 = 3.
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{3});
    b.Sens(-1);
    EXPECT_EQ(b.Textes(), (QStringList{"(aucune)", "(toutes)", "c", "b", "a"}));
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{3}) << "b still chosen on its line";
    Ajouter(v.Table.get(), QStringLiteral("bb"));
    ASSERT_TRUE(b.L().Actualiser(true));
    EXPECT_EQ(b.Textes(), (QStringList{"(aucune)", "(toutes)", "c", "bb", "b", "a"}));
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{4});
    b.Sens(1);
    EXPECT_EQ(b.Textes(), (QStringList{"(aucune)", "(toutes)", "a", "b", "bb", "c"}));
}

TEST(ContenuSelecXi, InCheckModeAChosenRecordShowsCheckedByItsInitialStateAndItsUncheckFollowsIt)
{
    TVilles v;
    TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{v.B}));
    ASSERT_TRUE(b.Attacher({O::cSelecAvecCheck}));
    ASSERT_EQ(b.Textes(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(b.L().GetEtatCoche(1), E::cEtatCoche);
    EXPECT_TRUE(b.L().GetLignesAjoutees().isEmpty()) << "shown by its initial state, not as an addition";
    EXPECT_EQ(b.L().GetLignesChoisies(), TypeLignesSelec{1});

    // Checks c, then unchecks b. The first is an addition to the initial state, the second a
    // removal from it, so they land in two separate sets.
    b.L().BasculerCoche(2, 0);
    b.L().BasculerCoche(1, 0);
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{2});
    EXPECT_EQ(b.L().GetLignesRetirees(), TypeLignesSelec{1});
    // Validation memorises the choice, which GetNumerosChoisis then returns as record numbers.
    b.L().Valider();
    QList<uint32_t> choisis;
    b.Contenu->GetNumerosChoisis(choisis);
    EXPECT_EQ(choisis, QList<uint32_t>{v.C});
    // a created record moves b and c down: the removed and added lines follow their numbers
    Ajouter(v.Table.get(), QStringLiteral("0"));
    ASSERT_TRUE(b.L().Actualiser(true));
    ASSERT_EQ(b.Textes(), (QStringList{"0", "a", "b", "c"}));
    // The memorised choice is c alone, yet b still counts as removed and c as added: the two sets
    // go on being measured from the initial choice. The new first line only shifts them from 1 and
    // 2 to 2 and 3.
    EXPECT_EQ(b.L().GetLignesRetirees(), TypeLignesSelec{2});
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{3});
    EXPECT_EQ(b.L().GetEtatCoche(2), E::cEtatDecoche);
    EXPECT_EQ(b.L().GetEtatCoche(3), E::cEtatCoche);
}

TEST(ContenuSelecXi, InSelectionModeOnlyTheFirstFillOrDefinirChoixSelects)
{
    TVilles v;
    TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{v.C, v.A}));
    ASSERT_TRUE(b.Attacher({O::cSelecAvecMultiSelection}));
    // In selection mode the initial choice appears as added lines, unlike check mode, where it is
    // the initial state of the boxes.
    EXPECT_EQ(b.L().GetLignesAjoutees(), (TypeLignesSelec{0, 2}));
    ASSERT_TRUE(b.L().Actualiser(true));
    EXPECT_EQ(b.L().GetLignesAjoutees(), (TypeLignesSelec{0, 2})) << "kept by a refill with keep";
    // A refill without keep empties the selection and does not bring back the initial choice,
    // which serves at the first fill alone.
    ASSERT_TRUE(b.L().Actualiser(false));
    EXPECT_TRUE(b.L().GetLignesAjoutees().isEmpty());

    b.Contenu->DefinirChoix(&b.L(), {v.B}, {});
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{1});
    b.L().Valider();
    QList<uint32_t> choisis;
    b.Contenu->GetNumerosChoisis(choisis);
    EXPECT_EQ(choisis, QList<uint32_t>{v.B});
    EXPECT_EQ(b.Container->Resultats.last(), cResultatRemplissageChoixPris);
}

TEST(ContenuSelecXi, AFilterRefusingAChosenNumberDropsItFromTheChoiceAtTheNextMemorisation)
{
    TVilles v;
    for (const bool coches : {false, true}) {
        SCOPED_TRACE(coches ? "check mode" : "selection mode");
        TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{v.A, v.B}));
        // Set before attaching so that the first fill is already filtered. The filter refuses b,
        // which is also in the initial choice.
        b.Contenu->SetFiltre([&v](uint32_t N) { return N != v.B; });
        ASSERT_TRUE(b.Attacher(coches ? TypeOptionsListeSelec{O::cSelecAvecCheck}
                                      : TypeOptionsListeSelec{O::cSelecAvecMultiSelection}));
        EXPECT_EQ(b.Textes(), (QStringList{"a", "c"}));
        // Just a is shown as chosen; b has no line, so nothing in the list can stand for it.
        EXPECT_EQ(b.L().GetLignesChoisies(), TypeLignesSelec{0});
        EXPECT_TRUE(b.Contenu->NumerosChoisis().Contains(v.B)) << "remembered until memorised";
        // Validation rebuilds the remembered choice from the lines shown, and this is the moment
        // when b, having none, is lost.
        b.L().Valider();
        EXPECT_EQ(QList<uint32_t>(b.Contenu->NumerosChoisis().Vue().begin(), b.Contenu->NumerosChoisis().Vue().end()),
                  QList<uint32_t>{v.A});
    }
}

TEST(ContenuSelecXi, TextLinesAndRecordLinesAreNotChosenTogetherUnlessCompatible)
{
    TVilles v;
    const QStringList textes{QStringLiteral("t0"), QStringLiteral("t1"), QStringLiteral("t2")};
    {
        TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{}));
        b.Contenu->DefinirLignesTexte(textes, {1, 2}, false);
        ASSERT_TRUE(b.Attacher({O::cSelecAvecCheck}));
        EXPECT_EQ(b.Textes(), (QStringList{"t0", "t1", "t2", "a", "b", "c"}));
        EXPECT_EQ(b.L().GetEtatCoche(0), E::cEtatDecoche);
        EXPECT_EQ(b.L().GetEtatCoche(1), E::cEtatCoche);
        EXPECT_EQ(b.L().GetEtatCoche(2), E::cEtatCoche);
        EXPECT_TRUE(b.L().GetLignesAjoutees().isEmpty());
        // checking a record unchecks the text lines; checking a text line unchecks the records
        b.L().BasculerCoche(4, 0);
        EXPECT_EQ(b.L().GetLignesChoisies(), TypeLignesSelec{4});
        b.L().BasculerCoche(5, 0);
        b.L().BasculerCoche(0, 0);
        EXPECT_EQ(b.L().GetLignesChoisies(), TypeLignesSelec{0});
        b.L().Valider();
        QList<int32_t> lignes;
        // Chosen text lines are returned by their index and chosen records by their number, so an
        // exclusive choice leaves one of the two results empty.
        b.Contenu->GetLignesTexteChoisies(lignes);
        EXPECT_EQ(lignes, QList<int32_t>{0});
        QList<uint32_t> numeros;
        b.Contenu->GetNumerosChoisis(numeros);
        EXPECT_TRUE(numeros.isEmpty());
    }
    {
        TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{}));
        b.Contenu->DefinirLignesTexte(textes, {1}, true);
        ASSERT_TRUE(b.Attacher({O::cSelecAvecCheck}));
        b.L().BasculerCoche(4, 0);
        EXPECT_EQ(b.L().GetLignesChoisies(), (TypeLignesSelec{1, 4})) << "compatible text lines stay";
    }
}

TEST(ContenuSelecXi, TheGeneralBoxCountsRecordsOnlyAndAMixedClickChecksEveryRecord)
{
    TVilles v;
    TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{v.A, v.B, v.C}));
    b.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)")}, {}, false);
    ASSERT_TRUE(b.Attacher({O::cSelecAvecCheck}));
    EXPECT_EQ(b.L().GetEtatCoche(-1), E::cEtatCoche) << "every record chosen, the text line not";
    b.L().BasculerCoche(2, 0);
    EXPECT_EQ(b.L().GetEtatCoche(-1), E::cEtatMixte);
    b.L().BasculerCocheGenerale();
    EXPECT_EQ(b.L().GetLignesChoisies(), (TypeLignesSelec{1, 2, 3}));
    EXPECT_EQ(b.L().GetEtatCoche(-1), E::cEtatCoche);

    // with nothing initially checked a click on an unchecked box checks the records only
    TBanc vide(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{}));
    vide.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)")}, {}, false);
    ASSERT_TRUE(vide.Attacher({O::cSelecAvecCheck}));
    EXPECT_EQ(vide.L().GetEtatCoche(-1), E::cEtatDecoche);
    vide.L().BasculerCocheGenerale();
    EXPECT_EQ(vide.L().GetLignesChoisies(), (TypeLignesSelec{1, 2, 3}));
    // compatible text lines are ordinary lines for the box
    TBanc compatibles(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{}));
    compatibles.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)")}, {}, true);
    ASSERT_TRUE(compatibles.Attacher({O::cSelecAvecCheck}));
    compatibles.L().BasculerCocheGenerale();
    EXPECT_EQ(compatibles.L().GetLignesChoisies(), (TypeLignesSelec{0, 1, 2, 3}));
}

TEST(ContenuSelecXi, TheArrowButtonsMoveTheNumberAndSelectTheDestinationRow)
{
    TVilles v;
    // The expected lines are the same for 0, 1 and 2 title rows: the rows above the list must not
    // shift the origin or the destination of a move.
    for (const QList<double>& titres : {QList<double>{}, QList<double>{1.0}, QList<double>{1.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << titres.size() << " title rows");
        TBanc b(NewObject<TContenuVilles>(v.Table.get(), nullptr, QList<uint32_t>{v.A, v.B, v.C},
                                          QList<uint32_t>{v.A}));
        b.L().DefinirLignesTitre(titres);
        ASSERT_TRUE(b.Attacher({O::cSelecAvecCheck, O::cSelecAvecBoutonsFleches}));
        // The test needs checks and a row selection side by side; the assertion confirms that
        // these options give both.
        ASSERT_TRUE(b.L().CocheAvecSelection());
        // Checks b, then unchecks a, which was in the initial choice. That leaves one added and
        // one removed line, so both sets can be followed through the move.
        b.L().BasculerCoche(1, 0);
        b.L().BasculerCoche(0, 0);
        b.L().SelectionnerLignes({2});   // the grid's selection of line 1, b
        ASSERT_EQ(b.L().GetLignesSelectionnees(), TypeLignesSelec{1});
        // The 1 asks for a move down. DeplacerNumero swaps b with c in the given numbers, and the
        // refill then shows a, c, b.
        b.L().BoutonFlecheClick(nullptr, 1);
        EXPECT_EQ(b.Contenu->Deplaces, QStringList{QStringLiteral("%1 1>2").arg(v.B)});
        ASSERT_EQ(b.Textes(), (QStringList{"a", "c", "b"}));
        // the list left its sets alone: the refill found b checked and a unchecked by their numbers
        EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{2});
        EXPECT_EQ(b.L().GetLignesRetirees(), TypeLignesSelec{0});
        EXPECT_EQ(b.L().GetLignesSelectionnees(), TypeLignesSelec{2}) << "the destination row selected";
    }
}

TEST(ContenuSelecXi, DeletedRecordsLeaveTheChoiceAndTheGivenNumbers)
{
    TVilles v;
    TBanc b(NewObject<TContenuVilles>(v.Table.get(), nullptr, QList<uint32_t>{v.A, v.B, v.B, v.C},
                                      QList<uint32_t>{v.A, v.B}));
    ASSERT_TRUE(b.Attacher({O::cSelecAvecMultiSelection}));
    ASSERT_EQ(b.Textes(), (QStringList{"a", "b", "b", "c"}));
    ASSERT_TRUE(v.Table->SupprimerArticle(v.B));
    QList<uint32_t> choisis;
    // The deleted number is already gone from the result, though the list has been neither
    // refilled nor told of the deletion.
    b.Contenu->GetNumerosChoisis(choisis);
    EXPECT_EQ(choisis, QList<uint32_t>{v.A});
    b.Contenu->ApresSuppression(&b.L(), {1, 3});
    EXPECT_EQ(QList<uint32_t>(b.Contenu->Numeros().Vue().begin(), b.Contenu->Numeros().Vue().end()),
              (QList<uint32_t>{v.A, v.C})) << "every occurrence of the deleted one, the living kept";
    ASSERT_TRUE(b.L().Actualiser(true));
    EXPECT_EQ(b.Textes(), (QStringList{"a", "c"}));
}

TEST(ContenuSelecXi, LinesOutsideTheContentHaveNoNumberAndNoText)
{
    TVilles v;
    TBanc b(NewObject<TContenuVilles>(v.ParNom, QList<uint32_t>{}));
    b.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)")}, {}, false);
    ASSERT_TRUE(b.Attacher({}));
    // With one text line and three records the valid lines are 0 to 3, so 4 is the first one past
    // the end.
    for (const int32_t ligne : {-1, 4, 1000}) {
        // Starts at 7 to show that a failed conversion also resets the number to 0.
        uint32_t n = 7;
        EXPECT_FALSE(b.Contenu->LigneEnNumero(ligne, n)) << ligne;
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(b.Contenu->GetTexteCellule(&b.L(), 0, ligne), QString()) << ligne;
        TypeOptionsAffichageImageCellule o;
        EXPECT_EQ(b.Contenu->GetImageCellule(&b.L(), 0, ligne, o), nullptr);
    }
    uint32_t n = 0;
    EXPECT_FALSE(b.Contenu->LigneEnNumero(0, n)) << "a text line has no number";
    EXPECT_TRUE(b.Contenu->LigneEnNumero(3, n));
    EXPECT_EQ(n, v.C);
    RefPtr<IInterfaceurListe> i;
    b.Contenu->GetInterfaceurListe(i);
    TypeInfoCumul cumul;
    // Starts at a nonzero level so that the 0 expected below must be written by GetInfosCumul,
    // even though it returns false.
    cumul.FLevel = 3;
    EXPECT_FALSE(i->GetInfosCumul(v.A, cumul)) << "record lines are never group lines";
    EXPECT_EQ(cumul.FLevel, 0);
}

}   // namespace EssaiContenuSelecXi
