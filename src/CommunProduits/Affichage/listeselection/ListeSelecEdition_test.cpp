// Editing cells and lines, creating from the creation line, deleting and moving lines of a
// selection list, on a real frame offscreen.
#include "CommunProduits/Affichage/listeselection/ListeSelecActionsEssai_test.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace EssaiListeSelec;
using O = TypeOptionListeSelec;
using M = TypeModeEditionSelec;

namespace {

// The journal line of a created line: kind 0, with -1 for the line.
const QString ModificationCreation = QStringLiteral("modification 0 -1");
const QString EditionDebut = QStringLiteral("edition 1");
const QString EditionFin = QStringLiteral("edition 0");

// Builds the journal line of a change report. In these tests kind 1 is an edit, 2 a deletion and 3
// a move.
QString Modification(int32_t AGenre, int32_t AValeur)
{
    return QStringLiteral("modification %1 %2").arg(AGenre).arg(AValeur);
}

}   // namespace

// ---------------------------------------------------------------- cells

TEST(ListeSelecEdition, ACellOutsideTheEditableOnesIsNotEdited)
{
    // In these tests columns 1 and 2 are editable on existing lines, while 1 and 3 are those of
    // the creation line. Line -1 is the creation line.
    TBancActions b({O::cSelecEditableDoubleClic, O::cSelecAvecLigneNouveau});
    struct
    {
        int32_t Ligne, Colonne;
        const char* Cas;
    } const cas[] = {{-1, 1, "the creation line"}, {2, 0, "a column not editable"}, {2, 3, "a creation-only column"}};
    for (const auto& c : cas) {
        int32_t ligne = c.Ligne;
        EXPECT_FALSE(b.L().EditerCellule(ligne, c.Colonne, {}, true)) << c.Cas;
    }
    EXPECT_TRUE(b.Contenu->Appels.isEmpty());
    EXPECT_TRUE(b.Container->Journal.isEmpty());
    // The refusal comes before the click time is stamped, so it keeps its initial 0.
    EXPECT_EQ(b.L().TickDernierClic(), 0u);
}

TEST(ListeSelecEdition, AnEditMovingTheRecordTwoLinesDownChoosesItsNewLineOnly)
{
    struct
    {
        int32_t Deplacement;
        TypeLignesSelec Ajoutees;
    } const cas[] = {{2, {5}}, {1, {1, 3}}, {0, {1, 3}}, {-1, {1, 3}}, {-3, {1, 3}}};
    for (const auto& c : cas) {
        TBancActions b({O::cSelecEditableDoubleClic, O::cSelecAvecMultiSelection});
        b.L().SetChoix({1, 3}, {});
        // Empties what the setup may have logged, so that the journal compared below holds the
        // edit alone.
        b.Container->Journal.clear();
        b.Contenu->SurEditer = [&](M, int32_t, int32_t& ALigne) {
            ALigne += c.Deplacement;
            return true;
        };
        // The count is taken here because the list has already been filled; the test looks at the
        // difference.
        const int32_t remplissages = b.Contenu->NbRemplir;
        int32_t ligne = 3;
        EXPECT_TRUE(b.L().EditerCellule(ligne, 1, {}, true));
        EXPECT_EQ(ligne, 3 + c.Deplacement);
        EXPECT_EQ(b.Ajoutees(), c.Ajoutees) << "moved by " << c.Deplacement;
        EXPECT_TRUE(b.Retirees().isEmpty());
        EXPECT_EQ(b.Container->Journal, (QStringList{EditionDebut, Modification(1, 3), EditionFin}));
        EXPECT_EQ(b.Contenu->NbRemplir, remplissages + 1) << "refilled while shown";
        EXPECT_EQ(b.L().TickDernierClic(), 1000u) << "the click time kept for the mouse";
    }
}

