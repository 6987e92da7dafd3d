// The spreadsheet mode of a list panel with the real statistics window and factory: entering and
// leaving, the header clicks and drags, the selection handed to the window, the headers' paint
// and size, Ctrl+A, and the level names the statistics read from the panel.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/GenStatsObjectListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/statistiques/SkinListeStats.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "application/FichePrincipale.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace EssaiModeTableur {

// The factory registered for the time of a test.
struct TFabriqueStatsEnregistree
{
    // The fixture's own reference to the factory. Members go after the destructor body, so the
    // object is still alive when its registration is removed.
    RefPtr<IInstanciateurStatistiquesListe> F;
    // With no argument, or a null one, the real factory is created; a test passes its own to watch
    // the window being made.
    explicit TFabriqueStatsEnregistree(RefPtr<IInstanciateurStatistiquesListe> AFabrique = {})
        : F(AFabrique ? AFabrique : RefPtr<IInstanciateurStatistiquesListe>(NewObject<TInstanciateurStatistiquesListe>()))
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IInstanciateurStatistiquesListe::IID, F.Get());
    }
    ~TFabriqueStatsEnregistree()
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IInstanciateurStatistiquesListe::IID);
    }
};

// A panel of three number columns; cell (c, r) holds 10 * r + c.
struct TListeTableur
{
    // Declared first, so the factory is registered before the panel is built and removed only
    // after the panel and its form are gone.
    TFabriqueStatsEnregistree Fabrique;
    QWidget Fiche;
    // A child of Fiche, yet deleted by hand in the destructor; a deleted child leaves its parent's
    // list, so Fiche does not delete it again.
    TVWSkinListe* P = new TVWSkinListe(&Fiche);
    RefPtr<IInterfaceurListe> SourceRef;
    TInterfaceurEssai* Source = nullptr;

    // Builds the panel outside the mode; a test enters it when it needs to. ALignes counts the
    // data rows only: the title is grid row 0, so 10 rows occupy grid rows 1 to 10.
    explicit TListeTableur(int32_t ALignes = 10, RefPtr<IInstanciateurStatistiquesListe> AFabrique = {})
        : Fabrique(AFabrique)
    {
        for (int32_t i = 0; i < 3; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 60, QString());
            c->TitreLong = QStringLiteral("Colonne %1").arg(i);
            c->Autorisee = true;
            // i is captured by value because the function is called long after the loop has ended.
            c->FInfos = [i](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = TypeInfosCell::CreateNombre(10.0 * AArticle + i, 0);
                return true;
            };
            P->AjouterColonne(c);
        }
        P->SetFixedCols(0);
        Source = NewObject<TInterfaceurEssai>(ALignes);
        // Takes a reference before the panel sees the source; Source remains a plain pointer of
        // the concrete type, for tests that change the source.
        SourceRef = Source;
        P->SetInterfaceurListe(Source);
        P->AffecterNombreLignes(ALignes, 0, 0);
        Fiche.resize(600, 500);
        P->setGeometry(0, 0, 500, 400);
        // The tests compute click points from the grid's position, so the form is shown and its
        // pending events handled before any of them runs.
        Fiche.show();
        QApplication::processEvents();
    }
    ~TListeTableur()
    {
        // The mode is left while the panel still exists, then the panel is deleted, and the
        // pending events run while the form and the factory are still there.
        P->QuitterModeTableur();
        delete P;
        QApplication::processEvents();
    }
    TFormSkinListeStats* Fenetre() const
    {
        // Null outside the mode. The cast is unchecked: a factory given to this fixture must
        // create a TFormSkinListeStats or a class derived from it.
        return P->FenetreStats() ? static_cast<TFormSkinListeStats*>(P->FenetreStats()->GetFiche()) : nullptr;
    }
    TGenStatsObject* Generateur() const { return dynamic_cast<TGenStatsObject*>(P->GenerateurStats()); }
    // The middle of the row header of grid row ARow, and of the column header of column ACol.
    QPoint EnteteLigne(int32_t ARow) const
    {
        // The row numbers are drawn by the panel in the strip left of the grid, so half of the
        // grid's x is the middle of that strip. CellRect is in grid coordinates, hence the grid's
        // y added to reach panel coordinates. The point is useful only in the mode, when the strip
        // exists.
        const TRect r = P->Liste()->CellRect(0, ARow, false);
        return {P->Liste()->x() / 2, P->Liste()->y() + (r.Top + r.Bottom) / 2};
    }
    QPoint EnteteColonne(int32_t ACol) const
    {
        // The same reckoning for the strip of column letters above the grid: x comes from the
        // title cell of the column, y is half the grid's top.
        const TRect r = P->Liste()->CellRect(ACol, 0, false);
        return {P->Liste()->x() + (r.Left + r.Right) / 2, P->Liste()->y() / 2};
    }
    QList<TListCoord> Cellules() const
    {
        // Keeps the order of the selection, so the comparisons with an expected list check the
        // order as well as the cells.
        const auto& v = P->Liste()->CellulesSelectionnees().Items();
        return QList<TListCoord>(v.begin(), v.end());
    }
    void Envoyer(QEvent::Type AType, QPoint APoint, Qt::MouseButton AButton, Qt::MouseButtons AButtons)
    {
        // The event is handled before the call returns, so its effect can be read on the next
        // line. The two button arguments differ in a drag: a move has no button of its own but
        // carries the one held down.
        QMouseEvent e(AType, APoint, P->mapToGlobal(APoint), AButton, AButtons, Qt::NoModifier);
        QApplication::sendEvent(P, &e);
    }
};

