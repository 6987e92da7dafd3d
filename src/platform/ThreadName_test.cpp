/*
 * Checks that the system keeps a shortened thread name while Qt keeps the whole one.
 */
#include "platform/ThreadName.h"
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

TEST(ThreadName, LongNamesAreCutOnACharacterBoundary)
{
    struct Cas
    {
        const char* nom;
        const char* systeme;
    };
    // The first name has 16 bytes and loses one; the last also has 16, but byte 15 starts 'é', so
    // 14 remain.
    const Cas cas[] = {
        {"Thread principal", "Thread principa"},
        {"court", "court"},
        {"Fenêtre d'attente", "Fenêtre d'atte"},  // 'ê' takes two bytes
        {"abcdefghijklmné", "abcdefghijklmn"},     // the cut would fall inside 'é'
    };
    // A thread of its own leaves the test runner's name unchanged.
    std::thread t([&] {
        for (const Cas& c : cas) {
            SetCurrentThreadName(QString::fromUtf8(c.nom));
            EXPECT_EQ(CurrentThreadName(), QString::fromUtf8(c.systeme)) << c.nom;
            EXPECT_EQ(QThread::currentThread()->objectName(), QString::fromUtf8(c.nom)) << c.nom;
        }
    });
    t.join();
}
