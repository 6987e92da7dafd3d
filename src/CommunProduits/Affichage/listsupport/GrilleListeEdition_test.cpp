/*
 * Drives the grid's two edit loops, EditerLigne over data rows and SaisirLigneCreation over the
 * creation row, and checks which cells get an editor, in what order and with what state left
 * behind. Each test builds a TGrilleEdition, whose columns hand every edit to a replaceable
 * function and whose owner answers the grid's questions from plain fields and counts its calls.
 * With fake editors the loops run straight through. With real ones the loop blocks inside the edit
 * call, so a TScenario has to be prepared first to type, paint or destroy from within it.
 */
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "core/Exception.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiEdition;
using T = TypeToucheDeValidation;

namespace {

// A column whose editor a test gives; editable unless told otherwise.
class TColonneEditee : public EssaiColonnes::TColonneEssai
{
public:
    using TColonneEssai::TColonneEssai;
    using TEdition = std::function<void(int32_t ACol, int32_t ARow, T& AToucheFinale, bool& AContinuer)>;

    // With no function set, both reference arguments keep the values the grid passed in, so the
    // caller's defaults decide how the loop goes on.
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, T& AToucheFinale, bool& AContinuer) override
    {
        // a copy: the column may go with its grid while the editor runs
        const TEdition edition = FEdition;
        if (edition) edition(ACol, ARow, AToucheFinale, AContinuer);
    }
    bool EditableAvecProcedureEdition() override { return FEditable; }

    // Tests may replace this between edits, or leave the one that the fixture installed on every
    // column.
    TEdition FEdition;
    bool FEditable = true;
};

// Stands in for the list's owner: permissions and steps are fields that a test sets beforehand,
// and the counters tell afterwards which notifications came and how often.
class TProprietaireEdition : public TProprietaireGrilleListe
{
public:
    bool DoSurRequeteCreation(TListCoord) override { return FCreationPermise; }
    bool DoSurRequeteModification(TListCoord) override { return FModificationPermise; }
    // Without FPas the answer is false and AOffset is left untouched, so the owner imposes no
    // step. With it, the offset is relative to ACellule: (1, 0) asks for one column to the right.
    bool DoSurContinuerEdition(TListCoord ACellule, T ATouche, TListCoord& AOffset) override
    {
        if (!FPas) return false;
        AOffset = FPas(ACellule, ATouche);
        return true;
    }
    void DoSurTerminerEdition() override { ++FTerminees; }
    // Counts first and compares after, so FLignesACreer is the total number of rows entered. With
    // 2, the first call gives 1 < 2 and asks for another row, and the second gives 2 < 2 and
    // stops.
    bool DoSurTerminerCreation() override
    {
        ++FCreationsTerminees;
        return FCreationsTerminees < FLignesACreer;
    }
    void DoOnClick() override { ++FClics; }
    void DoSurModification() override { ++FModifications; }

    bool FCreationPermise = true;
    bool FModificationPermise = true;
    // Receives the cell just edited and the key that ended it, and returns the offset to the next
    // cell.
    std::function<TListCoord(TListCoord, T)> FPas;
    int32_t FTerminees = 0;
    int32_t FCreationsTerminees = 0;
    int32_t FLignesACreer = 1;
    int32_t FClics = 0;
    int32_t FModifications = 0;
};

// Columns C0..C3 of 100 pixels, a title row and the creation row, data rows 2..7 of 30 pixels;
// every editor records the cell it ran on and goes on. With AImageReelle the grid paints into its
// own picture instead of the recording canvases.
struct TGrilleEdition
{
    TRecordingCanvas FCanvas{Rect(0, 0, 2000, 1000)};
    TRecordingCanvas FCanvasFenetre{Rect(0, 0, 2000, 1000)};
    // Declared before FGrille, whose initialiser takes its address. Members are built in
    // declaration order, and the window below must also exist before the grid.
    TProprietaireEdition FOwner;
    // Guarded pointers, because some tests destroy the grid or close the window in the middle of
    // an edit. They turn null by themselves when the widget goes.
    QPointer<QWidget> FFenetre = new QWidget;
    QPointer<TVelloriaListe> FGrille = new TVelloriaListe(&FOwner, FFenetre);
    QList<TListCoord> FEditees;