// The content hears the end of the sequence before the container, so that the container finds
// the lines in their final order; a sequence whose end is not asked tells neither.
TEST(ListeSelecEdition, TheContentHearsTheEndOfAnEditBeforeTheContainer)
{
    TBancActions b({O::cSelecEditableDoubleClic});
    const QString finContenu = QStringLiteral("fin contenu");
    // The content's hook writes into the container's journal, so that a single list shows the
    // order between the two.
    b.Contenu->SurFinEdition = [&] { b.Container->Journal.append(finContenu); };
    int32_t ligne = 3;
    EXPECT_TRUE(b.L().EditerCellule(ligne, 1, {}, true));
    EXPECT_EQ(b.Container->Journal, (QStringList{EditionDebut, Modification(1, 3), finContenu, EditionFin}));
    b.Container->Journal.clear();
    // The line is passed by reference and may come back changed, so it is set again before the
    // second edit.
    ligne = 3;
    EXPECT_TRUE(b.L().EditerCellule(ligne, 1, {}, false));
    EXPECT_FALSE(b.Container->Journal.contains(finContenu)) << "no end asked";
}

TEST(ListeSelecEdition, AnEditTheContentRefusesIsNotReported)
{
    TBancActions b({O::cSelecEditableDoubleClic});
    // The editor refuses, and the call below passes false for the end, so the start is the only
    // thing the container hears.
    b.Contenu->SurEditer = [](M, int32_t, int32_t&) { return false; };
    int32_t ligne = 2;
    EXPECT_FALSE(b.L().EditerCellule(ligne, 2, {}, false));
    EXPECT_EQ(b.Container->Journal, QStringList{EditionDebut}) << "no end asked, no change";
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("Editer 0 2 2")});
}

// The first two rows show that either editing option is enough. Each later row fails for one
// reason: no editing option, a column not editable, a column the content locks, a read-only list,
// a disabled frame.
TEST(ListeSelecEdition, EditabilityFollowsTheFrameTheOptionsAndTheContent)
{
    struct
    {
        TypeOptionsListeSelec Options;
        int32_t Colonne;
        bool LectureSeule, Desactivee, Attendu;
    } const cas[] = {
        {{O::cSelecEditableDoubleClic}, 1, false, false, true},
        {{O::cSelecEditableCrayon}, 2, false, false, true},
        {{}, 1, false, false, false},
        {{O::cSelecEditableDoubleClic}, 0, false, false, false},
        {{O::cSelecEditableDoubleClic}, 1, true, false, false},
        {{O::cSelecEditableDoubleClic, O::cSelecLectureSeule}, 1, false, false, false},
        {{O::cSelecEditableDoubleClic}, 1, false, true, false},
    };
    for (const auto& c : cas) {
        TBancActions b(c.Options);
        // The lock is put on the very column asked about, so the content's answer alone decides
        // that row.
        if (c.LectureSeule) b.Contenu->ColonnesLectureSeule = {c.Colonne};
        b.L().setEnabled(!c.Desactivee);
        EXPECT_EQ(b.L().EstCelluleEditable(c.Colonne, 2), c.Attendu) << "column " << c.Colonne;
    }
}

TEST(ListeSelecEdition, TheEditRectangleIsTheCellsInTheFrameAfterScrollingItIntoView)
{
    TBancActions b({O::cSelecEditableDoubleClic}, 200);
    TVelloriaListe* g = b.Grille();
    // The method takes a grid row and not a content line, hence the conversion.
    const int32_t rang = b.L().LigneContenuEnLigneListe(150);
    // Without this check the test could pass with no scrolling at all.
    ASSERT_TRUE(g->CellRect(2, rang).IsEmpty()) << "scrolled out at first";
    TRect r{};
    const TRect rendu = b.L().GetRectCelluleEdition(r, 2, rang);
    EXPECT_EQ(r, rendu);
    const TRect cellule = g->CellRect(2, rang);
    ASSERT_FALSE(cellule.IsEmpty());
    // The whole cell must fit, not merely its top.
    EXPECT_LE(cellule.Bottom, g->height());
    // The expected corner is worked out with mapTo, a different path from the screen coordinates
    // used by the method, so that an error in the conversion would show.
    const QPoint coin = g->mapTo(&b.L(), QPoint(cellule.Left, cellule.Top));
    EXPECT_EQ(r, (TRect{coin.x(), coin.y(), coin.x() + cellule.Width(), coin.y() + cellule.Height()}));
}

