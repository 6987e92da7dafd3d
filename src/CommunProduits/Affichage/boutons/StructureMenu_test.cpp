#include "CommunProduits/Affichage/boutons/StructureMenu.h"
#include "CommunProduits/Affichage/boutons/UtilAffichageListeActions.h"

#include <QMenu>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The visible texts of a menu, separators as "-", after the menu's own update.
QStringList Lignes(QMenu& AMenu, bool AVisiblesSeulement = true)
{
    if (TAction_RethinkLines* r = ActionRethinkLines(&AMenu)) r->Update();
    QStringList t;
    for (const QAction* a : AMenu.actions())
        if (!AVisiblesSeulement || a->isVisible()) t.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

struct TActions
{
    QObject Proprietaire;
    TAction* Nouvelle(const QString& ATexte)
    {
        auto* a = new TAction(&Proprietaire);
        a->setText(ATexte);
        return a;
    }
};

} // namespace

TEST(StructureMenu, PositionsInASectorStartFollowingAndEnd)
{
    TActions actions;
    TStructureMenu s;
    s.AjouterSecteurs(QStringLiteral("Menu"), {QStringLiteral("S")});
    using P = TypePositionDansSecteur;
    s.AjouterActionMenu(QStringLiteral("S"), actions.Nouvelle(QStringLiteral("fin 1")), P::aLaFin);
    s.AjouterActionMenu(QStringLiteral("S"), actions.Nouvelle(QStringLiteral("suite 1")), P::aLaSuite);
    s.AjouterActionMenu(QStringLiteral("S"), actions.Nouvelle(QStringLiteral("début 1")), P::auDebut);
    s.AjouterActionMenu(QStringLiteral("s"), actions.Nouvelle(QStringLiteral("suite 2")), P::aLaSuite);
    s.AjouterActionMenu(QStringLiteral("S"), actions.Nouvelle(QStringLiteral("fin 2")), P::aLaFin);
    s.AjouterActionMenu(QStringLiteral("S"), actions.Nouvelle(QStringLiteral("début 2")), P::auDebut);
    EXPECT_EQ(s.AjouterActionMenu(QStringLiteral("Absent"), actions.Nouvelle(QStringLiteral("x")), P::aLaFin), -1);
    QMenu menu;
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    EXPECT_EQ(Lignes(menu), QStringList({"début 2", "début 1", "suite 1", "suite 2", "fin 1", "fin 2"}));
}

