/*
 * Checks the path of skin data through real widget trees: down from a container that receives it,
 * up from one that looks for it, and out of the skin manager. TConteneurEssai counts its
 * initialisation events and can log them in a shared journal, which shows both whether and in what
 * order containers were served. Skin data are declared before the containers that point to them,
 * so that they are destroyed after them.
 */
#include "CommunProduits/Affichage/controles/ConteneurEssai_test.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

TEST(Skinnable, SameSkinDataTwiceFiresOneInitialisationAndNilNone)
{
    TVWSkinData s;
    TConteneurEssai c;
    c.SetVWSkinData(&s);
    c.SetVWSkinData(&s);
    EXPECT_EQ(c.NbInitialisations, 1);
    EXPECT_EQ(c.DerniereSkinData, &s);
    EXPECT_TRUE(c.IsInitialized());

    // Nil is stored like another value but fires nothing, so the count stays at 1 while the
    // container becomes uninitialised.
    c.SetVWSkinData(nullptr);
    EXPECT_EQ(c.NbInitialisations, 1);
    EXPECT_FALSE(c.IsInitialized());
    EXPECT_FALSE(IsInitialized(nullptr));
}

TEST(Skinnable, NewSkinDataReachesTheTreeBeforeTheContainersOwnEvent)
{
    // haut > plain widget > milieu > bas, and a window owned by haut that is no child control.
    std::vector<TConteneurEssai*> journal;
    TVWSkinData s;
    TConteneurEssai haut(nullptr, &journal);
    QWidget* simple = new QWidget(&haut);
    auto* milieu = new TConteneurEssai(simple, &journal);
    auto* bas = new TConteneurEssai(milieu, &journal);
    auto* fenetre = new TConteneurEssai(&haut, &journal);
    // The window flag leaves fenetre owned by haut but takes it out of the child controls, so
    // neither the walk down nor the search up crosses that link.
    fenetre->setWindowFlags(Qt::Window);

    haut.SetVWSkinData(&s);
    EXPECT_EQ(bas->GetVWSkinData(), &s);
    EXPECT_EQ(milieu->GetVWSkinData(), &s);
    EXPECT_EQ(fenetre->GetVWSkinData(), nullptr);
    ASSERT_EQ(journal.size(), 3u);
    // The deepest container comes first: milieu serves bas before firing its own event, and haut
    // does the same with milieu. The plain widget between haut and milieu is crossed without an
    // entry.
    EXPECT_EQ(journal[0], bas);
    EXPECT_EQ(journal[1], milieu);
    EXPECT_EQ(journal[2], &haut);
    // A window does not look above itself either.
    fenetre->VWSkinInformations()->Init();
    EXPECT_FALSE(fenetre->IsInitialized());
}

TEST(Skinnable, ContainerUnderAnUnskinnedParentFindsItsSkinDataLater)
{
    TVWSkinData s;
    TConteneurEssai forme;
    forme.SetVWSkinData(&s);
    // Declared after forme and so destroyed before it: once libre is its child, the other order
    // would make forme delete an object on the stack.
    QWidget libre;
    auto* c = new TConteneurEssai(&libre);
    libre.setParent(&forme);   // the plain parent moves: c is told nothing
    EXPECT_FALSE(c->IsInitialized());

    // Its next paint (the background erase of the platform) finds it.
    c->resize(10, 10);
    // grab() paints the widget into an image although it was never shown, so the paint event comes
    // at once, without an event loop.
    c->grab();
    EXPECT_EQ(c->GetVWSkinData(), &s);
    EXPECT_EQ(c->NbInitialisations, 1);

    // And so does a parent change, for one that was not yet skinned.
    auto* d = new TConteneurEssai(&libre);
    // libre is already under the skinned forme, so creation below a skinned ancestor starts no
    // search by itself; the change of parent that follows does.
    EXPECT_FALSE(d->IsInitialized());
    d->setParent(c);
    EXPECT_EQ(d->GetVWSkinData(), &s);
}