    // The grid gets its columns first, then its dimensions, then its drawing target, and the
    // window is shown last. A narrow ALargeur leaves less room than the 400 pixels of columns and
    // so forces scrolling.
    explicit TGrilleEdition(int32_t ALargeur = 600, bool AImageReelle = false)
    {
        TVelloriaListe& g = *FGrille;
        g.SetDefaultRowHeight(30);
        g.SetDefaultColWidth(100);
        for (int32_t i = 0; i < 4; ++i) {
            auto* c = new TColonneEditee(QStringLiteral("C%1").arg(i), 100, QString());
            c->Autorisee = true;
            // Captures this, so the fixture has to stay at one address for as long as the columns
            // can be edited.
            c->FEdition = [this](int32_t ACol, int32_t ARow, T& AToucheFinale, bool& AContinuer) {
                FEditees.append({ACol, ARow});
                AToucheFinale = T::tvRetour;
                AContinuer = true;
            };
            g.AjouterColonne(c);
        }
        // Four columns and eight rows in total. The two fixed rows set below are 0 and 1, which
        // leaves 2 to 7 for data.
        g.ChangeSize(4, 8, false);
        g.SetFixedCols(0);
        g.SetFixedRows(2);
        g.SetOkTOptions(TOkTOptions{TOkTOption::AvecCreation, TOkTOption::AvecModification});
        g.ReinitialiserZoom();
        FFenetre->resize(ALargeur, 400);
        g.setGeometry(0, 0, ALargeur, 400);
        // Tests that read pixels need the grid's own picture. The others draw on the recording
        // canvases, which are members and so last as long as the fixture.
        if (AImageReelle) {
            g.PeindreGrille();
        } else {
            g.Dessin().SetCanvasImage(&FCanvas);
            g.SetCanvasFenetre(&FCanvasFenetre);
        }
        g.Dessin().PreparerFonteCellule();
        FFenetre->show();
        FFenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(FFenetre);
    }
    // The body runs before the members are destroyed, so the owner and the canvases still exist
    // while the window goes. If the window is already gone the pointer is null and the delete does
    // nothing.
    ~TGrilleEdition() { delete FFenetre.data(); }

    // The cast is unchecked. It holds because the constructor adds nothing but TColonneEditee
    // columns.
    TColonneEditee* Colonne(int32_t I) { return static_cast<TColonneEditee*>(FGrille->ColonneAffichee(I)); }
    // Answers every question with the same offset, copied into the function, so the edit goes on
    // until the grid itself finds no further cell.
    void Pas(TListCoord APas)
    {
        FOwner.FPas = [APas](TListCoord, T) { return APas; };
    }
};

} // namespace

