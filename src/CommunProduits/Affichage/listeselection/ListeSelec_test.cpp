// The selection list frame on a real panel, offscreen: options and initialisation, sizing and
// the grouping bar, filling, checks and choices.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"

#include <QApplication>
#include <QVBoxLayout>
#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace EssaiListeSelec;
using O = TypeOptionListeSelec;
using E = TypeEtatCoche;

namespace {

// Test bench holding a content, a container and the list under test. Members are destroyed in
// reverse order of declaration, so the list goes first, while the content and container it points
// to still exist. Keep Liste last.
struct TBanc
{
    TPropre<TContenuEssai> Contenu = NouveauContenu();
    RefPtr<TContainerEssai> Container{NewObject<TContainerEssai>()};
    std::unique_ptr<TListeSelec> Liste;

    // The row count and states are put on the content before SetContenu hands it to the list, so
    // the list is set up from the values of the test. AContainer false gives a list with no
    // container, which then sizes itself. The check is an EXPECT because the fatal ASSERT macros
    // contain a return that a constructor does not accept.
    explicit TBanc(TypeOptionsListeSelec AOptions, QList<E> AEtats = {}, int32_t ANb = 5, bool AContainer = true)
    {
        Contenu->Nb = ANb;
        Contenu->Etats = AEtats;
        Liste = NouvelleListe(false, AContainer ? Container.Get() : nullptr);
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
    }
    TListeSelec& L() { return *Liste; }
};

// A screen's frame whose own construction fails after the list's.
class TListeDefaillante : public TListeSelec
{
public:
    TListeDefaillante(QWidget* AOwner, IContainerListeSelec* AContainer) : TListeSelec(AOwner, AContainer, true)
    {
        // The base class is fully constructed by now, so C++ runs its destructor while the
        // exception unwinds, but not the destructor of this class. Whatever the list acquired in
        // its own constructor has to be released there.
        throw std::runtime_error("écran incomplet");
    }
};

}   // namespace

// ---------------------------------------------------------------- options and initialisation

TEST(ListeSelec, OptionsOfACheckListDependOnRowSelection)
{
    auto liste = NouvelleListe();
    // Without cSelecSupprPoubelle, a check list gives up row selection: multi-selection is
    // withdrawn although requested, and cSelecSansColorierSelection is added although not
    // requested. The second call below adds that option and gets the opposite result on both
    // points.
    liste->SetOptions({O::cSelecAvecCheck, O::cSelecAvecMultiSelection});
    EXPECT_TRUE(liste->AvecOption(O::cSelecSansColorierSelection));
    EXPECT_FALSE(liste->AvecOption(O::cSelecAvecMultiSelection));
    EXPECT_FALSE(liste->CocheAvecSelection());

    liste->SetOptions({O::cSelecAvecCheck, O::cSelecSupprPoubelle, O::cSelecAvecMultiSelection});
    EXPECT_FALSE(liste->AvecOption(O::cSelecSansColorierSelection));
    EXPECT_TRUE(liste->AvecOption(O::cSelecAvecMultiSelection));
    EXPECT_TRUE(liste->CocheAvecSelection());
    // Checked at compile time: a set that outgrows 32 bits stops the build instead of failing a
    // run.
    static_assert(sizeof(TypeOptionsListeSelec) == 4, "the 28 options in a 32-bit flag set");
}

TEST(ListeSelec, DialogAndScreenFramesDiffer)
{
    auto dialogue = NouvelleListe(false);
    auto ecran = NouvelleListe(true);
    // The argument of NouvelleListe chooses the frame: false gives the dialog, capped at 25
    // displayed lines and without the export button, true the screen, whose INT_MAX amounts to no
    // cap.
    EXPECT_EQ(dialogue->FInfosColonnes.NbLignesAfficheesMax, 25);
    EXPECT_FALSE(dialogue->ListeChoix->GetAvecBouton(TypeBoutonInterne::bExport));
    EXPECT_EQ(ecran->FInfosColonnes.NbLignesAfficheesMax, INT_MAX);
    EXPECT_TRUE(ecran->ListeChoix->GetAvecBouton(TypeBoutonInterne::bExport));
    EXPECT_EQ(ecran->ListeChoix->GetScrollBars(), TScrollStyle::ssVertical);
    for (TListeSelec* l : {dialogue.get(), ecran.get()}) {
        EXPECT_EQ(l->LabelPar->Caption(), QStringLiteral("Regrouper par :"));
        EXPECT_EQ(l->GetNomColonne(0), QStringLiteral("TListeSelec_0")) << "the declared class name";
        // The scroll timer exists from construction but must not be running while there is nothing
        // to scroll.
        ASSERT_NE(l->TimerScroll(), nullptr);
        EXPECT_FALSE(l->TimerScroll()->isActive());
        EXPECT_EQ(l->GetContenu(), nullptr);
    }
}

