/*
 * Drives drags between two list panels with simulated mouse and key events, then checks what the
 * panels report and draw. SgListe wraps one panel with its source, its columns and the callbacks
 * it recorded; SgFenetre shows two of them in one window. A test calls Demarrer to press on L1 and
 * pass the click tolerance, moves over a target, then releases or sends Escape. The drag under way
 * is reached through static calls on TGestionnaireGlisser, not through a list, so it has to end
 * before the next fixture starts. A handler that a test assigns to OnDragInfos replaces the
 * recorder installed by SgListe, and Infos then stays as it was.
 */
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// A list of three columns C1..C3 of 80 pixels, a title row and ten data rows (articles 1..10 of
// a row source), the click tolerance 4 x 4.
struct SgListe
{
    // A plain pointer: the panel is a child widget of AParent, and the Qt parent deletes it.
    TVWSkinListe* P;
    // Source keeps the concrete type so tests can edit its data, while RefSource holds a counted
    // reference. Source must stay declared first, since it initialises RefSource.
    TInterfaceurEssai* Source = NewObject<TInterfaceurEssai>(10);
    RefPtr<IInterfaceurListe> RefSource{Source};
    QList<TColonneEssai*> Colonnes;
    struct Info
    {
        TDragState Etat;
        TListCoord Origine, Destination;
    };
    QList<Info> Infos;
    struct Depot
    {
        TDropTargetInfo Genre;
        TListCoord Origine, Destination;
    };
    QList<Depot> Depots;

    SgListe(QWidget* AParent, int32_t AX, TOkTOptions AOptions) : P(new TVWSkinListe(AParent))
    {
        for (int32_t i = 1; i <= 3; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 80, QString());
            c->Autorisee = true;
            P->AjouterColonne(c);
            Colonnes.append(c);
        }
        // With no fixed column, grid column 0 is already a data cell, so coordinates run over
        // columns 0 to 2; row 0 is the title and rows 1 to 10 hold the data.
        P->SetFixedCols(0);
        P->SetInterfaceurListe(Source);
        P->AffecterNombreLignes(10, 0, 0);
        for (int32_t i = 0; i < P->GetColCount(); ++i) P->SetColWidths(i, 80);
        P->SetOkTOptions(AOptions);
        P->setGeometry(AX, 0, 400, 300);
        // Fixes the tolerance so that the 6 pixel move in Demarrer counts as a drag whatever the
        // platform's own setting.
        G().SetToleranceClic(QSize(4, 4));
        // Records the call first, then forwards it to SurInfos when one is set. A test that
        // assigns its own OnDragInfos loses both.
        P->OnDragInfos = [this](QObject*, TDragControlVelloria*, TDragState AEtat, TListCoord AO, TListCoord AD) {
            Infos.append({AEtat, AO, AD});
            if (SurInfos) SurInfos(AEtat, AD);
        };
    }
    TVelloriaListe& G() { return *P->Liste(); }
    // The result is in grid coordinates, so mouse events that use it must be sent to G() and not
    // to the panel P.
    QPoint Centre(int32_t ACol, int32_t ARow)
    {
        const TRect r = G().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Listening to drops is a separate call because having an OnDropInfos handler changes
    // behaviour in itself: the arrow buttons are refreshed after a drop only when one is assigned.
    void EcouterDepots()
    {
        P->OnDropInfos = [this](QObject*, TDragControlVelloria*, TDropTargetInfo AGenre, TListCoord AO, TListCoord AD) {
            Depots.append({AGenre, AO, AD});
        };
    }
    // What the list answers over its cells: the drag under way, the cell.
    std::function<void(TDragState, TListCoord)> SurInfos;
};

const TOkTOptions OptionsGlisser{TOkTOption::AvecMultiSelec, TOkTOption::AvecDragMulti, TOkTOption::AvecDragDrop};

// Two lists side by side, L1 at (0, 0) and L2 at (450, 0), and the window's bare floor below.
struct SgFenetre
{
    // Declared before the lists because members are built in declaration order and both lists take
    // its address as their parent.
    QWidget Fenetre;
    SgListe L1;
    SgListe L2;