TEST(StructureMenu, SectorAddedUnderAContainerComesAfterTheWholeBlock)
{
    TActions actions;
    TStructureMenu s;
    s.AjouterSecteurs(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")});
    s.AjouterSecteurs(QStringLiteral("A"), {QStringLiteral("A1")});   // nested in A
    s.AjouterSecteurs(QStringLiteral("Autre"), {QStringLiteral("Z")});
    s.AjouterSecteurs(QStringLiteral("C"), {QStringLiteral("D")});    // later, under C
    const std::vector<int32_t> ordre = {s.NumeroSecteur("C"), s.NumeroSecteur("A"), s.NumeroSecteur("A1"),
                                        s.NumeroSecteur("B"), s.NumeroSecteur("D"), s.NumeroSecteur("Autre"),
                                        s.NumeroSecteur("Z")};
    EXPECT_EQ(s.RangSecteurs(), ordre);
    for (const char* secteur : {"D", "A", "B", "A1", "Z"})
        s.AjouterActionMenu(QString::fromUtf8(secteur), actions.Nouvelle(QString::fromUtf8(secteur)),
                            TypePositionDansSecteur::aLaFin);
    QMenu menu;
    s.MettreAJourMenu(&menu, QStringLiteral("C"));
    // every named sector is preceded by a separator, none at the top
    EXPECT_EQ(Lignes(menu), QStringList({"A", "-", "A1", "-", "B", "-", "D"}));
    QMenu tout;
    s.MettreAJourMenu(&tout, QStringLiteral("pas un secteur"));
    EXPECT_EQ(Lignes(tout), QStringList({"A", "-", "A1", "-", "B", "-", "D", "-", "Z"}));
}

TEST(StructureMenu, SeparatorChangesShowAtTheNextRebuildAndItemsAreKept)
{
    TActions actions;
    TStructureMenu s;
    s.AjouterSecteurs(QStringLiteral("Menu"), {QStringLiteral("Un"), QStringLiteral("Deux")});
    const int32_t anonyme = s.AjouterSecteur(s.NumeroSecteur(QStringLiteral("Menu")), QString());
    EXPECT_FALSE(s.Secteurs()[size_t(anonyme)].separat);
    EXPECT_TRUE(s.Secteurs()[size_t(s.NumeroSecteur(QStringLiteral("Deux")))].separat);
    s.AjouterActionMenu(QStringLiteral("Un"), actions.Nouvelle(QStringLiteral("a")), TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(QStringLiteral("Deux"), actions.Nouvelle(QStringLiteral("b")), TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(anonyme, actions.Nouvelle(QStringLiteral("c")), TypePositionDansSecteur::aLaFin);
    QMenu menu;
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    EXPECT_EQ(Lignes(menu, false), QStringList({"a", "-", "b", "c"}));
    const QList<QAction*> avant = menu.actions();

    // twice without change: the same items
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    EXPECT_EQ(menu.actions(), avant);

    // off on the named sector, on for the anonymous one: the items stay, the separators move
    s.SetSeparateur(QStringLiteral("deux"), false);
    s.SetSeparateur(anonyme, true);
    s.SetSeparateur(QStringLiteral("personne"), true);   // ignored
    s.SetSeparateur(99, true);                            // ignored
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    EXPECT_EQ(Lignes(menu, false), QStringList({"a", "b", "-", "c"}));
    EXPECT_EQ(menu.actions().first(), avant[0]);
    EXPECT_EQ(menu.actions()[1], avant[2]);
    EXPECT_EQ(menu.actions().last(), avant[3]);
}

TEST(StructureMenu, EmptyingAContainerEmptiesItsSubSectorsAndKeepsThem)
{
    TActions actions;
    TStructureMenu s;
    s.AjouterSecteurs(QStringLiteral("Menu"), {QStringLiteral("A"), QStringLiteral("B")});
    s.AjouterSecteurs(QStringLiteral("Autre"), {QStringLiteral("Z")});
    s.AjouterActionMenu(QStringLiteral("A"), actions.Nouvelle(QStringLiteral("a")), TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(QStringLiteral("Z"), actions.Nouvelle(QStringLiteral("z")), TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(QStringLiteral("B"), actions.Nouvelle(QStringLiteral("b")), TypePositionDansSecteur::aLaFin);
    QMenu menu;
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    QPointer<QAction> itemA = menu.actions().first();
    const size_t secteurs = s.Secteurs().size();

    s.ViderContenu(QStringLiteral("Menu"));
    s.ViderContenu(QStringLiteral("Inconnu"));   // nothing
    EXPECT_TRUE(itemA.isNull());                 // its item went with it
    ASSERT_EQ(s.Elements().size(), 1U);
    EXPECT_EQ(s.Elements()[0].action->text(), QStringLiteral("z"));
    EXPECT_EQ(s.RangElements(), std::vector<int32_t>({0}));
    EXPECT_EQ(s.Secteurs().size(), secteurs);

    // the same places take actions again
    s.AjouterActionMenu(QStringLiteral("B"), actions.Nouvelle(QStringLiteral("b2")), TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(QStringLiteral("A"), actions.Nouvelle(QStringLiteral("a2")), TypePositionDansSecteur::aLaFin);
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    EXPECT_EQ(Lignes(menu), QStringList({"a2", "-", "b2"}));
}

TEST(StructureMenu, ItemsFollowTheirActionsAndRedundantSeparatorsHide)
{
    TActions actions;
    TStructureMenu s;
    s.AjouterSecteurs(QStringLiteral("Menu"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    TAction* a = actions.Nouvelle(QStringLiteral("a"));
    TAction* b = actions.Nouvelle(QStringLiteral("b"));
    TAction* c = actions.Nouvelle(QStringLiteral("c"));
    s.AjouterActionMenu(QStringLiteral("A"), a, TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(QStringLiteral("B"), b, TypePositionDansSecteur::aLaFin);
    s.AjouterActionMenu(QStringLiteral("C"), c, TypePositionDansSecteur::aLaFin);
    struct TCacheB
    {
        int32_t Appels = 0;
        void Update(QObject* AAction)
        {
            ++Appels;
            static_cast<QAction*>(AAction)->setVisible(false);
        }
    } cache;
    b->OnUpdate = TNotifyEvent::De<&TCacheB::Update>(&cache);
    QMenu menu;
    s.MettreAJourMenu(&menu, QStringLiteral("Menu"));
    // showing the menu updates the actions first: "b" hides, one separator stays between a and c
    EXPECT_EQ(Lignes(menu), QStringList({"a", "-", "c"}));
    EXPECT_EQ(cache.Appels, 1);
    // the first item triggers its action
    int32_t declenchements = 0;
    QObject::connect(a, &QAction::triggered, [&declenchements] { ++declenchements; });
    menu.actions().first()->trigger();
    EXPECT_EQ(declenchements, 1);
    // a change of the action shows in its item at once
    a->setEnabled(false);
    EXPECT_FALSE(menu.actions().first()->isEnabled());
    a->setVisible(false);
    EXPECT_EQ(Lignes(menu), QStringList({"c"}));
}

TEST(UtilAffichageListeActions, PictureListGoesOnlyToAMenuWithoutOne)
{
    const TListeImagesMenu premiere{QIcon()};
    const TListeImagesMenu seconde;
    TVWPopupMenu menu;
    TUtilAffichageListeActions::AjouterListeImage(nullptr, &menu);
    EXPECT_EQ(menu.Images(), nullptr);
    TUtilAffichageListeActions::AjouterListeImage(&premiere, &menu);
    EXPECT_EQ(menu.Images(), &premiere);
    TUtilAffichageListeActions::AjouterListeImage(&seconde, &menu);
    EXPECT_EQ(menu.Images(), &premiere);
    QMenu simple;
    TUtilAffichageListeActions::AjouterListeImage(&premiere, &simple);   // carries none: nothing happens
}