TEST(ListeSelec, CreationLineTitleRowsAndCheckColumn)
{
    TBanc b({O::cSelecAvecCheck, O::cSelecAvecLigneNouveau, O::cSelecParseurSurColonneDeTri});
    b.L().DefinirLignesTitre({1.0, 1.0});
    b.L().InitialiserListe();
    EXPECT_EQ(b.L().ListeChoix->GetFixedRows(), 3);
    EXPECT_EQ(b.L().ListeChoix->GetLibelleCreationCourt(), QStringLiteral("Nouveau"));
    EXPECT_EQ(b.L().ListeChoix->GetLibelleCreationLong(), QStringLiteral("Nouveau"));
    EXPECT_TRUE(b.L().ListeChoix->GetOkTOptions().Contient(TOkTOption::AvecCreation));
    // The option was requested in the bench and is withdrawn by the initialisation, so options
    // read before InitialiserListe may differ from those in force afterwards.
    EXPECT_FALSE(b.L().AvecOption(O::cSelecParseurSurColonneDeTri)) << "no sort column";
    EXPECT_EQ(b.L().ListeChoix->GetLargeurColonne(QStringLiteral("Check")), 18);
    EXPECT_EQ(b.L().ListeChoix->GetRangColonne(QStringLiteral("Check")), 1);
    EXPECT_TRUE(b.L().ListeChoix->GetAvecColonneCoche());
    EXPECT_EQ(b.L().LigneContenuEnLigneListe(0), 3);
    EXPECT_TRUE(b.L().EstLigneNouveau(-1));
    EXPECT_FALSE(b.L().EstLigneHorsContenu(-1));
    EXPECT_TRUE(b.L().EstLigneHorsContenu(-2));
}

TEST(ListeSelec, AHalfBuiltFrameIsCleanedWhenItsConstructionRaises)
{
    QWidget parent;
    RefPtr<TContainerEssai> container(NewObject<TContainerEssai>());
    // The count is taken before the attempt, because the RefPtr of the test already holds a
    // reference of its own; only the difference shows a leak.
    const int32_t refs = container->NbReferences();
    EXPECT_THROW(NewObject<TListeDefaillante>(&parent, container.Get()), std::runtime_error);
    // A child widget that survived the failed construction would still be attached to the parent,
    // so an empty child list shows that nothing was left behind.
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(container->NbReferences(), refs) << "the container reference released";
}

// ---------------------------------------------------------------- sizing and grouping bar

TEST(ListeSelec, IdealHeightCountsEveryRowOnAScreenAndAtMost25InADialog)
{
    auto contenu = NouveauContenu();
    contenu->Nb = 40;
    auto dialogue = NouvelleListe(false);
    auto ecran = NouvelleListe(true);
    ASSERT_TRUE(dialogue->SetContenu(contenu.get(), {}));
    ASSERT_TRUE(ecran->SetContenu(contenu.get(), {}));
    for (TListeSelec* l : {dialogue.get(), ecran.get()}) {
        // Both lists get the same row height and scroll bars, which leaves the cap on displayed
        // lines as the difference between their heights.
        l->ListeChoix->SetDefaultRowHeight(18);
        l->ListeChoix->SetScrollBars(TScrollStyle::ssVertical);
        l->AjusterTaille();
    }
    // One row takes its 18 pixels plus the grid line. With 40 lines and a cap of 25, the dialog
    // must come out 40 - 25 = 15 such steps shorter than the screen.
    const int32_t pas = 18 + ecran->ListeChoix->GetListLineWidth();
    EXPECT_EQ(ecran->GetHauteurIdeale(), ecran->ListeChoix->GetHauteurIdeale());
    EXPECT_EQ(dialogue->GetHauteurIdeale(), dialogue->ListeChoix->GetHauteurIdeale() - 15 * pas);
    EXPECT_EQ(ecran->GetHauteurIdeale() - dialogue->GetHauteurIdeale(), 15 * pas);
}

TEST(ListeSelec, TitleRowFactors)
{
    TBanc b({});
    b.L().ListeChoix->SetDefaultRowHeight(18);
    // A factor multiplies the default row height: 1.5 x 18 gives the 27 pixels of row 1. Row 0 is
    // given 23 by hand before AjusterTaille, a value no factor would produce from 18, so finding
    // it again shows that the row was left alone.
    b.L().DefinirLignesTitre({0.0, 1.5});
    b.L().ListeChoix->SetRowHeights(0, 23);
    b.L().AjusterTaille();
    EXPECT_EQ(b.L().ListeChoix->GetRowHeights(0), 23) << "factor 0 keeps the list's own height";
    EXPECT_EQ(b.L().ListeChoix->GetRowHeights(1), 27);
}

