// Progress indicators: what reaches the factory, and how often.
#include "core/execution/Progression.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {
using O = TVWPatienceOption;

// A factory that notes every call it receives for its one indicator.
class TFabriqueTest : public TAvecInterfaces<TObjetInterfacable, IFabriqueProgressionAsync>
{
    VW_CLASS(TFabriqueTest, TObjetInterfacable)
public:
    TFabriqueTest() : inherited(true) {}
    void Instancier(const TGUID& AId, TVWPatienceOptions AOptions, const QString& ACaption) override
    {
        // Set before Noter, which checks every later call against it.
        Id = AId;
        // The options are noted as their raw byte, one bit per option in enum order:
        // VWPODecroissant, the third, reads 4 and VWPOPourcentageProgression, the fifth, reads 16.
        Noter(QStringLiteral("Instancier %1 %2").arg(int(*AOptions.Octets())).arg(ACaption), AId);
    }
    void Liberer(const TGUID& AId) override { Noter("Liberer", AId); }
    void Afficher(const TGUID& AId) override { Noter("Afficher", AId); }
    void Masquer(const TGUID& AId) override { Noter("Masquer", AId); }
    void SetChangeTitre(const TGUID& AId, const QString& T) override { Noter("Titre " + T, AId); }
    void SetTexteInfo(const TGUID& AId, const QString& T) override { Noter("Info " + T, AId); }
    void SetValeur(const TGUID& AId, int32_t V) override { Noter(QStringLiteral("Valeur %1").arg(V), AId); }
    void SetValeurMin(const TGUID& AId, int32_t V) override { Noter(QStringLiteral("Min %1").arg(V), AId); }
    void SetValeurMax(const TGUID& AId, int32_t V) override { Noter(QStringLiteral("Max %1").arg(V), AId); }
    void SetOptions(const TGUID& AId, TVWPatienceOptions O) override { Noter(QStringLiteral("Options %1").arg(int(*O.Octets())), AId); }

    QStringList Appels;
    TGUID Id;

protected:
    void Noter(const QString& AAppel, const TGUID& AId)
    {
        // A null Id means that nothing has been instantiated yet. Since one Id is kept, a factory
        // serves one indicator per test; a second Instancier would make the first one's calls fail
        // here.
        EXPECT_TRUE(Id.EstNul() || AId == Id);
        Appels.append(AAppel);
    }
};

// Adds the local interface, which the indicator's constructor looks for: with it
// VWPOAvecInterruption is kept, and interruption and screen rectangle are answered from here.
class TFabriqueLocaleTest : public TAvecInterfaces<TFabriqueTest, IFabriqueProgressionAsyncLocale>
{
    VW_CLASS(TFabriqueLocaleTest, TFabriqueTest)
public:
    bool Interruption(const TGUID&) override { return Interrompue; }
    void NettoyerInterruption(const TGUID& AId) override { Interrompue = false; Noter("Nettoyer", AId); }
    QRect GetScreenRect(const TGUID&) override { return QRect(10, 20, 300, 80); }
    bool Interrompue = false;
};

// Picks out the positions alone; bounds are noted as "Min" and "Max", so they do not match.
QStringList Valeurs(const QStringList& AAppels)
{
    return AAppels.filter(QStringLiteral("Valeur "));
}
} // namespace

TEST(Progression, PositionsReachTheFactoryAtMostEvery250msAndAtOnceAtBounds)
{
    RefPtr<TFabriqueTest> fabrique(NewObject<TFabriqueTest>());
    RefPtr<IProgression> p = CreerProgressionFabriqueAsync(fabrique.Get(), {}, "Copie");
    const auto t0 = std::chrono::steady_clock::now();
    p->SetValeur(10);
    p->SetValeur(20);
    p->SetValeur(30);
    // The check holds only if the three calls fit in one 250 ms interval. On a slow run a later
    // value may rightly be sent, so the check is then skipped; 200 leaves a margin.
    const bool rapide = std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(200);
    if (rapide) {
        EXPECT_EQ(Valeurs(fabrique->Appels), QStringList({"Valeur 10"}));
    }
    EXPECT_EQ(p->GetValeur(), 30);   // kept locally
    p->SetValeur(100);               // a bound: at once
    EXPECT_EQ(Valeurs(fabrique->Appels).last(), QStringLiteral("Valeur 100"));
    p->SetValeur(100);               // unchanged: nothing
    // Sending 100 started a new interval, and the unchanged call after it did not, so 260 ms from
    // here is enough for 40 to pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(260));
    p->SetValeur(40);                // the interval has passed
    EXPECT_EQ(Valeurs(fabrique->Appels).last(), QStringLiteral("Valeur 40"));
}

