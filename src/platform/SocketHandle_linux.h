#pragma once
// Shared by the Linux sources of the socket layers: 64-bit handles as descriptors, failures
// that are also the thread's last error, and the addresses of local sockets.
#include "platform/WindowsErrors.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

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

// The address of the local socket at APath; false when the path is empty, too long for a
// local socket or holds a NUL.
inline bool LocalSocketAddress(const std::string& APath, sockaddr_un& AAddress)
{
    AAddress = {};
    AAddress.sun_family = AF_UNIX;
    if (APath.empty() || APath.size() >= sizeof AAddress.sun_path || APath.find('\0') != std::string::npos)
        return false;
    std::memcpy(AAddress.sun_path, APath.data(), APath.size());
    return true;
}