// ---------------------------------------------------------------- lines

TEST(ListeSelecEdition, EditingALineAsksTheContentBeforeAndAfter)
{
    // Accepted, columns 1 and 2 give one report each and the closing call with state 3 gives the
    // third. Refused or throwing at column 1, column 2 is not asked, the closing call gets state 2
    // and no change is reported. The start and the end are told in all three cases.
    struct
    {
        bool EditerAccepte;
        bool Lever;
        QStringList Appels;
        QStringList Journal;
    } const cas[] = {
        {true, false,
         {"EditerPlusieurs 0", "Editer 1 1 2", "Editer 1 2 2", "EditerPlusieurs 3"},
         {EditionDebut, Modification(1, 2), Modification(1, 2), Modification(1, 2), EditionFin}},
        {false, false, {"EditerPlusieurs 0", "Editer 1 1 2", "EditerPlusieurs 2"}, {EditionDebut, EditionFin}},
        {true, true, {"EditerPlusieurs 0", "Editer 1 1 2", "EditerPlusieurs 2"}, {EditionDebut, EditionFin}},
    };
    for (const auto& c : cas) {
        TBancActions b({O::cSelecEditableCrayon});
        // Lets the throwing case come back with a result instead of an exception.
        b.Contenu->AvalerExceptions = true;
        b.Contenu->SurEditer = [&](M, int32_t, int32_t&) {
            if (c.Lever) throw Exception(QStringLiteral("éditeur"));
            return c.EditerAccepte;
        };
        int32_t ligne = 2;
        // The result is the answer of the closing EditerPlusieurs and not that of the columns, so
        // it is true even when a column was refused or threw.
        EXPECT_TRUE(b.L().EditerLigne(ligne));
        EXPECT_EQ(b.Contenu->Appels, c.Appels);
        EXPECT_EQ(b.Container->Journal, c.Journal);
        // The exception is offered once, with mode 1, that of a line edit.
        EXPECT_EQ(b.Contenu->ModesExceptions, c.Lever ? QList<int32_t>{1} : QList<int32_t>{});
    }
}

TEST(ListeSelecEdition, ALineTheContentDoesNotOpenIsLeftAlone)
{
    TBancActions b({O::cSelecEditableCrayon});
    // Only the opening call, with state 0, is refused. The absence of a second call shows that a
    // line that was not opened is not closed either.
    b.Contenu->SurEditerPlusieurs = [](int32_t AEtat, int32_t&) { return AEtat != 0; };
    int32_t ligne = 2;
    EXPECT_FALSE(b.L().EditerLigne(ligne));
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("EditerPlusieurs 0")});
    EXPECT_TRUE(b.Container->Journal.isEmpty());
}

// The first closing call moves the line from 2 to 4, so the pencil edits 4; the second leaves it
// at 4 and the loop ends.
TEST(ListeSelecEdition, ThePencilFollowsTheMovedLineThenStops)
{
    TBancActions b({O::cSelecEditableCrayon, O::cSelecAvecMultiSelection});
    b.L().SetChoix({2}, {});
    int32_t tours = 0;
    // the first edit moves the line to 4, the second leaves it there
    b.Contenu->SurEditerPlusieurs = [&](int32_t AEtat, int32_t& ALigne) {
        // Only closing calls with state 3 are counted, so the opening calls do not use up the
        // single move.
        if (AEtat == 3 && tours++ == 0) ALigne = 4;
        return true;
    };
    b.Contenu->Appels.clear();
    b.L().BoutonCrayonClick();
    // Column 1 is the first one edited on each line, so filtering on it leaves one entry per line
    // edited.
    EXPECT_EQ(b.Contenu->Appels.filter(QStringLiteral("Editer 1 1")),
              (QStringList{QStringLiteral("Editer 1 1 2"), QStringLiteral("Editer 1 1 4")}));
}

