#pragma once
// How much freed memory the process's allocator keeps for its next allocations rather than giving
// it back to the system (in place of the run-time library's memory manager, which keeps it).
#include <cstddef>

// Each arena of the allocator keeps up to ABytes of freed memory at its end, and blocks up to half
// of it (at most 32 MB) come from the arenas rather than from mappings of their own: memory a
// thread allocated and another freed, or a large buffer made again for each transfer, is not
// given back at once and faulted in again at the next use. False where the allocator refuses (a
// sanitizer's).
bool KeepFreedMemory(std::size_t ABytes);

// What the console keeps: a server's whole user base is loaded at each connection, partly on a
// second thread, and released at each disconnection.
constexpr std::size_t ConsoleFreedMemoryKept = std::size_t(64) << 20;
