/*
 * Exercises skin data, focus, the search for the foreground form, minimum sizes, stacking and
 * scrolling on real Qt widgets. The layout tests build their children through EnfantAligne and
 * compare exact pixel results, so each expected number can be added up from sizes, margins and
 * padding. The skin test registers a manager in the shared extension dictionary and the foreground
 * test declares a main form, so the order of statements matters in both.
 */
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/DictionnaireExtensions.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The child gets a size and an alignment but no position, and the parent owns it, so the tests
// don't delete it.
QWidget* EnfantAligne(QWidget* AParent, TAlign AAlign, int32_t ALargeur, int32_t AHauteur)
{
    auto* w = new QWidget(AParent);
    w->resize(ALargeur, AHauteur);
    DefinirAlignement(w, AAlign);
    return w;
}

// Counts the notifications as well as keeping the last one, so a second call with the same data
// would still be noticed.
struct TNotesSkinForm
{
    int32_t Nb = 0;
    TVWSkinData* Derniere = nullptr;
    void Noter(TVWSkinData* ASkinData)
    {
        ++Nb;
        Derniere = ASkinData;
    }
};

} // namespace

TEST(VWSkinForm, SkinDataFromTheManagerWhenThereIsOne)
{
    // This form has to be made before the manager is registered below, since it checks the case
    // without one.
    std::unique_ptr<TVWSkinForm> sans(CreerFiche<TVWSkinForm>(nullptr));
    EXPECT_EQ(sans->GetVWSkinData(), nullptr);
    EXPECT_FALSE(sans->IsInitialized());

    // Declared before the forms that use it, so it is destroyed after them.
    RefPtr<TGestionSkin> gestion(NewObject<TGestionSkin>(nullptr));
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, static_cast<IGestionSkin*>(gestion.Get()));
    // Built with new rather than CreerFiche so that the handler is in place before
    // TerminerCreation runs.
    std::unique_ptr<TVWSkinForm> avec(new TVWSkinForm(nullptr));
    TNotesSkinForm notes;
    avec->OnPostInitSkinData = TEventInitSkinData::De<&TNotesSkinForm::Noter>(&notes);
    avec->TerminerCreation();
    EXPECT_EQ(avec->GetVWSkinData(), gestion->GetSkinData(1));
    EXPECT_EQ(notes.Nb, 1);
    EXPECT_EQ(notes.Derniere, gestion->GetSkinData(1));
    // Skin number 0 is a real entry, distinct from the entry 1 a form gets when no number is
    // given.
    std::unique_ptr<TVWSkinForm> zero(TVWSkinForm::CreateNewAvecSkin(nullptr, QString(), 0));
    EXPECT_EQ(zero->GetVWSkinData(), gestion->GetSkinData(0));
    // The dictionary is shared by the process: without this, later tests would find a manager too.
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
}

TEST(VWControlsUtils, FocusOnlyWhereItCanGo)
{
    QWidget fenetre;
    auto* visible = new QLineEdit(&fenetre);
    auto* panneau = new QWidget(&fenetre);
    auto* cachee = new QLineEdit(panneau);
    auto* inactive = new QLineEdit(&fenetre);
    inactive->setEnabled(false);
    fenetre.show();
    // Only the panel is hidden, not the edit inside it, so the refusal must come from looking at
    // the ancestors.
    panneau->hide();
    EXPECT_FALSE(SetFocusSiPossible(cachee));
    EXPECT_FALSE(SetFocusSiPossible(inactive));
    EXPECT_FALSE(SetFocusSiPossible(nullptr));
    EXPECT_TRUE(SetFocusSiPossible(visible));
}

