// The selection list frame's handlers of its list's events, driven by Qt's mouse and key events
// on a real frame offscreen, with a clock and a double-click time set by the test.
#include "CommunProduits/Affichage/listeselection/ListeSelecActionsEssai_test.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/ControleParesseux.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <gtest/gtest.h>

using namespace EssaiListeSelec;
using O = TypeOptionListeSelec;
using E = TypeEtatCoche;

namespace {

// Entry the bench's content logs when it is asked to store the selection; the tests take its
// presence in the log as the sign that the list was validated.
const QString Memoriser = QStringLiteral("MemoriserSelection");

// Searches the whole call log, so a validation from an earlier gesture on the same bench would
// count too. The table-driven tests that use it build a new bench for each case for that reason.
bool Valide(TBancActions& b) { return b.Contenu->Appels.contains(Memoriser); }

// A lazy control that records what the list does with it.
class TControleEssai : public TControleParesseuxBase
{
public:
    // The journal is held by reference, so it must outlive the control. Passing false for
    // ALiberable makes a control that refuses to be released.
    explicit TControleEssai(QStringList& AJournal, bool ALiberable = true) : FJournal(AJournal), FLiberable(ALiberable) {}
    void Attacher(TVelloriaListe* AGrille, intptr_t AParametre, bool AScroll) override
    {
        // The grid is logged as present or absent rather than by address, which keeps the text
        // predictable: a grid, parameter 7 and no scroll under way give "attache 1 7 0".
        FJournal.append(QStringLiteral("attache %1 %2 %3").arg(AGrille ? 1 : 0).arg(AParametre).arg(AScroll));
    }
    void SetScrollEnCours(bool AScroll) override { FJournal.append(QStringLiteral("scroll %1").arg(AScroll)); }
    void Liberer() override { FJournal.append(QStringLiteral("libere")); }
    // The answer is fixed at construction and isn't logged, so asking the question leaves no trace
    // in the journal that a test compares.
    bool PeutEtreLibere() override { return FLiberable; }

private:
    QStringList& FJournal;
    bool FLiberable;
};

// Waits, running the event loop, until ACondition holds or 3 s passed.
bool Attendre(const std::function<bool()>& ACondition)
{
    QElapsedTimer t;
    t.start();
    while (!ACondition() && t.elapsed() < 3000) QTest::qWait(10);
    // The condition is evaluated once more after the loop, so one that becomes true during the
    // last wait still counts. It runs many times and must have no side effects.
    return ACondition();
}

}   // namespace

// ---------------------------------------------------------------- clicks in a check list

TEST(ListeSelecEvenements, AQuickSecondClickValidatesOnlyASingleToggle)
{
    // The limit is inclusive: 400 on the test clock still validates, 401 doesn't. The last case
    // shows that time isn't the only condition, since 100 is quick enough but two lines were
    // toggled before the double click.
    struct
    {
        const char* Cas;
        QList<int32_t> Clics;   // lines clicked before the double click on the last one
        uint64_t Delai;
        bool Valide;
    } const cas[] = {
        {"within the double-click time", {2}, 200, true},
        {"at the double-click time", {2}, 400, true},
        {"too late", {2}, 401, false},
        {"after a second toggle", {4, 2}, 100, false},
    };
    for (const auto& c : cas) {
        TBancActions b({O::cSelecAvecCheck});
        for (const int32_t l : c.Clics) b.Clic(0, l);
        // The lines clicked in a case are distinct, so each click must add one entry. Without this
        // the later size check could pass on a list that had ignored the clicks.
        ASSERT_EQ(b.Ajoutees().size(), c.Clics.size()) << c.Cas;
        // Moves the bench's clock instead of sleeping, which makes the 400 and 401 cases exact
        // whatever the speed of the machine.
        b.Horloge += c.Delai;
        b.DoubleClic(0, c.Clics.last());
        EXPECT_EQ(Valide(b), c.Valide) << c.Cas;
        EXPECT_EQ(b.Ajoutees().size(), c.Clics.size()) << c.Cas << ": the double click toggles nothing";
        // The remembered click time is back to 0 whether or not the double click validated, so it
        // can't pair with a later click.
        EXPECT_EQ(b.L().TickDernierClic(), 0u);
        // The container must receive exactly one result on validation, and none at all when the
        // double click is refused.
        EXPECT_EQ(b.Container->Resultats, c.Valide ? QList<int32_t>{cResultatRemplissageRempli} : QList<int32_t>{});
    }
}

TEST(ListeSelecEvenements, QtsOwnDoubleClickTogglesOnceAndValidates)
{
    // the window system's double click, as Qt gives it to a widget: press, release, double
    // click, release
    TBancActions b({O::cSelecAvecCheck});
    // The event is sent to the native window and not to the widget, so that Qt itself routes it
    // and recognises the double click. The handle is null as long as no native window exists,
    // hence the assertion before it is used.
    QWindow* fenetre = b.L().window()->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    // mouseDClick on a window expects that window's own coordinates, while Centre is relative to
    // the grid; going through global coordinates converts one into the other.
    const QPoint p = fenetre->mapFromGlobal(b.Grille()->mapToGlobal(b.Centre(0, 3)));
    QTest::mouseDClick(fenetre, Qt::LeftButton, {}, p);
    EXPECT_EQ(b.Ajoutees(), TypeLignesSelec{3});
    EXPECT_TRUE(Valide(b));
}