TEST(SaisieLigneCreation, EntersTheColumnsOfTheOrderRowAfterRow)
{
    TGrilleEdition t;
    TVelloriaListe& g = *t.FGrille;
    // The order counts columns from 1, and 0 closes it: 3, 2, 0 means the column at index 2, then
    // the one at index 1, then the end of the row.
    g.SetOrdreSaisieCreation(3, 1);
    g.SetOrdreSaisieCreation(2, 2);
    g.SetOrdreSaisieCreation(0, 3);
    t.FOwner.FLignesACreer = 2;
    // The current cell is placed away from the creation row, so that the last check can tell
    // whether the loop puts it back.
    g.DeplacerCourante(1, 4, true);
    uint8_t etat = 0;
    bool enPlace = false;
    TRect rect;
    // Column 2 looks at the grid from inside its own editor, the one moment when the edit state is
    // set. It also records its cell like the default editor, to keep the full sequence in
    // FEditees.
    t.Colonne(2)->FEdition = [&](int32_t ACol, int32_t ARow, T& AToucheFinale, bool& AContinuer) {
        t.FEditees.append({ACol, ARow});
        etat = g.EtatSaisie();
        enPlace = g.EditionEnPlace() && g.CelluleEdition() == TListCoord{ACol, ARow};
        rect = g.RectEdition();
        AToucheFinale = T::tvRetour;
        AContinuer = true;
    };
    g.SaisirLigneCreation(0);
    // Two columns times two rows: the order is walked once, the owner accepts another row, and it
    // is walked again on the same grid row 1.
    EXPECT_EQ(t.FEditees, (QList<TListCoord>{{2, 1}, {1, 1}, {2, 1}, {1, 1}}));
    EXPECT_EQ(t.FOwner.FCreationsTerminees, 2);
    // The end of the edit is told once for the whole entry, not once per row.
    EXPECT_EQ(t.FOwner.FTerminees, 1);
    EXPECT_EQ(etat, 4);
    EXPECT_TRUE(enPlace);
    EXPECT_FALSE(rect.IsEmpty());
    EXPECT_EQ(g.EtatSaisie(), 0);
    EXPECT_FALSE(g.EditionEnPlace());
    EXPECT_FALSE(g.BoucleEdition());
    EXPECT_EQ(g.Courante(), (TListCoord{1, 4}));   // back where it started
}

TEST(SaisieLigneCreation, EndsAtOnceOrAfterOnePass)
{
    {
        // an order starting with 0: no editor, no question about another row
        TGrilleEdition t;
        // The end marker sits in first position, so the walk stops before it reaches a column. The
        // end of the edit is still announced, while DoSurTerminerCreation is not called.
        t.FGrille->SetOrdreSaisieCreation(0, 1);
        t.FOwner.FLignesACreer = 5;
        t.FGrille->SaisirLigneCreation(0);
        EXPECT_TRUE(t.FEditees.isEmpty());
        EXPECT_EQ(t.FOwner.FCreationsTerminees, 0);
        EXPECT_EQ(t.FOwner.FTerminees, 1);
    }
    {
        // only columns without edit procedure: one pass, though the owner would take more rows
        TGrilleEdition t;
        // Without this stop the loop could turn for ever: no column can take an editor, and the
        // owner would accept four more rows after the first.
        for (int32_t i = 0; i < 4; ++i) t.Colonne(i)->FEditable = false;
        t.FOwner.FLignesACreer = 5;
        t.FGrille->SaisirLigneCreation(0);
        EXPECT_TRUE(t.FEditees.isEmpty());
        EXPECT_EQ(t.FOwner.FCreationsTerminees, 0);
        EXPECT_EQ(t.FGrille->EtatSaisie(), 0);
    }
    {
        // refused by the owner: a plain click
        TGrilleEdition t;
        // The refusal comes before any edit state is entered, which is why no end of edit is
        // announced and DoOnClick is called instead.
        t.FOwner.FCreationPermise = false;
        t.FGrille->SaisirLigneCreation(1);
        EXPECT_TRUE(t.FEditees.isEmpty());
        EXPECT_EQ(t.FOwner.FClics, 1);
        EXPECT_EQ(t.FOwner.FTerminees, 0);
    }
}

