/*
 * A publisher stores the count and calls the kernel only once the value reaches FTarget; a waiter
 * spins, writes what it sleeps for into FTarget, then sleeps on the address of the count itself.
 * The int32_t maximum in FTarget stands for nobody asleep, so a wait that set it puts that back at
 * its end.
 */
#include "platform/CountWait.h"
#include <algorithm>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free);

namespace {

int32_t* Address(std::atomic<int32_t>& AValue)
{
    return reinterpret_cast<int32_t*>(&AValue);
}

} // namespace

void CountWait::Publish(int32_t AValue)
{
    // Count first, target second, while a waiter writes its target and then reads the count: in
    // the single seq_cst order at least one side sees the other's store, so no wake is lost
    // between them.
    FValue.store(AValue, std::memory_order_seq_cst);
    if (AValue >= FTarget.load(std::memory_order_seq_cst))
        syscall(SYS_futex, Address(FValue), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
}

int32_t CountWait::Spin(int32_t AAtLeast) const
{
    int32_t v = Load();
    for (int32_t attempt = 0; v < AAtLeast && attempt < 1000; ++attempt) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        v = Load();
    }
    return v;
}

bool CountWait::WaitAtLeastFor(int32_t AAtLeast, int32_t ASleepUntil, int64_t ANanoseconds)
{
    int32_t v = Spin(AAtLeast);
    if (v >= AAtLeast) return true;
    if (ANanoseconds <= 0) return false;
    ASleepUntil = std::max(ASleepUntil, AAtLeast);
    const auto maintenant = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    const int64_t echeance = maintenant() + ANanoseconds;
    FTarget.store(ASleepUntil, std::memory_order_seq_cst);
    while ((v = FValue.load(std::memory_order_seq_cst)) < ASleepUntil) {
        const int64_t reste = echeance - maintenant();
        if (reste <= 0) break;
        // The futex takes a relative time, so what is left is worked out again after an early
        // wake.
        const timespec delai{time_t(reste / 1000000000), long(reste % 1000000000)};
        syscall(SYS_futex, Address(FValue), FUTEX_WAIT_PRIVATE, v, &delai, nullptr, 0);
    }
    FTarget.store(std::numeric_limits<int32_t>::max(), std::memory_order_seq_cst);
    // Judged by the need, not the sleep: with 5 needed, 10 slept for and 7 published meanwhile, no
    // wake comes, yet the result is true.
    return Load() >= AAtLeast;
}

void CountWait::WaitAtLeast(int32_t AAtLeast, int32_t ASleepUntil)
{
    int32_t v = Spin(AAtLeast);
    if (v >= AAtLeast) return;
    ASleepUntil = std::max(ASleepUntil, AAtLeast);
    FTarget.store(ASleepUntil, std::memory_order_seq_cst);
    // raised since: no sleep (the futex also refuses to sleep on a changed value)
    while ((v = FValue.load(std::memory_order_seq_cst)) < ASleepUntil)
        syscall(SYS_futex, Address(FValue), FUTEX_WAIT_PRIVATE, v, nullptr, nullptr, 0);
    FTarget.store(std::numeric_limits<int32_t>::max(), std::memory_order_seq_cst);
}