    explicit SgFenetre(TOkTOptions AOptions1 = OptionsGlisser, TOkTOptions AOptions2 = OptionsGlisser)
        : L1(&Fenetre, 0, AOptions1), L2(&Fenetre, 450, AOptions2)
    {
        Fenetre.resize(900, 420);
        Fenetre.show();
        // A googletest ASSERT returns from the function, which a constructor does not allow.
        // EXPECT marks the test as failed and lets it go on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
        // Layout comes first and the synchronous paint after it, so the first simulated mouse
        // event meets lists that are already placed and drawn.
        L1.P->AjusterDisposition();
        L2.P->AjusterDisposition();
        L1.G().RepeindreSynchrone();
        L2.G().RepeindreSynchrone();
        // L1 alone gets a title handler, as it is the list Demarrer drags from. A drag needs a
        // title or a hint to start, so tests that want none set this handler back to null.
        L1.P->OnDragTitle = [](QObject*, int32_t, int32_t ARow) { return QStringLiteral("Ligne %1").arg(ARow); };
    }
    ~SgFenetre()
    {
        // An ASSERT that fails in mid-drag leaves the test early. Cancelling here, while both
        // lists still exist, keeps the drag from reaching the next fixture; pending events are
        // then delivered before the widgets go.
        if (TGestionnaireGlisser::Courant()) TGestionnaireGlisser::Courant()->Annuler();
        QCoreApplication::processEvents();
    }
    // Presses on a cell of L1 and moves past the click tolerance.
    void Demarrer(int32_t ACol, int32_t ARow)
    {
        // The move of 6 pixels exceeds the tolerance of 4 yet stays in the pressed cell, whose
        // centre is about 40 pixels from either side.
        const QPoint c = L1.Centre(ACol, ARow);
        QTest::mousePress(&L1.G(), Qt::LeftButton, {}, c);
        QTest::mouseMove(&L1.G(), c + QPoint(6, 0));
    }
    bool EnCours() const { return TGestionnaireGlisser::Courant() != nullptr; }
    QWidget* Sol() { return &Fenetre; }
    // Both lists end at y = 300 and the window is 420 high, so y = 380 falls under them on the
    // bare window.
    static QPoint PointSol() { return {200, 380}; }
};

// Reads one pixel of the hover layer, at a point in grid coordinates that must lie within the
// picture. A tint counts only while the layer is shown and the pixel is not fully transparent;
// green must then exceed red, or red exceed green, so equal values match neither.
bool SgTeinte(const TVelloriaListe& AGrille, QPoint APoint, bool AVert)
{
    const QRgb p = AGrille.ImageSurcouche().pixel(APoint);
    return AGrille.SurvolAffiche() && qAlpha(p) > 0 && (AVert ? qGreen(p) > qRed(p) : qRed(p) > qGreen(p));
}

}   // namespace

// OnDragCreate is asked once in each case, and its true answer is not enough: with neither title
// nor hint the title stays empty and no drag starts. Without a title handler, the hint of the cell
// becomes the title.
TEST(SkinListeGlisser, SansTitreNiHintAucunGlisserNeDemarre)
{
    struct Cas
    {
        bool titre;
        bool hint;
        bool demarre;
    };
    for (const Cas c : {Cas{false, false, false}, Cas{true, false, true}, Cas{false, true, true}}) {
        SgFenetre f;
        if (!c.titre) f.L1.P->OnDragTitle = nullptr;
        for (TColonneEssai* col : f.L1.Colonnes)
            col->FInfos = [&](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify,
                                                  c.hint ? QStringLiteral("Le hint") : QString());
                return true;
            };
        int32_t demandes = 0;
        QString titre;
        f.L1.P->OnDragCreate = [&](QWidget*, TListCoord, TDragControlVelloria* AObjet) {
            ++demandes;
            titre = AObjet->Title;
            return true;
        };
        // Row 3 gives the title "Ligne 3" through the handler of the fixture.
        f.Demarrer(1, 3);
        EXPECT_EQ(f.EnCours(), c.demarre) << c.titre << c.hint;
        EXPECT_EQ(titre, c.titre ? QStringLiteral("Ligne 3") : c.hint ? QStringLiteral("Le hint") : QString());
        EXPECT_EQ(demandes, 1);
        QTest::mouseRelease(&f.L1.G(), Qt::LeftButton, {}, f.L1.Centre(1, 3));
        EXPECT_FALSE(f.EnCours());
    }
}

