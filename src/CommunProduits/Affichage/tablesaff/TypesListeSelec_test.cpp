/*
 * Checks that a closure wrapped as a notify event lives exactly as long as its owner. The shared
 * pointer's use count shows when the closure is released, and a call counter shows that a later
 * event does nothing.
 */
#include "CommunProduits/Affichage/tablesaff/TypesListeSelec.h"

#include <gtest/gtest.h>
#include <memory>

TEST(TypesListeSelec, EvenementRelayeTantQueVitSonProprietaire)
{
    auto proprietaire = std::make_unique<QObject>();
    auto capture = std::make_shared<int>(0);
    QObject emetteur;
    QObject* recu = nullptr;
    const TNotifyEvent e = CreerForwardNotifyEvent(proprietaire.get(), [capture, &recu](QObject* ASender) {
        ++*capture;
        recu = ASender;
    });
    ASSERT_TRUE(e);
    // One reference is held by the test and one by the stored closure, so the count falls to 1
    // only if the closure itself is destroyed.
    EXPECT_EQ(capture.use_count(), 2);
    e(&emetteur);
    EXPECT_EQ(*capture, 1);
    EXPECT_EQ(recu, &emetteur);
    ASSERT_EQ(proprietaire->findChildren<TForwardNotifyEvent*>().size(), 1);

    proprietaire.reset();
    EXPECT_EQ(capture.use_count(), 1) << "the closure is released with its owner";
    e(&emetteur);
    EXPECT_EQ(*capture, 1) << "the event has gone silent";

    EXPECT_FALSE(CreerForwardNotifyEvent(nullptr, [](QObject*) {})) << "nothing would free it";
}

TEST(TypesListeSelec, ProcedureLibereeAvantLesEnfantsDuProprietaire)
{
    // The owner's destroyed signal comes first: an event fired while the owner's children go
    // finds nothing.
    auto proprietaire = std::make_unique<QObject>();
    int appels = 0;
    TNotifyEvent e;
    // Made before the component, so deleted while the component still lives.
    auto* enfant = new QObject(proprietaire.get());
    // Captures e by reference because it is still empty here; a copy would stay empty and the test
    // would prove nothing.
    QObject::connect(enfant, &QObject::destroyed, [&e] { e(nullptr); });
    e = CreerForwardNotifyEvent(proprietaire.get(), [&appels](QObject*) { ++appels; });
    proprietaire.reset();
    EXPECT_EQ(appels, 0);
}