TEST(ListeSelec, StretchingColumns)
{
    TBanc b({});
    // A negative width marks a column that stretching must not touch. It still uses up room: 400 -
    // 60 leaves 340 for column 0. The sign stays in the frame's record, while the grid receives
    // the absolute value 60.
    b.L().DefinirColonnes({0, 1}, {100, -60}, {}, {});
    b.L().EtirerColonnes(400, true, 0);
    EXPECT_EQ(b.L().GetLargeurCourante(0), 340);
    EXPECT_EQ(b.L().GetLargeurCourante(1), -60) << "a fixed column keeps its width and its sign";
    EXPECT_EQ(b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(0)), 340);
    EXPECT_EQ(b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(1)), 60);

    // 300 over 200 + 10 + 200: the second would get 7, under the 10 pixels of a column
    b.L().DefinirColonnes({0, 1, 2}, {200, 5, 200}, {}, {});
    EXPECT_EQ(b.L().GetLargeurDemandee(1), 10) << "raised to the smallest width";
    // These values are read after DefinirColonnes and before stretching, since the columns that
    // stretching gives up on must keep exactly what they had.
    const int32_t avant1 = b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(1));
    const int32_t avant2 = b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(2));
    const int32_t largeur2 = b.L().GetLargeurCourante(2);
    b.L().EtirerColonnes(300, true, 0);
    // The widths add up to 410, so column 0 gets 200 x 300 / 410 = 146. Column 1 would get 10 x
    // 300 / 410 = 7, below the minimum, and the distribution ends there: columns 1 and 2 stay as
    // they were.
    EXPECT_EQ(b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(0)), 146);
    EXPECT_EQ(b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(1)), avant1);
    EXPECT_EQ(b.L().ListeChoix->GetLargeurColonne(b.L().GetNomColonne(2)), avant2);
    EXPECT_EQ(b.L().GetLargeurCourante(2), largeur2);
    // what stretching left undistributed is recorded on the last stretched column
    EXPECT_EQ(b.L().GetLargeurCourante(0), 300);
}

TEST(ListeSelec, PlacementWithoutContainerFollowsAlign)
{
    TBanc b({O::cSansAjusterLargeurAuto}, {}, 3, false);
    b.L().DefinirColonnes({0}, {100}, {}, {});
    b.L().resize(333, 222);
    // With alClient the size belongs to the parent, so AjusterTaille changes neither dimension.
    // With alLeft the height is still imposed, but the width becomes the ideal one.
    b.L().SetAlign(TAlign::alClient);
    b.L().AjusterTaille();
    EXPECT_EQ(b.L().size(), QSize(333, 222));
    b.L().SetAlign(TAlign::alLeft);
    b.L().AjusterTaille();
    EXPECT_EQ(b.L().height(), 222);
    EXPECT_EQ(b.L().width(), b.L().GetLargeurIdeale());
    // Guards the previous check: if the ideal width happened to be 333, a list that was never
    // resized would pass too.
    EXPECT_NE(b.L().width(), 333);

    // with a container, the container decides
    TBanc c({});
    c.L().AjusterTaille();
    // The list does not have to resize itself here; it passes its ideal width and height to the
    // container, which records them in Taille.
    EXPECT_EQ(c.Container->Taille, QSize(c.L().GetLargeurIdeale(), c.L().GetHauteurIdeale()));
}

// A screen's list laid out in its panel and placed there again keeps filling the panel: it is not
// taken out of the panel's layout and left at the width of its columns.
TEST(ListeSelec, AListPlacedInTheParentThatLaysItOutFollowsThatParentsSize)
{
    QWidget panel;
    panel.resize(400, 300);
    const RefPtr<TContainerEssai> container(NewObject<TContainerEssai>());
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(&panel, container.Get()));
    auto* disposition = new QVBoxLayout(&panel);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(liste.get());
    // The columns total 1800 pixels, far from either panel width, so a list sized by its columns
    // cannot be mistaken for one that follows its panel.
    liste->DefinirColonnes({0, 1, 2}, {600, 600, 600}, {}, {});
    liste->Placer(&panel, 0, 0);
    panel.show();
    panel.resize(700, 500);
    // Qt applies layout changes through posted events, so the queue is emptied before the size is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(liste->parentWidget(), &panel);
    EXPECT_EQ(liste->size(), QSize(700, 500)) << "the list keeps its own size instead of its panel's";

    // placed in another parent, it moves there at the position given
    QWidget autre;
    liste->Placer(&autre, 5, 7);
    EXPECT_EQ(liste->parentWidget(), &autre);
    EXPECT_EQ(liste->pos(), QPoint(5, 7));
    // The list is now a child of autre, which is declared after the unique_ptr and so destroyed
    // before it. Without this reset, autre would delete its child and the unique_ptr would delete
    // it a second time.
    liste.reset();
}

