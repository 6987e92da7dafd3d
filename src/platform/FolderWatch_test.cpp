// Change notifications on a folder, waited on together with a stop event.
#include "platform/FolderWatch.h"
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(FolderWatch, ChangeOrStopInOneWait)
{
    QTemporaryDir folder;
    FolderWatch watch;
    ASSERT_TRUE(watch.Start(folder.path(), WinErr::FILE_NOTIFY_CHANGE_LAST_WRITE));
    WaitableEvent stop(false, false);

    // A file written by another thread ends the wait as the second handle.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QFile f(folder.path() + "/f");
        if (f.open(QIODevice::WriteOnly)) f.write("x");
    });
    EXPECT_EQ(watch.Wait(stop), WinErr::WAIT_OBJECT_0 + 1);
    writer.join();
    EXPECT_TRUE(watch.Rearm());

    // A stop set while the wait blocks ends it at once, and takes the auto-reset signal.
    const auto t0 = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.Set();
    });
    EXPECT_EQ(watch.Wait(stop), WinErr::WAIT_OBJECT_0);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_EQ(stop.Wait(0), WinErr::WAIT_TIMEOUT);

    // Both at once: the stop event ranks first.
    QFile f(folder.path() + "/g");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    stop.Set();
    EXPECT_EQ(watch.Wait(stop), WinErr::WAIT_OBJECT_0);
    EXPECT_EQ(watch.Wait(stop), WinErr::WAIT_OBJECT_0 + 1);
}

TEST(FolderWatch, MissingFolder)
{
    QTemporaryDir folder;
    FolderWatch watch;
    EXPECT_FALSE(watch.Start(folder.path() + "/absent", WinErr::FILE_NOTIFY_CHANGE_LAST_WRITE));
    EXPECT_EQ(GetLastError(), WinErr::ERROR_FILE_NOT_FOUND);
    WaitableEvent stop(true, true);
    EXPECT_EQ(watch.Wait(stop), WinErr::WAIT_FAILED);
}
