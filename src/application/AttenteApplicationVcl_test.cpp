// The application's wait service: nested waits, the timer and condition they put back, waking
// from another thread, and giving up when the application terminates.
#include "application/AttenteApplicationVcl.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "core/execution/VWThread.h"
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

// Reached when its test says so; notes how it was asked.
class TConditionTest : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionTest, TObjetInterfacable)
public:
    explicit TConditionTest(std::function<bool()> ATest) : inherited(true), FTest(std::move(ATest)) {}
    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override
    {
        if (AArretEnCours) ++NbAbandons;
        if (AAvecTraitement) ++NbForces;
        return AArretEnCours || FTest();
    }
    int NbAbandons = 0;
    int NbForces = 0;

private:
    std::function<bool()> FTest;
};

RefPtr<TConditionTest> Condition(std::function<bool()> ATest)
{
    return RefPtr<TConditionTest>(NewObject<TConditionTest>(std::move(ATest)));
}

class TServiceCompte : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceCompte, TServiceVelloriaNonReentrant)
public:
    bool Executer() override
    {
        ++NbExecutions;
        return true;
    }
    int NbExecutions = 0;
};

class AttenteApplication : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TServicesApplication::Arreter();
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    MainLoopServices FBoucle;
    RefPtr<TAttenteApplicationVcl> FAttente{NewObject<TAttenteApplicationVcl>()};
};

} // namespace

TEST_F(AttenteApplication, NestedWaitsPutBackTheOuterTimerAndCondition)
{
    struct Cas
    {
        const char* nom;
        int64_t pasExterne, pasInterne;
        bool interneEchoue;
        int64_t intervallePendant, intervalleApres;
    };
    const Cas cas[] = {
        {"shorter inner step", 1000, 500, false, 500, 1000},
        {"shorter inner step, inner raises", 1000, 500, true, 500, 1000},
        {"longer inner step keeps the outer one", 500, 1000, false, 500, 500},
        {"outer without a step", 0, 500, false, 500, 0},
        {"inner without a step", 1000, 0, false, 1000, 1000},
    };
    for (const Cas& c : cas) {
        bool interneFini = false, exceptionVue = false;
        int64_t intervallePendant = -1, intervalleApres = -1;
        IConditionFinDAttente* conditionPendant = nullptr;
        IConditionFinDAttente* conditionApres = nullptr;
        RefPtr<TConditionTest> externe = Condition([&] { return interneFini; });
        QTimer::singleShot(0, [&] {
            // runs inside the outer wait's loop
            bool libre = false;
            RefPtr<TConditionTest> interne = Condition([&] {
                intervallePendant = FAttente->IntervalleTimer();
                conditionPendant = MainLoopServices::Instance()->Condition();
                if (libre && c.interneEchoue) throw Exception("condition en échec");
                return libre;
            });
            QTimer::singleShot(20, [&] { libre = true; });
            try {
                FAttente->Attendre(interne.Get(), c.pasInterne);
            } catch (const Exception&) {
                exceptionVue = true;
            }
            intervalleApres = FAttente->IntervalleTimer();
            conditionApres = MainLoopServices::Instance()->Condition();
            interneFini = true;
        });
        FAttente->Attendre(externe.Get(), c.pasExterne);

        EXPECT_EQ(intervallePendant, c.intervallePendant) << c.nom;
        EXPECT_EQ(intervalleApres, c.intervalleApres) << c.nom;
        EXPECT_NE(conditionPendant, static_cast<IConditionFinDAttente*>(externe.Get())) << c.nom;
        EXPECT_EQ(conditionApres, static_cast<IConditionFinDAttente*>(externe.Get())) << c.nom;
        EXPECT_EQ(exceptionVue, c.interneEchoue) << c.nom;
        EXPECT_GE(externe->NbForces, 1) << c.nom;   // asked by the idle step before sleeping
        // after the outer wait: the timer stopped, no condition left on the loop, not waiting
        EXPECT_EQ(FAttente->IntervalleTimer(), 0) << c.nom;
        EXPECT_EQ(MainLoopServices::Instance()->Condition(), nullptr) << c.nom;
        EXPECT_FALSE(FAttente->EnAttente()) << c.nom;
    }
}

