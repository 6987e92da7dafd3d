// System byte sockets over a local socket pair: lengths, partial receives and sends, would-block,
// the peer's close, and failures with their Windows codes.
#include "platform/ByteSocket.h"
#include "platform/WindowsErrors.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A connected pair, closed at the end of the test.
struct SocketPair
{
    SocketHandle a = INVALID_SOCKET, b = INVALID_SOCKET;
    SocketPair() { EXPECT_TRUE(CreateSocketPair(a, b)); }
    ~SocketPair()
    {
        if (a != INVALID_SOCKET) CloseSocket(a);
        if (b != INVALID_SOCKET) CloseSocket(b);
    }
};

} // namespace

TEST(SystemByteSocket, ReceiveWhatWasSent)
{
    SocketPair p;
    SystemByteSocket writer(p.a), reader(p.b);
    EXPECT_EQ(reader.ReceiveLength(), 0);
    char none[4];
    EXPECT_EQ(reader.ReceiveBuf(none, 4), -1);
    EXPECT_EQ(reader.LastError(), WinErr::WSAEWOULDBLOCK);

    const char text[] = "0123456789";
    ASSERT_EQ(writer.SendBuf(text, 10), 10);
    EXPECT_EQ(reader.ReceiveLength(), 10);
    char got[16] = {};
    EXPECT_EQ(reader.ReceiveBuf(got, 4), 4);   // a shorter receive leaves the rest waiting
    EXPECT_EQ(reader.ReceiveLength(), 6);
    EXPECT_EQ(reader.ReceiveBuf(got + 4, 16), 6);
    EXPECT_STREQ(got, text);
}

TEST(SystemByteSocket, FullBuffersTakeFewerBytesThenWouldBlock)
{
    SocketPair p;
    ASSERT_TRUE(SetSocketBufferSizes(p.a, 4096, 0));
    ASSERT_TRUE(SetSocketBufferSizes(p.b, 0, 4096));
    SystemByteSocket writer(p.a);
    const std::vector<char> bytes(1 << 20, 'x');
    int64_t sent = 0;
    int32_t last;
    while ((last = writer.SendBuf(bytes.data(), int32_t(bytes.size()))) > 0) sent += last;
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, int64_t(bytes.size()));
    EXPECT_EQ(last, -1);
    EXPECT_EQ(writer.LastError(), WinErr::WSAEWOULDBLOCK);
}

TEST(SystemByteSocket, ClosedPeerAndClosedSocket)
{
    SocketPair p;
    SystemByteSocket s(p.b);
    ASSERT_TRUE(CloseSocket(p.a));
    p.a = INVALID_SOCKET;
    char c;
    EXPECT_EQ(s.ReceiveBuf(&c, 1), 0);   // the end of the stream
    EXPECT_EQ(s.SendBuf("x", 1), -1);    // no signal: a failure with its code
    EXPECT_EQ(s.LastError(), WinErr::ERROR_BROKEN_PIPE);

    ASSERT_TRUE(CloseSocket(p.b));
    const SocketHandle closed = p.b;
    p.b = INVALID_SOCKET;
    SystemByteSocket gone(closed);
    EXPECT_EQ(gone.ReceiveLength(), -1);
    EXPECT_EQ(gone.LastError(), WinErr::ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(CloseSocket(closed));
    EXPECT_EQ(GetLastError(), WinErr::ERROR_INVALID_HANDLE);
    EXPECT_FALSE(SetSocketBufferSizes(closed, 4096, 0));
}