// Several chosen lines in a list without checks are walked in order: 1 is edited, 4 is edited but
// its closing call answers false, and 6 is never reached.
TEST(ListeSelecEdition, ThePencilEditsEachTargetLineInTurnUntilOneIsRefused)
{
    TBancActions b({O::cSelecEditableCrayon, O::cSelecAvecMultiSelection});
    b.L().SetChoix({1, 4, 6}, {});
    b.Contenu->Appels.clear();
    b.Contenu->SurEditerPlusieurs = [](int32_t AEtat, int32_t& ALigne) { return AEtat == 0 || ALigne != 4; };
    b.L().BoutonCrayonClick();
    EXPECT_EQ(b.Contenu->Appels.filter(QStringLiteral("Editer 1 1")),
              (QStringList{QStringLiteral("Editer 1 1 1"), QStringLiteral("Editer 1 1 4")}))
        << "line 4's edit answered False: line 6 is not edited";

    b.Contenu->Appels.clear();
    // Puts the grid in the state of a cell edit in progress, in which the pencil must do nothing.
    b.Grille()->SetEditionRectEnCours(true);
    b.L().BoutonCrayonClick();
    EXPECT_TRUE(b.Contenu->Appels.isEmpty()) << "not while the grid edits a cell";
    b.Grille()->SetEditionRectEnCours(false);
}

// ---------------------------------------------------------------- creation

TEST(ListeSelecEdition, CreationGoesThroughTheStatesColumnByColumn)
{
    TBancActions b({O::cSelecAvecLigneNouveau});
    const int32_t remplissages = b.Contenu->NbRemplir;
    // Column 1 is accepted but is not the last creation column: the state goes to 1, and the list
    // is not refilled because no line exists yet.
    EXPECT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_EQ(b.L().EtatCreation(), 1);
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages);
    EXPECT_TRUE(b.L().CreerDepuisLigneNouveau(3, {}, true));
    EXPECT_EQ(b.L().EtatCreation(), 0) << "back at rest after the last column";
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages + 1);
    // The second call opens with "Creer 1" and not "Creer 0": it carries on the creation begun by
    // the first. Only the last column leads to "Creer 3".
    EXPECT_EQ(b.Contenu->Appels, (QStringList{"Creer 0", "Editer 2 1 -1", "Creer 1", "Creer 1", "Editer 2 3 -1", "Creer 3"}));
    // Each column is a sequence of its own, with a start and an end; the creation is reported
    // inside the second one.
    EXPECT_EQ(b.Container->Journal, (QStringList{EditionDebut, EditionFin, EditionDebut, ModificationCreation, EditionFin}));

    b.Contenu->Appels.clear();
    // Column 2 is editable on existing lines but not on the creation line, so the editor is not
    // opened and the creation is closed with 2.
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(2, {}, false));
    EXPECT_EQ(b.L().EtatCreation(), 2);
    EXPECT_EQ(b.Contenu->Appels, (QStringList{"Creer 0", "Creer 2"})) << "a column outside the list is not edited";

    b.Contenu->Appels.clear();
    // The refusal comes first of all, before any call to the content.
    b.Grille()->SetEditionRectEnCours(true);
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_TRUE(b.Contenu->Appels.isEmpty()) << "not while the grid edits a cell";
    b.Grille()->SetEditionRectEnCours(false);
}

