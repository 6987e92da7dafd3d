/*
 * Exercises the controls that a list grid draws in its cells: creation through the grid, lookup by
 * name, zone and point, placement, painting and removal. Each test builds its own TGrilleEssai,
 * whose recording canvases show whether and where something was drawn, and whose test columns
 * answer descriptor requests through the FInfos callback. Controls are made through FGrille, which
 * registers them, so the tests compare returned pointers with what the registry gives back. The
 * factory of the drop-down list is shared by all grids, so the test that replaces it also empties
 * it.
 */
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/listsupport/HoteDrawControls_test.h"

#include <gtest/gtest.h>

namespace {

using namespace EssaiColonnes;
using Zone = TypeDrawCtrlKind;

TEST(GrilleControles, BoutonsDeCellule)
{
    TGrilleEssai g;
    const TypeInfoChar glyphe =
        TypeInfoChar::CreateBasic(0xF007, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand);
    TCellButton* b = g.FGrille.CreerBoutonInfoChar(QStringLiteral("b"), glyphe, QStringLiteral("h"), {}, 0, 0,
                                                   Zone::dckInnerCells);
    ASSERT_TRUE(b);
    // Both requested sizes are 0, so the button takes its size from the box the drawing helper
    // gives for this glyph. The width of that box serves for both sides, hence a square button.
    const int32_t boite = g.FGrille.Dessin().GetRectElement(Rect(0, 0, 100, 30), 1).Width();
    EXPECT_EQ(b->GetLargeur(), boite);
    EXPECT_EQ(b->GetHauteur(), boite);
    EXPECT_EQ(g.FGrille.BoutonParNom(QStringLiteral("b")), b);
    // A lookup by name also filters on the class: the name matches here, but the control is a
    // button and not a checkbox.
    EXPECT_EQ(g.FGrille.ControleParNom(QStringLiteral("b"), TDrawCheckbox::StaticClass()), nullptr);

    // One parameters button, whatever the number of calls; the hint is the last one.
    TDrawButton* parametres = nullptr;
    g.FGrille.ObtenirBoutonParametres(QStringLiteral("Premier"), {}, parametres);
    TDrawButton* premier = parametres;
    g.FGrille.ObtenirBoutonParametres(QStringLiteral("Second"), {}, parametres);
    EXPECT_EQ(parametres, premier);
    EXPECT_EQ(parametres->GetHint(), QStringLiteral("Second"));
    // Two controls are registered: button "b" and the single parameters button. A third would mean
    // that the second request had created another one.
    EXPECT_EQ(g.FGrille.ControlesDessines().size(), 2);
    TDrawButton* options = nullptr;
    g.FGrille.ObtenirBoutonOptions(nullptr, QString(), {}, options);
    // An empty hint is replaced by a default text.
    EXPECT_EQ(options->GetHint(), QStringLiteral("Afficher les options"));

    // The row source reaches the registry through its face.
    TInterfaceurEssai* s = g.Source(2);
    ASSERT_TRUE(s->FGestionnaire);
    EXPECT_TRUE(s->FGestionnaire->CreerZoneClic(QStringLiteral("z"), QString(), {}, Zone::dckInnerCells));
}

TEST(GrilleControles, ZonesSansPlaceNeCreentRien)
{
    TGrilleEssai g;
    // The zone is checked before anything is registered: a refused creation returns null and
    // leaves no half-made control in ControlesDessines.
    EXPECT_EQ(g.FGrille.CreerCheckbox(QStringLiteral("a"), QString(), QString(), {}, Zone::dckFixedRightCells), nullptr);
    EXPECT_EQ(g.FGrille.CreerCheckbox(QStringLiteral("a"), QString(), QString(), {}, Zone::dckFixedBottomCells),
              nullptr)
        << "no panel: no fixed bottom rows";
    EXPECT_TRUE(g.FGrille.ControlesDessines().isEmpty());
}

TEST(GrilleControles, BoutonsRadioParGroupe)
{
    TGrilleEssai g;
    QList<TDrawRadioButton*> r;
    // Three buttons share group 2 and the last one sits alone in group 1, so the test can tell
    // unchecking within a group from unchecking everywhere.
    for (int32_t groupe : {2, 2, 2, 1})
        r << g.FGrille.CreerRadioButton(QString(), QString(), QString(), groupe, {}, Zone::dckInnerCells);
    r[1]->SetChecked(true);
    r[3]->SetChecked(true);
    // Checking r[0] has to uncheck r[1], which was checked just before in the same group, while
    // r[3] keeps its mark.
    r[0]->SetChecked(true);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_FALSE(r[1]->Checked());
    EXPECT_FALSE(r[2]->Checked());
    EXPECT_TRUE(r[3]->Checked()) << "another group";
}

TEST(GrilleControles, ControleDuCalqueDessineSurLaFenetre)
{
    TGrilleEssai g;
    TDrawCheckbox* calque =
        g.FGrille.CreerCheckbox(QStringLiteral("c"), QStringLiteral("Calque"), QString(), {}, Zone::dckInnerCellsOverlay);
    TDrawCheckbox* cellule =
        g.FGrille.CreerCheckbox(QStringLiteral("d"), QStringLiteral("Cellule"), QString(), {}, Zone::dckInnerCells);
    // The zone given at creation decides the canvas: overlay controls draw on the window's canvas,
    // cell controls on the picture's. The checks below look at both canvases each time, so drawing
    // on the wrong one, or on both, fails.
    EXPECT_EQ(g.FGrille.ZoneControle(calque), Zone::dckInnerCellsOverlay);
    EXPECT_EQ(g.FGrille.ZoneControle(cellule), Zone::dckInnerCells);
    // Placed during the paint, drawn once the paint is done, as the paint pipeline does.
    calque->SetEnabled(true);
    calque->SetBounds(Rect(10, 40, 110, 60));
    calque->MettreAJourEtat(false, calque->TailleZero());
    EXPECT_FALSE(g.FCanvasFenetre.Primitives().empty());
    EXPECT_TRUE(g.FCanvas.Primitives().empty());
    // The window's canvas is emptied so that its later emptiness can be put down to the cell
    // checkbox alone.
    g.FCanvasFenetre.Vider();
    cellule->SetEnabled(true);
    cellule->SetBounds(Rect(10, 70, 110, 90));
    cellule->MettreAJourEtat(false, cellule->TailleZero());
    EXPECT_FALSE(g.FCanvas.Primitives().empty());
    EXPECT_TRUE(g.FCanvasFenetre.Primitives().empty());

    // Found under the point only in the zones asked.
    EXPECT_EQ(g.FGrille.ControleEnPoint(20, 50, {Zone::dckInnerCellsOverlay}, false), calque);
    EXPECT_EQ(g.FGrille.ControleEnPoint(20, 50, {Zone::dckInnerCells}, false), nullptr);
    calque->SetActif(false);
    EXPECT_EQ(g.FGrille.ControleEnPoint(20, 50, {Zone::dckInnerCellsOverlay}, false), nullptr);
    // The last argument lets inactive controls be found too; with false the same point gives
    // nothing once SetActif(false) has run.
    EXPECT_EQ(g.FGrille.ControleEnPoint(20, 50, {Zone::dckInnerCellsOverlay}, true), calque);
}

TEST(GrilleControles, RetirerUneClasse)
{
    TGrilleEssai g;
    g.FGrille.CreerCheckbox(QStringLiteral("a"), QString(), QString(), {}, Zone::dckInnerCells);
    TCellButton* b = g.FGrille.CreerBoutonGlyphe(QStringLiteral("b"), 0xF007, QString(), {}, 0, 0, Zone::dckInnerCells);
    g.FGrille.CreerCheckbox(QStringLiteral("c"), QString(), QString(), {}, Zone::dckInnerCells);
    // Two checkboxes surround the button, so the removal has to cope with a list that shrinks
    // while it is being searched. Button "b" ends up at index 0.
    g.FGrille.RetirerControlesDeClasse(TDrawCheckbox::StaticClass());
    ASSERT_EQ(g.FGrille.ControlesDessines().size(), 1);
    EXPECT_EQ(g.FGrille.ControlesDessines()[0], b);
    g.FGrille.RetirerControle(b);
    EXPECT_TRUE(g.FGrille.ControlesDessines().isEmpty());
}

TEST(GrilleControles, AucunDessinPendantLaDemandeDeDescripteurs)
{
    TGrilleEssai g;
    g.Source(3);
    TDrawCheckbox* c = g.FGrille.CreerCheckbox(QStringLiteral("c"), QStringLiteral("Oui"), QString(), {}, Zone::dckInnerCells);
    c->SetEnabled(true);
    // The callback draws from inside a descriptor request, which asks what a cell holds and must
    // leave no mark on the canvas. It captures c by reference, so c has to outlive the requests
    // made below.
    g.Colonne(0)->FInfos = [&](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
        c->DessinerA({5, 35});
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, QString());
        return true;
    };
    const TInfoDessinListe info = g.Info();
    {
        // The capture is confined to this block: it has ended when the checkbox is drawn again
        // further down, this time with a visible result.
        TCaptureCellules capture(g.FGrille.Dessin(), TModeExport::meCSV);
        TypeInfosCell infos;
        g.FGrille.GetInfosCellExport(infos, info, {0, 1}, TypeInfoCellExport::iceCsv);
        EXPECT_EQ(infos.FTexte, QStringLiteral("x"));
    }
    EXPECT_TRUE(g.FCanvas.Primitives().empty());
    c->DessinerA({5, 35});
    EXPECT_FALSE(g.FCanvas.Primitives().empty()) << "outside the question it draws";
}

