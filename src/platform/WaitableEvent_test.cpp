// Windows-style events: auto and manual reset, waits on several, time-outs, wakes from another thread.
#include "platform/WaitableEvent.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

} // namespace

TEST(WaitableEvent, AutoAndManualReset)
{
    WaitableEvent autoEvent(false, false);
    ASSERT_TRUE(autoEvent.IsValid());
    EXPECT_EQ(autoEvent.Wait(0), WinErr::WAIT_TIMEOUT);
    autoEvent.Set();
    autoEvent.Set();   // two signals before a wait make one
    EXPECT_EQ(autoEvent.Wait(0), WinErr::WAIT_OBJECT_0);
    EXPECT_EQ(autoEvent.Wait(0), WinErr::WAIT_TIMEOUT);

    WaitableEvent manual(true, true);
    EXPECT_EQ(manual.Wait(0), WinErr::WAIT_OBJECT_0);
    EXPECT_EQ(manual.Wait(0), WinErr::WAIT_OBJECT_0);
    manual.Reset();
    EXPECT_EQ(manual.Wait(0), WinErr::WAIT_TIMEOUT);

    // the lowest signalled index wins; an auto-reset event that was not reported keeps its signal
    autoEvent.Set();
    manual.Set();
    EXPECT_EQ(WaitableEvent::WaitAny({&manual, &autoEvent}, 0), WinErr::WAIT_OBJECT_0);
    manual.Reset();
    EXPECT_EQ(WaitableEvent::WaitAny({&manual, &autoEvent}, 0), WinErr::WAIT_OBJECT_0 + 1);

    EXPECT_EQ(WaitableEvent::WaitAny({&manual, nullptr}, 0), WinErr::WAIT_FAILED);
    EXPECT_EQ(GetLastError(), WinErr::ERROR_INVALID_HANDLE);
}

TEST(WaitableEvent, TimeoutAndWakeFromAnotherThread)
{
    WaitableEvent evt(false, false);
    auto t0 = Clock::now();
    EXPECT_EQ(evt.Wait(120), WinErr::WAIT_TIMEOUT);
    EXPECT_GE(MsSince(t0), 119);

    // the longest finite time-out neither wraps nor means "no limit"; a Set ends it
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        evt.Set();
    });
    t0 = Clock::now();
    EXPECT_EQ(evt.Wait(WinErr::WAIT_INFINITE - 1), WinErr::WAIT_OBJECT_0);
    EXPECT_LT(MsSince(t0), 5000);
    waker.join();
}
