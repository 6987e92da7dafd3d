// A count raised by one thread and slept on by another: no wake lost when the two take turns
// many times, and a sleeper for more than it needs released when that comes.
#include "platform/CountWait.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(CountWait, TwoThreadsTakingTurnsLoseNoWake)
{
    // each side raises its count, then waits for the other's: a lost wake would hang the test
    constexpr int32_t Turns = 20000;
    CountWait ping, pong;
    std::thread other([&] {
        for (int32_t i = 1; i <= Turns; ++i) {
            ping.WaitAtLeast(i);
            pong.Publish(i);
        }
    });
    for (int32_t i = 1; i <= Turns; ++i) {
        ping.Publish(i);
        pong.WaitAtLeast(i);
    }
    other.join();
    EXPECT_EQ(pong.Load(), Turns);
}

TEST(CountWait, ASleeperForMoreIsReleasedWhenItComes)
{
    CountWait count;
    count.Publish(5);
    count.WaitAtLeast(3);   // reached already: no sleep
    std::atomic<bool> released{false};
    std::thread sleeper([&] {
        count.WaitAtLeast(6, 10);
        released = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // enough for its need, less than its sleep: the wake that releases it is the one at 10
    count.Publish(7);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    count.Publish(10);
    sleeper.join();
    EXPECT_TRUE(released);
    EXPECT_EQ(count.Load(), 10);
}

TEST(CountWait, ATimedWaitEndsAtItsTimeOrWhenItsNeedComes)
{
    CountWait count;
    // nothing raised: back after its time, not reached
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_FALSE(count.WaitAtLeastFor(1, 1, 20000000));
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(20));
    EXPECT_FALSE(count.WaitAtLeastFor(1, 1, 0));
    // raised to its need but short of its sleep: reached when its time is up
    count.Publish(2);
    EXPECT_TRUE(count.WaitAtLeastFor(2, 50, 1000000));
    // raised while it sleeps: released then, long before its time
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        count.Publish(10);
    });
    const auto avant = std::chrono::steady_clock::now();
    EXPECT_TRUE(count.WaitAtLeastFor(5, 10, 60000000000));
    EXPECT_LT(std::chrono::steady_clock::now() - avant, std::chrono::seconds(30));
    other.join();
}