TEST(EditerLigne, StepsOfTheOwnerEndOrMoveTheEdit)
{
    // One line of the table: a starting cell, the step that the owner gives, and the exact list of
    // cells expected to be edited.
    struct Cas
    {
        const char* nom;
        TListCoord depart;
        TListCoord pas;
        QList<TListCoord> attendues;
        // -1 means that no row is hidden. Otherwise the row gets height 0, which is how the grid
        // marks a hidden row.
        int32_t ligneCachee;
        // -1 leaves the four columns editable.
        int32_t colonneNonEditable;
    };
    // In the (0, 2) case, row 4 is hidden, so two visible rows below 3 are 5 and 6. The next step
    // (0, 1) reaches 7, and one more leaves the grid and ends the edit.
    const Cas cas[] = {
        {"(1, 0) on the last editable column", {2, 3}, {1, 0}, {{2, 3}}, -1, 3},
        {"(1, 0) walks over a column that cannot be edited", {0, 3}, {1, 0}, {{0, 3}, {2, 3}, {3, 3}}, -1, 1},
        {"(0, 1) from the last row", {1, 7}, {0, 1}, {{1, 7}}, -1, -1},
        {"(0, 1) from the last visible row", {1, 6}, {0, 1}, {{1, 6}}, 7, -1},
        {"(0, 2) skips a hidden row", {1, 3}, {0, 2}, {{1, 3}, {1, 6}, {1, 7}}, 4, -1},
        {"(-1, 0) to the first column", {1, 3}, {-1, 0}, {{1, 3}, {0, 3}}, -1, -1},
    };
    for (const Cas& c : cas) {
        // A new grid for each case, because hidden rows, refused columns and counters would
        // otherwise carry over to the next one.
        TGrilleEdition t;
        if (c.ligneCachee >= 0) t.FGrille->SetRowHeights(c.ligneCachee, 0);
        if (c.colonneNonEditable >= 0) t.Colonne(c.colonneNonEditable)->FEditable = false;
        // (0, 2) goes once, then (0, 1) to the end
        int32_t appels = 0;
        const TListCoord pas = c.pas;
        // Only a step with Y equal to 2 changes after the first call. The other cases repeat their
        // step until it leads out of the editable cells.
        t.FOwner.FPas = [&appels, pas](TListCoord, T) {
            return ++appels == 1 || pas.Y != 2 ? pas : TListCoord{0, 1};
        };
        EXPECT_TRUE(t.FGrille->EditerLigne(c.depart)) << c.nom;
        EXPECT_EQ(t.FEditees, c.attendues) << c.nom;
        // However many cells were visited, the owner hears of one end and one modification for the
        // whole call.
        EXPECT_EQ(t.FOwner.FTerminees, 1) << c.nom;
        EXPECT_EQ(t.FOwner.FModifications, 1) << c.nom;
        EXPECT_EQ(t.FGrille->EtatSaisie(), 0) << c.nom;
    }
}

TEST(EditerLigne, AStepOverASpanLandsAfterIt)
{
    TGrilleEdition t;
    // Every cell of column 0 covers columns 0 and 1. A step of (1, 0) from column 0 would land on
    // the covered column 1 if the span were ignored, so column 2 is expected.
    t.Colonne(0)->FInfos = [](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos.ColSpan = 2;
        return true;
    };
    // Declared after the fixture and so released before it, which is why the grid is detached from
    // it at the end of the test.
    const RefPtr<IInterfaceurListe> source(NewObject<EssaiColonnes::TInterfaceurEssai>(6));
    t.FGrille->SetInterfaceurListe(source.Get());
    t.Pas({1, 0});
    t.FGrille->EditerLigne({0, 3});
    // Stops the test here if the second edit never came, since the next line reads index 1.
    ASSERT_GE(t.FEditees.size(), 2);
    EXPECT_EQ(t.FEditees[1], (TListCoord{2, 3}));
    t.FGrille->DetacherInterfaceurListe();
}

