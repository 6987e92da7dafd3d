// Worker threads, their start-up handshake and wake-up hook, and waits on conditions.
#include "core/TempsUtc.h"
#include "core/execution/Attente.h"
#include "core/execution/VWThread.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

int64_t MsDepuis(Horloge::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - t0).count();
}

// A condition given by a function, counting how often it is asked.
class TConditionTest : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionTest, TObjetInterfacable)
public:
    explicit TConditionTest(std::function<bool()> AFonction) : inherited(true), FFonction(std::move(AFonction)) {}
    bool EstAtteinte(bool, bool) override
    {
        ++NbAppels;
        return FFonction();
    }
    std::atomic<int> NbAppels{0};

private:
    std::function<bool()> FFonction;
};

// Counts the waits on the event.
class TAttenteComptee : public TAttenteBloquante
{
    VW_CLASS(TAttenteComptee, TAttenteBloquante)
public:
    int NbAttentes = 0;

protected:
    void DoitAttendre(bool& AAttendre, bool& AReverifier) override
    {
        ++NbAttentes;
        TAttenteBloquante::DoitAttendre(AAttendre, AReverifier);
    }
};

// A thread whose body is a function.
class TThreadTest : public TVWThread
{
    VW_CLASS(TThreadTest, TVWThread)
public:
    TThreadTest(IReveilThread* AControle, bool AAvecInitialisation, std::function<void(TThreadTest&)> ACorps)
        : TVWThread(AControle, AAvecInitialisation), FCorps(std::move(ACorps)) {}
    using TThread::Terminated;

protected:
    void Execute() override { FCorps(*this); }

private:
    std::function<void(TThreadTest&)> FCorps;
};
using ThreadTestPtr = std::unique_ptr<TThreadTest, FreeObjectDeleter>;

ThreadTestPtr LancerThread(IReveilThread* AControle, bool AAvecInitialisation, std::function<void(TThreadTest&)> ACorps)
{
    ThreadTestPtr t(NewObject<TThreadTest>(AControle, AAvecInitialisation, std::move(ACorps)));
    t->Start();
    return t;
}

} // namespace

TEST(AttenteBloquante, WakeFromAnotherThreadEndsTheWaitAtOnce)
{
    RefPtr<TAttenteBloquante> attente(NewObject<TAttenteBloquante>());
    std::atomic<bool> pret{false};
    RefPtr<TConditionTest> condition(NewObject<TConditionTest>([&] { return pret.load(); }));
    std::thread producteur([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pret = true;
        attente->Reveiller(nullptr);
    });
    const auto t0 = Horloge::now();
    EXPECT_FALSE(attente->EnAttente());
    attente->Attendre(condition.Get(), 60000);
    EXPECT_LT(MsDepuis(t0), 3000);   // far below the step of one minute
    EXPECT_FALSE(attente->EnAttente());
    producteur.join();
}

TEST(AttenteBloquante, PendingWakeAndImmediateConditions)
{
    RefPtr<TAttenteComptee> attente(NewObject<TAttenteComptee>());
    // already reached: no wait at all, whatever the step
    RefPtr<TConditionTest> atteinte(NewObject<TConditionTest>([] { return true; }));
    attente->Attendre(atteinte.Get(), 0);
    EXPECT_EQ(attente->NbAttentes, 0);

    // a wake-up given before the wait makes the first event wait return at once; the condition
    // is then asked again
    attente->Reveiller(nullptr);
    int n = 0;
    RefPtr<TConditionTest> secondeFois(NewObject<TConditionTest>([&] { return ++n >= 2; }));
    const auto t0 = Horloge::now();
    attente->Attendre(secondeFois.Get(), 0);   // no step: only the pending wake-up ends it
    EXPECT_LT(MsDepuis(t0), 3000);
    EXPECT_EQ(attente->NbAttentes, 1);
    EXPECT_EQ(secondeFois->NbAppels, 2);
}

TEST(AttenteBloquante, HugeStepIsNeitherBusyNorUnlimited)
{
    // 2^32 ms truncated to 32 bits would be 0: every check would return at once
    RefPtr<TAttenteComptee> attente(NewObject<TAttenteComptee>());
    std::atomic<bool> pret{false};
    RefPtr<TConditionTest> condition(NewObject<TConditionTest>([&] { return pret.load(); }));
    std::thread producteur([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pret = true;
        attente->Reveiller(nullptr);
    });
    attente->Attendre(condition.Get(), int64_t(1) << 32);
    producteur.join();
    EXPECT_LE(attente->NbAttentes, 2);
}

