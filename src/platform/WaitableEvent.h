#pragma once
// Event objects and waits on them (in place of Windows events, WaitForSingleObject and
// WaitForMultipleObjects). Each event is an eventfd, so a wait on several events is one poll.
#include "platform/WindowsErrors.h"
#include <cstdint>
#include <initializer_list>

namespace WinErr {
constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;
constexpr uint32_t WAIT_INFINITE = 0xFFFFFFFFu;
} // namespace WinErr

class WaitableEvent
{
public:
    // As CreateEvent: check IsValid(); on failure the last error tells why.
    WaitableEvent(bool AManualReset, bool AInitialState);
    ~WaitableEvent();
    WaitableEvent(const WaitableEvent&) = delete;
    WaitableEvent& operator=(const WaitableEvent&) = delete;

    bool IsValid() const { return FFd >= 0; }
    bool IsManualReset() const { return FManualReset; }
    // The eventfd behind the event, readable while it is signalled, for a wait that polls it
    // beside descriptors of other kinds. It stays the event's: never read or closed by the
    // borrower; a wait that sees it readable takes the signal with Wait(0).
    int FileDescriptor() const { return FFd; }

    bool Set();
    bool Reset();
    // WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED with the last error set. An auto-reset event
    // is taken back to non-signalled by the wait that it releases.
    uint32_t Wait(uint32_t ATimeoutMs);

    // Waits for any of the events: WAIT_OBJECT_0 + the index of the first signalled one (lowest
    // index first), WAIT_TIMEOUT or WAIT_FAILED. A nil or invalid event fails the wait.
    static uint32_t WaitAny(std::initializer_list<WaitableEvent*> AEvents, uint32_t ATimeoutMs);

    // Waits for the event or for one of ADescriptors to be readable (or failed): WAIT_OBJECT_0
    // when the event's signal was taken, WAIT_OBJECT_0 + 1 when only descriptors are ready
    // (AReady[i] set for each of them), WAIT_TIMEOUT or WAIT_FAILED.
    uint32_t WaitOrReadable(const int* ADescriptors, bool* AReady, size_t ACount, uint32_t ATimeoutMs);

private:
    // Takes the signal of an auto-reset event; false when another waiter took it first.
    bool Consume();

    int  FFd = -1;
    bool FManualReset;
};