TEST(ListeSelecEvenements, ADoubleClickOnAnEditableColumnEditsWithoutToggling)
{
    TBancActions b({O::cSelecAvecCheck, O::cSelecEditableDoubleClic});
    // Column 1 is editable in the bench's content and column 0 isn't. The first click lands on the
    // editable column too, so the empty selection below covers both gestures.
    b.Clic(1, 2);
    b.DoubleClic(1, 2);
    EXPECT_EQ(b.Contenu->Appels.filter(QStringLiteral("Editer")), QStringList{QStringLiteral("Editer 0 1 2")});
    EXPECT_TRUE(b.Ajoutees().isEmpty());
    EXPECT_FALSE(Valide(b));
    // The container is told that editing starts and then that it ends, in that order, so it isn't
    // left in edit mode after the double click.
    EXPECT_EQ(b.Container->Journal.filter(QStringLiteral("edition")),
              (QStringList{QStringLiteral("edition 1"), QStringLiteral("edition 0")}));
}

TEST(ListeSelecEvenements, ShiftClickAppliesTheAnchorsStateToTheRange)
{
    // The anchor's state decides both what the range becomes and whether the anchor is part of it.
    // With anchor 1 and a Shift click on 4, the range is 1 to 4; a pseudo-checked anchor leaves 2,
    // 3 and 4 as additions, a mixed one adds 1 as well.
    struct
    {
        const char* Cas;
        E EtatAncre;
        TypeLignesSelec Ajoutees;
    } const cas[] = {
        {"a pseudo-checked anchor: checked, without the anchor", E::cEtatPseudoCoche, {2, 3, 4}},
        {"a mixed anchor: checked, with the anchor", E::cEtatMixte, {1, 2, 3, 4}},
    };
    for (const auto& c : cas) {
        TBancActions b({O::cSelecAvecCheck}, 8, {E::cEtatDecoche, c.EtatAncre});
        // a refused click sets the anchor and changes nothing
        b.Contenu->Verrouillees = {1};
        b.Clic(0, 1);
        // Both assertions guard the premise: the anchor must be set without any line being
        // toggled, otherwise the result of the Shift click would mix two effects.
        ASSERT_EQ(b.L().LigneAncre(), 1);
        ASSERT_TRUE(b.Ajoutees().isEmpty());
        b.Clic(0, 4, Qt::ShiftModifier);
        EXPECT_EQ(b.Ajoutees(), c.Ajoutees) << c.Cas;
        EXPECT_EQ(b.L().LigneAncre(), 1) << "the anchor stays";
        // A range isn't a single toggle, so a double click that follows it must not validate the
        // list.
        EXPECT_FALSE(b.L().ValidationParDoubleClic());
    }
}

TEST(ListeSelecEvenements, ShiftClickOnATitleDoesNothingAndWithoutAnchorIsAPlainClick)
{
    TBancActions b({O::cSelecAvecCheck}, 8, {}, {1.0});
    // Row -1 is the title row just above the data, and column 0 is a data column.
    b.Clic(0, -1, Qt::ShiftModifier);
    EXPECT_TRUE(b.Ajoutees().isEmpty());
    EXPECT_TRUE(b.Contenu->CochesGenerales.isEmpty()) << "not the general box";

    TBancActions s({O::cSelecAvecCheck});
    ASSERT_EQ(s.L().LigneAncre(), -1);
    s.Clic(0, 3, Qt::ShiftModifier);
    EXPECT_EQ(s.L().LigneAncre(), 3);
    EXPECT_EQ(s.Ajoutees(), TypeLignesSelec{3});
}

TEST(ListeSelecEvenements, TheCheckTitleCyclesTheGeneralBoxUnlessTheListHasNone)
{
    for (const bool sansCocheGenerale : {false, true}) {
        TypeOptionsListeSelec options{O::cSelecAvecCheck};
        if (sansCocheGenerale) options.Inclure(O::cSelecSansCocheGenerale);
        TBancActions b(options, 4, {}, {1.0});
        // Column -1 is the check column and row -1 its title, so this click falls on the general
        // box.
        b.Clic(-1, -1);
        if (sansCocheGenerale) {
            EXPECT_TRUE(b.Contenu->CochesGenerales.isEmpty());
            EXPECT_TRUE(b.Ajoutees().isEmpty());
        } else {
            // The content is handed cEtatDecoche although the click checks all four lines, so the
            // value can't be read as the new state of the box.
            EXPECT_EQ(b.Contenu->CochesGenerales, QList<int32_t>{int32_t(E::cEtatDecoche)});
            EXPECT_EQ(b.Ajoutees(), (TypeLignesSelec{0, 1, 2, 3}));
        }
    }
}