TEST(GrilleControles, ListeDeroulanteCreeeAuPremierCombo)
{
    int32_t fabriquees = 0;
    // The factory counts its calls in a local variable captured by reference. It is therefore
    // withdrawn before the test returns, after the inner block has destroyed the grid that used
    // it.
    TVelloriaListe::SetFabriqueListeDeroulante([&](QWidget* AParent) {
        ++fabriquees;
        return std::make_unique<EssaiDrawControls::TListeQtEssai>(AParent);
    });
    {
        TGrilleEssai g;
        EXPECT_EQ(g.FGrille.ListeDeroulante(), nullptr);
        TCellComboBox* a = g.FGrille.CreerComboBox(QStringLiteral("a"), QString(), {}, Zone::dckInnerCells);
        TCellComboBox* b = g.FGrille.CreerComboBox(QStringLiteral("b"), QString(), {}, Zone::dckInnerCells);
        ASSERT_TRUE(a && b);
        // The second combo box reuses the list made for the first one, so the factory has run once
        // for two controls.
        EXPECT_EQ(fabriquees, 1);
        EXPECT_NE(g.FGrille.ListeDeroulante(), nullptr);
    }
    TVelloriaListe::SetFabriqueListeDeroulante({});
}

TEST(GrilleControles, PlacementDansLaCellule)
{
    TGrilleEssai g;
    TCellButton* b = g.FGrille.CreerBoutonGlyphe(QStringLiteral("b"), 0xF007, QString(), {}, 12, 12, Zone::dckInnerCells);
    b->SetLargeurAuto(false);
    const TRect cellule = Rect(100, 30, 200, 60);
    const TDessinCellules& d = g.FGrille.Dessin();
    const int32_t e3 = d.GetTailleElement(3);
    // The requested 12 is a minimum, raised to the element size when that is larger; the height is
    // also capped by element size 0.
    const int32_t w = std::max(12, e3);
    const int32_t h = std::min(d.GetTailleElement(0), std::max(12, e3));
    struct Cas { int32_t h, v; bool marge; TRect attendu; };
    const int32_t p = d.GetCellPadding();
    // Codes 0, 1 and 2 mean left, right and centre across, and top, bottom and centre down. The
    // cell is 100 wide, so a button 20 wide is centred at 100 + (100 - 20) / 2 = 140. The margin
    // is taken off the right side in the second case.
    const Cas cas[] = {
        {0, 0, false, Bounds(100, 30, w, h)},
        {1, 1, true, Bounds(200 - w - p, 60 - h, w, h)},
        {2, 2, false, Bounds(100 + (100 - w) / 2, 30 + (30 - h) / 2, w, h)},
    };
    for (const Cas& c : cas) {
        TRect r;
        g.FGrille.PlacerControle(r, b, cellule, c.h, c.marge, c.v);
        EXPECT_EQ(r, c.attendu) << c.h;
    }
}