// One row across the fixture's three columns, left to right, the order in which Cellules() is
// expected to give it.
QList<TListCoord> CellulesLigne(int32_t ARow)
{
    return {{0, ARow}, {1, ARow}, {2, ARow}};
}

}   // namespace EssaiModeTableur

using namespace EssaiModeTableur;

// Entering changes the panel's options and layout; leaving, by closing the window or by the menu
// item, must undo it.
TEST(ModeTableur, EntreeEtSortieRendentLesOptions)
{
    TListeTableur t;
    // Options unlike those of the mode: SansSelection is the one it has to remove, so giving back
    // anything but the saved sets would show in the comparisons after the exit.
    TOkTOptions okt;
    okt.Inclure(TOkTOption::SansSelection);
    okt.Inclure(TOkTOption::AvecCreation);
    TListOptions options;
    options.Inclure(TListOption::goColSizing);
    t.P->SetOkTOptions(okt);
    t.P->SetOptions(options);
    // The flag is shared by the whole process. It is put back as soon as the menu has been built,
    // before an ASSERT can leave the test early.
    const bool espion = GOptionsLibrairies.EspionStructureVelloria;
    GOptionsLibrairies.EspionStructureVelloria = true;
    t.P->MettreAJourMenuExport();
    GOptionsLibrairies.EspionStructureVelloria = espion;
    ASSERT_NE(t.P->ItemTableur(), nullptr);
    EXPECT_TRUE(t.P->ItemTableur()->isVisible());
    EXPECT_EQ(t.P->ItemTableur()->text(), QStringLiteral("DEBUG - Activer le mode \"Tableur et statistiques\""));
    // The grid's place outside the mode, compared once the headers have appeared and again after
    // they have gone.
    const int32_t xAvant = t.P->Liste()->x();

    t.P->ItemTableur()->trigger();
    ASSERT_TRUE(t.P->ModeTableur());
    ASSERT_NE(t.Fenetre(), nullptr);
    EXPECT_TRUE(t.Fenetre()->isVisible());
    EXPECT_EQ(t.P->ItemTableur()->text(), QStringLiteral("DEBUG - Quitter le mode \"Tableur et statistiques\""));
    EXPECT_FALSE(t.P->GetOkTOptions().Contient(TOkTOption::SansSelection));
    EXPECT_TRUE(t.P->GetOkTOptions().Contient(TOkTOption::AvecMultiSelec));
    EXPECT_TRUE(t.P->GetOptions().Contient(TListOption::goCellSelect));
    EXPECT_TRUE(t.P->GetOptions().Contient(TListOption::goRangeSelect));
    EXPECT_GT(t.P->Liste()->x(), xAvant) << "the grid moves right of the row numbers";
    EXPECT_GT(t.P->Liste()->y(), 1) << "and below the column letters";
    EXPECT_EQ(t.Fenetre()->parentWidget(), &t.Fiche) << "owned by the list's form";

    // Closing the window leaves the mode and gives the options back exactly.
    QPointer<TFormSkinListeStats> fenetre = t.Fenetre();
    // Only the window is hidden here, nothing is asked of the panel: the panel must notice and
    // leave the mode by itself.
    fenetre->hide();
    EXPECT_FALSE(t.P->ModeTableur());
    EXPECT_EQ(t.P->FenetreStats(), nullptr);
    EXPECT_EQ(t.P->GetOkTOptions(), okt);
    EXPECT_EQ(t.P->GetOptions(), options);
    EXPECT_EQ(t.P->ItemTableur()->text(), QStringLiteral("DEBUG - Activer le mode \"Tableur et statistiques\""));
    EXPECT_EQ(t.P->Liste()->x(), xAvant);
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions when no event loop is running, so they are
    // sent explicitly; the QPointer then turns null if the window was really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull()) << "released after the pending messages";

    // The item again: in and out through the menu.
    t.P->ItemTableur()->trigger();
    // A second entry after the first window is gone shows that the exit left nothing that blocks
    // the mode.
    EXPECT_TRUE(t.P->ModeTableur());
    t.P->ItemTableur()->trigger();
    EXPECT_FALSE(t.P->ModeTableur());
}