TEST(ListeSelecEvenements, AClickOnAGroupLineOrOutsideTheCheckOfARowSelectionListTogglesNothing)
{
    TBancActions cumul({O::cSelecAvecCheck});
    cumul.Contenu->LignesCumul = {2};
    cumul.Clic(0, 2);
    EXPECT_TRUE(cumul.Ajoutees().isEmpty());
    cumul.Clic(-1, 2);
    EXPECT_EQ(cumul.Ajoutees(), TypeLignesSelec{2}) << "its check column toggles";

    QTest::mouseClick(cumul.Grille(), Qt::RightButton, {}, cumul.Centre(-1, 3));
    EXPECT_EQ(cumul.Ajoutees(), TypeLignesSelec{2}) << "a right click toggles nothing";

    // With the bin option the list selects rows, so a click beside the check picks the row as a
    // target for actions and leaves the checks alone.
    TBancActions rangs({O::cSelecAvecCheck, O::cSelecSupprPoubelle});
    rangs.Clic(0, 2);
    EXPECT_TRUE(rangs.Ajoutees().isEmpty());
    EXPECT_EQ(rangs.L().GetLignesCiblees(), TypeLignesSelec{2}) << "the row is selected instead";
}

// ---------------------------------------------------------------- double clicks in other lists

TEST(ListeSelecEvenements, ADoubleClickOnAChosenLineValidatesOnlyWhenPlain)
{
    // DoubleClicValide is the state put into the frame before the gesture, Valide the expected
    // result. The last two cases differ only by the column: 1 is editable and keeps the double
    // click for editing, 0 isn't and validates.
    struct
    {
        const char* Cas;
        TypeOptionsListeSelec Options;
        int32_t Colonne;
        Qt::KeyboardModifiers Touches;
        bool DoubleClicValide, Valide;
    } const cas[] = {
        {"plain", {}, 0, {}, true, true},
        {"with Shift", {}, 0, Qt::ShiftModifier, true, false},
        {"with Ctrl", {}, 0, Qt::ControlModifier, true, false},
        {"after an in-place edit", {}, 0, {}, false, false},
        {"on an editable column", {O::cSelecEditableDoubleClic}, 1, {}, true, false},
        {"beside an editable column", {O::cSelecEditableDoubleClic}, 0, {}, true, true},
    };
    for (const auto& c : cas) {
        TBancActions b(c.Options);
        b.L().FDoubleClicValide = c.DoubleClicValide;
        b.Clic(c.Colonne, 2);
        ASSERT_EQ(b.Ajoutees(), TypeLignesSelec{2}) << c.Cas;
        b.DoubleClic(c.Colonne, 2, c.Touches);
        EXPECT_EQ(Valide(b), c.Valide) << c.Cas;
    }
}

// ---------------------------------------------------------------- keys

TEST(ListeSelecEvenements, DeleteAndF2ActOnlyUnderTheirOptions)
{
    // Each key needs its own option: the bin option allows deletion by button but not by the
    // Delete key, and editing on double click doesn't enable F2. Read-only wins over the deletion
    // option.
    struct
    {
        const char* Cas;
        TypeOptionsListeSelec Options;
        Qt::Key Touche;
        QString Appel;
        bool Attendu;
    } const cas[] = {
        {"Delete", {O::cSelecSupprSansInfoFantome}, Qt::Key_Delete, "AutoriserSuppression 1", true},
        {"Delete, read-only", {O::cSelecSupprSansInfoFantome, O::cSelecLectureSeule}, Qt::Key_Delete,
         "AutoriserSuppression 1", false},
        {"Delete with the bin only", {O::cSelecSupprPoubelle}, Qt::Key_Delete, "AutoriserSuppression 1", false},
        {"F2", {O::cSelecEditableCrayon}, Qt::Key_F2, "EditerPlusieurs 0", true},
        {"F2 without the pencil", {O::cSelecEditableDoubleClic}, Qt::Key_F2, "EditerPlusieurs 0", false},
    };
    for (const auto& c : cas) {
        TBancActions b(c.Options);
        b.L().SetChoix({2}, {});
        // The log is emptied after the selection is set, so that only calls caused by the key are
        // examined.
        b.Contenu->Appels.clear();
        b.Grille()->setFocus();
        QTest::keyClick(b.Grille(), c.Touche);
        EXPECT_EQ(b.Contenu->Appels.contains(c.Appel), c.Attendu) << c.Cas;
    }
}

// ---------------------------------------------------------------- selection

TEST(ListeSelecEvenements, ShiftExtendsTheSelectionWithoutAskingTheContent)
{
    TBancActions b({O::cSelecAvecMultiSelection});
    b.Clic(0, 1);
    // The count is taken after the plain click, and the next check proves that such a click does
    // ask the content. Without it, an unchanged count after Shift would prove nothing.
    const int32_t requetes = b.Contenu->NbRequetesSelection;
    EXPECT_GT(requetes, 0);
    EXPECT_EQ(b.Ajoutees(), TypeLignesSelec{1});
    b.Clic(0, 4, Qt::ShiftModifier);
    EXPECT_EQ(b.Ajoutees(), (TypeLignesSelec{1, 2, 3, 4}));
    EXPECT_EQ(b.Contenu->NbRequetesSelection, requetes);
}