TEST(Skinnable, GrandAncestorsSkinDataTakenOverAnUninitialisedAncestor)
{
    TVWSkinData s;
    TConteneurEssai grand;
    grand.SetVWSkinData(&s);
    auto* ancetre = new TConteneurEssai(&grand);
    // Makes sure that ancetre holds nothing, whatever its creation under a skinned parent did, so
    // the search has to pass over it to reach grand.
    ancetre->ResetSkinData(false);
    ASSERT_FALSE(ancetre->IsInitialized());

    TConteneurEssai c;
    c.setParent(ancetre);
    EXPECT_EQ(c.GetVWSkinData(), &s);
    EXPECT_FALSE(ancetre->IsInitialized());   // the search does not serve the ancestors
    c.setParent(nullptr);
}

TEST(Skinnable, ResetSkinDataWithAndWithoutTheChildren)
{
    for (const bool fils : {true, false}) {
        TVWSkinData s;
        TConteneurEssai haut;
        // An unskinned widget sits between haut and milieu, so both ways of resetting are tried
        // across a gap in the skinnable chain.
        auto* milieu = new TConteneurEssai(new QWidget(&haut));
        auto* bas = new TConteneurEssai(milieu);
        haut.SetVWSkinData(&s);

        haut.ResetSkinData(fils);
        EXPECT_EQ(haut.GetVWSkinData(), nullptr) << fils;
        EXPECT_EQ(milieu->GetVWSkinData(), fils ? nullptr : &s) << fils;
        EXPECT_EQ(bas->GetVWSkinData(), fils ? nullptr : &s) << fils;
        // Three events from the first SetVWSkinData, one per container; neither way of resetting
        // adds to them.
        EXPECT_EQ(haut.NbInitialisations + milieu->NbInitialisations + bas->NbInitialisations, 3) << fils;

        // Once reset, the same skin data is news again.
        haut.SetVWSkinData(&s);
        // haut goes from 1 to 2 in both rounds. After a reset without the children, milieu and bas
        // still hold &s.
        EXPECT_EQ(haut.NbInitialisations, 2) << fils;
    }
}

TEST(Skinnable, ChildBeingDestroyedIsSkippedButItsChildrenAreReached)
{
    TVWSkinData ancienne, nouvelle;
    TConteneurEssai haut;
    auto* mourant = new TConteneurEssai(&haut);
    auto* petit = new TConteneurEssai(mourant);
    haut.SetVWSkinData(&ancienne);
    // A handler run by the destruction gives the screen another skin data.
    mourant->SurDestruction = [&] {
        haut.SetVWSkinData(&nouvelle);
        // mourant is still a child of haut at this point but is passed over: it keeps the old skin
        // data and its single event, while petit below it gets the new one.
        EXPECT_EQ(mourant->GetVWSkinData(), &ancienne);
        EXPECT_EQ(mourant->NbInitialisations, 1);
        EXPECT_EQ(petit->GetVWSkinData(), &nouvelle);
    };
    delete mourant;
    // haut receives nouvelle only inside the handler, so this also proves that the handler ran and
    // its checks were made.
    EXPECT_EQ(haut.GetVWSkinData(), &nouvelle);
}

TEST(Skinnable, ScrollingContainerServesItsScrolledContent)
{
    class TZoneSkinnee : public TConteneurSkinnable<QScrollArea>
    {
        VW_CLASS(TZoneSkinnee, TComposantInterfacable)
    };
    TVWSkinData s;
    TZoneSkinnee zone;
    auto* contenu = new QWidget;
    auto* dedans = new TConteneurEssai(contenu);
    zone.setWidget(contenu);   // under the viewport, which is crossed
    zone.SetVWSkinData(&s);
    EXPECT_EQ(dedans->GetVWSkinData(), &s);
    // Created without a parent, so the skin data can only come from the setParent that follows:
    // the search climbs from contenu through the viewport to zone.
    auto* tard = new TConteneurEssai;
    tard->setParent(contenu);
    EXPECT_EQ(tard->GetVWSkinData(), &s);
}