// Uses a bare panel instead of TListeTableur, which would register a factory. The item is still
// created, but hidden, and a direct call to enter the mode has no effect.
TEST(ModeTableur, SansFabriqueLItemEstCache)
{
    QWidget fiche;
    TVWSkinListe p(&fiche);
    const bool espion = GOptionsLibrairies.EspionStructureVelloria;
    // Set as in the previous test, so that the flag cannot be the reason for the hidden item.
    GOptionsLibrairies.EspionStructureVelloria = true;
    p.MettreAJourMenuExport();
    GOptionsLibrairies.EspionStructureVelloria = espion;
    ASSERT_NE(p.ItemTableur(), nullptr);
    EXPECT_FALSE(p.ItemTableur()->isVisible());
    p.ActiverModeTableur();
    EXPECT_FALSE(p.ModeTableur());
}

// Runs on one panel, each click starting from the selection left by the one before; the order of
// the steps matters.
TEST(ModeTableur, ClicsSurLesEntetes)
{
    TListeTableur t;
    t.P->ActiverModeTableur();
    ASSERT_TRUE(t.P->ModeTableur());

    // Ctrl-clicking a row header twice selects, then deselects, the whole row.
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::ControlModifier, t.EnteteLigne(3));
    EXPECT_EQ(t.Cellules(), CellulesLigne(3));
    // -1 means that no header is held down any more.
    EXPECT_EQ(t.P->CelluleEnfoncee().Y, -1) << "released";
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::ControlModifier, t.EnteteLigne(3));
    EXPECT_TRUE(t.Cellules().isEmpty());

    // Shift-clicking a column header with no column selected selects that column alone.
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::ShiftModifier, t.EnteteColonne(1));
    EXPECT_TRUE(t.P->Liste()->ColonneSelectionnee(1));
    EXPECT_FALSE(t.P->Liste()->ColonneSelectionnee(0));
    // One column of ten data rows; the title row does not count.
    EXPECT_EQ(t.Cellules().size(), 10);
    // The window follows the selection.
    EXPECT_EQ(t.Generateur()->GetCellules()->size(), 10);
    // The letter is the column and the number the grid row: column index 1 is B, and its data rows
    // run from 1 to 10.
    EXPECT_EQ(t.Fenetre()->PanelTitre()->Caption(), QStringLiteral("Plage de sélection de B1 à B10"));
    // Then Shift on column 2 selects columns 1 to 2.
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::ShiftModifier, t.EnteteColonne(2));
    EXPECT_TRUE(t.P->Liste()->ColonneSelectionnee(2));
    // Columns 1 and 2 of ten rows each: the first Shift click has set the start of the range.
    EXPECT_EQ(t.Cellules().size(), 20);

    // A plain click on a row header: that row only; the corner: everything.
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::NoModifier, t.EnteteLigne(5));
    EXPECT_EQ(t.Cellules(), CellulesLigne(5));
    // (2, 2) lies where the two header strips meet. The 30 cells are 3 columns of 10 rows.
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(t.Cellules().size(), 30);
}