TEST(ListeSelec, MinimumHeightIsComputedOnceThenAgainAfterSetHauteurMin0)
{
    TBanc b({}, {}, 2);
    b.L().ListeChoix->SetDefaultRowHeight(18);
    // Called for its effect: computing the ideal height also fixes the minimum height when that is
    // still 0.
    b.L().GetHauteurIdeale();
    const int32_t m1 = b.L().HauteurMin();
    ASSERT_GT(m1, 0);
    // A taller frame raises the minimum number of lines. The assertion that n exceeds 2 matters,
    // because otherwise an unchanged minimum height would prove nothing.
    b.L().resize(300, 600);
    const int32_t n = b.L().CalculerNbLignesMin();
    ASSERT_GT(n, 2);
    b.L().GetHauteurIdeale();
    EXPECT_EQ(b.L().HauteurMin(), m1) << "computed once";
    // Zero stands for "not computed yet", so the next GetHauteurIdeale works the minimum out
    // again. The result grows by n - 2 rows, each of 18 pixels plus the grid line.
    b.L().SetHauteurMin(0);
    b.L().GetHauteurIdeale();
    EXPECT_EQ(b.L().HauteurMin(), m1 + (n - 2) * (18 + b.L().ListeChoix->GetListLineWidth()));
}

TEST(ListeSelec, TheGroupingBarShowsAndCountsOnlyWithItems)
{
    TBanc b({}, {}, 3, false);
    // Both ideal sizes are measured without the bar, to serve as a reference once it appears and
    // again after it has been emptied.
    const int32_t h = b.L().GetHauteurIdeale();
    const int32_t l = b.L().GetLargeurIdeale();
    EXPECT_FALSE(b.L().PanelTri->isVisible());
    int32_t appels = 0, position = -1;
    // Filling selects position 1 in the combo box, yet the callback must stay silent, or loading
    // the choices would regroup the list as if the user had asked for it.
    b.L().RemplirRegroupement({QStringLiteral("Aucun"), QStringLiteral("Famille")}, 1,
                              [&](TListeSelec*, int32_t p) { ++appels, position = p; });
    EXPECT_EQ(appels, 0) << "filling is no change";
    EXPECT_TRUE(b.L().PanelTri->isVisible());
    EXPECT_EQ(b.L().GetHauteurIdeale(), h + b.L().PanelTri->height());
    EXPECT_GE(b.L().GetLargeurIdeale(), b.L().ComboBoxTri->x() + b.L().ComboBoxTri->width());
    EXPECT_GE(b.L().GetLargeurIdeale(), l);
    EXPECT_GT(b.L().ComboBoxTri->x(), b.L().LabelPar->x() + b.L().LabelPar->width());
    // A change of index after filling does reach the callback, once and with the new position.
    b.L().ComboBoxTri->setCurrentIndex(0);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(position, 0);
    b.L().RemplirRegroupement({}, 0, nullptr);
    EXPECT_FALSE(b.L().PanelTri->isVisible());
    EXPECT_EQ(b.L().GetHauteurIdeale(), h);
}

// ---------------------------------------------------------------- checks and choices

