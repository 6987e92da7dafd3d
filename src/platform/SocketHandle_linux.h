#pragma once
// Shared by the Linux sources of the socket layers: 64-bit handles as descriptors, and failures
// that are also the thread's last error.
#include "platform/WindowsErrors.h"
#include <cstdint>

// -1 (refused by every call: EBADF) for a handle that cannot be a descriptor.
inline int DescriptorOf(int64_t AHandle)
{
    return AHandle >= 0 && AHandle <= INT32_MAX ? int(AHandle) : -1;
}

inline uint32_t FailWith(uint32_t ACode)
{
    SetLastError(ACode);
    return ACode;
}