TEST(ListeSelecEdition, ACreationTheContentRefusesIsNeitherShownNorReported)
{
    TBancActions b({O::cSelecAvecLigneNouveau});
    // The content now answers false to Creer, while its editor still accepts the columns.
    b.Contenu->CreationAcceptee = false;
    const int32_t remplissages = b.Contenu->NbRemplir;
    // The refusal has no effect yet: the answer of Creer counts only when the last column leads to
    // state 3.
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(3, {}, true));
    // State 2 rather than 0 marks the creation as dropped.
    EXPECT_EQ(b.L().EtatCreation(), 2);
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages) << "no refill";
    EXPECT_FALSE(b.Container->Journal.contains(ModificationCreation));

    // the next line starts afresh
    b.Contenu->CreationAcceptee = true;
    b.Contenu->Appels.clear();
    EXPECT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    // From state 2 the next creation opens with 0 and not with 1.
    EXPECT_EQ(b.Contenu->Appels.first(), QStringLiteral("Creer 0"));
}

// ---------------------------------------------------------------- deletion

TEST(ListeSelecEdition, DeletingWithoutTargetAsksButDeletesNothing)
{
    TBancActions b({O::cSelecSupprPoubelle, O::cSelecAvecMultiSelection});
    b.L().SupprimerSelection();
    // The number logged is the count of target lines. The content is asked even for none, but
    // Supprimer is not called.
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("AutoriserSuppression 0")});
    EXPECT_EQ(b.Container->Journal, QStringList{EditionFin});
}

TEST(ListeSelecEdition, ARefusedDeletionIsReportedByTheContentAndChangesNothing)
{
    // Records the message boxes, so that their text can be compared.
    TEnregistreurMessages messages;
    TBancActions b({O::cSelecSupprPoubelle, O::cSelecAvecMultiSelection});
    b.L().SetChoix({1, 2}, {});
    b.Container->Journal.clear();
    b.Contenu->Appels.clear();
    b.Contenu->SuppressionAutorisee = false;
    b.Contenu->MessageSuppression = QStringLiteral("message du contenu");
    b.L().SupprimerSelection();
    // The text comes from SignalerSuppressionImpossible, which is given the lines and not the
    // message filled in by AutoriserSuppression.
    EXPECT_EQ(messages.Messages->Messages,
              QStringList{QStringLiteral("La sélection ne peut pas être supprimée. | Suppression impossible !")});
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("AutoriserSuppression 2")});
    // A refused deletion still sends the end notice, with no start before it.
    EXPECT_EQ(b.Container->Journal, QStringList{EditionFin});
}

// The order counts: permission, deletion, the content's follow-up, then the report to the
// container. The report carries the smallest integer because two lines went and none is named.
TEST(ListeSelecEdition, ADeletionIsReportedAndTheListRefilled)
{
    TBancActions b({O::cSelecSupprPoubelle, O::cSelecAvecMultiSelection});
    b.L().SetChoix({1, 2}, {});
    b.Container->Journal.clear();
    b.Contenu->Appels.clear();
    const int32_t remplissages = b.Contenu->NbRemplir;
    b.L().BoutonPoubelleClick();
    EXPECT_EQ(b.Contenu->Appels, (QStringList{"AutoriserSuppression 2", "Supprimer 2", "ApresSuppression"}));
    EXPECT_EQ(b.Container->Journal, (QStringList{Modification(2, INT_MIN), EditionFin}));
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages + 1);
}

TEST(ListeSelecEdition, ReadOnlyListsIgnoreTheBin)
{
    // The bin is present, so the read-only option is the only thing that stops the click.
    TBancActions b({O::cSelecSupprPoubelle, O::cSelecLectureSeule});
    b.L().BoutonPoubelleClick();
    EXPECT_TRUE(b.Contenu->Appels.isEmpty());
}