TEST(ListeSelec, ClicksOnChecksAgainstInitialStates)
{
    struct TCas
    {
        const char* Nom;
        E Initial;
        int32_t Clics;
        // Expected differences from the initial state, not the lines currently checked: a line
        // that has returned to its initial state is in neither set.
        TypeLignesSelec Ajoutees, Retirees;
        E Etat;
    };
    // A checked or unchecked line alternates between two states, whereas an initially mixed one
    // goes through three: checked, recorded as added, then unchecked, recorded as removed, then
    // mixed again with nothing recorded. The pseudo states ignore clicks altogether.
    const TCas cas[] = {
        {"checked, unchecked", E::cEtatCoche, 1, {}, {0}, E::cEtatDecoche},
        {"checked, unchecked, checked again", E::cEtatCoche, 2, {}, {}, E::cEtatCoche},
        {"mixed, added", E::cEtatMixte, 1, {0}, {}, E::cEtatCoche},
        {"mixed, added, removed", E::cEtatMixte, 2, {}, {0}, E::cEtatDecoche},
        {"mixed, three clicks back to mixed", E::cEtatMixte, 3, {}, {}, E::cEtatMixte},
        {"unchecked, added", E::cEtatDecoche, 1, {0}, {}, E::cEtatCoche},
        {"pseudo-checked does not react", E::cEtatPseudoCoche, 1, {}, {}, E::cEtatPseudoCoche},
        {"pseudo-mixed does not react", E::cEtatPseudoMixte, 2, {}, {}, E::cEtatPseudoMixte},
    };
    for (const TCas& c : cas) {
        // Each case gets its own bench, so the sets recorded by one case cannot leak into the
        // next.
        TBanc b({O::cSelecAvecCheck}, {c.Initial, E::cEtatDecoche});
        for (int32_t i = 0; i < c.Clics; ++i) b.L().BasculerCoche(0, 0);
        EXPECT_EQ(b.L().GetLignesAjoutees(), c.Ajoutees) << c.Nom;
        EXPECT_EQ(b.L().GetLignesRetirees(), c.Retirees) << c.Nom;
        EXPECT_EQ(b.L().GetEtatCoche(0), c.Etat) << c.Nom;
    }

    // unchecking a pseudo-checked line records nothing, a mixed one records it as removed
    TBanc b({O::cSelecAvecCheck}, {E::cEtatPseudoCoche, E::cEtatMixte});
    b.L().AffecterEtatCocheLigne(0, 0, 0, true);
    b.L().AffecterEtatCocheLigne(1, 0, 0, true);
    EXPECT_EQ(b.L().GetLignesRetirees(), (TypeLignesSelec{1}));
    EXPECT_TRUE(b.L().GetLignesAjoutees().isEmpty());
    EXPECT_TRUE(b.L().AvecChoix()) << "the pseudo-check still counts";
    EXPECT_EQ(b.L().GetLibelleSelectionAvecCheck(), QStringLiteral("1"));
}

TEST(ListeSelec, ChoiceWithoutCheckIsTheAddedSetInIncreasingOrder)
{
    TBanc b({O::cSelecAvecMultiSelection}, {}, 6);
    // The lines are given out of order on purpose. Without checks the choice is held in the added
    // set, which comes back sorted, and since no line starts checked the removed set stays empty.
    b.L().SetLignesChoisies({4, 1, 3});
    EXPECT_EQ(b.L().GetLignesChoisies(), (TypeLignesSelec{1, 3, 4}));
    EXPECT_EQ(b.L().GetLignesSelectionnees(), (TypeLignesSelec{1, 3, 4})) << "mirrored as selected rows";
    EXPECT_TRUE(b.L().GetLignesRetirees().isEmpty());
    // A new choice replaces the previous one instead of adding to it: 1 and 4 disappear.
    b.L().SetLignesChoisies({3});
    EXPECT_EQ(b.L().GetLignesChoisies(), (TypeLignesSelec{3}));
}

TEST(ListeSelec, CheckingALineUnchecksItsIncompatibleLinesInOnePass)
{
    // every line with a box (the recorded states tell which lines can be checked), then a line
    // without a box, initially checked by the content, which must be examined too
    for (const bool ligneSansCoche : {false, true}) {
        auto contenu = NouveauContenu();
        contenu->Etats = {E::cEtatDecoche, E::cEtatCoche, E::cEtatDecoche, E::cEtatDecoche, E::cEtatCoche};
        if (ligneSansCoche) contenu->SansCoche = {4};
        contenu->Incompatibles = {{0, 1}, {0, 4}, {2, 3}};
        RefPtr<TContainerEssai> container(NewObject<TContainerEssai>());
        auto liste = NouvelleListe(false, container.Get());
        ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAvecCheck}));
        liste->BasculerCoche(3, 0);
        contenu->NbMettreAJourLignes = 0;
        const int32_t changements = container->NbChangements;
        liste->BasculerCoche(0, 0);
        EXPECT_EQ(liste->GetLignesChoisies(), (TypeLignesSelec{0, 3})) << ligneSansCoche;
        EXPECT_EQ(liste->GetLignesRetirees(), (TypeLignesSelec{1, 4})) << ligneSansCoche;
        EXPECT_EQ(contenu->NbMettreAJourLignes, 1) << "one follow-up for the click";
        EXPECT_EQ(container->NbChangements, changements + 1);
    }
}

TEST(ListeSelec, AContentDeclaringNoIncompatibilityIsNotAskedOnEachCheck)
{
    // lines 1 and 4 checked when line 0 is checked: the default examines them, a content that
    // declares none is never asked, and both leave the checks as they are
    for (const bool declare : {true, false}) {
        TBanc b({O::cSelecAvecCheck}, {E::cEtatDecoche, E::cEtatCoche, E::cEtatDecoche, E::cEtatMixte});
        b.Contenu->DeclareIncompatibilites = declare;
        b.L().BasculerCoche(4, 0);
        b.Contenu->NbSontCompatibles = 0;
        b.L().BasculerCoche(0, 0);
        EXPECT_EQ(b.Contenu->NbSontCompatibles, declare ? 3 : 0) << declare;
        EXPECT_EQ(b.L().GetLignesChoisies(), (TypeLignesSelec{0, 1, 4})) << declare;
    }
}

