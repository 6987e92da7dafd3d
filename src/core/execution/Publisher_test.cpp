// Hierarchical events: delivery along the path, nested switching off, one-time callbacks.
#include "core/execution/Publisher.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
using PublisherPtr = std::unique_ptr<TPublisher, FreeObjectDeleter>;

// Notes "node:remaining path" for each delivery.
struct Journal
{
    QStringList entrees;
    TypeCallbackNotification Noter(const QString& ANoeud)
    {
        // The function keeps a pointer to the journal, which must outlive its calls. A non-null
        // argument has to point to an int.
        return [this, ANoeud](TPublisher*, const QStringList& AReste, void* AArg) {
            QString e = ANoeud + QLatin1Char(':') + AReste.join(QLatin1Char('/'));
            if (AArg) e += QLatin1Char('=') + QString::number(*static_cast<int*>(AArg));
            entrees.append(e);
        };
    }
};

class TPublisherTest : public TPublisherStd
{
    VW_CLASS(TPublisherTest, TPublisherStd)
public:
    bool EvenementsSuspendus() override { return false; }
};
} // namespace

TEST(Publisher, DeliveredToTheDeepestExistingPrefixThenItsAncestors)
{
    PublisherPtr p(NewObject<TPublisher>());
    Journal j;
    p->Abonner({}, j.Noter("racine"));
    p->Abonner({"A"}, j.Noter("A"));
    p->Abonner({"A", "X"}, j.Noter("AX"));
    int arg = 7;
    // A has no child B, so the descent stops at A. Node X lies off the path and hears nothing.
    p->Notifier({"A", "B", "C"}, &arg);
    EXPECT_EQ(j.entrees, QStringList({"A:B/C=7", "racine:A/B/C=7"}));
    j.entrees.clear();
    p->Notifier({"A", "X"}, nullptr);
    // At its own node the remaining path is empty, and a null argument adds no "=" part.
    EXPECT_EQ(j.entrees, QStringList({"AX:", "A:X", "racine:A/X"}));
    j.entrees.clear();
    p->Notifier({"Z"}, nullptr);
    EXPECT_EQ(j.entrees, QStringList({"racine:Z"}));
}

TEST(Publisher, SwitchingOffNestsAndCleansUp)
{
    PublisherPtr p(NewObject<TPublisher>());
    Journal j;
    p->Abonner({}, j.Noter("racine"));
    p->ActivationEvenement({"A"}, false);
    // Both this event and the next meet A at count 1, so even the root callback is skipped; C does
    // not pass through A.
    p->Notifier({"A", "B"}, nullptr);
    p->Notifier({"A"}, nullptr);
    p->Notifier({"C"}, nullptr);
    EXPECT_EQ(j.entrees, QStringList({"racine:C"}));
    p->ActivationEvenement({"A"}, true);
    // Back at count 0 without callbacks or children, A is removed.
    EXPECT_EQ(p->NbNoeuds(), 1);

    p->ActivationEvenement({"A", "B"}, false);
    p->ActivationEvenement({"A", "B"}, false);
    p->ActivationEvenement({"A", "B"}, true);
    EXPECT_EQ(p->NbDesactivations({"A", "B"}), 1);
    j.entrees.clear();
    // Two off and one on leave B at 1: the descent returns null there, and neither A nor the root
    // is called.
    p->Notifier({"A", "B", "C"}, nullptr);
    p->Notifier({"A"}, nullptr);   // above the switched-off node: delivered
    EXPECT_EQ(j.entrees, QStringList({"racine:A"}));
    p->ActivationEvenement({"A", "B"}, true);
    EXPECT_EQ(p->NbNoeuds(), 1);   // back to the root alone

    // switched on without having been off: a node at -1 that blocks nothing and stays
    p->ActivationEvenement({"D"}, true);
    EXPECT_EQ(p->NbDesactivations({"D"}), -1);
    EXPECT_EQ(p->NbNoeuds(), 2);
    j.entrees.clear();
    // Cleanup keeps D because its count is not 0, while the descent stops only for counts above 0.
    p->Notifier({"D"}, nullptr);
    EXPECT_EQ(j.entrees, QStringList({"racine:D"}));

    // the root itself switched off stops everything
    p->ActivationEvenement({}, false);
    j.entrees.clear();
    p->Notifier({"E"}, nullptr);
    EXPECT_TRUE(j.entrees.isEmpty());
}