TEST(Progression, BoundsClampTheValue)
{
    // A null envoyee means that no position may reach the factory.
    struct Cas { int32_t valeur; int32_t stockee; const char* envoyee; };
    const Cas cas[] = {
        {150, 100, "Valeur 100"},
        {-5, 0, nullptr},   // already the last sent value (0): nothing to send
        {50, 50, "Valeur 50"},
    };
    // A new indicator for each case, so that the last sent value is 0 again and no earlier send
    // delays this one.
    for (const Cas& c : cas) {
        RefPtr<TFabriqueTest> fabrique(NewObject<TFabriqueTest>());
        RefPtr<IProgression> p = CreerProgressionFabriqueAsync(fabrique.Get(), {}, "x");
        p->SetValeur(c.valeur);
        EXPECT_EQ(p->GetValeur(), c.stockee) << c.valeur;
        EXPECT_EQ(Valeurs(fabrique->Appels), c.envoyee ? QStringList({c.envoyee}) : QStringList()) << c.valeur;
    }
    // below a raised minimum: the minimum, sent at once
    RefPtr<TFabriqueTest> fabrique(NewObject<TFabriqueTest>());
    RefPtr<IProgression> p = CreerProgressionFabriqueAsync(fabrique.Get(), {}, "x");
    // Raises the value from 0 to 10 but sends only the bound. The last sent value is still 0,
    // which is why the clamped -5 below goes out as "Valeur 10".
    p->SetValeurMin(10);
    EXPECT_EQ(p->GetValeur(), 10);
    p->SetValeur(-5);
    EXPECT_EQ(p->GetValeur(), 10);
    p->SetValeurMax(5);   // lowers the value without sending it
    EXPECT_EQ(p->GetValeur(), 5);
    p->SetValeurMax(5);
    // mid(1) skips Instancier. The second SetValeurMax(5) leaves no trace, the bound being
    // unchanged.
    EXPECT_EQ(fabrique->Appels.mid(1), QStringList({"Min 10", "Valeur 10", "Max 5"}));
}

// Without bounds nothing is clamped and no value counts as a bound reached, so only the interval
// decides what is sent.
TEST(Progression, IndeterminateIndicator)
{
    RefPtr<TFabriqueTest> fabrique(NewObject<TFabriqueTest>());
    RefPtr<IProgression> p = CreerProgressionFabriqueAsync(fabrique.Get(), {O::VWPOInfinie}, "x");
    // The getters answer with the limits of an indeterminate indicator, not with the stored
    // default maximum of 100.
    EXPECT_EQ(p->GetValeurMax(), INT32_MAX);
    EXPECT_EQ(p->GetValeurMin(), 0);
    p->SetValeurMin(5);
    p->SetValeurMax(50);
    p->SetValeur(1000);   // no bound: the first one goes, being the first
    p->SetValeur(-7);     // nor here: too soon
    EXPECT_EQ(p->GetValeur(), -7);
    // Neither "Min 5" nor "Max 50" appears: an indeterminate indicator ignores new bounds instead
    // of passing them on.
    EXPECT_EQ(fabrique->Appels.mid(1), QStringList({"Valeur 1000"}));
}

TEST(Progression, AvancerOptionsAndDisplay)
{
    RefPtr<TFabriqueTest> fabrique(NewObject<TFabriqueTest>());
    RefPtr<IProgression> p = CreerProgressionFabriqueAsync(fabrique.Get(), {O::VWPODecroissant, O::VWPOAvecInterruption}, "Tri");
    // not a local factory: no interruption, neither offered nor reported
    EXPECT_EQ(fabrique->Appels.first(), QStringLiteral("Instancier 4 Tri"));
    // The option is gone from the indicator's own state too, not just from what Instancier
    // received.
    EXPECT_EQ(p->GetOptions(), TVWPatienceOptions({O::VWPODecroissant}));
    p->SetValeur(20);
    // A positive step counts down under VWPODecroissant: 20 less 5 gives 15.
    p->Avancer(5);
    EXPECT_EQ(p->GetValeur(), 15);
    p->Afficher();
    p->Afficher();
    p->Masquer();
    p->Masquer();
    EXPECT_FALSE(p->Interruption());
    EXPECT_TRUE(p->GetScreenRect().isNull());
    p->SetOptions({O::VWPODecroissant});   // unchanged
    p->SetOptions({O::VWPOPourcentageProgression});
    p->SetTitre("Titre");
    p->SetTexteInfo("Info");
    // mid(2) skips Instancier and "Valeur 20". The 15 from Avancer is missing because it came
    // within 250 ms of the 20, and the doubled Afficher and Masquer show up once each.
    EXPECT_EQ(fabrique->Appels.mid(2), QStringList({"Afficher", "Masquer", "Options 16", "Titre Titre", "Info Info"}));
    p = nullptr;   // the last reference frees the indicator in the factory
    // The test holds its own reference to the factory, so the list can still be read once the
    // indicator is gone.
    EXPECT_EQ(fabrique->Appels.last(), QStringLiteral("Liberer"));
}

TEST(Progression, LocalFactoryReportsInterruptionWhileShown)
{
    RefPtr<TFabriqueLocaleTest> fabrique(NewObject<TFabriqueLocaleTest>());
    RefPtr<IFabriqueProgression> wrapper = CreerFabriqueProgression(fabrique.Get());
    // The wrapper must hand back the very factory it was given; the cast gives both sides the same
    // interface type to compare.
    EXPECT_EQ(wrapper->GetFabriqueProgressionAsync().Get(), static_cast<IFabriqueProgressionAsync*>(fabrique.Get()));
    RefPtr<IProgression> p = wrapper->NouvelleProgression({O::VWPOAvecInterruption}, "Import");
    EXPECT_EQ(p->GetOptions(), TVWPatienceOptions({O::VWPOAvecInterruption}));
    // Stands for the user's interruption; the indicator reads the flag at each query and keeps no
    // copy.
    fabrique->Interrompue = true;
    EXPECT_FALSE(p->Interruption());   // not shown
    p->Afficher();
    EXPECT_TRUE(p->Interruption());
    // The indicator stays shown, so the false that follows comes from the cleared flag and not
    // from the visibility test.
    p->NettoyerInterruption();
    EXPECT_FALSE(p->Interruption());
    EXPECT_EQ(p->GetScreenRect(), QRect(10, 20, 300, 80));
}