TEST_F(AttenteApplication, AWaitWokenFromAnotherThreadReturnsAtOnce)
{
    // no step: nothing but the wake-up can end this wait (a safety timer turns a hang into a failure)
    std::atomic<bool> produit{false};
    bool tropTard = false;
    QTimer garde;   // goes with the test, unlike a single shot
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] { tropTard = true; });
    garde.start(10000);
    RefPtr<TConditionTest> condition = Condition([&] { return produit.load() || tropTard; });

    Horloge::time_point reveil;
    std::thread producteur([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));   // the loop sleeps by now
        reveil = Horloge::now();
        produit = true;
        FAttente->Reveiller(nullptr);
    });
    FAttente->Attendre(condition.Get(), 0);
    const Horloge::time_point fin = Horloge::now();
    producteur.join();

    EXPECT_FALSE(tropTard);
    EXPECT_EQ(FAttente->IntervalleTimer(), 0);   // a step of 0 never started the timer
    // at once, with a margin for a loaded machine: without the wake-up only the safety timer ends it
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(fin - reveil).count(), 500);
}

TEST_F(AttenteApplication, TerminatingGivesUpTheWaitAndStopsTheTimer)
{
    RefPtr<TConditionTest> condition = Condition([] { return false; });
    bool enAttente = false;
    QTimer::singleShot(20, [&] {
        enAttente = FAttente->EnAttente();
        MainLoopServices::Terminer();
    });
    FAttente->Attendre(condition.Get(), 500);
    EXPECT_TRUE(enAttente);
    EXPECT_EQ(condition->NbAbandons, 1);
    EXPECT_EQ(FAttente->IntervalleTimer(), 0);

    // a wait that starts once terminated does not start the timer and ends on its first check
    RefPtr<TConditionTest> suivante = Condition([] { return false; });
    FAttente->Attendre(suivante.Get(), 500);
    EXPECT_EQ(suivante->NbAbandons, 1);
    EXPECT_EQ(FAttente->IntervalleTimer(), 0);
}

TEST_F(AttenteApplication, WaitsRunIdleServicesButNotMainLoopServices)
{
    TServicesApplication::ActiverDeclenchementBouclePrincipale(true);
    RefPtr<TServiceCompte> auRepos(NewObject<TServiceCompte>());
    RefPtr<TServiceCompte> bouclePrincipale(NewObject<TServiceCompte>());
    TServicesApplication::Ajouter(auRepos.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
    TServicesApplication::Ajouter(bouclePrincipale.Get(), TypeDeclenchementServiceVelloria::dsvBouclePrincApp,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);

    bool fini = false;
    RefPtr<TConditionTest> condition = Condition([&] { return fini; });
    QTimer::singleShot(50, [&] { fini = true; });
    FAttente->Attendre(condition.Get(), 0);
    EXPECT_GE(auRepos->NbExecutions, 1);
    EXPECT_EQ(bouclePrincipale->NbExecutions, 0);

    // the main loop, with its condition, runs both
    QTimer::singleShot(50, [] { MainLoopServices::Terminer(); });
    FBoucle.Executer(CreerConditionAttenteBouclePrincipale().Get());
    EXPECT_GE(bouclePrincipale->NbExecutions, 1);
    EXPECT_EQ(FBoucle.Condition(), nullptr);
}

TEST_F(AttenteApplication, ModalWaitDisablesVisibleWindowsAndEnablesThemAgain)
{
    QWidget visible, cachee, inactive;
    visible.show();
    inactive.show();
    inactive.setEnabled(false);
    auto* fermee = new QWidget;
    fermee->show();
    void* jeton = FAttente->DesactiverFenetres();
    EXPECT_FALSE(visible.isEnabled());
    EXPECT_FALSE(fermee->isEnabled());
    delete fermee;   // closed during the wait
    FAttente->ReactiverFenetres(jeton);
    EXPECT_TRUE(visible.isEnabled());
    EXPECT_TRUE(cachee.isEnabled());
    EXPECT_FALSE(inactive.isEnabled());   // it was not ours to enable
    FAttente->ReactiverFenetres(nullptr);
}
