/*
 * Creates connected local sockets and moves bytes over them, turning errno into Windows codes.
 * Handles pass through DescriptorOf, and each call then either waits in the kernel or polls,
 * depending on its contract. Interrupted sends and receives are tried again, so a signal does not
 * surface as an error. No state is kept between calls: the caller owns both handles and closes
 * each with CloseSocket.
 */
#include "platform/SocketPair.h"
#include "platform/SocketHandle_linux.h"
#include "platform/WaitableEvent.h"
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// POLLIN on the descriptor within ATimeoutMs: 1, 0 on time-out, -1 with the last error set.
int WaitReadable(int AFd, uint32_t ATimeoutMs)
{
    for (;;) {
        pollfd p{AFd, POLLIN, 0};
        // poll takes a signed int in which a negative value means no limit. The clamp keeps a long
        // wait finite: 3000000000 ms becomes 2147483647.
        const int n = poll(&p, 1, ATimeoutMs == WinErr::WAIT_INFINITE ? -1 : int(std::min<uint32_t>(ATimeoutMs, INT32_MAX)));
        if (n >= 0) {
            // poll succeeds for a descriptor that is not open and reports it in revents, so it
            // must be turned into a failure here.
            if (n > 0 && (p.revents & POLLNVAL)) {
                SetLastError(WinErr::ERROR_INVALID_HANDLE);
                return -1;
            }
            return n;
        }
        if (errno != EINTR) {
            SetLastErrorFromErrno();
            return -1;
        }
    }
}

} // namespace

uint32_t CreateSocketPair(bool AMessageMode, int64_t& AFirst, int64_t& ASecond)
{
    // Set first, so that a failure leaves no stale handle for the caller to close.
    AFirst = ASecond = -1;
    int fds[2];
    if (socketpair(AF_UNIX, (AMessageMode ? SOCK_SEQPACKET : SOCK_STREAM) | SOCK_CLOEXEC, 0, fds) != 0)
        return SetLastErrorFromErrno();
    AFirst = fds[0];
    ASecond = fds[1];
    return WinErr::ERROR_SUCCESS;
}

uint32_t GetSocketKind(int64_t AHandle, int& AFamily, SocketType& AType)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) return FailWith(WinErr::ERROR_INVALID_HANDLE);
    socklen_t l = sizeof AFamily;
    if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &AFamily, &l) != 0) return SetLastErrorFromErrno();
    int type = 0;
    // getsockopt overwrites the length with what it stored, so it is set anew for each query.
    l = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &l) != 0) return SetLastErrorFromErrno();
    AType = type == SOCK_STREAM ? SocketType::Stream : type == SOCK_SEQPACKET ? SocketType::SeqPacket : SocketType::Other;
    return WinErr::ERROR_SUCCESS;
}

int64_t PeekMessageSize(int64_t AHandle)
{
    // Gives recv a valid address; with a length of 0 nothing is written to it.
    char none;
    for (;;) {
        // MSG_TRUNC: the whole length of the message, not what fits in the buffer
        const ssize_t n = recv(DescriptorOf(AHandle), &none, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno != EINTR) {
            SetLastErrorFromErrno();
            return -1;
        }
    }
}

// On a message socket whatever exceeds ASize is discarded with the message, so PeekMessageSize
// should come first when the length is unknown. A handle that is no descriptor becomes -1 and
// fails in recv.
int64_t ReceiveNoWait(int64_t AHandle, void* ABuffer, size_t ASize)
{
    for (;;) {
        const ssize_t n = recv(DescriptorOf(AHandle), ABuffer, ASize, MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno != EINTR) {
            SetLastErrorFromErrno();
            return -1;
        }
    }
}

uint32_t CloseSocket(int64_t AHandle)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) return FailWith(WinErr::ERROR_INVALID_HANDLE);
    // the descriptor is released even when close reports EINTR: never retried
    if (close(fd) != 0 && errno != EINTR) return SetLastErrorFromErrno();
    return WinErr::ERROR_SUCCESS;
}

// The handle stays open and must still be closed with CloseSocket.
uint32_t ShutdownSend(int64_t AHandle)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) return FailWith(WinErr::ERROR_INVALID_HANDLE);
    if (shutdown(fd, SHUT_WR) != 0) return SetLastErrorFromErrno();
    return WinErr::ERROR_SUCCESS;
}