// A change reported by the row source drops the statistics of the rows as they were.
TEST(ModeTableur, UnChangementDeLaSourceVideLesStatistiques)
{
    TListeTableur t;
    t.P->ActiverModeTableur();
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::ShiftModifier, t.EnteteColonne(1));
    ASSERT_EQ(t.Generateur()->GetCellules()->size(), 10);
    bool uneSelectionnee = false;
    // Column numbers start at 1 here, unlike the grid's indexes. Without a column marked
    // beforehand, the checks after the notification would prove nothing.
    for (int32_t n = 1; n <= 3; ++n) uneSelectionnee |= t.P->Liste()->GetInfoColonneParNumero(n)->Selected;
    ASSERT_TRUE(uneSelectionnee);
    // Called directly on the grid, as if the source had reported a change; neither the mode nor
    // the window is touched by the test.
    t.P->Liste()->NotificationSource({4}, 1);
    EXPECT_TRUE(t.Generateur()->GetCellules()->isEmpty());
    for (int32_t n = 1; n <= 3; ++n) {
        // The cells kept by each column must go too, along with its selected mark, not just the
        // generator's common list.
        EXPECT_TRUE(t.P->Liste()->GetInfoColonneParNumero(n)->FStatInfosCell.isEmpty()) << n;
        EXPECT_FALSE(t.P->Liste()->GetInfoColonneParNumero(n)->Selected) << n;
    }
}

// Follows a drag through its three stages: the press selects and hands over one row, the moves
// extend the selection without statistics, and the release hands over the whole block.
TEST(ModeTableur, GlisserSurLesEntetesDeLignes)
{
    TListeTableur t;
    t.P->ActiverModeTableur();
    t.Envoyer(QEvent::MouseButtonPress, t.EnteteLigne(3), Qt::LeftButton, Qt::LeftButton);
    // Read between the press and the first move, since that move empties the list.
    const qsizetype remisAvant = t.Generateur()->GetCellules()->size();
    for (int32_t r = 4; r <= 7; ++r) t.Envoyer(QEvent::MouseMove, t.EnteteLigne(r), Qt::NoButton, Qt::LeftButton);
    QList<TListCoord> attendu;
    // The block is expected column by column: (0,3) to (0,7), then (1,3) to (1,7), then (2,3) to
    // (2,7).
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r = 3; r <= 7; ++r) attendu.append({c, r});
    EXPECT_EQ(t.Cellules(), attendu);
    // The state is 5 as long as the drag lasts and back to 0 after the release.
    EXPECT_EQ(t.P->Liste()->EtatListe(), 5);
    EXPECT_EQ(remisAvant, 3) << "the press on header 3 selected its row";
    EXPECT_TRUE(t.Generateur()->GetCellules()->isEmpty()) << "the drag empties the statistics until the release";
    EXPECT_EQ(t.Fenetre()->TexteNotice(), QStringLiteral("En cours de sélection"));

    t.Envoyer(QEvent::MouseButtonRelease, t.EnteteLigne(7), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.P->Liste()->EtatListe(), 0);
    // Rows 3 to 7 in three columns: 5 * 3 cells.
    ASSERT_EQ(t.Generateur()->GetCellules()->size(), 15);
    EXPECT_EQ(t.Fenetre()->PanelTitre()->Caption(), QStringLiteral("Plage de sélection de A3 à C7"));
    EXPECT_TRUE(t.Fenetre()->TexteNotice().isEmpty());
    // The numbers of the selection reach the grouped calculations.
    EXPECT_TRUE(t.Fenetre()->AvecDonnees());
}