TEST(ListeSelecEvenements, ASelectionThatChangesTheColumnsWaitsThenRefreshes)
{
    // The delay is a global option shared by the whole process. It is put back right after the
    // click, before the checks, so other tests don't inherit the 80 ms.
    const uint32_t avant = GOptionsLibrairies.GuiVelloria.DelaiEditabiliteDoubleClicMultilignes;
    GOptionsLibrairies.GuiVelloria.DelaiEditabiliteDoubleClicMultilignes = 80;
    TBancActions b({});
    b.Contenu->ColonnesChangees = true;
    const int32_t remplissages = b.Contenu->NbRemplir;
    QElapsedTimer t;
    t.start();
    b.Clic(0, 3);
    // The wait takes place inside the click itself, so the elapsed time is read as soon as Clic
    // returns, and must be 80 ms or more.
    const qint64 duree = t.elapsed();
    GOptionsLibrairies.GuiVelloria.DelaiEditabiliteDoubleClicMultilignes = avant;
    EXPECT_GE(duree, 80);
    // Counted against the value from before the click: the bench may have filled the list already,
    // and the new columns must cost exactly one more fill.
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages + 1);
    EXPECT_EQ(b.Ajoutees(), TypeLignesSelec{3});
}

TEST(ListeSelecEvenements, TheLabelsTakeTheContentsTextsOnce)
{
    TBancActions b({O::cSelecAvecCheck});
    TInfosLibelle* selection = b.ListeChoix()->GetLibelleSelection();
    TInfosLibelle* extraction = b.ListeChoix()->GetLibelleExtraction();
    selection->SetVisible(true);
    extraction->SetVisible(true);
    b.Contenu->FTexteLibelleExtraction = [] { return QStringLiteral("12 cours"); };
    // The handler is called directly with a null sender. It puts the content's text in the
    // extraction label and the count in the selection label, and both stop being automatic.
    b.L().ListeChoixSurAfficherInfos(nullptr);
    EXPECT_EQ(extraction->Caption(), QStringLiteral("12 cours"));
    EXPECT_FALSE(extraction->Automatique());
    EXPECT_EQ(selection->Caption(), QStringLiteral("0"));
    EXPECT_FALSE(selection->Automatique());
    EXPECT_EQ(selection->FontColor(), clGray);
    b.Clic(0, 1);
    b.L().ListeChoixSurAfficherInfos(nullptr);
    EXPECT_EQ(selection->Caption(), QStringLiteral("1"));
    EXPECT_EQ(selection->FontColor(), b.ListeChoix()->GetCouleurSelection());

    // The reset gives the caption back to the automatic mode and drops the stored text function,
    // so a text from the previous content can't return.
    b.L().ReinitialiserLibelles();
    EXPECT_TRUE(selection->Automatique());
    EXPECT_FALSE(bool(b.L().FFonctionLibelleSelection));

    // a line checked from the start, then unchecked
    TBancActions c({O::cSelecAvecCheck}, 8, {E::cEtatDecoche, E::cEtatDecoche, E::cEtatCoche});
    c.ListeChoix()->GetLibelleSelection()->SetVisible(true);
    c.L().ListeChoixSurAfficherInfos(nullptr);
    EXPECT_EQ(c.ListeChoix()->GetLibelleSelection()->FontColor(), c.ListeChoix()->GetCouleurSelection());
    c.L().AffecterEtatCocheLigne(2, 0, 0, false);
    c.L().ListeChoixSurAfficherInfos(nullptr);
    EXPECT_EQ(c.ListeChoix()->GetLibelleSelection()->FontColor(), clGray);
}

TEST(ListeSelecEvenements, OpeningAGroupRecountsTheLinesAndKeepsTheTopRow)
{
    TBancActions b({}, 60);
    // Sixty lines leave room to scroll. The top row is read back afterwards and not assumed,
    // because the grid has the last word on the row it accepts.
    b.Grille()->SetTopRow(b.Grille()->FixedRows() + 10);
    const int32_t haut = b.Grille()->TopRow();
    b.Grille()->DeplacerCourante(0, b.L().LigneContenuEnLigneListe(12), true);
    // The content will report 80 lines once the group is open, against 60 before, so a list that
    // kept its old count would be seen.
    b.Contenu->NbApresDeploiement = 80;
    b.L().ListeChoixSurDeploiement(nullptr, true);
    // The content receives its own line number, 12, and not the grid row, which is shifted by the
    // fixed rows.
    EXPECT_EQ(b.Contenu->Deploiements, (QList<QPair<int32_t, bool>>{{12, true}}));
    EXPECT_EQ(b.L().NbLignes(), 80);
    EXPECT_EQ(b.Grille()->RowCount(), 80 + b.Grille()->FixedRows());
    EXPECT_EQ(b.Grille()->TopRow(), haut);
}