TEST(ListeSelecEdition, DeletingInACheckListEmptiesTheRowSelection)
{
    TBancActions b({O::cSelecAvecCheck, O::cSelecSupprPoubelle, O::cSelecAvecMultiSelection});
    // The row selection is emptied only when checks go with the selection; the test would prove
    // nothing without it.
    ASSERT_TRUE(b.L().CocheAvecSelection());
    // In this kind of list the two selected rows are the targets, hence the count of 2 in the
    // calls below.
    b.L().SelectionnerLignesGrille({1, 3});
    const int32_t changements = b.Container->NbChangements;
    b.L().SupprimerSelection();
    EXPECT_EQ(b.Contenu->Appels, (QStringList{"AutoriserSuppression 2", "Supprimer 2", "ApresSuppression"}));
    EXPECT_EQ(b.Grille()->GetNombreLignesSelectionnees(), 0);
    // Emptying the selection must also reach the container as a selection change.
    EXPECT_GT(b.Container->NbChangements, changements);
}

// ---------------------------------------------------------------- exceptions

TEST(ListeSelecEdition, TheContentChoosesWhetherItsExceptionsGoOn)
{
    // the modes: 0 a cell, 1 a line, 2 a creation, 3 a deletion
    const std::function<void(TListeSelec&)> operations[] = {
        [](TListeSelec& L) {
            int32_t l = 2;
            L.EditerCellule(l, 1, {}, true);
        },
        [](TListeSelec& L) {
            int32_t l = 2;
            L.EditerLigne(l);
        },
        [](TListeSelec& L) { L.CreerDepuisLigneNouveau(1, {}, true); },
        [](TListeSelec& L) { L.SupprimerSelection(); },
    };
    // The index serves twice: it picks the operation and is the mode the content must be given for
    // it.
    for (int32_t mode = 0; mode < 4; ++mode)
        for (const bool avaler : {true, false}) {
            TBancActions b({O::cSelecEditableDoubleClic, O::cSelecEditableCrayon, O::cSelecAvecLigneNouveau,
                            O::cSelecSupprPoubelle});
            // Gives the deletion a target; with none, Supprimer would not be called and nothing
            // would throw.
            b.L().SetChoix({1}, {});
            b.Container->Journal.clear();
            b.Contenu->AvalerExceptions = avaler;
            b.Contenu->SurEditer = [](M, int32_t, int32_t&) -> bool { throw Exception(QStringLiteral("échec")); };
            // Deletion does not go through the editor, so it needs its own way to fail.
            b.Contenu->LeverEnSupprimant = true;
            if (avaler) {
                EXPECT_NO_THROW(operations[mode](b.L())) << "mode " << mode;
            }
            else EXPECT_THROW(operations[mode](b.L()), Exception) << "mode " << mode;
            // Exactly one entry: the exception is offered once, whether it is then swallowed or
            // passed on.
            EXPECT_EQ(b.Contenu->ModesExceptions, QList<int32_t>{mode});
            // An operation that failed reports no change, even when its exception was swallowed.
            EXPECT_TRUE(b.Container->Journal.filter(QStringLiteral("modification")).isEmpty()) << "mode " << mode;
        }
}

// The editor destroys the frame and then accepts the edit, the answer that would lead to the most
// work afterwards. Each operation must return without using the frame.
TEST(ListeSelecEdition, AFrameClosedWhileItsContentEditsIsNotTouchedAgain)
{
    const std::function<bool(TListeSelec*)> operations[] = {
        [](TListeSelec* L) {
            int32_t l = 2;
            return L->EditerCellule(l, 1, {}, true);
        },
        [](TListeSelec* L) {
            int32_t l = 2;
            return L->EditerLigne(l);
        },
        [](TListeSelec* L) { return L->CreerDepuisLigneNouveau(3, {}, true); },
    };
    for (const auto& operation : operations) {
        TBancActions b({O::cSelecEditableDoubleClic, O::cSelecEditableCrayon, O::cSelecAvecLigneNouveau});
        b.Contenu->SurEditer = [&](M, int32_t, int32_t&) {
            // Destroys the frame while one of its own methods is still running.
            b.Liste.reset();
            return true;
        };
        operation(b.Liste.get());
        // The start was told before the editor opened. The end is missing because the guard finds
        // its pointer null.
        EXPECT_EQ(b.Container->Journal, QStringList{EditionDebut});
    }
}

