/*
 * Raises real SIGTERM and SIGINT in the test process and checks that they reach a watcher's
 * callback in order instead of ending the process. The watcher reads its pipe through a Qt
 * notifier, so each test runs a local event loop until the expected signals have come. The
 * dispositions are then read back to see whether the catch is still held.
 */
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
        // Bounds the wait: a lost signal ends in a failed comparison after two seconds, not in a
        // hang.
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

TEST(StopSignals, AHandlerKeepsSignalsForTheWatcherAndOutlivesIt)
{
    std::vector<int> recus;
    {
        StopSignalHandler handler;
        ::raise(SIGTERM);   // before anything watches: neither fatal nor lost
        for (int tour = 0; tour < 2; ++tour) {
            StopSignalWatcher watcher([&](int s) { recus.push_back(s); });
            if (tour == 1) ::raise(SIGINT);   // a second watcher of the same handler
            QEventLoop boucle;
            QTimer::singleShot(2000, &boucle, &QEventLoop::quit);
            QTimer verif;
            QObject::connect(&verif, &QTimer::timeout, [&] {
                // Round 0 waits for one signal, the SIGTERM raised before the watcher; round 1
                // waits for two in all.
                if (recus.size() == std::size_t(tour + 1)) boucle.quit();
            });
            verif.start(5);
            boucle.exec();
        }
        // no watcher any more: a repeat is still caught
        ::raise(SIGINT);
        ::raise(SIGTERM);
        // The two signals just raised stay unread in the pipe, so recus keeps its two entries.
        struct sigaction sa = {};
        sigaction(SIGTERM, nullptr, &sa);
        EXPECT_NE(sa.sa_handler, SIG_DFL);
    }
    EXPECT_EQ(recus, (std::vector<int>{SIGTERM, SIGINT}));
    struct sigaction sa = {};
    sigaction(SIGTERM, nullptr, &sa);
    EXPECT_EQ(sa.sa_handler, SIG_DFL);
}
