/*
 * Drives a control made of two lists with four buttons between them, through simulated clicks and
 * drags as well as direct calls, and compares the elements, selections and button states that
 * result. Two numberings run side by side: selections hold data rows counted from 1, while the
 * element lists hold the numbers stored in those rows. The origin is expected in ascending order
 * and the destination in the order its owner gives it. The fixture fills the lists, shows the
 * control and lays it out before a test acts, because clicks need real geometry. Owner callbacks
 * write into local lists, which the tests then compare.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinTransfert.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "core/containers/ContainerErrors.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

using L = TypeListeSelection;

// A control with one column per list, the origin holding AOrigine and the destination ADestination.
struct TrControle
{
    TVWSkinTransfert T;
    // One entry for each OnListeChange received. The tests use its size to tell one notification
    // per gesture from one per element.
    QList<QString> Journal;

    // The order counts: columns first, then elements, then the journal's callback, so that filling
    // the lists leaves no entry. Size, display and layout come last.
    explicit TrControle(std::initializer_list<uint32_t> AOrigine, std::initializer_list<uint32_t> ADestination = {})
    {
        // The same flag picks the title and the list: false gives column "O" to the origin, true
        // gives column "D" to the destination.
        for (const bool dest : {false, true}) {
            auto* c = new TColonneEssai(dest ? QStringLiteral("D") : QStringLiteral("O"), 60, QString());
            c->Autorisee = true;
            T.AjouterColonne(dest, c);
        }
        for (uint32_t e : AOrigine) T.AjouterOrigine(e);
        for (uint32_t e : ADestination) T.AjouterDestination(e);
        T.OnListeChange = [this](QObject*) { Journal.append(QStringLiteral("change")); };
        T.resize(420, 260);
        T.show();
        // Called directly, so that the geometry is in place at once instead of after the deferred
        // work that follows a resize.
        T.Disposer();
        T.Actualiser();
    }

    TVWSkinListe& Li(L ACote) { return *T.Liste(ACote); }
    // Replaces the selection of one list and leaves the other alone. The buttons are refreshed
    // last, so that their states match the new rows before a test reads or clicks them.
    void Selectionner(L ACote, std::initializer_list<int32_t> ALignes)
    {
        Li(ACote).ViderSelection();
        for (int32_t r : ALignes) Li(ACote).SelectionnerLigne(r);
        T.MettreAJourBoutons();
    }
    // Returns row numbers, not elements: with 1 3 5 in the list, a selected 3 is reported as row
    // 2.
    QList<uint32_t> Selection(L ACote)
    {
        // Kept in a local so that begin and end walk the same set.
        const TypeEnsemble<uint32_t> s = Li(ACote).GetLignesSelectionnees();
        return QList<uint32_t>(s.Vue().begin(), s.Vue().end());
    }
    QList<uint32_t> Origine() { return QList<uint32_t>(T.GetOrigine().Vue().begin(), T.GetOrigine().Vue().end()); }
    QList<uint32_t> Destination()
    {
        const TypeListe<uint32_t> d = T.GetDestination();
        return QList<uint32_t>(d.Vue().begin(), d.Vue().end());
    }
    // The centre of data row ALigne (from 1) in the list's grid.
    QPoint CentreLigne(L ACote, int32_t ALigne)
    {
        // With one fixed row, data row 2 is grid row 2 + 1 - 1 = 2, since grid row 0 holds the
        // titles.
        const TRect r = Li(ACote).Liste()->CellRect(0, ALigne + Li(ACote).GetFixedRows() - 1, true);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // A real mouse click, not a call to the transfer: Qt gives no mouse events to a disabled
    // widget, so the button's enabled state counts.
    void Cliquer(TVWButton* ABouton) { QTest::mouseClick(ABouton, Qt::LeftButton); }
};

// An owner that reorders the destination as asked, recording each call.
void OrdonnerDestination(TrControle& C, QList<QPair<uint32_t, uint32_t>>& AAppels, bool AAccepter = true)
{
    // Both references are captured, so the control and the list of calls must outlive any move.
    // With AAccepter false the request is recorded but the order stays, which plays an owner that
    // ignores it.
    C.T.SetOnMoveItem([&C, &AAppels, AAccepter](QObject*, uint32_t AInf, uint32_t ASup) {
        AAppels.append({AInf, ASup});
        if (!AAccepter) return;
        const TypeListe<uint32_t> d = C.T.GetDestination();
        // AInf goes to the index held by ASup. For 20 and 10 in 10 20 30, index 1 moves to index 0
        // and gives 20 10 30.
        C.T.DeplacerDestination(d.IndexOf(AInf), d.IndexOf(ASup));
    });
}

} // namespace

// Uses a bare control instead of the fixture, because the point is the state before any column or
// element is given: default size, names, options and captions.
TEST(SkinTransfert, CompositionEtListesSansColonne)
{
    TVWSkinTransfert t;
    EXPECT_EQ(t.width(), 314);
    EXPECT_EQ(t.height(), 174);
    EXPECT_EQ(t.ListeOrigine()->objectName(), QStringLiteral("SkinListeOrigine"));
    EXPECT_EQ(t.ListeDestination()->objectName(), QStringLiteral("SkinListeDestination"));
    for (TVWSkinListe* l : {t.ListeOrigine(), t.ListeDestination()}) {
        EXPECT_EQ(l->GetNombreColonnes(), 0);
        EXPECT_EQ(l->GetDefaultRowHeight(), 18);
        EXPECT_EQ(l->GetFixedRows(), 1);
        EXPECT_EQ(l->GetScrollBars(), TScrollStyle::ssVertical);
        EXPECT_TRUE(l->GetOkTOptions().Contient(TOkTOption::AvecMultiSelec));
        EXPECT_TRUE(l->GetOkTOptions().Contient(TOkTOption::AvecDragDrop));
        EXPECT_TRUE(l->GetAvecBouton(TypeBoutonInterne::bRecherche));
        EXPECT_FALSE(l->GetAvecBouton(TypeBoutonInterne::bExport));
        EXPECT_FALSE(l->GetLibelleExtraction()->Visible());
    }
    // The arrows reorder a list, and only the destination has an order of its own to change.
    EXPECT_FALSE(t.ListeOrigine()->GetAvecBouton(TypeBoutonInterne::bFlecheHaut));
    EXPECT_TRUE(t.ListeDestination()->GetAvecBouton(TypeBoutonInterne::bFlecheHaut));
    EXPECT_EQ(t.BoutonAjouter()->Caption(), QStringLiteral(">>"));
    EXPECT_EQ(t.BoutonRetirer()->Caption(), QStringLiteral("<<"));
    EXPECT_EQ(t.BoutonTous()->Caption(), QStringLiteral("Tous >"));
    EXPECT_EQ(t.BoutonAucun()->Caption(), QStringLiteral("< Aucun"));
    t.SetLibellesBoutonsTous(QStringLiteral("Toutes >"), QStringLiteral("< Aucune"));
    EXPECT_EQ(t.BoutonTous()->Caption(), QStringLiteral("Toutes >"));

    // A resize before the owner gave any column: nothing to share, no division by zero.
    t.show();
    // An even width, an odd one and a very narrow one go through the layout while both lists have
    // no column.
    for (const int32_t w : {500, 501, 40}) {
        t.resize(w, 300);
        t.Disposer();
        QTest::qWait(5);   // the deferred post-resize runs too
        EXPECT_EQ(t.ListeOrigine()->GetNombreColonnes(), 0);
    }
}

// Checks that the three parts fill the width exactly, and that no pixel is lost when a division
// leaves a remainder.
TEST(SkinTransfert, DispositionEtLargeursDesColonnes)
{
    TrControle c({1, 2, 3});
    // A second column in the origin gives the width something to be shared between.
    auto* colonne = new TColonneEssai(QStringLiteral("O2"), 60, QString());
    colonne->Autorisee = true;
    c.T.AjouterColonne(false, colonne);
    // The buttons' width depends on the font, so its parity is unknown. Two consecutive widths
    // make the remainder odd once and even once.
    for (const int32_t w : {420, 421}) {
        c.T.resize(w, 260);
        c.T.Disposer();
        int32_t b = 0;
        for (TVWButton* bouton : {c.T.BoutonAjouter(), c.T.BoutonRetirer(), c.T.BoutonTous(), c.T.BoutonAucun()})
            b = std::max(b, bouton->sizeHint().width());
        // Rounded down, the odd pixel going to the destination. With b = 61 and w = 420, the
        // origin gets 179, the buttons 61 and the destination 180, which makes 420.
        const int32_t l = (w - b) / 2;
        EXPECT_EQ(c.Li(L::Origine).geometry(), QRect(0, 0, l, 260)) << w;
        EXPECT_EQ(c.T.PanneauBoutons()->geometry(), QRect(l, 0, b, 260)) << w;
        EXPECT_EQ(c.Li(L::Destination).geometry(), QRect(l + b, 0, l + (w - b) % 2, 260)) << w;
        // Buttons stacked in the middle, 2 pixels apart, in their order.
        EXPECT_EQ(c.T.BoutonRetirer()->y(), c.T.BoutonAjouter()->y() + c.T.BoutonAjouter()->height() + 2);
        EXPECT_EQ(c.T.BoutonAjouter()->width(), b);
        // The width left by the list's frame and bar is shared, the last column taking the rest.
        TVWSkinListe& o = c.Li(L::Origine);
        // For instance, 151 pixels left over give 75 to the first column and 76 to the second.
        const int32_t r = o.width() - o.GetLargeurHorsColonnes();
        EXPECT_EQ(o.GetColWidths(0), r / 2) << w;
        EXPECT_EQ(o.GetColWidths(1), r / 2 + r % 2) << w;
    }
}

TEST(SkinTransfert, LOwnerVoitLesCollectionsParLInterface)
{
    TrControle c({5, 1, 9}, {30, 10});
    // The calls made through this pointer see only what the interface offers, as an owner would.
    ITransfertOrigineDestination* i = &c.T;
    // The elements were given as 5 1 9: the origin sorts them, while the destination keeps 30 10
    // as given.
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 5, 9}));
    // The origin refuses an element it already holds and says so by returning false.
    EXPECT_FALSE(i->AjouterOrigine(5));
    EXPECT_TRUE(i->AjouterOrigine(7));
    i->AjouterDestination(10);   // no duplicate check
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{30, 10, 10}));
    // Unlike AjouterDestination, Ajouter with these arguments refuses a duplicate: 30 is present
    // and 40 is not.
    EXPECT_FALSE(i->Ajouter(30, true, true));
    EXPECT_TRUE(i->Ajouter(40, true, true));
    // The title row plus 30, 10, 10 and 40.
    EXPECT_EQ(c.Li(L::Destination).GetRowCount(), 1 + 4);
    // Takes index 3, the 40, to the front; the others shift down by one and keep their order.
    i->DeplacerDestination(3, 0);
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{40, 30, 10, 10}));
    // Four elements give indexes 0 to 3, so -1 and 4 are tried as the source and 4 as the target.
    // Each pair has one valid index, which shows that both are checked.
    for (const auto& [de, vers] : std::initializer_list<std::pair<int32_t, int32_t>>{{-1, 0}, {0, 4}, {4, 0}})
        EXPECT_THROW(i->DeplacerDestination(de, vers), ERangeError) << de << " " << vers;
    // The comparer answers -1, 0 or 1. The two 10s compare equal and both remain.
    i->TrierDestination([](const uint32_t& A, const uint32_t& B) { return A < B ? -1 : A > B ? 1 : 0; });
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{10, 10, 30, 40}));
    // Only columns reach the lists.
    struct TPasUneColonne : TAbstractInfoColonneBase
    {
        TPasUneColonne() : TAbstractInfoColonneBase(QStringLiteral("X"), 10, QString()) {}
    } pasUneColonne;
    // The object is a local that no list could own. The count must stay at the single column of
    // the set-up.
    i->AjouterColonne(true, &pasUneColonne);
    EXPECT_EQ(c.Li(L::Destination).GetNombreColonnes(), 1);
    // The drag titles of the rows, counted from the first data row.
    c.T.SurInfoDragOrigine = [](QObject*, int32_t ACol, int32_t ARow) { return QStringLiteral("%1:%2").arg(ACol).arg(ARow); };
    // Grid row 3 lies two rows below the first data row, so the callback receives 2. The
    // destination has no callback and gives an empty title.
    EXPECT_EQ(c.Li(L::Origine).DoOnDragTitle(0, 3), QStringLiteral("0:2"));
    EXPECT_EQ(c.Li(L::Destination).DoOnDragTitle(0, 3), QString());
    // Hints by element: the first one given stays.
    c.T.AjouterHint(30, QStringLiteral("trente"));
    c.T.AjouterHint(30, QStringLiteral("autre"));
    QString hint;
    int32_t largeur = 0;
    ASSERT_TRUE(c.Li(L::Destination).DoSurAccederHint(0, 3, QStringLiteral("D"), largeur, hint));
    EXPECT_EQ(hint, QStringLiteral("trente"));   // row 3 is the third element: 30
    // Columns grouped under the first one's long title, in a list of more than one column only.
    auto* deuxieme = new TColonneEssai(QStringLiteral("D2"), 60, QString());
    deuxieme->Autorisee = true;
    // The group takes its title from here, so it has to be set before GrouperColonnes is called.
    c.Li(L::Destination).Liste()->ColonneAffichee(0)->TitreLong = QStringLiteral("Matières");
    i->AjouterColonne(true, deuxieme);
    i->GrouperColonnes();
    TGroupeColonne groupe;
    ASSERT_TRUE(c.Li(L::Destination).Liste()->GetGroupeParID(1, groupe, 0));
    EXPECT_EQ(groupe.Titre, QStringLiteral("Matières"));
    EXPECT_TRUE(groupe.NomsColonnes.IsEqual({QStringLiteral("D"), QStringLiteral("D2")}));
    EXPECT_FALSE(c.Li(L::Origine).Liste()->GetGroupeParID(1, groupe, 0));
    // Empties the columns as well as the elements, so an owner must add columns again before
    // filling the lists.
    i->Vider();
    EXPECT_TRUE(c.Origine().isEmpty());
    EXPECT_TRUE(c.Destination().isEmpty());
    EXPECT_EQ(c.Li(L::Origine).GetNombreColonnes(), 0);
    EXPECT_EQ(c.Li(L::Destination).GetNombreColonnes(), 0);
}

// The order in which rows were selected must not matter: 7 is picked before 3, yet 3 7 is what
// arrives and what the owner is told.
TEST(SkinTransfert, LesElementsPassentDansLOrdreCroissant)
{
    TrControle c({1, 3, 5, 7, 9});
    QList<uint32_t> passes;
    c.T.SurPassageVersDestination = [&](QObject*, const QList<uint32_t>& A) { passes = A; };
    c.Selectionner(L::Origine, {4, 2});   // elements 7 then 3
    c.Cliquer(c.T.BoutonAjouter());
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{3, 7}));
    EXPECT_EQ(passes, (QList<uint32_t>{3, 7}));
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 5, 9}));
    // The rows that have just arrived become the selection of the receiving list, here rows 1 and
    // 2.
    EXPECT_EQ(c.Selection(L::Destination), (QList<uint32_t>{1, 2}));
    EXPECT_TRUE(c.Selection(L::Origine).isEmpty());
    EXPECT_EQ(c.Li(L::Origine).GetRowCount(), 1 + 3);
    // Two elements moved but there was one gesture, hence a single notification.
    EXPECT_EQ(c.Journal, QList<QString>{QStringLiteral("change")});
}

// Covers the two questions put to the owner: one for an element, then one for the whole transfer
// when some of the selection was refused.
TEST(SkinTransfert, UnPassageRefuseDemandeLeTransfert)
{
    // Accord is the owner's answer to the transfer request; the three lists are the state expected
    // after the click.
    struct Cas { bool Accord; QList<uint32_t> Origine, Destination, SelectionOrigine; };
    const Cas cas[] = {
        {true, {1, 5, 9}, {3, 7}, {2}},             // two move, the refused element stays selected
        {false, {1, 3, 5, 7, 9}, {}, {2, 3, 4}},    // nothing moves, the selection stays
    };
    for (const Cas& k : cas) {
        TrControle c({1, 3, 5, 7, 9});
        QList<QPair<uint32_t, uint32_t>> demandes;
        // Refuses element 5 alone, and only for a selection going to the destination.
        c.T.SurRequetePassage = [](QObject*, uint32_t E, TypeRequete T) { return !(E == 5 && T == TypeRequete::SelecVersDest); };
        c.T.SurRequeteTransfert = [&](QObject*, uint32_t D, uint32_t A) {
            demandes.append({D, A});
            return k.Accord;
        };
        c.Selectionner(L::Origine, {2, 3, 4});
        c.Cliquer(c.T.BoutonAjouter());
        // Rows 2, 3 and 4 hold 3, 5 and 7. Three elements were asked for and two may pass, so the
        // owner is asked once with 3 and 2.
        EXPECT_EQ(demandes, (QList<QPair<uint32_t, uint32_t>>{{3, 2}})) << k.Accord;
        EXPECT_EQ(c.Origine(), k.Origine) << k.Accord;
        EXPECT_EQ(c.Destination(), k.Destination) << k.Accord;
        // When the two move, 5 drops from row 3 to row 2 of 1 5 9, and the selection has to follow
        // it.
        EXPECT_EQ(c.Selection(L::Origine), k.SelectionOrigine) << k.Accord;
        // The owner hears of the request even when it refused it.
        EXPECT_EQ(c.Journal.size(), 1) << k.Accord;
    }
}

// The steps build on one another: each click starts from the lists and the selection that the
// previous one left.
TEST(SkinTransfert, LesQuatreBoutons)
{
    TrControle c({2, 4, 6}, {8});
    QList<QList<uint32_t>> versOrigine;
    c.T.SurPassageVersOrigine = [&](QObject*, const QList<uint32_t>& A) { versOrigine.append(A); };
    // Nothing selected: only the "all" buttons work.
    EXPECT_FALSE(c.T.BoutonAjouter()->isEnabled());
    EXPECT_FALSE(c.T.BoutonRetirer()->isEnabled());
    EXPECT_TRUE(c.T.BoutonTous()->isEnabled());
    EXPECT_TRUE(c.T.BoutonAucun()->isEnabled());

    c.Selectionner(L::Destination, {1});
    EXPECT_TRUE(c.T.BoutonRetirer()->isEnabled());
    c.Cliquer(c.T.BoutonRetirer());
    // 8 returns to its sorted place in the origin and not to a remembered position.
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{2, 4, 6, 8}));
    EXPECT_TRUE(c.Destination().isEmpty());
    EXPECT_EQ(c.Selection(L::Origine), (QList<uint32_t>{4}));   // the element came back selected
    EXPECT_FALSE(c.T.BoutonAucun()->isEnabled());

    c.Cliquer(c.T.BoutonTous());
    EXPECT_TRUE(c.Origine().isEmpty());
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{2, 4, 6, 8}));
    EXPECT_EQ(c.Selection(L::Destination), (QList<uint32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(c.T.BoutonTous()->isEnabled());

    c.T.DeplacerDestination(0, 3);   // the owner's order: 4 6 8 2
    c.Cliquer(c.T.BoutonAucun());
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{2, 4, 6, 8}));
    EXPECT_TRUE(c.Destination().isEmpty());
    EXPECT_EQ(c.Selection(L::Origine), (QList<uint32_t>{1, 2, 3, 4}));
    // The second passage is reported as 2 4 6 8 although the destination stood at 4 6 8 2: what is
    // passed is sorted first.
    EXPECT_EQ(versOrigine, (QList<QList<uint32_t>>{{8}, {2, 4, 6, 8}}));
    // Three clicks make three entries; the reordering by DeplacerDestination adds none.
    EXPECT_EQ(c.Journal.size(), 3);

    // A passage test decides the buttons' states.
    c.T.SurRequetePassage = [](QObject*, uint32_t E, TypeRequete) { return E == 6; };
    // Rows 1 and 2 hold 2 and 4, which are both refused, so ">>" has nothing it could move.
    c.Selectionner(L::Origine, {1, 2});
    EXPECT_FALSE(c.T.BoutonAjouter()->isEnabled());
    // Rows 1 and 3 hold 2 and 6. One acceptable element is enough to enable the button.
    c.Selectionner(L::Origine, {1, 3});
    EXPECT_TRUE(c.T.BoutonAjouter()->isEnabled());
    c.Cliquer(c.T.BoutonTous());
    // "Tous" applies the same test to the elements: 6 passes and the others stay, with no transfer
    // callback set.
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{6}));
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{2, 4, 8}));
}

// While the quick search is open, moving everything back is blocked twice: by the disabled button
// and inside the method itself.
TEST(SkinTransfert, AucunAttendLaFinDeLaRechercheRapide)
{
    TrControle c({}, {1, 2, 3});
    c.Li(L::Destination).AfficherRecherche();
    ASSERT_TRUE(c.Li(L::Destination).RechercheVisible());
    c.T.MettreAJourBoutons();
    EXPECT_FALSE(c.T.BoutonAucun()->isEnabled());
    // Called directly, since a click on the disabled button would not get this far. Neither the
    // list nor the journal may change.
    c.T.TransfererToutVersOrigine();
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{1, 2, 3}));
    EXPECT_TRUE(c.Journal.isEmpty());
    c.Li(L::Destination).FermerRecherche(false);
    c.T.MettreAJourBoutons();
    EXPECT_TRUE(c.T.BoutonAucun()->isEnabled());
    c.Cliquer(c.T.BoutonAucun());
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 2, 3}));
}

// The control never reorders by itself here: an arrow asks the owner, row by row, and the
// selection then follows the elements moved.
TEST(SkinTransfert, LesFlechesDeLaDestination)
{
    TrControle c({}, {10, 20, 30, 40, 50});
    QList<QPair<uint32_t, uint32_t>> appels;
    OrdonnerDestination(c, appels);
    TVWSkinListe& d = c.Li(L::Destination);
    auto* haut = d.GetBouton(TypeBoutonInterne::bFlecheHaut);
    auto* bas = d.GetBouton(TypeBoutonInterne::bFlecheBas);

    c.Selectionner(L::Destination, {1});
    // The arrows have their own refresh, separate from the one for the four transfer buttons that
    // Selectionner calls.
    d.MettreAJourBoutonsFleches();
    EXPECT_FALSE(haut->isEnabled());
    EXPECT_TRUE(bas->isEnabled());
    c.T.DeplacerSelection(-1);   // row 1 up: nothing
    c.Selectionner(L::Destination, {5});
    d.MettreAJourBoutonsFleches();
    EXPECT_FALSE(bas->isEnabled());
    c.T.DeplacerSelection(1);    // the last row down: nothing
    EXPECT_TRUE(appels.isEmpty());
    EXPECT_EQ(c.Selection(L::Destination), QList<uint32_t>{5});

    c.Selectionner(L::Destination, {2, 4});
    d.MettreAJourBoutonsFleches();
    ASSERT_TRUE(haut->isEnabled());
    haut->Click();
    // Going up, the topmost row is handled first: 20 passes 10, then 40 passes 30.
    EXPECT_EQ(appels, (QList<QPair<uint32_t, uint32_t>>{{20, 10}, {40, 30}}));
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{20, 10, 40, 30, 50}));
    EXPECT_EQ(c.Selection(L::Destination), (QList<uint32_t>{1, 3}));

    appels.clear();
    c.Selectionner(L::Destination, {2, 4});
    d.MettreAJourBoutonsFleches();
    bas->Click();
    // Going down, the order is reversed so that the leading row makes room for the one behind it.
    // From 20 10 40 30 50, moving 30 gives 20 10 40 50 30, then moving 10 gives 20 40 10 50 30.
    EXPECT_EQ(appels, (QList<QPair<uint32_t, uint32_t>>{{30, 50}, {10, 40}}));   // row 4, then row 2
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{20, 40, 10, 50, 30}));
    EXPECT_EQ(c.Selection(L::Destination), (QList<uint32_t>{3, 5}));

    // The owner forbids the up arrow.
    c.T.SurAutoriserBoutonHaut = [](QObject*) { return false; };
    // Row 3 of 5 could go either way, so the disabled up arrow can only come from the owner's
    // answer.
    c.Selectionner(L::Destination, {3});
    d.MettreAJourBoutonsFleches();
    EXPECT_FALSE(haut->isEnabled());
    EXPECT_TRUE(bas->isEnabled());
    c.T.SetOnMoveItem({});
    // The arrows exist only while an owner handles moves: an empty callback takes the button away.
    EXPECT_FALSE(d.GetAvecBouton(TypeBoutonInterne::bFlecheHaut));
}

// If the owner does not reorder, the selection must not shift as though it had, or the next "<<"
// would take the wrong elements.
TEST(SkinTransfert, UneFlecheSansReordonnementGardeLaSelectionSurLesMemesElements)
{
    // First with no handler at all, then with one that records the request and does nothing.
    for (const bool avecGestionnaire : {false, true}) {
        TrControle c({}, {10, 20, 30, 40, 50});
        QList<QPair<uint32_t, uint32_t>> appels;
        if (avecGestionnaire) OrdonnerDestination(c, appels, false);
        for (const int32_t delta : {-1, 1}) {
            c.Selectionner(L::Destination, {2, 4});
            c.T.DeplacerSelection(delta);
            EXPECT_EQ(c.Destination(), (QList<uint32_t>{10, 20, 30, 40, 50}));
            EXPECT_EQ(c.Selection(L::Destination), (QList<uint32_t>{2, 4})) << avecGestionnaire << delta;
        }
        // Two selected rows for each of the two directions make four requests.
        EXPECT_EQ(appels.size(), avecGestionnaire ? 4 : 0);
        // "<<" then takes the elements the user picked.
        c.Cliquer(c.T.BoutonRetirer());
        EXPECT_EQ(c.Origine(), (QList<uint32_t>{20, 40})) << avecGestionnaire;
    }
}

TEST(SkinTransfert, SupprimerGardeLaSelectionSurLesMemesElements)
{
    // Selection holds the rows expected once Element is gone, starting from rows 2, 3 and 5 of the
    // list named by Cote.
    struct Cas { L Cote; uint32_t Element; QList<uint32_t> Reste, Selection; };
    const Cas cas[] = {
        {L::Destination, 30, {50, 10, 20, 40}, {2, 4}},   // 10 and 40 stay selected
        {L::Origine, 3, {1, 2, 4, 5}, {2, 4}},           // 2 and 5 stay selected
        {L::Destination, 77, {50, 10, 30, 20, 40}, {2, 3, 5}},
    };
    for (const Cas& k : cas) {
        TrControle c({1, 2, 3, 4, 5}, {50, 10, 30, 20, 40});
        c.Selectionner(k.Cote, {2, 3, 5});
        // The call names no list, so the element is looked for in both. 77 is in neither, and
        // nothing may change.
        c.T.Supprimer(k.Element);
        EXPECT_EQ(k.Cote == L::Origine ? c.Origine() : c.Destination(), k.Reste) << k.Element;
        // For 30, the selected rows hold 10, 30 and 40. After the removal, 10 is still row 2 and
        // 40 moves from row 5 to row 4.
        EXPECT_EQ(c.Selection(k.Cote), k.Selection) << k.Element;
    }
}

TEST(SkinTransfert, DoubleClicEtClicSurUneLigne)
{
    TrControle c({1, 3, 5, 7});
    int32_t selectionsOrigine = 0;
    c.T.SurSelectionOrigine = [&](QObject*) { ++selectionsOrigine; };
    TVelloriaListe* grille = c.Li(L::Origine).Liste();
    c.Selectionner(L::Destination, {});
    // A click selects the row, empties the other list's selection and tells the owner.
    c.T.AjouterDestination(99);
    // The new element needs its row in the grid before that row can be selected.
    c.T.Actualiser();
    c.Selectionner(L::Destination, {1});
    QTest::mouseClick(grille, Qt::LeftButton, {}, c.CentreLigne(L::Origine, 2));
    EXPECT_EQ(c.Selection(L::Origine), QList<uint32_t>{2});
    EXPECT_TRUE(c.Selection(L::Destination).isEmpty());
    // At least one, because the test does not fix how many notifications a single click produces.
    EXPECT_GE(selectionsOrigine, 1);
    EXPECT_TRUE(c.T.BoutonAjouter()->isEnabled());

    // Without this pause, the next press could be joined to the click above and counted as part of
    // its double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(grille, Qt::LeftButton, {}, c.CentreLigne(L::Origine, 3));
    // Row 3 holds 5, which goes after the 99 already there: a double click moves its row as ">>"
    // would.
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{99, 5}));
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 3, 7}));
    EXPECT_TRUE(c.Selection(L::Origine).isEmpty());
}

namespace {

// A drag of rows from one list of the control to a point of a list (grid coordinates), released there.
void TrGlisser(TrControle& C, L ADepuis, int32_t ALigne, L AVers, QPoint AArrivee)
{
    TVelloriaListe& depart = *C.Li(ADepuis).Liste();
    TVelloriaListe& arrivee = *C.Li(AVers).Liste();
    // Sets a known threshold of 4 pixels, so that the first move of 6 is sure to start a drag. The
    // move is horizontal and stays on the row pressed.
    depart.SetToleranceClic(QSize(4, 4));
    const QPoint p = C.CentreLigne(ADepuis, ALigne);
    QTest::mousePress(&depart, Qt::LeftButton, {}, p);
    QTest::mouseMove(&depart, p + QPoint(6, 0));
    QTest::mouseMove(&arrivee, AArrivee);
    QTest::mouseRelease(&arrivee, Qt::LeftButton, {}, AArrivee);
    // A drag still under way after the release would disturb the next gesture, so it is ended
    // here.
    if (TGestionnaireGlisser::Courant()) TGestionnaireGlisser::Courant()->Annuler();
    QCoreApplication::processEvents();
}

} // namespace

TEST(SkinTransfert, GlisserEntreLesListesEtDansLaDestination)
{
    TrControle c({1, 3, 5, 7}, {10, 20, 30});
    // The drags go from one grid to another by screen position, which means little until the
    // window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.T));
    const auto titre = [](QObject*, int32_t, int32_t ARow) { return QStringLiteral("Ligne %1").arg(ARow); };
    c.T.SurInfoDragOrigine = titre;
    c.T.SurInfoDragDestination = titre;
    QList<QPair<uint32_t, uint32_t>> appels;
    OrdonnerDestination(c, appels);

    // Origin rows dropped on the destination pass as ">>" would make them.
    TrGlisser(c, L::Origine, 2, L::Destination, c.CentreLigne(L::Destination, 1));
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{10, 20, 30, 3}));
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 5, 7}));
    // A destination row dropped on the origin comes back.
    TrGlisser(c, L::Destination, 1, L::Origine, c.CentreLigne(L::Origine, 1));
    // 10 is sorted into the origin after 7, although it was dropped on the first row.
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 5, 7, 10}));
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{20, 30, 3}));
    // Inside the destination: row 3 dropped on row 1 moves up by two through the owner.
    TrGlisser(c, L::Destination, 3, L::Destination, c.CentreLigne(L::Destination, 1));
    EXPECT_EQ(appels, (QList<QPair<uint32_t, uint32_t>>{{3, 20}}));   // one call: the row and its target
    EXPECT_EQ(c.Destination(), (QList<uint32_t>{3, 20, 30}));
    EXPECT_EQ(c.Selection(L::Destination), QList<uint32_t>{1});
    // Dragged within the origin: refused, nothing moves.
    TrGlisser(c, L::Origine, 1, L::Origine, c.CentreLigne(L::Origine, 3));
    EXPECT_EQ(c.Origine(), (QList<uint32_t>{1, 5, 7, 10}));
}

// Calls DragInfos directly, with no mouse, and checks the whole answer given for a hover: accepted
// or not, action, hint and line drawn.
TEST(SkinTransfert, CeQuUnDepotFeraitAuDessusDesListes)
{
    TrControle c({1, 3}, {10, 20, 30});
    QWidget* gO = c.Li(L::Origine).Liste();
    QWidget* gD = c.Li(L::Destination).Liste();
    QWidget autre;
    bool premiereQuestion = true, secondeQuestion = true;
    // The same callback answers two questions: equal rows ask whether the row may move at all,
    // different rows whether it may go to that place. One flag for each lets a case refuse just
    // one.
    c.T.OnAcceptMove = [&](QObject*, int32_t AO, int32_t AN) { return AO == AN ? premiereQuestion : secondeQuestion; };
    using A = TDragAction;
    using P = TDragControlVelloria::TDropLinePosition;
    // One hover: the widget dragged from, the list under the pointer, the two cells, and the
    // answer expected. An origin of -1, -1 stands for a drag that did not start in the list under
    // the pointer.
    struct Cas
    {
        const char* Nom;
        QWidget* Source;
        L Sur;
        TListCoord Origine, Cible;
        std::function<void()> Preparer;
        bool Accepte;
        A Action;
        QString Hint;
        P Ligne;
    };
    const QString defaut;
    // The cases depend on their order, since Preparer changes shared selections and flags. "ligne
    // fixée" clears the first flag, the next case restores it and clears the second, and the last
    // one relies on that.
    const Cas cas[] = {
        {"gauche vers droite", gO, L::Destination, {-1, -1}, {0, 1}, [&] { c.Selectionner(L::Origine, {1}); }, true,
         A::dlaDeplacement, QStringLiteral("Ajouter les lignes sélectionnées de la liste de gauche"), P::dlpNone},
        {"gauche sans sélection", gO, L::Destination, {-1, -1}, {0, 1}, [&] { c.Selectionner(L::Origine, {}); }, false,
         A::dlaDeplacement, QStringLiteral("Ces lignes ne peuvent pas être ajoutées"), P::dlpNone},
        {"droite vers gauche", gD, L::Origine, {-1, -1}, {0, 1}, [&] { c.Selectionner(L::Destination, {2}); }, true,
         A::dlaDeplacement, QStringLiteral("Retirer les lignes sélectionnées de la liste de droite"), P::dlpNone},
        {"droite sans sélection", gD, L::Origine, {-1, -1}, {0, 1}, [&] { c.Selectionner(L::Destination, {}); }, false,
         A::dlaDeplacement, QStringLiteral("Ces lignes ne peuvent pas être retirées de la liste de droite"), P::dlpNone},
        {"ailleurs vers gauche", &autre, L::Origine, {-1, -1}, {0, 1}, [] {}, false, A::dlaAucun, defaut, P::dlpNone},
        {"vers le haut", gD, L::Destination, {0, 3}, {0, 1}, [&] { c.Selectionner(L::Destination, {3}); }, true,
         A::dlaChangerPosition, defaut, P::dlpTop},
        {"vers le bas", gD, L::Destination, {0, 1}, {0, 3}, [&] { c.Selectionner(L::Destination, {1}); }, true,
         A::dlaChangerPosition, defaut, P::dlpBottom},
        {"sous la dernière", gD, L::Destination, {0, 1}, {0, 4}, [] {}, false, A::dlaAucun, defaut, P::dlpNone},
        {"hors de la liste", gD, L::Destination, {0, 1}, {-1, -1}, [] {}, false, A::dlaAucun, defaut, P::dlpNone},
        {"ligne fixée", gD, L::Destination, {0, 2}, {0, 1}, [&] { premiereQuestion = false; }, false,
         A::dlaChangerPosition, QStringLiteral("Cette ligne ne peut pas être déplacée"), P::dlpNone},
        {"place refusée, une ligne", gD, L::Destination, {0, 2}, {0, 1},
         [&] { premiereQuestion = true; secondeQuestion = false; c.Selectionner(L::Destination, {2}); }, false,
         A::dlaChangerPosition, QStringLiteral("Cette ligne ne peut pas être déposée ici"), P::dlpNone},
        {"place refusée, deux lignes", gD, L::Destination, {0, 2}, {0, 1}, [&] { c.Selectionner(L::Destination, {2, 3}); },
         false, A::dlaChangerPosition, QStringLiteral("Ces lignes ne peuvent pas être déposées ici"), P::dlpNone},
    };
    for (const Cas& k : cas) {
        k.Preparer();
        TDragControlVelloria objet(k.Source, TDragAction::dlaDeplacement);
        // A leftover text, so that a handler that forgets to set or clear the hint is noticed.
        objet.Hint = QStringLiteral("avant");
        objet.SetLookDragAction(TDragAction::dlaDeplacement);
        c.Li(k.Sur).DragInfos(&objet, TDragState::dsDragMove, k.Origine, k.Cible);
        EXPECT_EQ(objet.AcceptDrag(), k.Accepte) << k.Nom;
        EXPECT_EQ(objet.LookDragAction(), k.Action) << k.Nom;
        // Leaves out a single case, the foreign widget over the origin, where the hint is not
        // checked.
        if (k.Action != A::dlaAucun || k.Sur == L::Destination) {
            EXPECT_EQ(objet.Hint, k.Hint) << k.Nom;
        }
        EXPECT_EQ(objet.OverlayLine, k.Ligne) << k.Nom;
    }
}
