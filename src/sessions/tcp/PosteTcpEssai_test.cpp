// The TCP tests' GUI-thread wait: while it blocks in Qt's loop it serves the wait's sources on that
// thread, as a blocking wait does, and Qt's events too.
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// A pipe's reading end, read by the waiting thread once it is readable.
class TSourceTube final : public TSourceAttente
{
public:
    TSourceTube()
    {
        if (::pipe2(Tube, O_CLOEXEC | O_NONBLOCK) != 0) Tube[0] = Tube[1] = -1;
    }
    ~TSourceTube() override
    {
        for (const int d : Tube)
            if (d >= 0) ::close(d);
    }
    void DebutBlocage(std::vector<int>& ADescripteurs) override { ADescripteurs.push_back(Tube[0]); }
    void FinBlocage(const int* ADescripteurs, const bool* APrets, size_t ANombre) override
    {
        ++Blocages;
        for (size_t i = 0; i < ANombre; ++i) {
            char c = 0;
            if (APrets[i] && ::read(ADescripteurs[i], &c, 1) == 1) {
                Lus.fetch_add(1);
                SurFilApplication = QThread::currentThread() == QCoreApplication::instance()->thread();
            }
        }
    }
    int Tube[2] = {-1, -1};
    int Blocages = 0;
    std::atomic<int> Lus{0};
    bool SurFilApplication = false;
};

} // namespace

// Another thread writes to the pipe without waking the wait: only the wait's own look at the
// descriptor ends it; an event posted to the GUI thread is served in the same wait.
TEST(AttenteEvenementsEssai, ServesItsSourcesOnTheGuiThreadBesideQtsEvents)
{
    const RefPtr<TAttenteEvenementsEssai> attente(NewObject<TAttenteEvenementsEssai>());
    const auto source = std::make_shared<TSourceTube>();
    ASSERT_GE(source->Tube[0], 0);
    attente->AjouterSource(source);
    bool evenementServi = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { evenementServi = true; }, Qt::QueuedConnection);
    std::thread ecrivain([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(source->Tube[1], "x", 1), 1);
    });
    const bool fini = AttendreQue(attente.Get(), [&] { return source->Lus.load() == 1 && evenementServi; }, 5000);
    ecrivain.join();
    attente->EnleverSource(source.get());
    EXPECT_TRUE(fini) << source->Blocages << " blocks, " << source->Lus.load() << " read, event "
                      << (evenementServi ? "served" : "not served");
    EXPECT_TRUE(source->SurFilApplication);
    // removed: the blocks that follow leave it
    const int blocages = source->Blocages;
    AttendreDelai(attente.Get(), 20, 2);
    EXPECT_EQ(source->Blocages, blocages);
}