TEST(SkinListeGlisser, UnGroupeAuDessusDuDernierNiveauNeSeGlisseQuAvecUnTitreOuOcDraggable)
{
    struct Cas
    {
        bool draggable;
        bool titre;
        const char* attendu;   // nullptr: no drag
    };
    // Neither permission gives no drag. A title handler alone gives its own text for row 3, and
    // ocDraggable alone gives the text of the group.
    const Cas cas[] = {{false, false, nullptr}, {false, true, "Ligne 3"}, {true, false, "Groupe B"}};
    for (const Cas& c : cas) {
        SgFenetre f;
        TypeInfoCumul groupe = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
        // Selectable in each case, so that only ocDraggable and the title handler make the
        // difference.
        groupe.OptionsCumul.Inclure(TypeOptionCumul::ocSelectionnable);
        if (c.draggable) groupe.OptionsCumul.Inclure(TypeOptionCumul::ocDraggable);
        groupe.Texte = QStringLiteral("Groupe B");
        f.L1.Source->FCumuls.insert(3, groupe);
        // The fixture has already painted row 3 as a plain row, so the list has to be told that
        // its source changed.
        f.L1.G().InvaliderListe();
        if (!c.titre) f.L1.P->OnDragTitle = nullptr;
        QString titre;
        f.L1.P->OnDragCreate = [&](QWidget*, TListCoord, TDragControlVelloria* AObjet) {
            titre = AObjet->Title;
            return true;
        };
        f.Demarrer(2, 3);
        EXPECT_EQ(f.EnCours(), c.attendu != nullptr) << c.draggable << c.titre;
        if (c.attendu) {
            EXPECT_EQ(titre, QString::fromUtf8(c.attendu));
        }
        QTest::mouseRelease(&f.L1.G(), Qt::LeftButton, {}, f.L1.Centre(2, 3));
    }
}

// Successive moves inside one cell must produce a single call; a new call needs a new target cell.
TEST(SkinListeGlisser, OnDragInfosUneFoisParCelluleCible)
{
    SgFenetre f;
    f.Demarrer(0, 2);
    ASSERT_TRUE(f.EnCours());
    // Starting the drag may already have reported cells. Clearing here leaves only the calls
    // caused by the moves below.
    f.L1.Infos.clear();
    const QPoint c = f.L1.Centre(1, 6);
    for (const QPoint d : {QPoint(0, 0), QPoint(3, 1), QPoint(-5, 2), QPoint(10, -3)})
        QTest::mouseMove(&f.L1.G(), c + d);
    ASSERT_EQ(f.L1.Infos.size(), 1);
    EXPECT_EQ(f.L1.Infos[0].Etat, TDragState::dsDragMove);
    EXPECT_EQ(f.L1.Infos[0].Origine, (TListCoord{0, 2}));
    EXPECT_EQ(f.L1.Infos[0].Destination, (TListCoord{1, 6}));
    QTest::mouseMove(&f.L1.G(), f.L1.Centre(1, 7));
    EXPECT_EQ(f.L1.Infos.size(), 2);
    // Over the title row, the first scrolled row; beyond the last column, the last one.
    QTest::mouseMove(&f.L1.G(), QPoint(330, 5));
    EXPECT_EQ(f.L1.Infos.last().Destination, (TListCoord{2, 1}));
    QTest::mouseRelease(&f.L1.G(), Qt::LeftButton, {}, QPoint(330, 5));
}

// The options leave out AvecDragDrop, so deletion is the default action. A release over the list
// deletes nothing, a release on the bare window deletes once, and Escape before that release
// cancels it.
TEST(SkinListeGlisser, UnGlisserDeSuppressionNeSupprimeQuEnDehorsDeLaListe)
{
    const TOkTOptions options{TOkTOption::AvecMultiSelec, TOkTOption::AvecSuppression};
    struct Cas
    {
        const char* ou;
        int32_t suppressions;
    };
    for (const Cas c : {Cas{"dedans", 0}, Cas{"dehors", 1}, Cas{"échap dehors", 0}}) {
        SgFenetre f(options);
        int32_t suppressions = 0;
        f.L1.P->SurSuppression = [&](QObject*) { ++suppressions; };
        f.Demarrer(1, 4);
        ASSERT_TRUE(f.EnCours()) << c.ou;
        // The manager hands back a more general type; the cast gives access to DefaultAction and
        // yields null if the object is of another kind.
        auto* objet = dynamic_cast<TDragControlVelloria*>(TGestionnaireGlisser::ObjetCourant());
        ASSERT_NE(objet, nullptr);
        EXPECT_EQ(objet->DefaultAction(), TDragAction::dlaSuppression);
        const QString ou = QString::fromUtf8(c.ou);
        if (ou == QStringLiteral("dedans")) {
            QTest::mouseMove(&f.L1.G(), f.L1.Centre(2, 8));
            QTest::mouseRelease(&f.L1.G(), Qt::LeftButton, {}, f.L1.Centre(2, 8));
        } else {
            QTest::mouseMove(f.Sol(), SgFenetre::PointSol());
            // The key goes to the grid where the drag began, although the mouse is over the window
            // floor.
            if (ou.startsWith(QStringLiteral("échap"))) QTest::keyClick(&f.L1.G(), Qt::Key_Escape);
            QTest::mouseRelease(f.Sol(), Qt::LeftButton, {}, SgFenetre::PointSol());
        }
        EXPECT_FALSE(f.EnCours());
        EXPECT_EQ(suppressions, c.suppressions) << c.ou;
    }
}