TEST(ListeSelecEvenements, TheGridsRequestsAreAnsweredByTheOptionsAndTheContent)
{
    TBancActions b({O::cSelecEditableDoubleClic, O::cSelecAvecLigneNouveau});
    const int32_t f = b.ListeChoix()->GetFixedRows();
    EXPECT_TRUE(b.L().ListeChoixSurRequeteModification(nullptr, {1, 2 + f}));
    EXPECT_FALSE(b.L().ListeChoixSurRequeteModification(nullptr, {0, 2 + f})) << "column 0 is not editable";
    EXPECT_TRUE(b.L().ListeChoixSurRequeteModification(nullptr, {9, 2 + f})) << "outside the content's columns";
    EXPECT_TRUE(b.L().ListeChoixSurRequeteCreation(nullptr, {1, f - 1}));
    EXPECT_TRUE(b.L().ListeChoixSurRequeteSelection(nullptr, {2, 3 + f}));
    EXPECT_EQ(b.L().LigneCourante(), 3);
    EXPECT_EQ(b.L().ColonneCourante(), 2);

    // The options that allow editing, creation and deletion are all present, so the refusals below
    // can come only from the read-only option.
    TBancActions lecture({O::cSelecEditableDoubleClic, O::cSelecAvecLigneNouveau, O::cSelecLectureSeule,
                          O::cSelecSupprSansInfoFantome});
    EXPECT_FALSE(lecture.L().ListeChoixSurRequeteModification(nullptr, {1, 2 + f}));
    EXPECT_FALSE(lecture.L().ListeChoixSurRequeteCreation(nullptr, {1, f - 1}));
    EXPECT_FALSE(lecture.L().ListeChoixSurRequeteSuppression(nullptr, {1, 2 + f}));
    // Calling the deletion handler without a prior agreement must not reach the content either,
    // hence the empty log.
    lecture.L().ListeChoixSurSuppression(nullptr);
    EXPECT_TRUE(lecture.Contenu->Appels.isEmpty());
}

// ---------------------------------------------------------------- the panel's buttons

TEST(ListeSelecEvenements, ThePanelsButtonsReachTheFrame)
{
    TBancActions b({O::cSelecAvecBoutonsFleches, O::cSelecEditableCrayon, O::cSelecSupprPoubelle});
    b.L().SetChoix({2}, {});
    b.Contenu->Appels.clear();
    TVWSkinListe* p = b.ListeChoix();
    p->ClicBoutonInterne(TypeBoutonInterne::bCrayon, p->GetBouton(TypeBoutonInterne::bCrayon));
    EXPECT_TRUE(b.Contenu->Appels.contains(QStringLiteral("EditerPlusieurs 0")));
    b.Contenu->SuppressionFaite = false;
    p->ClicBoutonInterne(TypeBoutonInterne::bPoubelle, p->GetBouton(TypeBoutonInterne::bPoubelle));
    EXPECT_TRUE(b.Contenu->Appels.contains(QStringLiteral("Supprimer 1")));
    b.Contenu->Appels.clear();
    p->BoutonFlecheClick(-1);
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("DeplacerLignes 2 1")}) << "up: the previous line";
    b.Contenu->Appels.clear();
    p->BoutonFlecheClick(1);
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("DeplacerLignes 2 3")});
}

// ---------------------------------------------------------------- drags

TEST(ListeSelecEvenements, ADropMovesTheLineAndItsMemberships)
{
    TBancActions b({O::cSelecAvecCheck, O::cSelecDropAvecInfoFantome, O::cSelecAvecBoutonsFleches}, 8,
                   {E::cEtatDecoche, E::cEtatDecoche, E::cEtatDecoche, E::cEtatDecoche, E::cEtatDecoche, E::cEtatCoche});
    b.L().SetChoix({2, 7}, {5});
    b.Container->Journal.clear();
    // The content answers with the target line as the new position, which tells the list that the
    // move took place.
    b.Contenu->SurDeplacer = [](const TypeCoordListeSelec&, const TypeCoordListeSelec& ACible) { return ACible.Rang; };
    const int32_t remplissages = b.Contenu->NbRemplir;
    const int32_t f = b.ListeChoix()->GetFixedRows();
    b.L().ListeChoixOnDropInfos(nullptr, nullptr, TDropTargetInfo::dtiExchangePos, {1, 2 + f}, {1, 5 + f});
    EXPECT_EQ(b.Contenu->Appels, QStringList{QStringLiteral("DeplacerLignes 2 5")});
    // The drop exchanges positions 2 and 5, and the memberships follow: the addition on 2 goes to
    // 5, the removal on 5 goes to 2, and 7, which isn't involved, stays.
    EXPECT_EQ(b.Ajoutees(), (TypeLignesSelec{5, 7}));
    EXPECT_EQ(b.Retirees(), TypeLignesSelec{2});
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages + 1);
    ASSERT_EQ(b.Grille()->GetNombreLignesSelectionnees(), 1) << "kept through the refill";
    EXPECT_EQ(b.Grille()->GetLigneSelectionnee(1), 6u);
    // The end of editing is reported before the modification. The journal was emptied after
    // SetChoix, so both entries come from the drop.
    EXPECT_EQ(b.Container->Journal, (QStringList{QStringLiteral("edition 0"), QStringLiteral("modification 3 %1").arg(INT_MIN)}));

    // a drop the content refuses moves nothing and reports nothing
    b.Contenu->DepotAutorise = false;
    b.Contenu->Appels.clear();
    b.Container->Journal.clear();
    b.L().ListeChoixOnDropInfos(nullptr, nullptr, TDropTargetInfo::dtiExchangePos, {1, 5 + f}, {1, 2 + f});
    EXPECT_TRUE(b.Contenu->Appels.isEmpty());
    EXPECT_TRUE(b.Container->Journal.isEmpty());
}

