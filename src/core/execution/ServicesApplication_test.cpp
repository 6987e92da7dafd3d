// Application services: the registry, its run by trigger and priority, and its drive by Qt's
// event loop.
#include "core/Diagnostic.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "core/execution/VWThread.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

namespace {

using D = TypeDeclenchementServiceVelloria;
using P = TypePrioriteServiceVelloria;

// A service whose work is a function; it notes its runs in a shared journal.
class TServiceTest : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceTest, TServiceVelloriaNonReentrant)
public:
    TServiceTest(QString ANom, QStringList* AJournal, std::function<bool()> ATravail = [] { return true; })
        : FNom(std::move(ANom)), FJournal(AJournal), FTravail(std::move(ATravail)) {}
    bool Executer() override
    {
        // Counted and noted before the work, so that a run that throws leaves its trace too.
        ++NbExecutions;
        if (FJournal) FJournal->append(FNom);
        return FTravail();
    }
    void SetActif(bool AValeur) override
    {
        // Counts calls with false, even on a service that is already inactive.
        if (!AValeur) ++NbDesactivations;
        TServiceVelloriaNonReentrant::SetActif(AValeur);
    }
    // 1 while the service runs and 0 outside a run, which shows whether FinExecution was reached.
    int32_t Profondeur() const { return FNbExecutions; }
    int NbExecutions = 0;
    int NbDesactivations = 0;

private:
    QString FNom;
    // Not owned and may be null; otherwise it must outlive the runs of the service.
    QStringList* FJournal;
    std::function<bool()> FTravail;
};
using ServicePtr = RefPtr<TServiceTest>;

// The returned reference keeps the service alive after the registry has dropped it, so that a test
// can still read its counters.
ServicePtr Service(const QString& ANom, QStringList* AJournal, std::function<bool()> ATravail = [] { return true; })
{
    return ServicePtr(NewObject<TServiceTest>(ANom, AJournal, std::move(ATravail)));
}

// Global because the handler is a free function with no object of its own to write to. SetUp
// empties it for each test.
QStringList GExceptionsSignalees;
void NoterException(const QString& AContexte, const QString& AMessage)
{
    GExceptionsSignalees.append(AContexte + QStringLiteral(" : ") + AMessage);
}

class ServicesApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GExceptionsSignalees.clear();
        // The handler that was in place is kept, for TearDown to put back.
        FPrecedent = DefinirGestionnaireExceptionIgnoree(&NoterException);
    }
    void TearDown() override
    {
        // The registry outlives a test, so what was registered must leave here. The locals that
        // the work functions captured are gone by now; Arreter only deactivates the services and
        // does not run them.
        TServicesApplication::Arreter();
        // Switched back once the lists are empty, so that the next test starts with both triggers
        // on the idle lists.
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
        DefinirGestionnaireExceptionIgnoree(FPrecedent);
    }
    TGestionnaireExceptionIgnoree FPrecedent = nullptr;
};

int64_t CpuThreadNs()
{
    timespec ts;
    // CPU time of the calling thread alone: it hardly advances while the loop sleeps, which tells
    // a sleeping loop from a spinning one where wall time could not.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs the main thread's event loop for a while.
void TournerBoucle(int AMs)
{
    QEventLoop boucle;
    // Quits this loop alone, so the function can also be called from inside another running loop.
    QTimer::singleShot(AMs, &boucle, &QEventLoop::quit);
    boucle.exec();
}

} // namespace