TEST(ListeSelec, ValidationReportsTheStateReached)
{
    TBanc b({O::cSelecAvecCheck});
    b.L().BasculerCoche(2, 0);
    // When the content takes the choice, Valider reports 3 and stops there: no refill takes place
    // and the added set is kept.
    b.Contenu->Memoriser = true;
    const int32_t remplissages = b.Contenu->NbRemplir;
    b.L().Valider();
    EXPECT_EQ(b.Container->Resultats, (QList<int32_t>{3}));
    EXPECT_EQ(b.L().GetLignesAjoutees(), (TypeLignesSelec{2})) << "nothing changed";
    EXPECT_EQ(b.Contenu->NbRemplir, remplissages);

    // When the content does not take it, a refill follows and decides the result: 2 if it fails, 0
    // if it succeeds.
    b.Contenu->Memoriser = false;
    b.Contenu->EchecRemplissage = true;
    b.L().Valider();
    EXPECT_EQ(b.Container->Resultats.last(), 2);

    b.Contenu->EchecRemplissage = false;
    b.L().Valider();
    EXPECT_EQ(b.Container->Resultats.last(), 0);

    // a content that raises did not take the choice: failure, and the exception goes on
    b.Contenu->AvantMemoriser = [] { throw EArgumentException(QStringLiteral("base indisponible")); };
    // The container hears of the failure before the exception leaves Valider, so its results now
    // read 3, 2, 0, 2.
    EXPECT_THROW(b.L().Valider(), EArgumentException);
    EXPECT_EQ(b.Container->Resultats.last(), 2);
    EXPECT_EQ(b.Container->Resultats.size(), 4);

    // pure editing tells the container nothing
    b.Contenu->AvantMemoriser = nullptr;
    b.L().SetOptions({O::cSelecAvecCheck, O::cSelecEditionPure});
    b.L().Valider();
    EXPECT_EQ(b.Container->Resultats.size(), 4);
}

TEST(ListeSelec, TheGridIsToldOnlyOfRowsItDoesNotShowYet)
{
    // each change of the grid's selection repaints it at once: a refill keeping the choice it
    // already shows must not, while a different choice or a grid changed meanwhile must
    TBanc b({O::cSelecAvecMultiSelection}, {}, 6);
    TVelloriaListe* grille = b.L().ListeChoix->Liste();
    int32_t changements = 0;
    b.L().ListeChoix->SurSelection = [&](QObject*) { ++changements; };
    b.L().SetChoix({2}, {});
    EXPECT_EQ(changements, 1);
    ASSERT_TRUE(b.L().Actualiser(true));
    b.L().SetChoix({2}, {});
    EXPECT_EQ(changements, 1);
    EXPECT_EQ(b.L().GetLignesSelectionnees(), (TypeLignesSelec{2}));

    b.L().SetChoix({1, 2}, {});
    EXPECT_EQ(changements, 2);
    EXPECT_EQ(b.L().GetLignesSelectionnees(), (TypeLignesSelec{1, 2}));

    // The selection is changed directly on the grid, without the frame knowing. The comparison
    // therefore has to be made with what the grid really shows, not with the last rows the frame
    // sent to it.
    grille->AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{5});
    ASSERT_TRUE(b.L().Actualiser(true));
    EXPECT_EQ(b.L().GetLignesSelectionnees(), (TypeLignesSelec{1, 2})) << "the frame's choice comes back";

    // The rows already match the choice here, but a column is selected as well. Comparing rows
    // alone would skip the update and leave the column highlighted.
    grille->SetColonneSelectionnee(0, true);
    b.L().SetChoix({1, 2}, {});
    EXPECT_FALSE(grille->ColonneSelectionnee(0)) << "a selected column is cleared as before";
}

