/*
 * Tests how a flow panel receives skin data and where it places its children. The skin tests pass
 * the data on by a change of parent or by a first paint. The placement tests compare exact
 * positions in a panel of 100 × 60 after changes of style, size or visibility.
 */
#include "CommunProduits/Affichage/controles/ConteneurEssai_test.h"
#include "CommunProduits/Affichage/controles/FlowPanel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

namespace {

TEST(FlowPanel, ReceivesTheSkinDataOfTheContainerItIsAttachedTo)
{
    // Declared before the containers so that it is destroyed after them, as they hold its address.
    TVWSkinData s;
    TConteneurEssai cadre;   // stands for the frame
    cadre.SetVWSkinData(&s);
    TVWFlowPanel flux;
    // Built while the panel has no skin data, so it can only receive it through the panel.
    auto* dedans = new TConteneurEssai(&flux);
    EXPECT_FALSE(flux.IsInitialized());

    flux.setParent(&cadre);
    EXPECT_EQ(flux.GetVWSkinData(), &s);
    EXPECT_EQ(dedans->GetVWSkinData(), &s);
    EXPECT_EQ(dedans->NbInitialisations, 1);
    flux.setParent(nullptr);
}

TEST(FlowPanel, PanelBuiltUnderItsParentFindsTheSkinDataAtItsFirstPaint)
{
    TVWSkinData s;
    TConteneurEssai cadre;
    cadre.SetVWSkinData(&s);
    auto* flux = new TVWFlowPanel(&cadre);
    EXPECT_FALSE(flux->IsInitialized());
    flux->resize(20, 20);
    // Rendering off screen triggers a paint without showing the panel.
    flux->grab();
    EXPECT_EQ(flux->GetVWSkinData(), &s);
}

TEST(FlowPanel, ChildrenFollowTheFlowStyleAndWrap)
{
    // Three controls of 40 × 10, 50 × 20 and 30 × 10 in a panel 100 × 60.
    struct Cas { TFlowStyle style; bool retour; QList<QPoint> attendu; };
    const Cas cas[] = {
        {TFlowStyle::fsLeftRightTopBottom, true, {{0, 0}, {40, 0}, {0, 20}}},
        {TFlowStyle::fsLeftRightTopBottom, false, {{0, 0}, {40, 0}, {90, 0}}},
        {TFlowStyle::fsRightLeftTopBottom, true, {{60, 0}, {10, 0}, {70, 20}}},
        {TFlowStyle::fsLeftRightBottomTop, true, {{0, 50}, {40, 40}, {0, 30}}},
        {TFlowStyle::fsTopBottomLeftRight, true, {{0, 0}, {0, 10}, {0, 30}}},
        {TFlowStyle::fsBottomTopRightLeft, true, {{60, 50}, {50, 30}, {70, 20}}},
    };
    for (const Cas& c : cas) {
        TVWFlowPanel p;
        p.resize(100, 60);
        QList<QWidget*> enfants;
        for (const QSize t : {QSize(40, 10), QSize(50, 20), QSize(30, 10)}) {
            enfants.append(new QWidget(&p));
            enfants.last()->resize(t);
        }
        auto* cache = new QWidget(&p);   // hidden: takes no place
        cache->hide();
        p.SetAutoWrap(c.retour);
        p.SetFlowStyle(c.style);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(enfants[i]->pos(), c.attendu[i]) << int(c.style) << " " << c.retour << " " << i;
    }
}

TEST(FlowPanel, ResizingAChildPlacesTheOthersAgain)
{
    TVWFlowPanel p;
    p.resize(100, 60);
    auto* a = new QWidget(&p);
    a->resize(40, 10);
    auto* b = new QWidget(&p);
    b->resize(40, 10);
    p.show();   // Qt tells a hidden widget of its new size only when it shows
    QCoreApplication::sendPostedEvents(&p, QEvent::LayoutRequest);
    EXPECT_EQ(b->pos(), QPoint(40, 0));
    a->resize(70, 10);
    // 70 + 40 = 110 exceeds the width of 100, so the second child drops below the first, which is
    // 10 high.
    EXPECT_EQ(b->pos(), QPoint(0, 10));
    a->hide();
    EXPECT_EQ(b->pos(), QPoint(0, 0));
    a->show();
    EXPECT_EQ(b->pos(), QPoint(0, 10));
}

} // namespace
