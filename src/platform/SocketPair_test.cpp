// Local socket pairs: both modes carry bytes, failures come back as Windows codes.
#include "platform/SocketPair.h"
#include "platform/WaitableEvent.h"
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

// Owns both ends for the length of a test. A test that closes one itself must set it to -1, or the
// destructor closes that number again, by then perhaps another descriptor.
struct Pair
{
    explicit Pair(bool AMessageMode = false) { EXPECT_EQ(CreateSocketPair(AMessageMode, A, B), 0u); }
    ~Pair()
    {
        if (A >= 0) CloseSocket(A);
        if (B >= 0) CloseSocket(B);
    }
    int64_t A = -1, B = -1;
};

} // namespace

TEST(SocketPair, StreamAndMessageModes)
{
    {
        Pair p;
        int family = 0;
        // Starts as a value that neither mode expects, so the checks cannot pass unless the call
        // stored the type.
        SocketType type = SocketType::Other;
        ASSERT_EQ(GetSocketKind(p.A, family, type), 0u);
        EXPECT_EQ(family, AF_UNIX);
        EXPECT_EQ(type, SocketType::Stream);
        ASSERT_EQ(SendAll(p.A, "abc", 3), 0u);
        ASSERT_EQ(SendAll(p.A, "de", 2), 0u);
        char buf[16];
        // a stream merges what was sent in two pieces
        EXPECT_EQ(ReceiveSome(p.B, buf, sizeof buf, 1000), 5);
        EXPECT_EQ(std::string(buf, 5), "abcde");
    }
    {
        Pair p(true);
        int family = 0;
        SocketType type = SocketType::Other;
        ASSERT_EQ(GetSocketKind(p.B, family, type), 0u);
        EXPECT_EQ(type, SocketType::SeqPacket);
        ASSERT_EQ(SendAll(p.A, "abc", 3), 0u);
        ASSERT_EQ(SendAll(p.A, "de", 2), 0u);
        char buf[16];
        // The buffer has room for both messages, yet the first comes alone and "de" stays queued.
        EXPECT_EQ(ReceiveSome(p.B, buf, sizeof buf, 1000), 3);
        // the length of a message longer than the buffer, which then takes its head only
        ASSERT_EQ(SendAll(p.A, "0123456789", 10), 0u);
        // "de" is still ahead of the ten digits.
        EXPECT_EQ(PeekMessageSize(p.B), 2);
        EXPECT_EQ(ReceiveNoWait(p.B, buf, sizeof buf), 2);
        EXPECT_EQ(PeekMessageSize(p.B), 10);
        // Four of the ten bytes are copied and the other six dropped, so the next peek finds
        // nothing.
        EXPECT_EQ(ReceiveNoWait(p.B, buf, 4), 4);
        EXPECT_EQ(PeekMessageSize(p.B), -1);
        EXPECT_EQ(GetLastError(), WinErr::WSAEWOULDBLOCK);
    }
}

TEST(SocketPair, EndOfStreamTimeOutAndClosedHandles)
{
    Pair p;
    char buf[4];
    // Nothing was sent, so the 20 ms run out.
    EXPECT_EQ(ReceiveSome(p.B, buf, sizeof buf, 20), -1);
    EXPECT_EQ(GetLastError(), WinErr::WAIT_TIMEOUT);

    ASSERT_EQ(ShutdownSend(p.A), 0u);
    // The end of the stream is a count of 0, distinct from the -1 of a time-out.
    EXPECT_EQ(ReceiveSome(p.B, buf, sizeof buf, 1000), 0);

    ASSERT_EQ(CloseSocket(p.A), 0u);
    p.A = -1;
    EXPECT_EQ(SendAll(p.B, "x", 1), WinErr::ERROR_BROKEN_PIPE);   // no SIGPIPE either
    EXPECT_EQ(CloseSocket(-1), WinErr::ERROR_INVALID_HANDLE);
}

// Both ends push more than the socket buffers hold at once: neither may stall.
TEST(SocketPair, SendAndReceiveLargerThanTheBuffers)
{
    Pair p;
    // 4 << 20 is 4194304 bytes in each direction.
    const size_t taille = 4 << 20;
    // Sends each piece back before reading on, so it stops reading whenever its own send blocks.
    // The main thread gets through by receiving while it still has bytes to send.
    std::thread echo([&] {
        std::vector<char> b(65536);
        size_t total = 0;
        while (total < taille) {
            const int64_t n = ReceiveSome(p.B, b.data(), b.size(), WinErr::WAIT_INFINITE);
            if (n <= 0) return;
            if (SendAll(p.B, b.data(), size_t(n)) != 0) return;
            total += size_t(n);
        }
    });
    std::vector<char> out(taille), in(taille);
    // The pattern repeats after 256 bytes, so lost or swapped bytes show up in the comparison.
    for (size_t i = 0; i < taille; ++i) out[i] = char(i * 7);
    EXPECT_EQ(SendAndReceive(p.A, out.data(), taille, in.data(), taille), 0u);
    // The thread uses p.B, which is shut down for sending below, so it must have finished.
    echo.join();
    EXPECT_EQ(in, out);

    ASSERT_EQ(ShutdownSend(p.B), 0u);
    // B can still receive, so the "x" goes out; the failure comes from waiting for an answer.
    EXPECT_EQ(SendAndReceive(p.A, "x", 1, in.data(), 1), WinErr::ERROR_HANDLE_EOF);
}
