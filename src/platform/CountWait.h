#pragma once
// A count one thread raises and another sleeps on until it reaches a value (in place of waiting on
// an address, WaitOnAddress and WakeByAddressAll): the kernel's futex behind a short spin. The
// library's atomic wait yields the processor a dozen times before it sleeps, and on a busy machine
// each yield hands it to another program for a whole time slice.
#include <atomic>
#include <cstdint>
#include <limits>

class CountWait
{
public:
    int32_t Load() const { return FValue.load(std::memory_order_acquire); }

    // Raised to AValue; the side asleep is woken once what it waits for is there, not before.
    void Publish(int32_t AValue);

    // Until the count holds at least AAtLeast: a short spin first (the other side, when it runs,
    // gets there that soon), then a sleep until it holds ASleepUntil (at least AAtLeast): a side
    // that sleeps rather sleeps once for much than wakes for each little. One side waits at a time.
    void WaitAtLeast(int32_t AAtLeast, int32_t ASleepUntil);
    void WaitAtLeast(int32_t AAtLeast) { WaitAtLeast(AAtLeast, AAtLeast); }
    // The same, sleeping ANanoseconds at most: whether the count holds at least AAtLeast at the
    // end (a side that would rather do the work itself than wait long for the other).
    bool WaitAtLeastFor(int32_t AAtLeast, int32_t ASleepUntil, int64_t ANanoseconds);

private:
    // the short spin's last value
    int32_t Spin(int32_t AAtLeast) const;

    std::atomic<int32_t> FValue{0};
    // what the side asleep waits for
    std::atomic<int32_t> FTarget{std::numeric_limits<int32_t>::max()};
};