// L1 may drag in both passes; only the options of L2 change. Without AvecDragDrop on the target no
// list hears of a drop, even though the handler of L2 would accept it. With it, L2 gets
// dtiReceiveDrop and L1 gets dtiOuterDrop for the same move.
TEST(SkinListeGlisser, DepotSurUneAutreListeSeulementAvecAvecDragDrop)
{
    for (const bool avecDragDrop : {false, true}) {
        SgFenetre f(OptionsGlisser, avecDragDrop ? OptionsGlisser : TOkTOptions{TOkTOption::AvecMultiSelec});
        f.L1.EcouterDepots();
        f.L2.EcouterDepots();
        f.L2.P->OnDragInfos = [&](QObject*, TDragControlVelloria* AObjet, TDragState, TListCoord, TListCoord) {
            AObjet->SetLookDragAction(TDragAction::dlaDeplacement);
            AObjet->SetAcceptDrag(true);
        };
        f.Demarrer(0, 2);
        QTest::mouseMove(&f.L2.G(), f.L2.Centre(1, 5));
        QTest::mouseRelease(&f.L2.G(), Qt::LeftButton, {}, f.L2.Centre(1, 5));
        if (!avecDragDrop) {
            EXPECT_TRUE(f.L1.Depots.isEmpty());
            EXPECT_TRUE(f.L2.Depots.isEmpty());
            continue;
        }
        ASSERT_EQ(f.L2.Depots.size(), 1);
        EXPECT_EQ(f.L2.Depots[0].Genre, TDropTargetInfo::dtiReceiveDrop);
        EXPECT_EQ(f.L2.Depots[0].Origine, (TListCoord{0, 2}));
        EXPECT_EQ(f.L2.Depots[0].Destination, (TListCoord{1, 5}));
        ASSERT_EQ(f.L1.Depots.size(), 1);
        EXPECT_EQ(f.L1.Depots[0].Genre, TDropTargetInfo::dtiOuterDrop);
        EXPECT_EQ(f.L1.Depots[0].Origine, (TListCoord{0, 2}));
    }
}

TEST(SkinListeGlisser, TeinteDuRetourSelonActionEtAcceptation)
{
    struct Cas
    {
        TDragAction action;
        bool accepte;
        bool teinte;
        bool vert;
        bool toutLeClient;
    };
    // A move tints the whole client area green when accepted and nothing when refused. A change of
    // position tints only around the target: green when accepted, red when refused. In the third
    // row, then, the point in row 5 is red and the one in row 8 has no red tint.
    const Cas cas[] = {
        {TDragAction::dlaDeplacement, true, true, true, true},
        {TDragAction::dlaDeplacement, false, false, false, false},
        {TDragAction::dlaChangerPosition, false, true, false, false},
        {TDragAction::dlaChangerPosition, true, true, true, false},
    };
    for (const Cas& c : cas) {
        SgFenetre f;
        f.L2.SurInfos = nullptr;
        f.L2.P->OnDragInfos = [&](QObject*, TDragControlVelloria* AObjet, TDragState, TListCoord, TListCoord) {
            AObjet->SetLookDragAction(c.action);
            AObjet->SetAcceptDrag(c.accepte);
        };
        f.Demarrer(0, 2);
        QTest::mouseMove(&f.L2.G(), f.L2.Centre(1, 5));
        const TVelloriaListe& g = f.L2.G();
        EXPECT_EQ(SgTeinte(g, f.L2.Centre(1, 5), c.vert), c.teinte) << int(c.action) << c.accepte;
        // Another row: tinted only when the whole client area is.
        EXPECT_EQ(SgTeinte(g, f.L2.Centre(1, 8), c.vert), c.toutLeClient) << int(c.action) << c.accepte;
        // Leaving takes the feedback away.
        QTest::mouseMove(f.Sol(), SgFenetre::PointSol());
        EXPECT_FALSE(g.SurvolAffiche());
        QTest::mouseRelease(f.Sol(), Qt::LeftButton, {}, SgFenetre::PointSol());
    }
}

