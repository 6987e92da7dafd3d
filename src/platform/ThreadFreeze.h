#pragma once
// Freezing the other threads of the process (in place of the thread snapshot and of
// SuspendThread / ResumeThread): each frozen thread takes a signal whose handler waits on a
// semaphore, which thawing posts once per frozen thread.
#include <cstdint>
#include <string>
#include <vector>

// The thread identifiers of this process, from /proc/self/task; the calling thread only when
// asked.
std::vector<int64_t> ProcessThreads(bool AWithCurrent);
int64_t CurrentThreadId();
// The system's name of a thread of this process; empty when it is gone.
std::string ThreadNameOf(int64_t AThread);
// Freezes every thread of the process but the caller and those of AKept; answers the threads
// frozen (those that ended meanwhile, or did not take the signal in time, are left out).
std::vector<int64_t> FreezeOtherThreads(const std::vector<int64_t>& AKept);
// Thaws the threads FreezeOtherThreads answered.
void ThawThreads(const std::vector<int64_t>& AThreads);
// True when a debugger (a tracer) is attached to the process.
bool DebuggerAttached();