TEST(EditerLigne, RefusedOrRaisingEditsLeaveNoEditState)
{
    {
        TGrilleEdition t;
        t.FOwner.FModificationPermise = false;
        EXPECT_FALSE(t.FGrille->EditerLigne({1, 3}));
        EXPECT_TRUE(t.FEditees.isEmpty());
        EXPECT_EQ(t.FOwner.FModifications, 0);
    }
    {
        // the last key decides the answer
        TGrilleEdition t;
        // The fixture's default editor ends with tvRetour, which makes EditerLigne return true.
        // Ending with tvAucune gives false although the editor did run.
        t.Colonne(1)->FEdition = [](int32_t, int32_t, T& AToucheFinale, bool& AContinuer) {
            AToucheFinale = T::tvAucune;
            AContinuer = false;
        };
        EXPECT_FALSE(t.FGrille->EditerLigne({1, 3}));
    }
    // Both loops must undo their state when an editor throws, and each has its own entry point,
    // hence the two turns.
    for (const bool creation : {false, true}) {
        TGrilleEdition t;
        for (int32_t i = 0; i < 4; ++i)
            t.Colonne(i)->FEdition = [](int32_t, int32_t, T&, bool&) { throw Exception(QStringLiteral("boum")); };
        // The exception has to come out to the caller: the loops restore their state but do not
        // swallow it.
        if (creation) EXPECT_THROW(t.FGrille->SaisirLigneCreation(0), Exception);
        else EXPECT_THROW(t.FGrille->EditerLigne({1, 3}), Exception);
        EXPECT_FALSE(t.FGrille->EditionEnPlace());
        EXPECT_FALSE(t.FGrille->BoucleEdition());
        EXPECT_FALSE(t.FGrille->EditionRectEnCours());
        // (-1, -1) is the value for no cell being edited. Keeping {1, 3} here would leave the grid
        // believing that an editor is still open.
        EXPECT_EQ(t.FGrille->CelluleEdition(), (TListCoord{-1, -1}));
        EXPECT_EQ(t.FGrille->EtatSaisie(), 0);
    }
}

TEST(EditerLigne, TheLeftColumnComesBackAfterAnEditThatScrolled)
{
    // The four columns need 400 pixels and the window gives 250. Column 2 runs from 200 to 300, so
    // it has to be scrolled to be shown whole.
    TGrilleEdition t(250);
    TVelloriaListe& g = *t.FGrille;
    g.SetOptions(g.Options() + TListOptions{TListOption::goColSizing});
    g.SetLeftCol(0);
    // Starts at -1 so that the check for a value above 0 also fails when the editor never ran.
    int32_t gauchePendant = -1;
    t.Colonne(2)->FEdition = [&](int32_t, int32_t, T& AToucheFinale, bool&) {
        gauchePendant = g.LeftCol();
        AToucheFinale = T::tvRetour;
    };
    g.EditerLigne({2, 3});
    EXPECT_GT(gauchePendant, 0);
    EXPECT_EQ(g.LeftCol(), 0);
}

// The HTML documents the last paint laid out are forgotten once an editor covers a cell, in both
// loops: their links and hints are no longer where the paint left them.
TEST(EditerLigne, AnEditorForgetsThePaintsHtmlDocuments)
{
    for (const bool creation : {false, true}) {
        TGrilleEdition t;
        TVelloriaListe& g = *t.FGrille;
        if (creation) g.SetOrdreSaisieCreation(2, 1);   // the column at index 1
        THtmlDocument doc;
        doc.SetHTMLString(QStringLiteral("<a href=\"https://exemple.fr\" title=\"lien\">lien</a>"));
        TRect r;
        // Draws one document straight into cell (1, 3), which registers it as a paint would. The
        // size check after it proves there is something to forget.
        g.Dessin().DrawStdHTMLCache(r, g.CellRect(1, 3), &doc, {}, nullptr, false);
        ASSERT_EQ(g.Dessin().DocumentsHTML().size(), 1) << creation;
        // An impossible size to begin with: 0 at the end can only have been read inside the
        // editor.
        qsizetype pendant = -1;
        // Reads the count, then ends the loop at once, since only the moment when the editor opens
        // matters here.
        t.Colonne(1)->FEdition = [&](int32_t, int32_t, T& AToucheFinale, bool& AContinuer) {
            pendant = g.Dessin().DocumentsHTML().size();
            AToucheFinale = T::tvAucune;
            AContinuer = false;
        };
        if (creation) g.SaisirLigneCreation(0);
        else g.EditerLigne({1, 3});
        EXPECT_EQ(pendant, 0) << creation;
    }
}