TEST_F(ServicesApplication, RegistrationMovesAndBothTriggersRunTheSameLists)
{
    QStringList journal;
    ServicePtr a = Service("a", &journal);
    EXPECT_TRUE(TServicesApplication::Ajouter(a.Get(), D::dsvIdle, P::psvEnDernier, true));
    EXPECT_TRUE(a->GetActif());
    // registered again elsewhere: moved, not duplicated
    EXPECT_FALSE(TServicesApplication::Ajouter(a.Get(), D::dsvBouclePrincApp, P::psvEnPremier, false));
    // The move passed false for the activation, which leaves the flag untouched: a is still active
    // from its first registration and runs below.
    ServicePtr b = Service("b", &journal);
    TServicesApplication::Ajouter(b.Get(), D::dsvBouclePrincApp, P::psvIndifferent, true);

    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvBouclePrincApp));
    // Each call runs the same lists, whatever its trigger. The move took a from the last priority
    // to the first, hence before b.
    EXPECT_EQ(journal, QStringList({"a", "b", "a", "b"}));

    EXPECT_TRUE(TServicesApplication::Enlever(a.Get()));
    EXPECT_FALSE(TServicesApplication::Enlever(a.Get()));
    journal.clear();
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_EQ(journal, QStringList({"b"}));
}

TEST_F(ServicesApplication, OnceTheMainLoopTriggerIsOnItKeepsItsOwnLists)
{
    QStringList journal;
    ServicePtr avant = Service("avant", &journal);   // registered before the main loop exists
    // With the trigger still off, the service is stored among the idle ones. Switching the trigger
    // on afterwards does not move it.
    TServicesApplication::Ajouter(avant.Get(), D::dsvBouclePrincApp, P::psvIndifferent, true);
    TServicesApplication::ActiverDeclenchementBouclePrincipale(true);
    ServicePtr boucle = Service("boucle", &journal);
    ServicePtr repos = Service("repos", &journal);
    TServicesApplication::Ajouter(boucle.Get(), D::dsvBouclePrincApp, P::psvIndifferent, true);
    TServicesApplication::Ajouter(repos.Get(), D::dsvIdle, P::psvIndifferent, true);

    TServicesApplication::Invoquer(D::dsvIdle);
    // Both share one priority, so the order of registration decides.
    EXPECT_EQ(journal, QStringList({"avant", "repos"}));
    journal.clear();
    TServicesApplication::Invoquer(D::dsvBouclePrincApp);
    EXPECT_EQ(journal, QStringList({"boucle"}));
    // Removal searches the lists of both triggers, so the caller need not say where the service
    // is.
    EXPECT_TRUE(TServicesApplication::Enlever(boucle.Get()));
}

TEST_F(ServicesApplication, RunsInPriorityOrderAndAndsTheResults)
{
    QStringList journal;
    ServicePtr dernier = Service("dernier", &journal);
    // False means that work remains, so this one alone decides the result of the run.
    ServicePtr occupe = Service("occupé", &journal, [] { return false; });
    ServicePtr premier = Service("premier", &journal);
    ServicePtr inactif = Service("inactif", &journal, [] { return false; });
    // Registered in another order than the priorities, to show that the priorities decide.
    TServicesApplication::Ajouter(dernier.Get(), D::dsvIdle, P::psvEnDernier, true);
    TServicesApplication::Ajouter(occupe.Get(), D::dsvIdle, P::psvIndifferent, true);
    TServicesApplication::Ajouter(premier.Get(), D::dsvIdle, P::psvEnPremier, true);
    // Registered without activation: it would come first and return false if the active flag were
    // not checked.
    TServicesApplication::Ajouter(inactif.Get(), D::dsvIdle, P::psvEnPremier, false);

    // One false makes the result false, yet the last service still runs: Executer is called before
    // the previous result is looked at.
    EXPECT_FALSE(TServicesApplication::Invoquer(D::dsvIdle));
    EXPECT_EQ(journal, QStringList({"premier", "occupé", "dernier"}));

    // Deactivated but still registered, it is skipped and no longer weighs on the result.
    occupe->SetActif(false);
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
}