uint32_t SendAll(int64_t AHandle, const void* AData, size_t ASize)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) return FailWith(WinErr::ERROR_INVALID_HANDLE);
    const char* p = static_cast<const char*>(AData);
    size_t sent = 0;
    // The test comes last so that an ASize of 0 still reaches send, which in message mode makes an
    // empty message.
    do {
        // MSG_NOSIGNAL: a closed far end is an error code, not a signal that ends the process
        const ssize_t n = send(fd, p + sent, ASize - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return SetLastErrorFromErrno();
        }
        // A stream may take a part at a time; the next round goes on from there.
        sent += size_t(n);
    } while (sent < ASize);
    return WinErr::ERROR_SUCCESS;
}

int64_t ReceiveSome(int64_t AHandle, void* ABuffer, size_t ASize, uint32_t ATimeoutMs)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return -1;
    }
    // True for a finite limit. Without one the poll is skipped and recv itself blocks.
    const bool wait = ATimeoutMs != WinErr::WAIT_INFINITE;
    if (wait) {
        const int r = WaitReadable(fd, ATimeoutMs);
        if (r < 0) return -1;
        if (r == 0) {
            SetLastError(WinErr::WAIT_TIMEOUT);
            return -1;
        }
    }
    for (;;) {
        // After the poll another reader may have taken the bytes. MSG_DONTWAIT then fails at once,
        // where a blocking recv would overrun the time limit.
        const ssize_t n = recv(fd, ABuffer, ASize, wait ? MSG_DONTWAIT : 0);
        if (n >= 0) return n;
        if (errno != EINTR) {
            SetLastErrorFromErrno();
            return -1;
        }
    }
}

uint32_t SendAndReceive(int64_t AHandle, const void* AOut, size_t AOutSize, void* AIn, size_t AInSize)
{
    const int fd = DescriptorOf(AHandle);
    if (fd < 0) return FailWith(WinErr::ERROR_INVALID_HANDLE);
    const char* out = static_cast<const char*>(AOut);
    char* in = static_cast<char*>(AIn);
    size_t sent = 0, got = 0;
    // One receive step into the rest of AIn. An interruption or an empty socket counts as success
    // without progress, so callers loop on got. A count of 0 means that the far end closed before
    // the answer was complete.
    auto receive = [&](int AFlags) -> uint32_t {
        const ssize_t n = recv(fd, in + got, AInSize - got, AFlags);
        if (n > 0) got += size_t(n);
        else if (n == 0) return FailWith(WinErr::ERROR_HANDLE_EOF);
        else if (errno != EINTR && errno != EAGAIN) return SetLastErrorFromErrno();
        return WinErr::ERROR_SUCCESS;
    };
    // Sends as long as the socket takes bytes. Once it is full, waits for room or, while an answer
    // is still due, for input: draining it lets a far end blocked in its own send resume reading.
    while (sent < AOutSize) {
        const ssize_t n = send(fd, out + sent, AOutSize - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return SetLastErrorFromErrno();
        // the far end's buffer is full: it is likely waiting for us to read its answer
        pollfd p{fd, short(POLLOUT | (got < AInSize ? POLLIN : 0)), 0};
        if (poll(&p, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return SetLastErrorFromErrno();
        }
        if ((p.revents & POLLIN) && got < AInSize)
            if (const uint32_t c = receive(MSG_DONTWAIT)) return c;
    }
    // All is sent, so blocking is harmless now. MSG_WAITALL can still return early, for example on
    // a signal, hence the loop.
    while (got < AInSize)
        if (const uint32_t c = receive(MSG_WAITALL)) return c;
    return WinErr::ERROR_SUCCESS;
}

int64_t SendNoWait(int64_t AHandle, const void* AHead, size_t AHeadSize, const void* AData, size_t ASize)
{
    // Both pieces go out in one call, so a message socket sees a single message without a copy. On
    // a stream the count may be short and covers the head first: with a head of 8, a count of 12
    // means 4 bytes of data went too. The const_casts serve iovec's type; sendmsg does not write
    // to them.
    iovec pieces[2] = {{const_cast<void*>(AHead), AHeadSize}, {const_cast<void*>(AData), ASize}};
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = 2;
    for (;;) {
        // MSG_NOSIGNAL: a closed far end is an error code, not a signal that ends the process
        const ssize_t n = sendmsg(DescriptorOf(AHandle), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) return n;
        if (errno != EINTR) {
            SetLastErrorFromErrno();
            return -1;
        }
    }
}