TEST(GrilleControles, ControlesDesLignesFixesDuBas)
{
    TGrilleEssai g;
    QWidget panneau;
    TRecordingCanvas bas{Rect(0, 0, 500, 60)};
    g.FOwner.FPanneau = &panneau;
    g.FOwner.FCanvasBas = &bas;
    g.FOwner.FOrigineBas = {7, 400};
    TCellComboBox* combo = g.FGrille.CreerComboBox(QStringLiteral("a"), QString(), {}, Zone::dckFixedBottomCells);
    ASSERT_TRUE(combo);
    // The parent widget of a bottom-row control is the owner's panel, not the grid, which is why
    // its drop-down list needs the translation tested next.
    EXPECT_EQ(combo->Liste(), &panneau);
    EXPECT_EQ(g.FGrille.ZoneControle(combo), Zone::dckFixedBottomCells);
    TRect r = Rect(10, 10, 60, 30);
    g.FGrille.PositionListeDeroulante(combo, r);
    // The panel's origin (7, 400) is added to each edge: 10 becomes 17 and 60 becomes 67 across,
    // 10 becomes 410 and 30 becomes 430 down.
    EXPECT_EQ(r, Rect(17, 410, 67, 430));
    TCellButton* grille = g.FGrille.CreerBoutonGlyphe(QStringLiteral("b"), 0xF007, QString(), {}, 0, 0, Zone::dckInnerCells);
    r = Rect(10, 10, 60, 30);
    g.FGrille.PositionListeDeroulante(grille, r);
    EXPECT_EQ(r, Rect(10, 10, 60, 30)) << "other zones keep their place";

    // A size change has the panel follow the columns and paint its fixed zones again; until
    // then its controls do not paint.
    g.FOwner.FAjustees = 0;
    g.FOwner.FZonesAPeindre = false;
    g.FGrille.ChangeSize(5, 6, false);
    EXPECT_EQ(g.FOwner.FAjustees, 1);
    EXPECT_TRUE(g.FOwner.FZonesAPeindre);
    combo->SetEnabled(true);
    combo->SetBounds(Rect(10, 5, 110, 25));
    EXPECT_TRUE(bas.Primitives().empty());
    // Clearing the flag by hand plays the part of a finished panel paint; from then on a control
    // may paint itself directly.
    g.FOwner.FZonesAPeindre = false;
    combo->Repeindre();
    EXPECT_FALSE(bas.Primitives().empty());
    EXPECT_EQ(g.FOwner.FMontrees, 1) << "after painting, the panel shows its fixed zones";
    EXPECT_EQ(g.FOwner.FRepeintes, 0) << "without rendering them again";
}