TEST(AttenteBloquante, ConditionExceptionsReachTheCaller)
{
    RefPtr<TAttenteBloquante> attente(NewObject<TAttenteBloquante>());
    RefPtr<TConditionTest> condition(NewObject<TConditionTest>([]() -> bool { throw EConvertError("mauvaise valeur"); }));
    EXPECT_THROW(attente->Attendre(condition.Get(), 10), EConvertError);
    EXPECT_FALSE(attente->EnAttente());
}

namespace {

// Watches the descriptor of an event of its own; a ready one is taken and counted.
class TSourceEvenement : public TSourceAttente
{
public:
    void DebutBlocage(std::vector<int>& ADescripteurs) override
    {
        ++NbBlocages;
        ADescripteurs.push_back(Evenement.FileDescriptor());
    }
    void FinBlocage(const int*, const bool* APrets, size_t ANombre) override
    {
        if (ANombre == 1 && APrets[0] && Evenement.Wait(0) == WinErr::WAIT_OBJECT_0) ++NbServis;
    }
    WaitableEvent Evenement{false, false};
    std::atomic<int> NbBlocages{0};
    std::atomic<int> NbServis{0};
};

} // namespace

// A source's descriptor ends a block as the wake-up does, and the waiting thread serves it; a
// removed source is no longer watched.
TEST(AttenteBloquante, SourceDescriptorsEndABlockAndAreServedByTheWaiter)
{
    const RefPtr<TAttenteBloquante> attente(NewObject<TAttenteBloquante>());
    const auto source = std::make_shared<TSourceEvenement>();
    attente->AjouterSource(source);
    for (const bool enlevee : {false, true}) {
        if (enlevee) attente->EnleverSource(source.get());
        const int servisAvant = source->NbServis.load();
        std::thread producteur([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            source->Evenement.Set();
        });
        const Horloge::time_point t0 = Horloge::now();
        const RefPtr<TConditionTest> condition(NewObject<TConditionTest>(
            [&] { return source->NbServis.load() > servisAvant || MsDepuis(t0) > 400; }));
        attente->Attendre(condition.Get(), 1000);
        producteur.join();
        if (!enlevee) {
            EXPECT_EQ(source->NbServis.load(), servisAvant + 1);
            EXPECT_LT(MsDepuis(t0), 900);
        } else {
            // its step of 1 s ran out: nothing watched the descriptor
            EXPECT_EQ(source->NbServis.load(), servisAvant);
            EXPECT_GE(MsDepuis(t0), 900);
            source->Evenement.Wait(0);
        }
    }
}

TEST(AttendreDelai, EndsWithItsTimeOut)
{
    struct Cas { int64_t delai; int64_t pas; int attentesMin; int attentesMax; };
    const Cas cas[] = {
        {300, 50, 2, 8},   // woken by each step, about six times
        {300, 0, 1, 2},    // one wait of the whole delay (two when it ends on the deadline's millisecond)
    };
    for (const Cas& c : cas) {
        RefPtr<TAttenteComptee> attente(NewObject<TAttenteComptee>());
        const auto t0 = Horloge::now();
        AttendreDelai(attente.Get(), c.delai, c.pas);
        const int64_t ecoule = MsDepuis(t0);
        EXPECT_GE(ecoule, c.delai) << c.pas;
        EXPECT_LT(ecoule, c.delai * 2 + 1000) << c.pas;
        EXPECT_GE(attente->NbAttentes, c.attentesMin) << c.pas;
        EXPECT_LE(attente->NbAttentes, c.attentesMax) << c.pas;
    }
    // no delay: at once; a nil wait blocks the thread itself
    const auto t0 = Horloge::now();
    AttendreDelai(nullptr, 0);
    AttendreDelai(nullptr, 20);
    EXPECT_GE(MsDepuis(t0), 20);
}

TEST(ConditionAttenteDelai, ApplicationStopReachesItForGood)
{
    RefPtr<TConditionAttenteDelai> c(NewObject<TConditionAttenteDelai>(60000));
    EXPECT_FALSE(c->EstAtteinte(false, true));
    EXPECT_TRUE(c->EstAtteinte(true, false));
    EXPECT_TRUE(c->EstAtteinte(false, false));
    // a delay near the end of the 64-bit range does not wrap into the past
    RefPtr<TConditionAttenteDelai> lointaine(NewObject<TConditionAttenteDelai>(INT64_MAX));
    EXPECT_FALSE(lointaine->EstAtteinte(false, false));
}

TEST(ConditionAttenteDelai, ArretApplicationIsASilentAbort)
{
    try {
        throw CreerExceptionArretApplication();
    } catch (const EAbort& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arrêt de l'application en cours..."));
    }
}