// A real editor over the cell: the cell is not painted under it and the edit's frame goes around it.
TEST(EditerLigne, TheCellUnderARealEditor)
{
    TEnregistrementMessages messages;
    TGrilleEdition t;
    TVelloriaListe& g = *t.FGrille;
    QString resultat;
    // The result is kept only when SaisirDansCellule reports an accepted entry, so a cancelled
    // editor would leave resultat empty.
    t.Colonne(1)->FEdition = [&](int32_t ACol, int32_t ARow, T& AToucheFinale, bool&) {
        QString texte = QStringLiteral("avant");
        if (g.SaisirDansCellule(ACol, ARow, 20, true, false, nullptr, AToucheFinale, texte)) resultat = texte;
    };
    // Each flag starts at the opposite of what is expected, so a scenario that never runs fails
    // the checks.
    bool sousEditeur = false, autreCellule = true, cadreFocus = false;
    QRect placeEditeur;
    TScenario scenario;
    // Prepared before EditerLigne, which does not return until the editor closes. The second
    // function is the condition: the step runs once the editor is visible.
    scenario
        .Puis(
            [&] {
                sousEditeur = g.EstSousEditeurOuvert(1, 3);
                autreCellule = g.EstSousEditeurOuvert(2, 3);
                placeEditeur = Editeur()->geometry();
                // what the paint's focus frame is drawn from
                cadreFocus = g.EditionEnPlace() && g.CelluleEdition() == TListCoord{1, 3};
                // a capital typed as a window system sends it: Shift pressed alone first
                QTest::keyPress(Editeur(), Qt::Key_Shift);
                QTest::keyClick(Editeur(), 'A', Qt::ShiftModifier);
                QTest::keyRelease(Editeur(), Qt::Key_Shift);
                // With the capital before it this makes "Apres", and the result shows that typing
                // replaces the initial "avant" instead of adding to it.
                QTest::keyClicks(Editeur(), QStringLiteral("pres"));
                QTest::keyClick(Editeur(), Qt::Key_Return);
            },
            [] { return Editeur() && Editeur()->isVisible(); });
    EXPECT_TRUE(g.EditerLigne({1, 3}));
    EXPECT_EQ(resultat, QStringLiteral("Apres"));
    EXPECT_TRUE(sousEditeur);
    EXPECT_FALSE(autreCellule);
    EXPECT_TRUE(cadreFocus);
    const TRect cellule = g.CellRect(1, 3);
    // QRect::right() is the last pixel inside, while a TRect's Right is the first one outside,
    // hence >= on the left and a strict < on the right.
    EXPECT_TRUE(placeEditeur.left() >= cellule.Left && placeEditeur.right() < cellule.Right) << placeEditeur.left();
    EXPECT_FALSE(g.EditionRectEnCours());
}