TEST(VWControlsUtils, ForegroundFormIsTheUpperModalOne)
{
    TEnvironnementFichesEssai env;
    QWidget principale;
    DefinirFichePrincipale(&principale);
    principale.show();
    EXPECT_EQ(GetFichePremierPlan(nullptr), &principale);
    std::unique_ptr<TVWSkinForm> d1(CreerFiche<TVWSkinForm>(&principale));
    d1->setModal(true);
    d1->show();
    EXPECT_EQ(GetFichePremierPlan(nullptr), d1.get());
    // With d1 left out no modal form remains, so the answer falls back to the main form.
    EXPECT_EQ(GetFichePremierPlan(d1.get()), &principale);
    std::unique_ptr<TVWSkinForm> d2(CreerFiche<TVWSkinForm>(d1.get()));
    d2->setModal(true);
    d2->show();
    EXPECT_EQ(GetFichePremierPlan(nullptr), d2.get());
    // a form that is not modal does not count; a hidden one neither
    std::unique_ptr<TVWSkinForm> libre(CreerFiche<TVWSkinForm>(&principale));
    libre->show();
    EXPECT_EQ(GetFichePremierPlan(nullptr), d2.get());
    d2->hide();
    EXPECT_EQ(GetFichePremierPlan(nullptr), d1.get());
    d2.reset();
    EXPECT_EQ(GetFichePremierPlanOuApplication(), d1.get());
    d1->hide();
    libre->hide();
}

TEST(VWControlsUtils, MinimumSizeFromAlignedChildren)
{
    // The panel is never shown, so isVisible() is false for all its children. The expected sizes
    // require a child hidden on purpose to be told from one that is merely not on screen yet.
    QWidget panneau;
    panneau.resize(300, 300);
    EnfantAligne(&panneau, TAlign::alTop, 120, 30);
    EnfantAligne(&panneau, TAlign::alBottom, 80, 40);
    EXPECT_EQ(CalculerTailleMinimale(&panneau, false).Y, 70);
    QWidget* client = EnfantAligne(&panneau, TAlign::alClient, 150, 100);
    // 30 for the top, 100 for the client and 40 for the bottom.
    EXPECT_EQ(CalculerTailleMinimale(&panneau, false).Y, 170);
    EXPECT_EQ(CalculerTailleMinimale(&panneau, false).X, 150);   // the client is wider than the last top child

    // a hidden child counts for nothing; margins count with the child
    client->hide();
    EXPECT_EQ(CalculerTailleMinimale(&panneau, false).Y, 70);
    // With its margins this child takes 60 + 2 + 4 = 66 across and 25 + 3 + 5 = 33 down. The width
    // of 80 expected below is the bottom child's.
    QWidget* gauche = EnfantAligne(&panneau, TAlign::alLeft, 60, 25);
    DefinirMarges(gauche, true, QMargins(2, 3, 4, 5));
    // left and top children together: tops + max(left heights, client) + bottoms
    EXPECT_EQ(CalculerTailleMinimale(&panneau, false), (TPoint{80, 30 + 33 + 40}));

    // a child container asks for what its own children need, with its padding
    QWidget* conteneur = EnfantAligne(&panneau, TAlign::alTop, 50, 10);
    conteneur->setContentsMargins(5, 5, 5, 5);
    EnfantAligne(conteneur, TAlign::alLeft, 200, 20);
    // The new top child is 50 wide, so the left child's 66 wins.
    EXPECT_EQ(CalculerTailleMinimale(&panneau, false).X, 66 + 0);   // the last top child, without containers
    // The inner child's 200 plus 5 of padding on both sides.
    EXPECT_EQ(CalculerTailleMinimale(&panneau, true).X, 210);

    // unaligned children: their furthest corner
    QWidget libre;
    auto* a = new QWidget(&libre);
    a->setGeometry(10, 20, 30, 40);
    auto* b = new QWidget(&libre);
    b->setGeometry(100, 5, 20, 10);
    // The two values come from different children: 100 + 20 across from b, 20 + 40 down from a.
    EXPECT_EQ(CalculerTailleMinimale(&libre, false), (TPoint{120, 60}));
}