TEST(Publisher, OneTimeCallbacksAfterPersistentOnes)
{
    PublisherPtr p(NewObject<TPublisher>());
    Journal j;
    p->Abonner({"A"}, j.Noter("une fois"), true);
    // Subscribed second but delivered first: the two kinds live in separate lists and the
    // persistent one runs first.
    const uint64_t jeton = p->Abonner({"A"}, j.Noter("toujours"));
    p->Notifier({"A"}, nullptr);
    p->Notifier({"A"}, nullptr);
    EXPECT_EQ(j.entrees, QStringList({"toujours:", "une fois:", "toujours:"}));
    p->Desabonner({"A"}, jeton);
    // The one-time list was emptied by the first notification, so taking off the last callback
    // frees the node.
    EXPECT_EQ(p->NbNoeuds(), 1);
}

TEST(Publisher, CallbacksMayChangeTheTreeWhileBeingNotified)
{
    PublisherPtr p(NewObject<TPublisher>());
    Journal j;
    uint64_t jeton = 0;
    // The token is captured by reference, as it is known only once Abonner returns, before any
    // notification runs.
    jeton = p->Abonner({"A", "B"}, [&](TPublisher* ASender, const QStringList&, void*) {
        ASender->Desabonner({"A", "B"}, jeton);        // its node becomes useless meanwhile
        ASender->ActivationEvenement({"A", "C"}, false);
        ASender->ActivationEvenement({"A", "C"}, true);
    });
    p->Abonner({}, j.Noter("racine"));
    p->Notifier({"A", "B"}, nullptr);
    // Reaching the root from B needs B and A still allocated after the callback. Cleanup did
    // nothing meanwhile; the final pruning then removes C, B and A.
    EXPECT_EQ(j.entrees, QStringList({"racine:A/B"}));
    EXPECT_EQ(p->NbNoeuds(), 1);
}

TEST(Publisher, HashElementAndTheApiBranch)
{
    EXPECT_EQ(TNoeudEvenement::HashElement(QString()), 0u);
    EXPECT_EQ(TNoeudEvenement::HashElement("A"), (1u << 24) + 'A');
    EXPECT_EQ(TNoeudEvenement::HashElement("API"), (3u << 24) + 'I' + 256u * 'P' + 65536u * 'A');
    // Same last three characters as "API": only the length part differs.
    EXPECT_EQ(TNoeudEvenement::HashElement("XAPI"), (4u << 24) + 'I' + 256u * 'P' + 65536u * 'A');

    std::unique_ptr<TPublisherTest, FreeObjectDeleter> p(NewObject<TPublisherTest>());
    EXPECT_FALSE(p->GetInhibitionAffichage());
    EXPECT_FALSE(p->GetBlocageApi());
    Journal j;
    p->Abonner({}, j.Noter("racine"));
    p->InhiberEvenementsBase();
    p->InhiberEvenementsBase();
    // Two inhibitions minus one leave the branch at 1, still off; the second release below brings
    // it to 0.
    p->DesinhiberEvenementsBase();
    p->Notifier({"API", "Lecture"}, nullptr);
    EXPECT_TRUE(j.entrees.isEmpty());
    p->DesinhiberEvenementsBase();
    p->Notifier({"API", "Lecture"}, nullptr);
    EXPECT_EQ(j.entrees, QStringList({"racine:API/Lecture"}));
}