TEST(GrilleControles, ControleDessineDansSaCellule)
{
    TGrilleEssai g(2);
    g.Source(3);
    TDrawCheckbox* coche =
        g.FGrille.CreerCheckbox(QStringLiteral("c"), QStringLiteral("Oui"), QString(), {}, Zone::dckInnerCells);
    // The column describes a cell whose single element is the checkbox. Being vertically centred,
    // the checkbox gets its place from the cell and not from the test.
    g.Colonne(1)->FInfos = [&](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(QString(), TAlignment::taLeftJustify, QString());
        AInfos.FDrawCell = TypeDrawCell::dwDrawCtrl;
        TElementInfo e;
        e.FKind = TElementInfoKind::pkDrawCtrl;
        e.FDrawCtrl = coche;
        e.FVAlign = TVerticalAlignment::taVerticalCenter;
        AInfos.SetSingleElementInfo(e);
        return true;
    };
    g.PeindreLigne(2);
    const TRect cellule = g.FGrille.CellRect(1, 2);
    // Nothing in the test enables or places the checkbox, so both its state and its rectangle come
    // from painting row 2.
    EXPECT_TRUE(coche->GetEnabled());
    const TRect r = coche->GetRect();
    EXPECT_GE(r.Left, cellule.Left);
    EXPECT_LE(r.Right, cellule.Right);
    EXPECT_GE(r.Top, cellule.Top);
    EXPECT_LE(r.Bottom, cellule.Bottom);
    // The control takes over the background of its cell, so that it does not stand out as a patch
    // of another colour.
    EXPECT_EQ(coche->GetCouleurs().FClientColor, g.FGrille.Dessin().CouleurFondCellule({}));
}

}   // namespace

