#include "platform/ByteSocket.h"
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

int32_t SystemByteSocket::Failure()
{
    FLastError = WindowsErrorFromErrno(errno);
    return -1;
}

int32_t SystemByteSocket::ReceiveLength()
{
    int n = 0;
    if (::ioctl(FHandle, FIONREAD, &n) < 0) return Failure();
    return n;
}

int32_t SystemByteSocket::ReceiveBuf(void* ABuf, int32_t ACount)
{
    ssize_t r;
    do {
        r = ::recv(FHandle, ABuf, size_t(ACount), MSG_DONTWAIT);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? Failure() : int32_t(r);
}

int32_t SystemByteSocket::SendBuf(const void* ABuf, int32_t ACount)
{
    ssize_t r;
    do {
        // MSG_NOSIGNAL: a closed peer is a failure (broken pipe), never a signal to the process
        r = ::send(FHandle, ABuf, size_t(ACount), MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? Failure() : int32_t(r);
}

bool CreateSocketPair(SocketHandle& AFirst, SocketHandle& ASecond)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) < 0) {
        SetLastErrorFromErrno();
        AFirst = ASecond = INVALID_SOCKET;
        return false;
    }
    AFirst = fds[0];
    ASecond = fds[1];
    return true;
}

bool SetSocketBufferSizes(SocketHandle AHandle, int32_t ASendBytes, int32_t AReceiveBytes)
{
    const int sendBytes = ASendBytes, receiveBytes = AReceiveBytes;
    if ((sendBytes > 0 && ::setsockopt(AHandle, SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes) < 0) ||
        (receiveBytes > 0 && ::setsockopt(AHandle, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes) < 0)) {
        SetLastErrorFromErrno();
        return false;
    }
    return true;
}

bool CloseSocket(SocketHandle AHandle)
{
    // Linux frees the descriptor even when close reports EINTR: never retry it.
    if (::close(AHandle) < 0 && errno != EINTR) {
        SetLastErrorFromErrno();
        return false;
    }
    return true;
}