TEST(VWControlsUtils, StackingAlongOneSide)
{
    QWidget parent;
    parent.resize(200, 300);
    parent.setContentsMargins(7, 5, 9, 11);
    QWidget* c1 = EnfantAligne(&parent, TAlign::alTop, 50, 20);
    QWidget* c2 = EnfantAligne(&parent, TAlign::alTop, 50, 30);
    QWidget* c3 = EnfantAligne(&parent, TAlign::alTop, 50, 40);
    // 5 of top padding + 20 + 30 + 40; the null entry is passed over.
    EXPECT_EQ(EmpilerControles({c1, nullptr, c2, c3}), 95);
    EXPECT_EQ(c1->y(), 5);
    EXPECT_EQ(c2->y(), 25);
    EXPECT_EQ(c3->y(), 55);

    c2->hide();
    c2->move(0, 200);
    // Without c2 the sum is 5 + 20 + 40, and c3 moves up to where c2 was.
    EXPECT_EQ(EmpilerControles({c1, c2, c3}), 65);
    EXPECT_EQ(c1->y(), 5);
    EXPECT_EQ(c3->y(), 25);
    EXPECT_EQ(c2->y(), 200);   // a hidden control keeps its place

    // the other sides, from the padding of that side
    QWidget* b1 = EnfantAligne(&parent, TAlign::alBottom, 50, 20);
    QWidget* b2 = EnfantAligne(&parent, TAlign::alBottom, 50, 30);
    // The bottom edge is 300 - 11 = 289; b1 takes 20 and starts at 269, b2 takes 30 and the stack
    // ends at 239.
    EXPECT_EQ(EmpilerControles({b1, b2}), 239);
    EXPECT_EQ(b1->y(), 269);
    QWidget* d1 = EnfantAligne(&parent, TAlign::alRight, 40, 20);
    DefinirMarges(d1, true, QMargins(1, 1, 3, 1));
    // The right edge is 200 - 9 = 191; the margin of 3 and the width of 40 put the control at 148,
    // and its left margin of 1 ends the stack at 147.
    EXPECT_EQ(EmpilerControles({d1}), 147);
    EXPECT_EQ(d1->x(), 148);

    // mixed alignments or parents, or the client side: nothing changes
    QWidget autreParent;
    QWidget* g = EnfantAligne(&parent, TAlign::alLeft, 10, 10);
    // A position no stacking would give, so that the last check notices a move.
    g->move(33, 44);
    QWidget* ailleurs = EnfantAligne(&autreParent, TAlign::alTop, 10, 10);
    QWidget* client = EnfantAligne(&parent, TAlign::alClient, 10, 10);
    EXPECT_EQ(EmpilerControles({g, c1}), 0);
    EXPECT_EQ(EmpilerControles({c1, ailleurs}), 0);
    EXPECT_EQ(EmpilerControles({client}), 0);
    EXPECT_EQ(EmpilerControles({}), 0);
    EXPECT_EQ(g->pos(), QPoint(33, 44));
}

TEST(VWControlsUtils, ScrollingIntoViewThroughNestedAreas)
{
    QScrollArea externe;
    externe.resize(200, 200);
    auto* contenu = new QWidget;
    contenu->resize(200, 1000);
    auto* interne = new QScrollArea(contenu);
    interne->setGeometry(0, 700, 180, 150);
    auto* contenuInterne = new QWidget;
    contenuInterne->resize(160, 1000);
    auto* cible = new QLineEdit(contenuInterne);
    cible->setGeometry(0, 800, 100, 20);
    interne->setWidget(contenuInterne);
    externe.setWidget(contenu);
    externe.show();
    RendreVisibleDansConteneurs(cible);
    // The target starts at 800 in a view about 150 high, so the inner area must scroll well past
    // 600.
    EXPECT_GT(interne->verticalScrollBar()->value(), 600);
    // The inner area starts at 700 and the outer view is at most 200 high, so at 500 or less
    // nothing of it would show.
    EXPECT_GT(externe.verticalScrollBar()->value(), 500);
}