// The same key is tried before and after entering the mode, so the selection of everything can
// only come from the mode.
TEST(ModeTableur, CtrlASelectionneToutDansLeMode)
{
    TListeTableur t;
    // The key goes to the grid, not to the panel, as it would with the user working in the list.
    t.P->Liste()->setFocus();
    QTest::keyClick(t.P->Liste(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(t.Cellules().isEmpty()) << "outside the mode";
    t.P->ActiverModeTableur();
    QTest::keyClick(t.P->Liste(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t.Cellules().size(), 30);
    EXPECT_EQ(t.Generateur()->GetCellules()->size(), 30);
}

TEST(ModeTableur, EntetesPeintsEtElargis)
{
    // 98 data rows and the title make 99 grid rows, one short of a three-digit row count.
    TListeTableur t(98);
    t.P->ActiverModeTableur();
    // The fixture sets no fixed column; one is needed here to compare its header's colour, and the
    // new layout must be in place before anything is measured.
    t.P->SetFixedCols(1);
    t.P->AjusterDisposition();
    // A selected cell in the last visible row.
    TInfoDessinListe info;
    t.P->Liste()->CalcDrawInfo(info);
    t.P->Liste()->SelectionnerBloc({1, info.DerniereLigneComplete}, {1, info.DerniereLigneComplete});
    TRecordingCanvas canvas(Rect(0, 0, 600, 500));
    t.P->Tracer(canvas);
    // The expected colour is asked of the grid's own drawing for a fixed cell, so the test does
    // not depend on a theme's value.
    const TColor H = t.P->Liste()->Dessin().CouleurFondCellule(TListOkTDrawState{TOkTDrawState::gdFixed});
    const int32_t gl = t.P->Liste()->x(), gt = t.P->Liste()->y();
    const TRect fixe = t.P->Liste()->CellRect(0, 0, false);
    bool trouve = false;
    for (const TRecordedPrimitive& p : canvas.DuGenre(TRecordedPrimitive::Genre::Rectangle)) {
        // Keeps the rectangles that end exactly at the grid's top, which are those of the column
        // letters, and drops those starting beyond the fixed column. The next test drops the
        // corner, left of the grid.
        if (p.Rect.Bottom != gt || p.Rect.Left > gl + fixe.Right) continue;
        if (p.Rect.Left < gl) continue;
        trouve = true;
        EXPECT_EQ(p.Brush.Color, H) << "fixed column header";
    }
    // Without this, a paint with no matching rectangle would pass the loop unnoticed.
    EXPECT_TRUE(trouve);
    // The row numbers are written.
    bool numero = false;
    for (const TRecordedPrimitive& p : canvas.Primitives())
        if ((p.Type == TRecordedPrimitive::Genre::TextOut || p.Type == TRecordedPrimitive::Genre::TextRect)
            && p.Texte == QStringLiteral("1"))
            numero = true;
    EXPECT_TRUE(numero);

    // RowCount 99 to 100: the row-number header widens at the next layout.
    const int32_t avant = t.P->Liste()->x();
    EXPECT_EQ(t.P->Liste()->RowCount(), 99);
    // The source's count is raised before the grid is told, so the two agree when the rows are
    // read again.
    t.Source->FIndex->FNombre = 99;
    t.P->AffecterNombreLignes(99, 0, 0);
    t.P->AjusterDisposition();
    EXPECT_EQ(t.P->Liste()->RowCount(), 100);
    // The count goes from two digits to three, and the wider strip pushes the grid to the right.
    EXPECT_GT(t.P->Liste()->x(), avant);
}

// Nine names are returned whatever the number of levels: with 3 levels, names 1 to 3 speak of
// folding with their ordinal and names 4 to 9 are plain "Niveau n".
TEST(ModeTableur, NomsDesNiveaux)
{
    TListeTableur t;
    t.P->SetNombreNiveaux(3);
    // The statistics object is built straight on the grid and its panel; the mode is not needed to
    // read the names.
    RefPtr<TGenStatsObjectListe> g(NewObject<TGenStatsObjectListe>(t.P->Liste(), t.P));
    const QStringList noms = g->GetNomsNiveaux();
    ASSERT_EQ(noms.size(), 9);
    EXPECT_EQ(noms[0], QStringLiteral("Réduire / Déployer le 1er niveau"));
    EXPECT_EQ(noms[2], QStringLiteral("Réduire / Déployer le 3ème niveau"));
    for (int32_t n = 4; n <= 9; ++n) EXPECT_EQ(noms[n - 1], QStringLiteral("Niveau %1").arg(n));
}

// A panel without a parent is its own window, so the factory finds no form above it and must take
// the main window as the owner.
TEST(ModeTableur, FenetreSansFicheAppartientALaFenetrePrincipale)
{
    TFabriqueStatsEnregistree f;
    QWidget principale;
    DefinirFichePrincipale(&principale);
    TVWSkinListe seule;
    RefPtr<TGenStatsObjectListe> g(NewObject<TGenStatsObjectListe>(seule.Liste(), &seule));
    RefPtr<IFicheStats> fiche = f.F->CreerFicheStats(&seule, g.Get());
    ASSERT_NE(fiche.Get(), nullptr);
    EXPECT_EQ(fiche->GetFiche()->parentWidget(), &principale);
    TVWSkinForm* w = fiche->GetFiche();
    // The reference is dropped before the window is deleted, so that it is not released on a
    // destroyed object.
    fiche = nullptr;
    delete w;
    // principale is a local: the application must not keep a pointer to it after the test.
    DefinirFichePrincipale(nullptr);
}

namespace {

// A statistics window that notes the cursor shown each time it follows a selection.
class TFenetreStatsEspion : public TFormSkinListeStats
{
public:
    using TFormSkinListeStats::TFormSkinListeStats;
    // The cursor is noted before the inherited work starts, so what is recorded is the one set by
    // the caller. No override cursor is recorded as an arrow.
    void Actualiser() override
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        Curseurs.append(c ? c->shape() : Qt::ArrowCursor);
        TFormSkinListeStats::Actualiser();
    }
    QList<Qt::CursorShape> Curseurs;
};

class TFabriqueEspion : public TInstanciateurStatistiquesListe
{
public:
    // Uses the parent rule of the real factory without its fallback to the main window, which the
    // fixture's panel, placed in a form, does not need. Fenetre is only a pointer for the test to
    // look through.
    RefPtr<IFicheStats> CreerFicheStats(QWidget* AControle, IDataSourceListe* ASource) override
    {
        Fenetre = CreerFiche<TFenetreStatsEspion>(FicheParente(AControle), ASource);
        return RefPtr<IFicheStats>(static_cast<IFicheStats*>(Fenetre));
    }
    TFenetreStatsEspion* Fenetre = nullptr;
};

}   // namespace

TEST(ModeTableur, SablierPendantLaGeneration)
{
    // The fixture takes the reference; this plain pointer can be used as long as t exists.
    auto* fabrique = NewObject<TFabriqueEspion>();
    TListeTableur t(10, RefPtr<IInstanciateurStatistiquesListe>(fabrique));
    t.P->ActiverModeTableur();
    ASSERT_NE(fabrique->Fenetre, nullptr);
    // Checks one hand-over: the window was refreshed at least once, each time under the wait
    // cursor, and no override cursor remains. An empty list would pass the loop, hence the first
    // check. The list is then cleared for the next case.
    const auto attendu = [&](const char* ACas) {
        EXPECT_FALSE(fabrique->Fenetre->Curseurs.isEmpty()) << ACas;
        for (Qt::CursorShape c : fabrique->Fenetre->Curseurs) EXPECT_EQ(c, Qt::WaitCursor) << ACas;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << ACas << ": restored";
        fabrique->Fenetre->Curseurs.clear();
    };
    // Forgets the refreshes caused by entering the mode, so that only the click is judged.
    fabrique->Fenetre->Curseurs.clear();
    QTest::mouseClick(t.P, Qt::LeftButton, Qt::NoModifier, t.EnteteLigne(3));
    attendu("header click");
    // The keyboard hands over with no header work around it: the generation has its own.
    t.P->Liste()->setFocus();
    QTest::keyClick(t.P->Liste(), Qt::Key_A, Qt::ControlModifier);
    attendu("Ctrl+A");
}

// The highlighted bands are in grid coordinates, while the mouse events are sent in panel
// coordinates.
TEST(ModeTableur, SurvolDesEntetes)
{
    TListeTableur t;
    EXPECT_FALSE(t.P->hasMouseTracking());
    t.P->ActiverModeTableur();
    EXPECT_TRUE(t.P->hasMouseTracking()) << "a move without a button reaches the panel";
    t.P->Liste()->repaint();
    TVelloriaListe* g = t.P->Liste();
    // Anything but exactly one band gives an empty rectangle, so each comparison also proves that
    // the previous band was removed.
    const auto bande = [&]() -> TRect {
        return g->RectsSurbrillance().size() == 1 ? g->RectsSurbrillance().front() : TRect{};
    };
    // A column header: its column over the whole grid height.
    t.Envoyer(QEvent::MouseMove, t.EnteteColonne(1), Qt::NoButton, Qt::NoButton);
    const TRect c = g->CellRect(1, 0, false);
    EXPECT_EQ(bande(), Rect(c.Left, 0, c.Right, g->height()));
    // A row header: its row over the whole width; the column's band is gone.
    t.Envoyer(QEvent::MouseMove, t.EnteteLigne(4), Qt::NoButton, Qt::NoButton);
    const TRect r = g->CellRect(0, 4, false);
    EXPECT_EQ(bande(), Rect(0, r.Top, g->width(), r.Bottom));
    // The corner: the data area, below the title row.
    t.Envoyer(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    // Starts at the top of the first scrolled row, so the titles are not highlighted.
    EXPECT_EQ(bande(), Rect(0, g->CellRect(g->LeftCol(), g->TopRow(), false).Top, g->width(), g->height()));
    // The corner has a position of its own, (-2, -2), which no cell of the grid can have.
    EXPECT_EQ(t.P->CelluleSurvolee(), (TListCoord{-2, -2}));
    // Leaving the panel erases it.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(t.P, &sortie);
    EXPECT_TRUE(g->RectsSurbrillance().empty());
    // Mouse tracking belongs to the mode: it was off before entering and has to be off again after
    // leaving.
    t.P->QuitterModeTableur();
    QApplication::processEvents();
    EXPECT_FALSE(t.P->hasMouseTracking());
}
