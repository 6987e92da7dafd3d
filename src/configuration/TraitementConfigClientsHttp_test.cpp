// The treatments of the configuration thread: one whose worker ended before it was queued ends
// at the first pass, a treatment's worker is waited for when the treatment goes, the stop waits
// for the treatments under way, and waiters are told when a pass failed or the thread died.
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/TempsUtc.h"
#include "core/system/Registre.h"
#include "testing/MessageException.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

QString Qt_(const char* A)
{
    return QString::fromUtf8(A);
}

using TThreadConfig = std::unique_ptr<TThreadConfigClientsHttp, FreeObjectDeleter>;

class TTravailEssai : public TThreadTraitementConfigClientsHttp
{
    VW_CLASS(TTravailEssai, TThreadTraitementConfigClientsHttp)
public:
    TTravailEssai(TThreadConfigClientsHttp* AThread, int32_t ADureeMs) : inherited(AThread), FDureeMs(ADureeMs) {}
    std::atomic<bool> Fini{false};

protected:
    void Travailler() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(FDureeMs));
        Fini.store(true);
    }

private:
    int32_t FDureeMs;
};

// A worker that sleeps; at its end a known proxy is found. AEchec: its step raises.
class TTraitementEssai : public TTraitementConfigClientsHttp
{
    VW_CLASS(TTraitementEssai, TTraitementConfigClientsHttp)
public:
    TTraitementEssai(IReveilThread* AReveil, TThreadConfigClientsHttp* AThread, int32_t ADureeMs, bool AEchec = false)
        : inherited(AReveil), FEchec(AEchec), FTravail(NewObject<TTravailEssai>(AThread, ADureeMs))
    {
        FTravail->Start();
    }
    ~TTraitementEssai() override { FTravail->WaitFor(); }

    void Effectuer(TypeConfigClientsHttp& AConfig) override
    {
        ++Passages;
        if (FEchec) throw Exception(Qt_("Échec du traitement d'essai"));
        if (!FTravail->Termine()) return;
        AConfig.AjouterProxyConnu(Qt_("trouve.lan:3128"));
        SignalerAcheve();
    }
    TTravailEssai* Travail() { return FTravail.get(); }
    int32_t Passages = 0;

private:
    bool FEchec;
    std::unique_ptr<TTravailEssai, FreeObjectDeleter> FTravail;
};

class TraitementsEssai : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        DefinirCheminsRegistre(QString(), FDossier.path() + Qt_("/registre-machine.kv"));
        FThread.reset(NewObject<TThreadConfigClientsHttp>(FDossier.path() + u'/', Qt_("essai")));
        FThread->Start();
        FThread->AttendreFinInitialisation();
    }
    void TearDown() override
    {
        FThread.reset();
        DefinirCheminsRegistre(QString(), QString());
    }

    QTemporaryDir FDossier;
    TThreadConfig FThread;
};

} // namespace

TEST_F(TraitementsEssai, AWorkerEndedBeforeTheQueueEndsAtTheFirstPassAndTeachesTheMasterCopy)
{
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    const RefPtr<TTraitementEssai> t(NewObject<TTraitementEssai>(attente.Get(), FThread.get(), 0));
    t->Travail()->WaitFor();
    AttendreTraitementConfigClientsHttp(FThread.get(), t.Get(), attente.Get());
    EXPECT_TRUE(t->EstAcheve());
    EXPECT_EQ(t->Passages, 1);
    TypeConfigClientsHttp c;
    FThread->VerifierChangementConfig(c, false);
    EXPECT_TRUE(c.FTabProxiesConnus.contains(Qt_("trouve.lan:3128")));
}

TEST_F(TraitementsEssai, FreeingATreatmentWaitsForItsWorker)
{
    const uint64_t debut = TickCourantMs();
    TTravailEssai* travail = nullptr;
    {
        const RefPtr<TTraitementEssai> t(NewObject<TTraitementEssai>(nullptr, FThread.get(), 300));
        travail = t->Travail();
        EXPECT_FALSE(travail->Finished());
    }
    EXPECT_GE(TickCourantMs() - debut, 290u);
}

TEST_F(TraitementsEssai, TheStopWaitsForTheTreatmentUnderWay)
{
    const RefPtr<TTraitementEssai> t(NewObject<TTraitementEssai>(nullptr, FThread.get(), 300));
    FThread->AjouterTraitement(t.Get());
    FThread->DemanderArret();
    FThread->WaitFor();
    EXPECT_TRUE(t->Travail()->Fini.load());
    EXPECT_TRUE(t->EstAcheve()) << "the thread ended after the treatment";
}

TEST_F(TraitementsEssai, AFailedPassIsReportedToTheWaiterAndTheThreadGoesOn)
{
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    const RefPtr<TTraitementEssai> t(NewObject<TTraitementEssai>(attente.Get(), FThread.get(), 0, true));
    EXPECT_EQ(MessageDe([&] { AttendreTraitementConfigClientsHttp(FThread.get(), t.Get(), attente.Get()); }),
              "Exception: Échec du traitement d'essai");
    EXPECT_FALSE(FThread->Finished());
    TypeConfigClientsHttp c;
    FThread->VerifierChangementConfig(c, false);
    FThread->AjouterUrlTest(Qt_("https://apres.fr/"), c);
    const uint64_t fin = TickCourantMs() + 5000;
    while (FThread->NombreEcritures() == 0 && TickCourantMs() < fin) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(FThread->NombreEcritures(), 1) << "the next change is still written";
}

TEST(TraitementsThreadMort, WaitersGetTheThreadsExceptionThenAucunMessage)
{
    // the folder is a file: the thread reads nothing, starts, and ends when it cannot watch it
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + Qt_("/pas-un-dossier");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DefinirCheminsRegistre(QString(), dossier.path() + Qt_("/registre-machine.kv"));
    TThreadConfig thread(NewObject<TThreadConfigClientsHttp>(fichier + u'/', Qt_("essai")));
    thread->Start();
    thread->AttendreFinInitialisation();
    thread->WaitFor();
    const RefPtr<IAttente> attente(NewObject<TAttenteBloquante>());
    const RefPtr<TTraitementEssai> a(NewObject<TTraitementEssai>(attente.Get(), thread.get(), 0));
    const RefPtr<TTraitementEssai> b(NewObject<TTraitementEssai>(attente.Get(), thread.get(), 0));
    EXPECT_NE(MessageDe([&] { AttendreTraitementConfigClientsHttp(thread.get(), a.Get(), attente.Get()); }).find("FindFirstChangeNotification"),
              std::string::npos);
    EXPECT_EQ(MessageDe([&] { AttendreTraitementConfigClientsHttp(thread.get(), b.Get(), attente.Get()); }), "Exception: Aucun message");
    DefinirCheminsRegistre(QString(), QString());
}