TEST(Skinnable, InterfaceOfAWidgetIsNotCounted)
{
    auto* c = new TConteneurEssai;
    {
        RefPtr<ISkinnable> s = InterfaceDe<ISkinnable>(c);
        ASSERT_TRUE(s);
        // If these references were counted, the end of the block would destroy c and the delete
        // below would free it a second time.
        RefPtr<ISkinnable> copie = s;
    }
    QWidget simple;
    EXPECT_FALSE(InterfaceDe<ISkinnable>(&simple));
    EXPECT_FALSE(InterfaceDe<ISkinnable>(nullptr));
    delete c;   // still alive after its references went
}

TEST(GestionSkin, OwnsTwoSkinDataAndAppliesThem)
{
    RefPtr<TGestionSkin> g(NewObject<TGestionSkin>(nullptr));
    ASSERT_NE(g->GetSkinData(0), nullptr);
    ASSERT_NE(g->GetSkinData(1), g->GetSkinData(0));
    // The valid indexes are 0 and 1; the checks try the first value beyond each end.
    EXPECT_THROW(g->GetSkinData(2), EArgumentOutOfRangeException);
    EXPECT_THROW(g->GetSkinData(-1), EArgumentOutOfRangeException);
    EXPECT_EQ(g->GetSkinData(1)->JeuCouleurs.Nom, QStringLiteral("NEUTRE"));
    EXPECT_EQ(g->GetSkinData(1)->JeuCouleurs.CouleurFoncee, HtmlColor(0x6B6E77));

    const TJeuxCouleurs bleu = JeuxCouleursDisponibles()[9];
    g->SetJeuCouleurs(1, bleu);
    EXPECT_THROW(g->SetJeuCouleurs(7, bleu), EArgumentOutOfRangeException);   // no such skin data
    // The refused index 7 has left set 1 as it was, and the check after this shows that set 0 was
    // not touched by the change either.
    EXPECT_EQ(g->GetSkinData(1)->JeuCouleurs, bleu);
    EXPECT_EQ(g->GetSkinData(0)->JeuCouleurs.Nom, QStringLiteral("Citrouille"));

    TConteneurEssai c;
    g->AppliquerSkin(&c, 1);
    // The container shares the manager's own object, not a copy; c is declared after g and so is
    // gone before g releases it.
    EXPECT_EQ(c.GetVWSkinData(), g->GetSkinData(1));
    QWidget simple;
    // A widget without ISkinnable is refused with an exception, not silently ignored.
    EXPECT_THROW(g->AppliquerSkin(&simple, 1), EIntfCastError);
}

TEST(Skinnable, DebugInformationOfTheSkin)
{
    EXPECT_EQ(InfosDebugSkinnable(nullptr)->Valeur(TypeDebugGenerique::dgErreur),
              QStringLiteral("<div style=\"color: red; font-weight: bold;\">VWSkinInformations NIL</div>"));

    TConteneurEssai c;
    auto sans = InfosDebugSkinnable(c.VWSkinInformations());
    EXPECT_EQ(sans->Valeur(TypeDebugGenerique::dgErreur),
              QStringLiteral("<div style=\"color: red; font-weight: bold;\">VWSkinInformations.VWSkinData NIL</div>"));
    EXPECT_FALSE(sans->Contient(TypeDebugGenerique::dgInfos));

    TVWSkinData s;
    // The name expected below depends on the order of the available sets: index 6 must stay
    // "Mûre".
    s.AffecterJeuCouleurs(JeuxCouleursDisponibles()[6]);
    c.SetVWSkinData(&s);
    auto avec = InfosDebugSkinnable(c.VWSkinInformations());
    EXPECT_EQ(avec->Valeur(TypeDebugGenerique::dgInfos), QStringLiteral("<div>JeuCouleur: Mûre</div>"));
    EXPECT_FALSE(avec->Contient(TypeDebugGenerique::dgErreur));
}

} // namespace
