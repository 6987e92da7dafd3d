/*
 * Puts non-blocking receive and send, and a length query, over a system descriptor and turns errno
 * into Windows codes. The socket methods keep the code in the object and return -1; the function
 * that sets buffer sizes returns it and sets the last error instead.
 */
#include "platform/ByteSocket.h"
#include "platform/SocketHandle_linux.h"
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/socket.h>

// Must directly follow the failed call, before anything else can change errno.
int32_t SystemByteSocket::Failure()
{
    FLastError = WindowsErrorFromErrno(errno);
    return -1;
}

int32_t SystemByteSocket::ReceiveLength()
{
    int n = 0;
    if (::ioctl(DescriptorOf(FHandle), FIONREAD, &n) < 0) return Failure();
    return n;
}

int32_t SystemByteSocket::ReceiveBuf(void* ABuf, int32_t ACount)
{
    ssize_t r;
    do {
        // MSG_DONTWAIT applies to this call alone, so the descriptor's own mode is left unchanged.
        r = ::recv(DescriptorOf(FHandle), ABuf, size_t(ACount), MSG_DONTWAIT);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? Failure() : int32_t(r);
}

int32_t SystemByteSocket::SendBuf(const void* ABuf, int32_t ACount)
{
    ssize_t r;
    do {
        // MSG_NOSIGNAL: a closed peer is a failure (broken pipe), never a signal to the process
        r = ::send(DescriptorOf(FHandle), ABuf, size_t(ACount), MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? Failure() : int32_t(r);
}

uint32_t SetSocketBufferSizes(SocketHandle AHandle, int32_t ASendBytes, int32_t AReceiveBytes)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return WinErr::ERROR_INVALID_HANDLE;
    }
    const int sendBytes = ASendBytes, receiveBytes = AReceiveBytes;
    // Sizes of 0 or less are skipped. A failed send size stops before the receive size; a failed
    // receive size leaves the send size already changed.
    if ((sendBytes > 0 && ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes) < 0) ||
        (receiveBytes > 0 && ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes) < 0))
        return SetLastErrorFromErrno();
    return WinErr::ERROR_SUCCESS;
}

void GetSocketBufferSizes(SocketHandle AHandle, int32_t& ASendBytes, int32_t& AReceiveBytes)
{
    // Linux reports twice the size requested, so 4096 set may read back as 8192.
    const auto read = [fd = DescriptorOf(AHandle)](int AOption) {
        int value = 0;
        socklen_t length = sizeof value;
        return getsockopt(fd, SOL_SOCKET, AOption, &value, &length) == 0 ? int32_t(value) : 0;
    };
    ASendBytes = read(SO_SNDBUF);
    AReceiveBytes = read(SO_RCVBUF);
}
