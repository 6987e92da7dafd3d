/*
 * Checks when opening a page asks for a login, and how menu descriptions are built from parallel
 * arrays. The fixture builds an entity whose collection holds two tabs and makes the first
 * current. The tests then activate the second by click or by program, and compare the result, the
 * current page and the number of logins asked. The menu tests need no entity and call the building
 * function directly.
 */
#include "console/shell/InfosMenus.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "core/Exception.h"
#include <gtest/gtest.h>

namespace {

// Two tabs of one entity, the first current.
struct PagesEntite : ::testing::Test
{
    PagesEntite()
    {
        // The entity calls this lambda with itself to get its collection, so both tabs receive
        // their entity in their constructor and the fixture keeps plain pointers to them.
        Entite.reset(NewObject<TEntiteEssai>(uint8_t(3), [this](TEntiteEssai* AEntite) {
            auto* collection = new TCollectionAffichage();
            Premier = NewObject<TOngletAS>(collection, QStringLiteral("Premier"), AEntite);
            Second = NewObject<TOngletAS>(collection, QStringLiteral("Second"), AEntite);
            return collection;
        }));
        // Activated as the program's own choice, so the set-up asks for no login.
        EXPECT_TRUE(ActiverObjetAffichage(Premier, false, ActivationProgramme));
    }
    std::unique_ptr<TEntiteEssai, FreeObjectDeleter> Entite;
    TOngletAS* Premier = nullptr;
    TOngletAS* Second = nullptr;
};

} // namespace

TEST_F(PagesEntite, ALockedEntityAsksTheLoginOnlyForAUsersActivation)
{
    struct Cas { bool verrouille; bool loginAccepte; uint8_t parametre; bool active; int demandes; };
    const Cas cas[] = {
        {false, false, ActivationInteractive, true, 0},
        {true, false, ActivationInteractive, false, 1},
        {true, true, ActivationInteractive, true, 1},
        {true, false, ActivationProgramme, true, 0},
    };
    for (const Cas& c : cas) {
        // Going back to the first tab comes before the lock is set. Without it, the second tab
        // would still be current after the first case, and a later refusal could not be told from
        // a success.
        ASSERT_TRUE(ActiverObjetAffichage(Premier, false, ActivationProgramme));
        Entite->Verrouille = c.verrouille;
        Entite->LoginAccepte = c.loginAccepte;
        // The count restarts per case, so the third case expects 1 and not the 2 it would reach
        // with the second case's request.
        Entite->DemandesLogin = 0;
        EXPECT_EQ(ActiverObjetAffichage(Second, false, c.parametre), c.active) << c.verrouille << c.loginAccepte << int(c.parametre);
        // A refused activation must leave the first tab current, not merely return False.
        EXPECT_EQ(Entite->CollectionAffichage->ObjetAffichageCourant(), c.active ? Second : Premier);
        EXPECT_EQ(Entite->DemandesLogin, c.demandes);
    }
}

TEST_F(PagesEntite, ATabHasItsOwnSubPagesAndAPageWithoutHandlerNeedsNoLogin)
{
    ASSERT_NE(Premier->SousCollection(), nullptr);
    auto* sousPage = NewObject<TAffichageAS>(Premier->SousCollection(), QStringLiteral("Detail"), Entite.get());
    EXPECT_EQ(Premier->SousCollection()->GetItemFromID(QStringLiteral("Detail")), sousPage);
    EXPECT_EQ(sousPage->Entite(), Entite.get());
    // the controller clears the check of its connection page
    Second->SurAvantActivation = {};
    // Locked while an interactive activation follows: with the handler still in place this would
    // ask for a login, as the second case of the test above shows.
    Entite->Verrouille = true;
    EXPECT_TRUE(ActiverObjetAffichage(Second, false, ActivationInteractive));
    EXPECT_EQ(Entite->DemandesLogin, 0);
}

TEST(InfosMenus, BuiltFromArraysOfOneLength)
{
    TAction a1, a2;
    TypeInfosMenus vide;
    // A parent is put in first, so the empty lists expected below prove that the call replaces
    // former content instead of adding to it.
    vide.MenusPeres.append({QStringLiteral("x"), false, 0});
    ConstruireInfosMenus(vide, {}, {}, {}, {}, {});
    EXPECT_TRUE(vide.MenusPeres.isEmpty());
    EXPECT_TRUE(vide.Actions.isEmpty());

    TypeInfosMenus infos;
    // Entries pair up by index: the second parent takes "Base", True and 4, and the second action
    // takes the options holding OFM_Break.
    ConstruireInfosMenus(infos, {QStringLiteral("Serveur"), QStringLiteral("Base")}, {false, true}, {3, 4}, {&a1, &a2},
                         {{}, {TypeOptionFabricationMenus::OFM_Break}});
    ASSERT_EQ(infos.MenusPeres.size(), 2);
    EXPECT_EQ(infos.MenusPeres[1].Caption, QStringLiteral("Base"));
    EXPECT_TRUE(infos.MenusPeres[1].Break);
    EXPECT_EQ(infos.MenusPeres[1].GroupIndex, 4);
    ASSERT_EQ(infos.Actions.size(), 2);
    EXPECT_EQ(infos.Actions[0].Action, &a1);
    EXPECT_TRUE(infos.Actions[1].Options.Contient(TypeOptionFabricationMenus::OFM_Break));

    // One caption against no break flag, then one action against no options: each group of arrays
    // is checked for itself.
    EXPECT_THROW(ConstruireInfosMenus(infos, {QStringLiteral("Serveur")}, {}, {1}, {}, {}), EArgumentException);
    EXPECT_THROW(ConstruireInfosMenus(infos, {}, {}, {}, {&a1}, {}), EArgumentException);
}