TEST(ListeSelecEvenements, DraggingInsideTheListShowsAMoveAboveOrBelow)
{
    TBancActions b({O::cSelecAvecCheck, O::cSelecDropAvecInfoFantome, O::cSelecAvecBoutonsFleches});
    EXPECT_TRUE(b.L().ListeChoixDragCreate(nullptr, {1, 3}, nullptr));
    // Starting a drag opens an edition on the container; the drop handler is what reports its end.
    EXPECT_EQ(b.Container->Journal, QStringList{QStringLiteral("edition 1")});
    using P = TDragControlVelloria::TDropLinePosition;
    // The insertion line is drawn on the side the row will move towards: above the target when
    // going up, as from 5 to 2, and below when going down. Equal rows count as going down.
    struct
    {
        int32_t Origine, Destination;
        P Ligne;
    } const cas[] = {{5, 2, P::dlpTop}, {2, 5, P::dlpBottom}, {3, 3, P::dlpBottom}};
    for (const auto& c : cas) {
        // The control starts with no action, so the position change found afterwards must have
        // been set by the handler.
        TDragControlVelloria glisser(b.Grille(), TDragAction::dlaAucun);
        b.L().ListeChoixDragInfos(nullptr, &glisser, TDragState::dsDragMove, {1, c.Origine}, {1, c.Destination});
        EXPECT_TRUE(glisser.AcceptDrag());
        EXPECT_EQ(glisser.LookDragAction(), TDragAction::dlaChangerPosition);
        EXPECT_EQ(glisser.OverlayLine, c.Ligne) << c.Origine << " to " << c.Destination;
    }
    TBancActions sans({O::cSelecAvecCheck});
    EXPECT_FALSE(sans.L().ListeChoixDragCreate(nullptr, {1, 3}, nullptr)) << "the content's default";
}

TEST(ListeSelecEvenements, TheDragCaptionFallsBackToTheDeletionMessageThenSelection)
{
    TBancActions b({O::cSelecSupprAvecInfoFantome, O::cSelecAvecMultiSelection});
    b.Contenu->TitreGlisser = QStringLiteral("Trois cours");
    EXPECT_EQ(b.L().ListeChoixDragTitle(nullptr, 0, 1), QStringLiteral("Trois cours"));
    // With the title empty and no deletion message yet, the caption falls to its last resort.
    b.Contenu->TitreGlisser.clear();
    EXPECT_EQ(b.L().ListeChoixDragTitle(nullptr, 0, 1), QStringLiteral("Sélection"));
    b.Contenu->MessageSuppression = QStringLiteral("Supprimer 2 cours");
    // The message reaches the caption through the deletion request, so the request has to come
    // before the title is asked for again.
    EXPECT_TRUE(b.L().ListeChoixSurRequeteSuppression(nullptr, {0, 1}));
    EXPECT_EQ(b.L().ListeChoixDragTitle(nullptr, 0, 1), QStringLiteral("Supprimer 2 cours"));
}

// ---------------------------------------------------------------- typed search

TEST(ListeSelecEvenements, TheTypedSearchAnswersTheGridRowOfTheLineFound)
{
    struct
    {
        const char* Cas;
        TypeOptionsListeSelec Options;
        int32_t Trouvee, Reponse;
        QList<int32_t> Recherches;
    } const cas[] = {
        {"a check list", {O::cSelecAvecCheck}, 3, 4, {3}},
        {"a plain list", {}, 3, 4, {}},
        {"nothing found", {O::cSelecAvecCheck}, -1, -1, {}},
        {"no search", {O::cSelecAvecCheck, O::cSelecSansParseur}, 3, -1, {}},
    };
    for (const auto& c : cas) {
        TBancActions b(c.Options);
        b.Contenu->LigneTrouvee = c.Trouvee;
        EXPECT_EQ(b.L().ListeChoixSurParseur(nullptr, QStringLiteral("ca")), c.Reponse) << c.Cas;
        EXPECT_EQ(b.Contenu->Recherches, c.Recherches) << c.Cas;
        EXPECT_EQ(b.L().ListeChoixSurParseur(nullptr, QString()), -1) << c.Cas;
    }
}

TEST(ListeSelecEvenements, TypingInACheckListLandsOnTheMatchingLine)
{
    TBancActions b({O::cSelecAvecCheck});
    b.Contenu->Textes = {"alpha", "beta", "camion", "delta", "epsilon", "eta", "gamma", "zeta"};
    b.Grille()->setFocus();
    QTest::keyClicks(b.Grille(), QStringLiteral("cam"));
    EXPECT_EQ(b.Grille()->Courante().Y, b.L().LigneContenuEnLigneListe(2)) << "camion";
}

// ---------------------------------------------------------------- hints