TEST(VWThread, StartUpHandshake)
{
    ThreadTestPtr ok = LancerThread(nullptr, true, [](TThreadTest& t) {
        t.SignalerFinInitialisation();
        while (!t.Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    ok->AttendreFinInitialisation();   // returns while the body still runs
    EXPECT_FALSE(ok->Finished());
    EXPECT_EQ(ok->GetExceptionNonGeree(false, true), nullptr);   // nil while it runs
    ok.reset();   // terminates and waits

    // a failure before the signal is raised again in the creating thread, class and message kept
    ThreadTestPtr echec = LancerThread(nullptr, true, [](TThreadTest&) { throw EConvertError("port invalide"); });
    try {
        echec->AttendreFinInitialisation();
        ADD_FAILURE() << "pas d'exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("port invalide"));
    }
    // the creator took it over
    EXPECT_EQ(echec->GetExceptionNonGeree(false, false), nullptr);

    ThreadTestPtr muet = LancerThread(nullptr, true, [](TThreadTest&) {});
    try {
        muet->AttendreFinInitialisation();
        ADD_FAILURE() << "pas d'exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Aucun message"));
    }

    // without the start-up event the handshake cannot be waited for
    ThreadTestPtr sansEvenement = LancerThread(nullptr, false, [](TThreadTest&) {});
    EXPECT_THROW(sansEvenement->AttendreFinInitialisation(), Exception);
}

TEST(VWThread, UnhandledExceptionAndAttendreArret)
{
    ThreadTestPtr t = LancerThread(nullptr, false, [](TThreadTest&) { throw EListError("liste vide"); });
    t->WaitFor();
    ASSERT_TRUE(t->Finished());
    EXPECT_NE(t->GetExceptionNonGeree(false, false), nullptr);   // kept
    EXPECT_THROW(t->AttendreArret(), EListError);
    EXPECT_EQ(t->GetExceptionNonGeree(false, false), nullptr);   // taken by AttendreArret
    EXPECT_NE(t->GetExceptionNonGeree(false, true), nullptr);    // "Aucun message" on request

    ThreadTestPtr normal = LancerThread(nullptr, false, [](TThreadTest&) {});
    EXPECT_NO_THROW(normal->AttendreArret());
}

namespace {
std::atomic<TThread*> GThreadReveilleur{nullptr};
void ReveilTest(TThread* AThread) { GThreadReveilleur = AThread; }

class TReveilCompte : public TAvecInterfaces<TObjetInterfacable, IReveilThread>
{
    VW_CLASS(TReveilCompte, TObjetInterfacable)
public:
    TReveilCompte() : inherited(true) {}
    void Reveiller(TThread* AThread) override { Demandeur = AThread; ++Nb; }
    std::atomic<TThread*> Demandeur{nullptr};
    std::atomic<int> Nb{0};
};
} // namespace

TEST(VWThread, WakeUpGoesToTheControllerElseToTheMainThreadHandler)
{
    const TGestionnaireReveilThreadPrincipal precedent = DefinirGestionnaireReveilThreadPrincipal(&ReveilTest);
    GThreadReveilleur = nullptr;
    ThreadTestPtr sansControle = LancerThread(nullptr, false, [](TThreadTest& t) { t.ReveillerThreadPrincipal(); });
    sansControle->WaitFor();
    EXPECT_EQ(GThreadReveilleur.load(), sansControle.get());

    GThreadReveilleur = nullptr;
    RefPtr<TReveilCompte> controle(NewObject<TReveilCompte>());
    ThreadTestPtr avecControle = LancerThread(controle.Get(), false, [](TThreadTest& t) { t.ReveillerThreadPrincipal(); });
    avecControle->WaitFor();
    EXPECT_EQ(controle->Nb, 1);
    EXPECT_EQ(controle->Demandeur.load(), avecControle.get());
    EXPECT_EQ(GThreadReveilleur.load(), nullptr);
    DefinirGestionnaireReveilThreadPrincipal(precedent);
}

TEST(VWThread, NeverStartedOrFreedWhileRunning)
{
    ThreadTestPtr jamais(NewObject<TThreadTest>(nullptr, true, [](TThreadTest&) {}));
    EXPECT_FALSE(jamais->Started());
    jamais.reset();   // nothing to wait for

    std::atomic<bool> fini{false};
    ThreadTestPtr boucle = LancerThread(nullptr, false, [&](TThreadTest& t) {
        while (!t.Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        fini = true;
    });
    boucle.reset();
    EXPECT_TRUE(fini);
}