// The frame of a real editor, painted: two one-pixel frames in the frame colour around the
// editor's rectangle over a standard cell's background, starting at the cell's top on the first
// data row.
TEST(EditerLigne, TheFramePaintedAroundARealEditor)
{
    // Rebuilds a grid colour in the layout that QImage::pixel returns, since a TColor keeps red in
    // its low byte and a QRgb does not.
    const auto rvb = [](TColor C) {
        const TColor c = ColorToRGB(C);
        return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    // Row 3 has a data row above it, and row 2 is the first one, where the frame starts at the top
    // of the cell.
    for (const int32_t ligne : {3, 2}) {
        TEnregistrementMessages messages;
        TGrilleEdition t(600, true);
        TVelloriaListe& g = *t.FGrille;
        t.Colonne(1)->FEdition = [&](int32_t ACol, int32_t ARow, T& AToucheFinale, bool&) {
            QString texte = QStringLiteral("avant");
            g.SaisirDansCellule(ACol, ARow, 20, true, false, nullptr, AToucheFinale, texte);
        };
        QImage image;
        TRect editeur;
        TScenario scenario;
        // The picture has to be taken while the editor is open. Its copy stays unchanged by later
        // paints, and Escape then closes the editor so that EditerLigne can return.
        scenario.Puis(
            [&] {
                g.PeindreGrille();
                image = g.Image().copy();
                editeur = g.RectEdition();
                QTest::keyClick(Editeur(), Qt::Key_Escape);
            },
            [] { return Editeur() && Editeur()->isVisible(); });
        g.EditerLigne({1, ligne});
        // Both stay empty if the scenario never ran, and every pixel read below would then mean
        // nothing.
        ASSERT_FALSE(image.isNull()) << ligne;
        ASSERT_FALSE(editeur.IsEmpty()) << ligne;
        const TRect cellule = g.CellRect(1, ligne);
        ASSERT_GT(editeur.Left - 2, cellule.Left) << "the editor's rectangle lies inside its cell";
        const QRgb cadre = rvb(g.Dessin().GetCouleurCadre());
        const QRgb fond = rvb(g.Dessin().CouleurFondCellule({}));
        // If the two colours were equal, the pixel checks could not tell a frame from the
        // background.
        ASSERT_NE(cadre, fond);
        // Middle points keep the reads away from the corners, where the sides of the frames meet.
        const int32_t x = (editeur.Left + editeur.Right) / 2, y = (editeur.Top + editeur.Bottom) / 2;
        const int32_t haut = ligne == 2 ? cellule.Top : editeur.Top - 2;
        // Index 0 is the outer frame and 1 the inner one. For an editor from 110 to 190 the left
        // side reads columns 108 and 109, and the right side 191 and 190, as 190 is already
        // outside.
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(image.pixel(editeur.Left - 2 + i, y), cadre) << ligne << " left " << i;
            EXPECT_EQ(image.pixel(editeur.Right + 1 - i, y), cadre) << ligne << " right " << i;
            EXPECT_EQ(image.pixel(x, editeur.Bottom + 1 - i), cadre) << ligne << " bottom " << i;
            EXPECT_EQ(image.pixel(x, haut + i), cadre) << ligne << " top " << i;
        }
        // the standard background inside the frames, under the editor
        EXPECT_EQ(image.pixel(editeur.Left, y), fond) << ligne;
        EXPECT_EQ(image.pixel(x, y), fond) << ligne;
        EXPECT_EQ(image.pixel(editeur.Right - 1, editeur.Top), fond) << ligne;
        // no frame around the whole cell, over its neighbour
        EXPECT_NE(image.pixel(cellule.Left - 2, y), cadre) << ligne;
    }
}