TEST(ListeSelecEvenements, AHintShowsOnlyACutTextUnlessTheContentForcesIt)
{
    struct
    {
        const char* Cas;
        QString Texte, Force;
        bool Html, Montre;
    } const cas[] = {
        {"a text that fits", QStringLiteral("a"), {}, false, false},
        {"a cut text", QString(60, u'W'), {}, false, true},
        {"a forced hint", QStringLiteral("a"), QStringLiteral("a"), false, true},
        {"an HTML cell, marked with its width", QStringLiteral("<b>a</b>"), {}, true, true},
    };
    for (const auto& c : cas) {
        TBancActions b({});
        b.Contenu->Textes = QStringList(8, c.Texte);
        b.Contenu->HintForce = c.Force;
        b.Contenu->CellulesHtml = c.Html;
        // Starts at -1 so that the 0 expected below proves that the handler wrote the value.
        int32_t largeur = -1;
        const QString hint = b.L().ListeChoixSurAccederHint(nullptr, 1, 3, QString(), largeur);
        EXPECT_EQ(!hint.isEmpty(), c.Montre) << c.Cas;
        EXPECT_EQ(EstChaineHTML(hint), c.Html) << c.Cas;
        EXPECT_EQ(largeur, 0) << "no merged cell";
    }
    // a text cut in its column that fits its merged line
    TBancActions b({});
    b.Contenu->Textes = QStringList(8, QString(12, u'W'));
    b.Contenu->FusionLigne = true;
    int32_t largeur = -1;
    int32_t ligne = 0;
    for (const int32_t c : b.L().GetColonnesVisibles()) ligne += b.L().GetLargeurCourante(c);
    // Text widths depend on the font, so both premises are checked first: twelve W are wider than
    // column 0 and narrower than all visible columns together.
    ASSERT_GT(b.L().LargeurTexte(QString(12, u'W')), b.L().GetLargeurCourante(0));
    ASSERT_LT(b.L().LargeurTexte(QString(12, u'W')), ligne);
    EXPECT_TRUE(b.L().ListeChoixSurAccederHint(nullptr, 1, 3, QString(), largeur).isEmpty());
    // The width returned is what the merge adds to the first column: with columns of 100, 80 and
    // 60 it would be 240 - 100 = 140.
    EXPECT_EQ(largeur, ligne - b.L().GetLargeurCourante(0));
}

// ---------------------------------------------------------------- scrolling and lazy controls

TEST(ListeSelecEvenements, LazyControlsRegisterByPostedEventsAndGoWhenAScrollStarts)
{
    TBancActions b({});
    QStringList journal;
    auto* libre = new TControleEssai(journal);
    auto* garde = new TControleEssai(journal, false);
    // The event must be allocated on the heap because Qt deletes it after delivery. Registration
    // happens only when the posted events are processed, forced here for this receiver.
    QCoreApplication::postEvent(&b.L(), new TEvenementControleParesseux(TListeSelec::cMessageEnregistrementControle, 7, libre));
    QCoreApplication::postEvent(&b.L(), new TEvenementControleParesseux(TListeSelec::cMessageEnregistrementControle, 8, garde));
    QCoreApplication::sendPostedEvents(&b.L());
    EXPECT_EQ(journal, (QStringList{"attache 1 7 0", "attache 1 8 0"}));
    EXPECT_EQ(b.L().ControlesParesseux().size(), 2);

    journal.clear();
    b.L().ListeChoixOnBeforeScroll(nullptr);
    // Only the releasable control is told to go. It is released and leaves the list, but the
    // object itself still exists and is deleted by the test at the end.
    EXPECT_EQ(journal, QStringList{QStringLiteral("libere")});
    EXPECT_EQ(b.L().ControlesParesseux().size(), 1) << "a control that may not go yet stays";
    EXPECT_EQ(b.Contenu->NbLiberations, 1);
    EXPECT_TRUE(b.L().ScrollEnCours());

    journal.clear();
    QCoreApplication::postEvent(&b.L(), new TEvenementControleParesseux(TListeSelec::cMessageEtatControle, 0, garde));
    QCoreApplication::sendPostedEvents(&b.L());
    // A control that asks for the state during a scroll is told that one is under way.
    EXPECT_EQ(journal, QStringList{QStringLiteral("scroll 1")});

    // a control gone before its message arrived is ignored
    auto* parti = new TControleEssai(journal);
    // The control is deleted while its message is still queued, so delivery must notice that it is
    // gone instead of using the pointer; the count stays at the one control kept.
    QCoreApplication::postEvent(&b.L(), new TEvenementControleParesseux(TListeSelec::cMessageEnregistrementControle, 9, parti));
    delete parti;
    QCoreApplication::sendPostedEvents(&b.L());
    EXPECT_EQ(b.L().ControlesParesseux().size(), 1);
    // Both are deleted before the scope ends: the journal was declared after the bench and dies
    // first, which would leave a control that is still registered with a dangling reference.
    delete libre;
    delete garde;
}