// A std::runtime_error is not caught by the handlers for Exception, so the content is not
// consulted even though it would swallow. The scope guard still runs, which is why the end is in
// the journal.
TEST(ListeSelecEdition, OtherExceptionsAreNotOffered)
{
    TBancActions b({O::cSelecEditableDoubleClic});
    b.Contenu->AvalerExceptions = true;
    b.Contenu->SurEditer = [](M, int32_t, int32_t&) -> bool { throw std::runtime_error("pas de la famille"); };
    int32_t l = 2;
    EXPECT_THROW(b.L().EditerCellule(l, 1, {}, true), std::runtime_error);
    EXPECT_TRUE(b.Contenu->ModesExceptions.isEmpty());
    EXPECT_EQ(b.Container->Journal, (QStringList{EditionDebut, EditionFin})) << "the end is still told";
}

// ---------------------------------------------------------------- moves

TEST(ListeSelecEdition, TheUpArrowOnTheFirstLineMovesNothingButRefreshesAndReports)
{
    TBancActions b({O::cSelecAvecBoutonsFleches});
    b.L().SelectionnerLigneGrille(1);
    const int32_t remplissages = b.Contenu->NbRemplir;
    b.L().BoutonFlecheClick(nullptr, -1);
    // The missing neighbour reaches the content as -1; the move is asked for all the same.
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("DeplacerLignes 0 -1")});
    // The refill and the report do not depend on the move having been made.
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages + 1);
    EXPECT_EQ(b.Container->Journal, QStringList{Modification(3, INT_MIN)});
}

TEST(ListeSelecEdition, AnArrowMoveSwapsTheMembershipsAndSelectsTheNewRow)
{
    TBancActions b({O::cSelecAvecCheck, O::cSelecAvecBoutonsFleches}, 8, {TypeEtatCoche::cEtatDecoche, TypeEtatCoche::cEtatCoche});
    b.L().SetChoix({2}, {1});
    b.L().SelectionnerLigneGrille(3);   // line 2
    // Answers with the target's rank, as a content that has made the move would.
    b.Contenu->SurDeplacer = [](const TypeCoordListeSelec&, const TypeCoordListeSelec& ACible) { return ACible.Rang; };
    b.L().BoutonFlecheClick(nullptr, 1);
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("DeplacerLignes 2 3")});
    EXPECT_EQ(b.Ajoutees(), TypeLignesSelec{3});
    EXPECT_EQ(b.Retirees(), TypeLignesSelec{1}) << "neither 2 nor 3 was removed";
    ASSERT_EQ(b.Grille()->GetNombreLignesSelectionnees(), 1);
    EXPECT_EQ(b.Grille()->GetLigneSelectionnee(1), 4u);
}

// Exchanges 2 and 5: a set holding just one of them gets the other in its place, in both
// directions; holding both, neither, or nothing at all, it is unchanged.
TEST(ListeSelecEdition, ExchangingInASetReplacesOnlyALoneMember)
{
    struct
    {
        QList<int32_t> Avant;
        QList<int32_t> Apres;
    } const cas[] = {{{2}, {5}}, {{5}, {2}}, {{2, 5}, {2, 5}}, {{1}, {1}}, {{}, {}}};
    for (const auto& c : cas) {
        TEnsembleLignes s;
        for (const int32_t v : c.Avant) s.Add(v);
        TListeSelec::EchangerDansEnsemble(s, 2, 5);
        EXPECT_EQ(QList<int32_t>(s.Vue().begin(), s.Vue().end()), c.Apres);
    }
}