// The form is closed and the grid destroyed from a timer while an editor's loop runs, for each
// editor in each loop: the loops return at once and touch nothing freed.
TEST(EditerLigne, DestroyingTheGridDuringAnEditorsLoop)
{
    TEnregistrementMessages messages;
    enum class Genre { Texte, Entier, Duree };
    for (const bool creation : {false, true}) {
        for (const Genre genre : {Genre::Texte, Genre::Entier, Genre::Duree}) {
            auto t = std::make_unique<TGrilleEdition>();
            // The test's own guarded pointer, usable after the grid is gone. The editors capture a
            // copy of it rather than the fixture, and it is read again to confirm the destruction.
            QPointer<TVelloriaListe> grille = t->FGrille;
            for (int32_t i = 0; i < 4; ++i)
                t->Colonne(i)->FEdition = [grille, genre](int32_t ACol, int32_t ARow, T& AToucheFinale, bool& AContinuer) {
                    // Asks the loop to go on before the editor opens, so after the destruction the
                    // loop has to stop by itself and not because it was told to.
                    AContinuer = true;
                    if (genre == Genre::Texte) {
                        QString texte;
                        grille->SaisirDansCellule(ACol, ARow, 20, true, false, nullptr, AToucheFinale, texte);
                    } else if (genre == Genre::Entier) {
                        int32_t valeur = 1;
                        bool vide = false;
                        grille->SaisirEntierDansCellule(ACol, ARow, false, 0, 9, true, false, nullptr, AToucheFinale,
                                                        valeur, vide, false, QString(), QString());
                    } else {
                        TypeDuree duree = 0;
                        SaisirDuree(grille, grille->CellRect(ACol, ARow), 0, 1, 0, AToucheFinale, duree, {});
                    }
                };
            QPointer<QWidget> fenetre = t->FFenetre;
            TScenario scenario;
            // Runs inside the editor's own event loop, with the grid's edit call still on the
            // stack. The window is only closed here, and the fixture deletes it at the end of the
            // turn.
            scenario.Puis(
                [&] {
                    fenetre->close();
                    delete grille.data();
                },
                [] { return Editeur() && Editeur()->isVisible(); });
            if (creation) grille->SaisirLigneCreation(0);
            else EXPECT_FALSE(grille->EditerLigne({1, 3}));
            // Checks in turn that the grid went, that no in-place editor is left open, that the
            // entry counts as cancelled and that the scenario's steps were all played.
            EXPECT_TRUE(grille.isNull());
            EXPECT_EQ(EditeurEnPlaceOuvert(), nullptr);
            EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esAnnulation);
            EXPECT_TRUE(scenario.Fini());
        }
    }
}

// The mouse starts the two loops: a double click on a data cell (the columns' default edit
// action), a click on the creation row; an edit that destroys the grid ends the mouse-down there.
TEST(EditerLigne, ClicksStartTheEdits)
{
    TGrilleEdition t;
    TVelloriaListe& g = *t.FGrille;
    // The middle of a cell, in the grid's coordinates, well away from its borders.
    auto centre = [&](int32_t ACol, int32_t ARow) {
        const TRect r = g.CellRect(ACol, ARow);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    const QPoint donnee = centre(1, 3);
    // The last argument marks a double click. No step function is set, yet the first cell edited
    // must be the one under the mouse.
    g.MouseDown(Qt::LeftButton, Qt::NoModifier, donnee.x(), donnee.y(), true);
    ASSERT_FALSE(t.FEditees.isEmpty());
    EXPECT_EQ(t.FEditees[0], (TListCoord{1, 3}));
    EXPECT_EQ(t.FOwner.FTerminees, 1);

    // a plain click does not edit with the default action; Ctrl keeps it from editing
    t.FEditees.clear();
    g.MouseDown(Qt::LeftButton, Qt::NoModifier, donnee.x(), donnee.y(), false);
    g.MouseDown(Qt::LeftButton, Qt::ControlModifier, donnee.x(), donnee.y(), true);
    EXPECT_TRUE(t.FEditees.isEmpty());

    const QPoint creation = centre(2, 1);
    g.MouseDown(Qt::LeftButton, Qt::NoModifier, creation.x(), creation.y(), false);
    ASSERT_FALSE(t.FEditees.isEmpty());
    EXPECT_EQ(t.FEditees[0], (TListCoord{0, 1}));   // the entry follows the order from its start

    QPointer<TVelloriaListe> grille = t.FGrille;
    // Each column gets the destroying editor, so it does not matter which one the click reaches.
    // The answer is written before the delete, and nothing of the grid is touched after it.
    for (int32_t i = 0; i < 4; ++i)
        t.Colonne(i)->FEdition = [grille](int32_t, int32_t, T&, bool& AContinuer) {
            AContinuer = true;
            delete grille.data();
        };
    g.MouseDown(Qt::LeftButton, Qt::NoModifier, donnee.x(), donnee.y(), true);
    EXPECT_TRUE(grille.isNull());
}