TEST(ListeSelec, CollapsingAGroupEmptiesTheSelectedCells)
{
    TBanc b({O::cSelecAvecCheck, O::cSelecAvecMultiSelection, O::cSelecSelectionCellule});
    b.L().ListeChoix->Liste()->SelectionnerCellule({1, 2});
    // Makes sure there is something to empty; otherwise the final zero would hold without any
    // clearing.
    ASSERT_GT(b.L().ListeChoix->Liste()->CellulesSelectionnees().Count(), 0);
    // The test calls the handler that the list has placed on the content, as the content would
    // when a group opens or closes. The last argument is true for expanding, false for collapsing.
    b.Contenu->SurDeploiement(&b.L(), 0, true);   // expanding keeps them
    EXPECT_GT(b.L().ListeChoix->Liste()->CellulesSelectionnees().Count(), 0);
    b.Contenu->SurDeploiement(&b.L(), 0, false);
    EXPECT_EQ(b.L().ListeChoix->Liste()->CellulesSelectionnees().Count(), 0);
    // Emptying the cells must not switch cell selection off in the grid.
    EXPECT_TRUE(b.L().ListeChoix->Liste()->Options().Contient(TListOption::goCellSelect));
}

TEST(ListeSelec, ARefillWithoutKeepingTheSelectionClearsRowsAndCellsButKeepsTheChoice)
{
    TBanc b({O::cSelecAvecCheck, O::cSelecSupprPoubelle, O::cSelecAvecMultiSelection, O::cSelecSelectionCellule},
            {E::cEtatCoche});
    b.L().BasculerCoche(0, 0);
    b.L().BasculerCoche(3, 0);
    b.L().SelectionnerLignes({2, 3});
    ASSERT_EQ(b.L().GetLignesSelectionnees(), (TypeLignesSelec{1, 2}));
    b.L().ListeChoix->Liste()->SelectionnerCellule({1, 2});
    ASSERT_GT(b.L().ListeChoix->Liste()->CellulesSelectionnees().Count(), 0);
    ASSERT_TRUE(b.L().Actualiser(false));
    EXPECT_TRUE(b.L().GetLignesSelectionnees().isEmpty());
    EXPECT_EQ(b.L().ListeChoix->Liste()->CellulesSelectionnees().Count(), 0);
    EXPECT_EQ(b.L().GetLignesAjoutees(), (TypeLignesSelec{3}));
    EXPECT_EQ(b.L().GetLignesRetirees(), (TypeLignesSelec{0}));
    EXPECT_EQ(b.Contenu->RemplirAjoutees, (TypeLignesSelec{3})) << "the content receives the sets";

    // a failed refill leaves the grid, the sets and the count
    b.Contenu->EchecRemplissage = true;
    // The content now announces 50 lines, so a frame that took the new count before knowing
    // whether the refill worked would no longer answer 5.
    b.Contenu->Nb = 50;
    EXPECT_FALSE(b.L().Actualiser(false));
    EXPECT_EQ(b.L().NbLignes(), 5);
    EXPECT_EQ(b.L().GetLignesAjoutees(), (TypeLignesSelec{3}));
}

TEST(ListeSelec, SearchingALineByItsText)
{
    TBanc b({}, {}, 4);
    b.Contenu->Textes = {QStringLiteral("Alice"), QStringLiteral("bernard"), QStringLiteral("Élodie"),
                         QStringLiteral("Zoé")};
    struct TCas
    {
        const char* Texte;
        bool Triee;
        int32_t Attendu;
    };
    // Case is ignored, as BER finds bernard. An unsorted search that finds nothing gives -1, but a
    // sorted one falls back on a position: zz comes after all the names and gives the last line,
    // 3. An empty text gives the first line, and a text longer than the name, such as "Zoé plus",
    // does not match it.
    const TCas cas[] = {
        {"BER", true, 1},   {"ber", false, 1}, {"élo", false, 2}, {"e", true, 2},
        {"zz", true, 3},    {"zz", false, -1}, {"", true, 0},     {"Zoé plus", false, -1},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(b.L().ChercherLigneParTexte(QString::fromUtf8(c.Texte), c.Triee, 0, 0, nullptr), c.Attendu)
            << c.Texte << ' ' << c.Triee;
    // the filter skips lines, the sorted mode's fallback included
    const auto sansDerniere = [](TListeSelec*, int32_t l) { return l != 3; };
    EXPECT_EQ(b.L().ChercherLigneParTexte(QStringLiteral("zz"), true, 0, 0, sansDerniere), 2);
    EXPECT_EQ(b.L().ChercherLigneParTexte(QStringLiteral("a"), true, 1, 0, nullptr), 1);
}

TEST(ListeSelec, ColumnsAndCoordinates)
{
    TBanc b({O::cSelecAvecCheck});
    // The first list holds content column numbers, and column 7 is hidden. With the check column
    // in front, list columns 0, 1 and 2 are the check, 5 and 9, and position 3 does not exist. The
    // hidden column keeps its name and title but takes no position.
    b.L().DefinirColonnes({5, 7, 9}, {40, 50, 60}, {7}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(b.L().ColonneListeEnColonneContenu(0), -1) << "the check column";
    EXPECT_EQ(b.L().ColonneListeEnColonneContenu(1), 5);
    EXPECT_EQ(b.L().ColonneListeEnColonneContenu(2), 9);
    EXPECT_EQ(b.L().ColonneListeEnColonneContenu(3), -1);
    EXPECT_EQ(b.L().ColonneContenuEnColonneListe(9), 2);
    EXPECT_EQ(b.L().GetColonneDeTitre(QStringLiteral("C")), 9);
    EXPECT_EQ(b.L().GetNomColonne(7), QStringLiteral("B"));
    EXPECT_FALSE(b.L().ListeChoix->EstColonneAffichee(QStringLiteral("B")));

    // unequal lengths: an error naming them, nothing changed
    for (const auto& [largeurs, titres] : {std::pair<QList<int32_t>, QStringList>{{40}, {}},
                                           std::pair<QList<int32_t>, QStringList>{{40, 50}, {QStringLiteral("X")}}}) {
        try {
            b.L().DefinirColonnes({1, 2}, largeurs, {}, titres);
            ADD_FAILURE() << "no error";
        } catch (const EArgumentException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("2 colonnes"))) << e.Message().toStdString();
        }
        // The lengths must be checked before anything is stored, since a half-applied definition
        // would leave column ranks and widths out of step.
        EXPECT_EQ(b.L().FInfosColonnes.RangsColonnes, (QList<int32_t>{5, 7, 9}));
        EXPECT_EQ(b.L().GetLargeurDemandee(9), 60);
    }
}

