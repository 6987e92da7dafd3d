#include "platform/ByteSocket.h"
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {
// -1 (refused by every call: EBADF) for a handle that cannot be a descriptor.
int Descriptor(SocketHandle AHandle)
{
    return AHandle >= 0 && AHandle <= INT32_MAX ? int(AHandle) : -1;
}
} // namespace

int32_t SystemByteSocket::Failure()
{
    FLastError = WindowsErrorFromErrno(errno);
    return -1;
}

int32_t SystemByteSocket::ReceiveLength()
{
    int n = 0;
    if (::ioctl(Descriptor(FHandle), FIONREAD, &n) < 0) return Failure();
    return n;
}

int32_t SystemByteSocket::ReceiveBuf(void* ABuf, int32_t ACount)
{
    ssize_t r;
    do {
        r = ::recv(Descriptor(FHandle), ABuf, size_t(ACount), MSG_DONTWAIT);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? Failure() : int32_t(r);
}

int32_t SystemByteSocket::SendBuf(const void* ABuf, int32_t ACount)
{
    ssize_t r;
    do {
        // MSG_NOSIGNAL: a closed peer is a failure (broken pipe), never a signal to the process
        r = ::send(Descriptor(FHandle), ABuf, size_t(ACount), MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? Failure() : int32_t(r);
}

uint32_t SetSocketBufferSizes(SocketHandle AHandle, int32_t ASendBytes, int32_t AReceiveBytes)
{
    const int fd = Descriptor(AHandle);
    if (fd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return WinErr::ERROR_INVALID_HANDLE;
    }
    const int sendBytes = ASendBytes, receiveBytes = AReceiveBytes;
    if ((sendBytes > 0 && ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes) < 0) ||
        (receiveBytes > 0 && ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes) < 0))
        return SetLastErrorFromErrno();
    return WinErr::ERROR_SUCCESS;
}
