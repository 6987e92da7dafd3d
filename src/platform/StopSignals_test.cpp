#include "platform/StopSignals.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <thread>
#include <vector>

TEST(StopSignals, ASignalReachesTheMainLoopAndTheDispositionIsPutBack)
{
    std::vector<int> recus;
    {
        StopSignalWatcher watcher([&](int s) { recus.push_back(s); });
        // raised from another thread, as a signal lands on any thread of the process
        std::thread([] { ::kill(::getpid(), SIGTERM); }).join();
        ::raise(SIGINT);
        QEventLoop boucle;
        QTimer::singleShot(2000, &boucle, &QEventLoop::quit);
        QTimer verif;
        QObject::connect(&verif, &QTimer::timeout, [&] {
            if (recus.size() == 2) boucle.quit();
        });
        verif.start(5);
        boucle.exec();
    }
    EXPECT_EQ(recus, (std::vector<int>{SIGTERM, SIGINT}));
    struct sigaction sa = {};
    sigaction(SIGTERM, nullptr, &sa);
    EXPECT_EQ(sa.sa_handler, SIG_DFL);
}