TEST_F(ServicesApplication, AFailingServiceIsReportedLeavesTheResultAndOthersRun)
{
    QStringList journal;
    ServicePtr panne = Service("panne", &journal, []() -> bool { throw EConvertError("valeur incorrecte"); });
    // Not derived from std::exception, so it reaches the catch-all branch and is reported with a
    // fixed text.
    ServicePtr inconnue = Service("inconnue", &journal, []() -> bool { throw 42; });
    // An abort is swallowed without a report, which is why two messages and not three are expected
    // below.
    ServicePtr abandon = Service("abandon", &journal, []() -> bool { throw EAbort("silence"); });
    ServicePtr suivant = Service("suivant", &journal);
    TServicesApplication::Ajouter(panne.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Ajouter(inconnue.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Ajouter(abandon.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Ajouter(suivant.Get(), D::dsvIdle, P::psvIndifferent, true);

    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));   // only the one that ran through counts
    EXPECT_EQ(journal, QStringList({"panne", "inconnue", "abandon", "suivant"}));
    EXPECT_EQ(panne->Profondeur(), 0);   // FinExecution came all the same
    EXPECT_EQ(inconnue->Profondeur(), 0);
    // The reports name the class of the service, not the name given to it here, so both begin
    // alike.
    EXPECT_EQ(GExceptionsSignalees,
              QStringList({"Service d'application TServiceTest : valeur incorrecte",
                           "Service d'application TServiceTest : exception inconnue"}));

    // a second failure of the same services is not reported again
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
    // Both services are remembered as failing until they run through or leave the registry.
    EXPECT_EQ(GExceptionsSignalees.size(), 2);
    // a service that still has work after its failures keeps the loop going
    ServicePtr occupe = Service("occupe", nullptr, [] { return false; });
    TServicesApplication::Ajouter(occupe.Get(), D::dsvIdle, P::psvEnDernier, true);
    // The three failures leave the result at true; the false comes from the last service alone.
    EXPECT_FALSE(TServicesApplication::Invoquer(D::dsvIdle));
}

TEST_F(ServicesApplication, AServiceThatAlwaysRaisesLetsTheLoopSleepAndIsReportedOnce)
{
    MainLoopServices boucle(CreerConditionAttenteBouclePrincipale().Get());
    bool enPanne = true;
    ServicePtr panne = Service("panne", nullptr, [&]() -> bool {
        if (enPanne) throw EConvertError("valeur incorrecte");
        return true;
    });
    ServicePtr calme = Service("calme", nullptr);
    TServicesApplication::Ajouter(panne.Get(), D::dsvIdle, P::psvIndifferent, true);
    TServicesApplication::Ajouter(calme.Get(), D::dsvBouclePrincApp, P::psvIndifferent, true);

    // Taken just before the loop, so that the difference covers its second of wall time and
    // nothing of the setup.
    const int64_t cpu0 = CpuThreadNs();
    TournerBoucle(1000);   // nothing else to do: the loop sleeps instead of running it again and again
    const int64_t cpuMs = (CpuThreadNs() - cpu0) / 1000000;
    EXPECT_GE(panne->NbExecutions, 1);
    // Wide bounds: events may bring a few rounds, whereas a loop that never slept would run the
    // service far more often.
    EXPECT_LT(panne->NbExecutions, 20);
    EXPECT_LT(cpuMs, 100);
    // One message for however many runs failed, since the service stayed in the registry all
    // along.
    EXPECT_EQ(GExceptionsSignalees, QStringList({"Service d'application TServiceTest : valeur incorrecte"}));

    // once it has run through, a new failure is reported again
    enPanne = false;
    // Running through makes the registry forget the failure, so the next one counts as new and
    // brings the total to 2.
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
    enPanne = true;
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_EQ(GExceptionsSignalees.size(), 2);
}

TEST_F(ServicesApplication, ReentryIsSkipped)
{
    QStringList journal;
    bool resultatInterne = false;
    ServicePtr autre = Service("autre", &journal);
    ServicePtr reentrant;
    reentrant = Service("réentrant", &journal, [&] {
        // The outer run has set the service's counter to 1, so this inner run skips it and runs
        // the other service only.
        resultatInterne = TServicesApplication::Invoquer(D::dsvIdle);   // as from a modal loop
        return true;
    });
    TServicesApplication::Ajouter(reentrant.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Ajouter(autre.Get(), D::dsvIdle, P::psvIndifferent, true);
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
    // One entry for the service that nests, then the other service twice: first from the inner
    // run, then when the outer one goes on.
    EXPECT_EQ(journal, QStringList({"réentrant", "autre", "autre"}));
    // A skipped service does not weigh on the result, which comes from the other one alone.
    EXPECT_TRUE(resultatInterne);
    EXPECT_EQ(reentrant->Profondeur(), 0);
}

TEST_F(ServicesApplication, ChangesDuringARunTakeEffectNextTime)
{
    QStringList journal;
    ServicePtr ajoute = Service("ajouté", &journal);
    ServicePtr retire = Service("retiré", &journal);
    ServicePtr meneur = Service("meneur", &journal, [&] {
        // Appended to the very list being run, which is possible because the run goes over a copy.
        // On the second run this moves the service within its list and does not duplicate it.
        TServicesApplication::Ajouter(ajoute.Get(), D::dsvIdle, P::psvEnPremier, true);
        TServicesApplication::Enlever(retire.Get());
        return true;
    });
    TServicesApplication::Ajouter(meneur.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Ajouter(retire.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Invoquer(D::dsvIdle);
    // The copy was made with these two in it. Removal does not clear the active flag, so the
    // removed one still runs this time.
    EXPECT_EQ(journal, QStringList({"meneur", "retiré"}));
    journal.clear();
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_EQ(journal, QStringList({"meneur", "ajouté"}));
}

TEST_F(ServicesApplication, ArreterDeactivatesAndEmpties)
{
    QStringList journal;
    ServicePtr a = Service("a", &journal);
    ServicePtr b = Service("b", &journal);
    TServicesApplication::Ajouter(a.Get(), D::dsvIdle, P::psvEnPremier, true);
    TServicesApplication::Ajouter(b.Get(), D::dsvIdle, P::psvEnDernier, true);
    TServicesApplication::Arreter();
    // One deactivation each, since Arreter visits every registered service once.
    EXPECT_EQ(a->NbDesactivations, 1);
    EXPECT_EQ(b->NbDesactivations, 1);
    EXPECT_FALSE(a->GetActif());
    // With empty lists the result keeps its starting value, true: nothing remains to be done.
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_FALSE(TServicesApplication::Enlever(a.Get()));
}

TEST_F(ServicesApplication, MainLoopConditionRunsServicesOnlyWithWork)
{
    QStringList journal;
    bool travail = true;
    // Executer answers whether the service is done, hence the negation: false as long as there is
    // work.
    ServicePtr s = Service("s", &journal, [&] { return !travail; });
    TServicesApplication::Ajouter(s.Get(), D::dsvIdle, P::psvIndifferent, true);
    RefPtr<IConditionFinDAttente> condition = CreerConditionAttenteBouclePrincipale();
    // Without processing, the condition answers false at once, before any service is run.
    EXPECT_FALSE(condition->EstAtteinte(true, false));
    EXPECT_FALSE(condition->EstAtteinte(false, false));
    EXPECT_TRUE(journal.isEmpty());
    // The condition reverses the result of the run: a service that is not done makes it reached,
    // so the loop does not wait.
    EXPECT_TRUE(condition->EstAtteinte(false, true));   // some service still has work
    travail = false;
    EXPECT_FALSE(condition->EstAtteinte(false, true));
    // Two of the four calls asked for processing, so the service ran twice.
    EXPECT_EQ(journal.size(), 2);
}

namespace {
// A long job on a worker thread, collected on the main thread.
class TThreadTravail : public TThread
{
    VW_CLASS(TThreadTravail, TThread)
public:
    // Set by the main thread and polled by the worker, hence atomic. It holds the job back until
    // the test has seen it running.
    std::atomic<bool> Liberer{false};
    int Resultat = 0;

protected:
    void Execute() override
    {
        while (!Liberer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A plain int is enough, as the service reads it only after waiting for the thread to end.
        Resultat = 42;
    }
};

class TServiceLong : public TServiceTraitementLongBloquantThreadSecondaire
{
    VW_CLASS(TServiceLong, TServiceTraitementLongBloquantThreadSecondaire)
public:
    explicit TServiceLong(bool AEchec) : FEchec(AEchec)
    {
        // The base class owns the thread; FTravail is a typed view of it and must not be used once
        // the service has become inactive, because the thread is then freed.
        FThreadTraitement.reset(FTravail = NewObject<TThreadTravail>());
        FTravail->Start();
        // Comes after the thread is set, because a service of this kind counts as active only
        // while it holds one.
        Enregistrer();
    }
    TThreadTravail* FTravail;
    int Resultat = 0;
    int NbApres = 0;

protected:
    void TraitementTermine() override
    {
        // Copied before the possible failure, so that 42 is expected in both cases.
        Resultat = FTravail->Resultat;
        // Executer frees the thread before passing the exception on, and skips
        // ApresTraitementTermine.
        if (FEchec) throw Exception("lecture impossible");
    }
    void ApresTraitementTermine() override { ++NbApres; }

private:
    bool FEchec;
};
} // namespace

TEST_F(ServicesApplication, LongJobIsCollectedOnceItsThreadHasEnded)
{
    // Both outcomes must leave the service inactive and unregistered; they differ in the report
    // and in the final step.
    for (const bool echec : {false, true}) {
        GExceptionsSignalees.clear();
        RefPtr<TServiceLong> service(NewObject<TServiceLong>(echec));
        // True although the job is not over: the service has nothing to do until the thread ends,
        // so the loop may sleep.
        EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
        EXPECT_TRUE(service->GetActif());   // still running
        service->FTravail->Liberer = true;
        // The service turns inactive when its thread is freed, which happens on success and on
        // failure alike, so this loop ends in both cases.
        while (service->GetActif()) {
            TServicesApplication::Invoquer(D::dsvIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(service->Resultat, 42) << echec;
        EXPECT_EQ(service->NbApres, echec ? 0 : 1);
        // The service has left the registry by the time it fails, so its failure is reported
        // without being remembered.
        EXPECT_EQ(GExceptionsSignalees.size(), echec ? 1 : 0);
        EXPECT_FALSE(TServicesApplication::Enlever(service.Get()));   // no longer registered
    }
    // stopped while its thread runs: waits for it
    RefPtr<TServiceLong> service(NewObject<TServiceLong>(false));
    // Must come before the stop, which waits for the thread without limit: a job still held back
    // would never end.
    service->FTravail->Liberer = true;
    TServicesApplication::Arreter();
    EXPECT_FALSE(service->GetActif());
}

// --- Driven by Qt's event loop ---

TEST_F(ServicesApplication, EventLoopRunsServicesInPriorityOrderAndSkipsReentry)
{
    MainLoopServices boucle(CreerConditionAttenteBouclePrincipale().Get());
    QStringList journal;
    int profondeurMax = 0, autresPendantImbrication = 0;
    ServicePtr autre;
    ServicePtr modal;
    // The function reads its own service and the other one, so both variables are declared
    // beforehand and captured by reference.
    modal = Service("modal", &journal, [&] {
        // a nested loop, as a modal dialog opened by the service
        profondeurMax = std::max(profondeurMax, int(modal->Profondeur()));
        const int avant = autre->NbExecutions;
        // Nests on the first run only; the run is already counted at this point, hence the
        // comparison with 1.
        if (modal->NbExecutions == 1) TournerBoucle(50);
        // The difference is what the other service did inside the nested loop, while this one was
        // still busy.
        autresPendantImbrication = std::max(autresPendantImbrication, autre->NbExecutions - avant);
        return true;
    });
    ServicePtr dernier = Service("dernier", &journal);
    autre = Service("autre", &journal);
    TServicesApplication::Ajouter(dernier.Get(), D::dsvIdle, P::psvEnDernier, true);
    TServicesApplication::Ajouter(autre.Get(), D::dsvIdle, P::psvIndifferent, true);
    TServicesApplication::Ajouter(modal.Get(), D::dsvBouclePrincApp, P::psvEnPremier, true);

    TournerBoucle(200);
    ASSERT_GE(journal.size(), 3);
    // The name is noted before the nested loop opens, and the rounds inside it skip the busy
    // service, so the other one comes next.
    EXPECT_EQ(journal.mid(0, 2), QStringList({"modal", "autre"}));   // then the nested loop's rounds
    // Each full round ends with the last priority, the outer one included.
    EXPECT_EQ(journal.last(), QStringLiteral("dernier"));
    EXPECT_EQ(profondeurMax, 1);            // never entered twice
    EXPECT_GE(autresPendantImbrication, 1); // the others ran meanwhile
}

TEST_F(ServicesApplication, EventLoopSpinsWhileWorkRemainsAndSleepsWhenAllIsDone)
{
    MainLoopServices boucle(CreerConditionAttenteBouclePrincipale().Get());
    int restant = 500;
    // Returns false 499 times, then true from the 500th run on, when the counter has reached 0.
    ServicePtr travailleur = Service("travailleur", nullptr, [&] { return --restant <= 0; });
    ServicePtr calme = Service("calme", nullptr);
    TServicesApplication::Ajouter(travailleur.Get(), D::dsvIdle, P::psvIndifferent, true);
    TServicesApplication::Ajouter(calme.Get(), D::dsvIdle, P::psvIndifferent, true);

    TournerBoucle(300);   // no event comes: only the services' work keeps the loop going
    // Later rounds still decrement, so the counter may have gone below 0.
    EXPECT_LE(restant, 0);

    // every service is done: a quiet second costs next to no CPU and few rounds
    const int avant = calme->NbExecutions;
    const int64_t cpu0 = CpuThreadNs();
    TournerBoucle(1000);
    const int64_t cpuMs = (CpuThreadNs() - cpu0) / 1000000;
    EXPECT_LT(cpuMs, 50);
    // Allows for the few rounds brought by events such as the timer that ends the loop.
    EXPECT_LT(calme->NbExecutions - avant, 20);
}

TEST_F(ServicesApplication, WorkerWakeUpBringsTheSleepingLoopRound)
{
    MainLoopServices boucle(CreerConditionAttenteBouclePrincipale().Get());
    std::atomic<bool> produit{false};
    std::chrono::steady_clock::time_point tProduit, tVu;
    ServicePtr consommateur = Service("consommateur", nullptr, [&] {
        // Keeps the first sighting only; a default time point stands for not seen yet.
        if (produit && tVu == std::chrono::steady_clock::time_point()) tVu = std::chrono::steady_clock::now();
        return true;
    });
    TServicesApplication::Ajouter(consommateur.Get(), D::dsvIdle, P::psvIndifferent, true);

    class TProducteur : public TVWThread
    {
    public:
        // Holds references to locals of the test, so the thread must not outlive them.
        TProducteur(std::atomic<bool>& AProduit, std::chrono::steady_clock::time_point& AT)
            : TVWThread(nullptr, false), FProduit(AProduit), FT(AT) {}

    protected:
        void Execute() override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));   // the loop is asleep by now
            // Written before the flag is raised, so that whoever sees the flag also sees this
            // time.
            FT = std::chrono::steady_clock::now();
            FProduit = true;
            // Comes after the flag, so that the round it brings finds something to consume.
            ReveillerThreadPrincipal();
        }

    private:
        std::atomic<bool>& FProduit;
        std::chrono::steady_clock::time_point& FT;
    };
    std::unique_ptr<TProducteur, FreeObjectDeleter> producteur(NewObject<TProducteur>(produit, tProduit));
    producteur->Start();
    // Far longer than the 300 ms before production. Without the wake-up, a loop woken only by this
    // timer would see the flag about 1200 ms late, beyond the limit of 200.
    TournerBoucle(1500);
    producteur.reset();
    ASSERT_TRUE(produit);
    // Checked first, because a time never set would give a negative delay and pass the comparison
    // below.
    ASSERT_NE(tVu, std::chrono::steady_clock::time_point());
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(tVu - tProduit).count(), 200);
}

// The end asked for while an idle service waits, dispatching the events itself: the wait takes
// the loop's wake-up, and the loop must still end instead of sleeping until some later event.
TEST_F(ServicesApplication, TerminerDuringAWaitOfAnIdleServiceEndsTheLoop)
{
    MainLoopServices boucle(CreerConditionAttenteBouclePrincipale().Get());
    bool attendu = false;
    ServicePtr attente = Service("attente", nullptr, [&] {
        // Only the first run waits; later ones return at once, so the request to end is posted a
        // single time.
        if (!attendu) {
            attendu = true;
            // Queued, so that it is not run here but when events are next dispatched, which the
            // calls below do while the service is still running.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { MainLoopServices::Terminer(); }, Qt::QueuedConnection);
            for (int i = 0; i < 3; ++i) TraiterMessageBouclePrincipale();
        }
        return true;
    });
    TServicesApplication::Ajouter(attente.Get(), D::dsvIdle, P::psvIndifferent, true);
    QTimer garde;
    garde.setSingleShot(true);
    // A loop that fails to end is left after 5 seconds with another exit code, so the test fails
    // instead of hanging.
    QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    garde.start(5000);
    boucle.Executer(nullptr);
    EXPECT_TRUE(attendu);
    EXPECT_TRUE(MainLoopServices::Termine());
    // A single-shot timer stops being active once it fires, so an active one proves that the loop
    // ended by itself.
    EXPECT_TRUE(garde.isActive()) << "the loop slept until the guard's timer";
}

// Terminer leaves the loops that run, the application's and those inside it; called while none
// runs, it only marks the end: a loop run afterwards (a message box, a wait) still turns.
TEST_F(ServicesApplication, TerminerEndsTheRunningLoopsAndSparesTheLaterOnes)
{
    {
        MainLoopServices boucle(CreerConditionAttenteBouclePrincipale().Get());
        bool imbriqueeFinie = false;
        // Runs once the application's loop turns, so the inner loop is really nested in it.
        QTimer::singleShot(0, [&] {
            QEventLoop imbriquee;
            // Fires inside the inner loop: one call must end both that loop and the one around it.
            QTimer::singleShot(0, [] { MainLoopServices::Terminer(); });
            QTimer::singleShot(5000, &imbriquee, [&] { imbriquee.exit(1); });   // a hang fails, not hangs
            // 0 for a loop ended by the request, 1 for one ended by its own guard.
            imbriqueeFinie = imbriquee.exec() == 0;
        });
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        garde.start(5000);
        boucle.Executer(nullptr);
        EXPECT_TRUE(imbriqueeFinie);
        EXPECT_TRUE(garde.isActive());
        EXPECT_TRUE(MainLoopServices::Termine());
    }
    {
        const MainLoopServices boucle;
        // The end marked in the block above does not carry over to a new object.
        EXPECT_FALSE(MainLoopServices::Termine());
        MainLoopServices::Terminer();   // no loop runs
        EXPECT_TRUE(MainLoopServices::Termine());
        QEventLoop apres;
        bool tourne = false;
        // The distinct exit code shows that the loop ran until this timer and was not left early
        // because of the mark.
        QTimer::singleShot(20, [&] {
            tourne = true;
            apres.exit(7);
        });
        EXPECT_EQ(apres.exec(), 7);
        EXPECT_TRUE(tourne);
    }
}