// The target accepts the drag, so a plain release here would drop. That makes the empty lists at
// the end the effect of Escape alone.
TEST(SkinListeGlisser, EchapAnnuleSansDepot)
{
    SgFenetre f;
    f.L1.EcouterDepots();
    f.L2.EcouterDepots();
    f.L2.P->OnDragInfos = [&](QObject*, TDragControlVelloria* AObjet, TDragState, TListCoord, TListCoord) {
        AObjet->SetLookDragAction(TDragAction::dlaDeplacement);
        AObjet->SetAcceptDrag(true);
    };
    f.Demarrer(0, 2);
    QTest::mouseMove(&f.L2.G(), f.L2.Centre(1, 5));
    // Checked before Escape, otherwise finding the feedback gone afterwards would prove nothing.
    EXPECT_TRUE(f.L2.G().SurvolAffiche());
    QTest::keyClick(&f.L1.G(), Qt::Key_Escape);
    EXPECT_FALSE(f.EnCours());
    EXPECT_FALSE(f.L2.G().SurvolAffiche());
    QTest::mouseRelease(&f.L2.G(), Qt::LeftButton, {}, f.L2.Centre(1, 5));
    EXPECT_TRUE(f.L1.Depots.isEmpty());
    EXPECT_TRUE(f.L2.Depots.isEmpty());
    // The grid is back at rest: the automatic scrolling stopped, the origin forgotten.
    EXPECT_FALSE(f.L1.G().MinuterieActive(TVelloriaListe::MinuterieDefilement));
    EXPECT_EQ(f.L1.G().OrigineDrag(), (TListCoord{-1, -1}));
}

// Labels and grid are child widgets with their own coordinates. OnDragOver must still name the
// panel as sender and give the point in panel coordinates, which mapTo computes for the
// comparison.
TEST(SkinListeGlisser, UnLibelleDeLaBarreHorizontaleEstLePanneauEnSesCoordonnees)
{
    SgFenetre f;
    QList<QPoint> points;
    QList<QObject*> emetteurs;
    f.L2.P->OnDragOver = [&](QObject* ASender, TObjetGlisser*, int32_t X, int32_t Y, TDragState, bool& AAccept) {
        points.append({X, Y});
        emetteurs.append(ASender);
        AAccept = false;
    };
    QWidget* libelle = f.L2.P->GetLibelleSelection()->Label();
    ASSERT_TRUE(libelle->isVisible());
    // The point used below has x = 2, so the label must be wide enough to contain it.
    ASSERT_GT(libelle->width(), 4);
    f.Demarrer(0, 2);
    const QPoint dansLibelle(2, libelle->height() / 2);
    QTest::mouseMove(libelle, dansLibelle);
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points.last(), libelle->mapTo(f.L2.P, dansLibelle));
    EXPECT_EQ(emetteurs.last(), f.L2.P);
    // Over the grid, the panel hears of it through the grid, in its own coordinates too.
    points.clear();
    QTest::mouseMove(&f.L2.G(), QPoint(30, 40));
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points.last(), f.L2.G().mapTo(f.L2.P, QPoint(30, 40)));
    QTest::mouseRelease(&f.L2.G(), Qt::LeftButton, {}, QPoint(30, 40));
}

// The drop is accepted in both passes, but the arrow buttons are refreshed only when OnDropInfos
// has a handler.
TEST(SkinListeGlisser, LesFlechesSuiventUnDepotSeulementAvecOnDropInfos)
{
    for (const bool assigne : {false, true}) {
        SgFenetre f;
        f.L1.P->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, true);
        int32_t rafraichissements = 0;
        f.L1.P->SurUpdateEtatBoutonsFleches = [&](QObject*, bool&, bool&) { ++rafraichissements; };
        if (assigne) f.L1.EcouterDepots();
        f.L1.SurInfos = [&](TDragState, TListCoord) {};
        f.L1.P->OnDragInfos = [&](QObject*, TDragControlVelloria* AObjet, TDragState, TListCoord, TListCoord AD) {
            AObjet->SetLookDragAction(TDragAction::dlaChangerPosition);
            // Row 2 is where the drag starts; refusing it leaves the other rows as valid targets.
            AObjet->SetAcceptDrag(AD.Y != 2);
        };
        f.Demarrer(0, 2);
        QTest::mouseMove(&f.L1.G(), f.L1.Centre(0, 6));
        // Counted after the move and just before the release, so refreshes caused by the drag
        // itself are not credited to the drop.
        const int32_t avant = rafraichissements;
        QTest::mouseRelease(&f.L1.G(), Qt::LeftButton, {}, f.L1.Centre(0, 6));
        EXPECT_EQ(rafraichissements > avant, assigne);
        if (assigne) {
            ASSERT_EQ(f.L1.Depots.size(), 1);
            EXPECT_EQ(f.L1.Depots[0].Genre, TDropTargetInfo::dtiExchangePos);
            EXPECT_EQ(f.L1.Depots[0].Destination, (TListCoord{0, 6}));
        }
    }
}
