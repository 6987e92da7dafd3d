/*
 * Builds Windows-style events on eventfd counters: a non-zero counter means signalled, Set adds
 * one and a read takes it back to zero. Both multi-object waits turn the time-out into one
 * monotonic deadline, poll, then try to take the signal. A poll only shows that a signal was
 * there, so an auto-reset event counts as won once Consume has read it; a waiter that loses that
 * race polls again until the same deadline.
 */
#include "platform/WaitableEvent.h"
#include <cerrno>
#include <ctime>
#include <iterator>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace {
int64_t MonotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One poll until ADeadline (monotonic ns; none when AInfinite), retried after a signal: the
// number of ready descriptors, 0 when the time ran out, -1 with errno on a failure.
int PollUntil(pollfd* AFds, nfds_t ACount, bool AInfinite, int64_t ADeadline)
{
    for (;;) {
        // Stays zero once the deadline has passed, so ppoll looks once without blocking; this is
        // how a time-out of 0 still sees a signalled event.
        timespec ts{};
        if (!AInfinite) {
            const int64_t remaining = ADeadline - MonotonicNs();
            if (remaining > 0) {
                ts.tv_sec = time_t(remaining / 1000000000);
                ts.tv_nsec = long(remaining % 1000000000);
            }
        }
        for (nfds_t i = 0; i < ACount; ++i) AFds[i].revents = 0;
        const int n = ppoll(AFds, ACount, AInfinite ? nullptr : &ts, nullptr);
        // A retry after a signal recomputes the remaining time, so interruptions do not lengthen
        // the wait.
        if (n >= 0 || errno != EINTR) return n;
    }
}
} // namespace

WaitableEvent::WaitableEvent(bool AManualReset, bool AInitialState) : FManualReset(AManualReset)
{
    // Non-blocking is essential: Reset on a non-signalled event, or Consume after another waiter's
    // read, must return at once and not hang. Close-on-exec keeps the descriptor out of executed
    // programs.
    FFd = eventfd(AInitialState ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FFd < 0) SetLastErrorFromErrno();
}

WaitableEvent::~WaitableEvent()
{
    if (FFd >= 0) close(FFd);
}

bool WaitableEvent::Set()
{
    if (FFd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return false;
    }
    const uint64_t un = 1;
    for (;;) {
        if (write(FFd, &un, sizeof un) == ssize_t(sizeof un)) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return true;   // counter saturated: signalled already
        SetLastErrorFromErrno();
        return false;
    }
}

bool WaitableEvent::Reset()
{
    if (FFd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return false;
    }
    uint64_t v;
    // One read empties the whole counter: after three Sets it holds 3, and this takes it to 0.
    while (read(FFd, &v, sizeof v) < 0 && errno == EINTR) {}
    return true;   // EAGAIN: not signalled, nothing to take back
}

bool WaitableEvent::Consume()
{
    uint64_t v;
    for (;;) {
        // Reading and zeroing are one atomic step, so among competing waiters one gets the value
        // and the others get EAGAIN, hence false.
        if (read(FFd, &v, sizeof v) == ssize_t(sizeof v)) return true;
        if (errno != EINTR) return false;
    }
}

uint32_t WaitableEvent::Wait(uint32_t ATimeoutMs)
{
    return WaitAny({this}, ATimeoutMs);
}