TEST(ListeSelecEvenements, TheListRepaintsAfterTheScrollEnds)
{
    // A scroll start allows 500 ms before the list repaints, a change of the top-left cell only
    // 50. In the third case the change comes second and shortens the running delay.
    struct
    {
        const char* Cas;
        std::function<void(TBancActions&)> Debut;
        int32_t Intervalle;
    } const cas[] = {
        {"a scroll start", [](TBancActions& b) { b.L().ListeChoixOnBeforeScroll(nullptr); }, 500},
        {"a top-left change", [](TBancActions& b) { b.Grille()->SetTopRow(b.Grille()->FixedRows() + 5); }, 50},
        {"a top-left change after a start",
         [](TBancActions& b) {
             b.L().ListeChoixOnBeforeScroll(nullptr);
             b.L().ListeChoixPreTopLeftChanged(nullptr, {}, {});
         },
         50},
    };
    for (const auto& c : cas) {
        TBancActions b({}, 100);
        c.Debut(b);
        ASSERT_TRUE(b.L().ScrollEnCours()) << c.Cas;
        EXPECT_TRUE(b.L().TimerScroll()->isActive());
        EXPECT_EQ(b.L().TimerScroll()->interval(), c.Intervalle) << c.Cas;
        // Read after the scroll has begun, since the start already makes the content release once;
        // the end must add exactly one more.
        const int32_t liberations = b.Contenu->NbLiberations;
        EXPECT_TRUE(Attendre([&] { return !b.L().ScrollEnCours(); })) << c.Cas;
        EXPECT_FALSE(b.L().TimerScroll()->isActive());
        EXPECT_EQ(b.Contenu->NbLiberations, liberations + 1);
    }
    // the scroll bar's release ends it at once
    TBancActions b({}, 100);
    b.L().ListeChoixOnBeforeScroll(nullptr);
    // No event loop runs between the two calls, so the state can't have been cleared by the timer.
    b.L().ListeChoixScrollBarMouseUp(nullptr);
    EXPECT_FALSE(b.L().ScrollEnCours());
    EXPECT_FALSE(b.L().TimerScroll()->isActive());
}

// ---------------------------------------------------------------- arrows and coordinates

TEST(ListeSelecEvenements, TheArrowsFollowTheSelectedRowAndTheContent)
{
    // Rows are grid rows of an eight-line list under one fixed row: 1 is the first line and can
    // only go down, 8 is the last and can only go up.
    struct
    {
        int32_t Rang;
        bool Bas, Haut;
    } const cas[] = {{1, true, false}, {4, true, true}, {8, false, true}};
    for (const auto& c : cas) {
        TBancActions b({O::cSelecAvecBoutonsFleches});
        b.L().SelectionnerLigneGrille(c.Rang);
        bool bas = false, haut = false;
        b.L().ListeChoixSurUpdateEtatBoutonsFleches(nullptr, bas, haut);
        EXPECT_EQ(bas, c.Bas) << "row " << c.Rang;
        EXPECT_EQ(haut, c.Haut) << "row " << c.Rang;
        b.Contenu->DepotAutorise = false;
        // The same variables are reused with at least one still true from the first call, so the
        // handler has to write false and not just leave them alone.
        b.L().ListeChoixSurUpdateEtatBoutonsFleches(nullptr, bas, haut);
        EXPECT_FALSE(bas || haut);
    }
}

TEST(ListeSelecEvenements, GridCoordinatesBecomeContentCoordinates)
{
    TBancActions b({O::cSelecAvecCheck, O::cSelecAvecLigneNouveau}, 8, {}, {1.0});
    const int32_t f = b.ListeChoix()->GetFixedRows();
    // The two fixed rows are the title and the creation line; the expected values below rest on
    // this number.
    ASSERT_EQ(f, 2);
    // The check column takes one column and the fixed rows two: 2 - 1 = 1 and 5 - 2 = 3. The same
    // subtraction sends the creation row, {0, 1}, to (-1, -1).
    EXPECT_EQ(b.L().CoordListeEnCoordContenu({2, 5}), TypeCoordListeSelec::Create(1, 3));
    EXPECT_EQ(b.L().CoordListeEnCoordContenu({0, 1}), TypeCoordListeSelec::Create(-1, -1));
    // Coordinates outside any cell aren't shifted: they become column 0 and the position just
    // after the last content line.
    EXPECT_EQ(b.L().CoordListeEnCoordContenu({-1, -1}),
              TypeCoordListeSelec::Create(0, b.ListeChoix()->GetRowCount() - f));
    int32_t c, l, t;
    // Above the data, rows count upwards from -1, which is the creation line here, so the title is
    // at -2.
    const QPoint titre = b.Centre(2, -2);
    ASSERT_TRUE(b.L().CelluleSousSouris(titre.x(), titre.y(), c, l, t));
    EXPECT_EQ(c, 2);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(t, -1) << "the title nearest to the data";
    const QPoint nouveau = b.Centre(-1, -1);
    ASSERT_TRUE(b.L().CelluleSousSouris(nouveau.x(), nouveau.y(), c, l, t));
    EXPECT_EQ(c, -1);
    EXPECT_EQ(l, -1);
    // The last output tells the two kinds of fixed row apart: 0 for the creation line, and
    // negative numbers for titles, starting with -1 for the lowest.
    EXPECT_EQ(t, 0) << "the creation line";
}