TEST(ListeSelec, ASimpleContentsWidthKeepsASecondVisibleColumn)
{
    auto simple = NouveauContenu<TContenuSelecSimple>();
    auto liste = NouvelleListe();
    liste->DefinirColonnes({0, 1}, {50, 70}, {}, {});
    liste->SetContenuSimple(simple.get(), 4, 2, {O::cSelecAvecCheck, O::cSelecAvecMultiSelection}, 500);
    EXPECT_EQ(liste->GetNbColonnesVisibles(), 2);
    EXPECT_EQ(liste->GetLargeurDemandee(1), 70);
    EXPECT_FALSE(liste->EstListeAvecCoche());
    EXPECT_EQ(liste->GetLignesChoisies(), (TypeLignesSelec{2}));

    auto seule = NouvelleListe();
    // An initial line of -1 means no choice. With a single column the total applies: it receives
    // 500 less what the list uses outside its columns.
    seule->SetContenuSimple(simple.get(), 4, -1, {}, 500);
    EXPECT_EQ(seule->GetNbColonnesVisibles(), 1);
    EXPECT_EQ(seule->GetLargeurDemandee(0), 500 - seule->GetLargeurHorsColonnes());
    EXPECT_TRUE(seule->GetLignesChoisies().isEmpty());
}

TEST(ListeSelec, AContentDestroyedWhileTwoListsShowItLeavesThemWithoutContent)
{
    auto contenu = NouveauContenu();
    auto a = NouvelleListe();
    auto b = NouvelleListe(true);
    ASSERT_TRUE(a->SetContenu(contenu.get(), {O::cSelecAvecCheck}));
    ASSERT_TRUE(b->SetContenu(contenu.get(), {}));
    // Leaves an unsaved check in the first list, so that the content disappears while a choice is
    // still pending.
    a->BasculerCoche(1, 0);
    EXPECT_EQ(contenu->ListesAttachees().size(), 2);
    // The content must detach itself from both lists as it dies. If either kept its pointer, the
    // calls in the loop below would use freed memory.
    contenu.reset();
    for (TListeSelec* l : {a.get(), b.get()}) {
        EXPECT_EQ(l->GetContenu(), nullptr);
        EXPECT_FALSE(l->Actualiser(true));
        // Without a content, validating, checking a line and adjusting the size have to return
        // quietly, and the state of a line reads as unchecked.
        l->Valider();
        l->BasculerCoche(0, 0);
        EXPECT_EQ(l->GetEtatCoche(-1), E::cEtatDecoche);
        l->AjusterTaille();
    }
    a.reset();
    b.reset();

    // a list destroyed first leaves the content, which can be freed afterwards
    auto autre = NouveauContenu();
    auto c = NouvelleListe();
    ASSERT_TRUE(c->SetContenu(autre.get(), {}));
    c.reset();
    EXPECT_TRUE(autre->ListesAttachees().isEmpty());
    auto d = NouvelleListe();
    ASSERT_TRUE(d->SetContenu(autre.get(), {}));
    // Detaching returns the content without freeing it. The unique_ptr of the test still owns it,
    // so the returned pointer must not be deleted.
    EXPECT_EQ(d->DetacherContenu(), autre.get());
    EXPECT_TRUE(autre->ListesAttachees().isEmpty());
}