uint32_t WaitableEvent::WaitAny(std::initializer_list<WaitableEvent*> AEvents, uint32_t ATimeoutMs)
{
    std::vector<pollfd> fds;
    fds.reserve(AEvents.size());
    for (WaitableEvent* e : AEvents) {
        // Every event is checked before any polling, so a bad entry fails the call without taking
        // a signal from the others.
        if (!e || e->FFd < 0) {
            SetLastError(WinErr::ERROR_INVALID_HANDLE);
            return WinErr::WAIT_FAILED;
        }
        fds.push_back(pollfd{e->FFd, POLLIN, 0});
    }
    if (fds.empty()) {
        SetLastError(WinErr::ERROR_INVALID_PARAMETER);
        return WinErr::WAIT_FAILED;
    }
    const bool infinite = ATimeoutMs == WinErr::WAIT_INFINITE;
    // The deadline is kept in 64-bit nanoseconds: up to 2^32 - 2 ms fits without wrapping.
    const int64_t deadline = MonotonicNs() + int64_t(ATimeoutMs) * 1000000;
    for (;;) {
        const int n = PollUntil(fds.data(), nfds_t(fds.size()), infinite, deadline);
        if (n < 0) {
            SetLastErrorFromErrno();
            return WinErr::WAIT_FAILED;
        }
        size_t i = 0;
        for (WaitableEvent* e : AEvents) {
            if (fds[i].revents & (POLLERR | POLLNVAL)) {
                SetLastError(WinErr::ERROR_INVALID_HANDLE);
                return WinErr::WAIT_FAILED;
            }
            // The order matters: a manual-reset event is reported without being read and stays
            // signalled. Returning at the first hit leaves later auto-reset events their signals.
            if ((fds[i].revents & POLLIN) && (e->FManualReset || e->Consume()))
                return WinErr::WAIT_OBJECT_0 + uint32_t(i);
            ++i;
        }
        // nothing taken: a timed-out poll, or another waiter took an auto-reset signal first
        if (n == 0 || (!infinite && deadline - MonotonicNs() <= 0)) return WinErr::WAIT_TIMEOUT;
    }
}

uint32_t WaitableEvent::WaitOrReadable(const int* ADescriptors, bool* AReady, size_t ACount, uint32_t ATimeoutMs)
{
    if (FFd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return WinErr::WAIT_FAILED;
    }
    // on the stack for the usual few descriptors: a wait per round trip allocates nothing
    pollfd local[16];
    std::vector<pollfd> more;
    pollfd* fds = local;
    // The event takes one slot, so up to 15 descriptors fit in the local array; 16 need the
    // vector.
    if (ACount + 1 > std::size(local)) {
        more.resize(ACount + 1);
        fds = more.data();
    }
    fds[0] = pollfd{FFd, POLLIN, 0};
    for (size_t i = 0; i < ACount; ++i) fds[i + 1] = pollfd{ADescriptors[i], POLLIN, 0};
    const bool infinite = ATimeoutMs == WinErr::WAIT_INFINITE;
    // For 250 ms this adds 250,000,000 ns; with an infinite wait the value is computed but not
    // consulted.
    const int64_t deadline = MonotonicNs() + int64_t(ATimeoutMs) * 1000000;
    for (;;) {
        const int n = PollUntil(fds, nfds_t(ACount + 1), infinite, deadline);
        if (n < 0) {
            SetLastErrorFromErrno();
            return WinErr::WAIT_FAILED;
        }
        if (fds[0].revents & (POLLERR | POLLNVAL)) {
            SetLastError(WinErr::ERROR_INVALID_HANDLE);
            return WinErr::WAIT_FAILED;
        }
        // a descriptor that failed or closed is ready too: its reader learns why
        bool ready = false;
        // The flags are filled before the event is tested, so AReady is also up to date when the
        // event wins, and each round overwrites the previous one.
        for (size_t i = 0; i < ACount; ++i) {
            AReady[i] = fds[i + 1].revents != 0;
            ready = ready || AReady[i];
        }
        // The event has priority over ready descriptors. If another waiter took its signal, the
        // descriptors can still end the wait below.
        if ((fds[0].revents & POLLIN) && (FManualReset || Consume())) return WinErr::WAIT_OBJECT_0;
        if (ready) return WinErr::WAIT_OBJECT_0 + 1;
        if (n == 0 || (!infinite && deadline - MonotonicNs() <= 0)) return WinErr::WAIT_TIMEOUT;
    }
}
