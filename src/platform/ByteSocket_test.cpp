// System byte sockets over a local socket pair: lengths, partial receives and sends, would-block,
// the peer's close, and failures with their Windows codes.
#include "platform/ByteSocket.h"
#include "platform/SocketPair.h"
#include "platform/WindowsErrors.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A connected stream pair (blocking: the byte socket never waits whatever the mode), closed at
// the end of the test.
struct Pair
{
    SocketHandle a = -1, b = -1;
    Pair() { EXPECT_EQ(CreateSocketPair(false, a, b), 0u); }
    ~Pair()
    {
        if (a >= 0) CloseSocket(a);
        if (b >= 0) CloseSocket(b);
    }
};

} // namespace

TEST(SystemByteSocket, ReceiveWhatWasSent)
{
    Pair p;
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
    Pair p;
    ASSERT_EQ(SetSocketBufferSizes(p.a, 4096, 0), 0u);
    ASSERT_EQ(SetSocketBufferSizes(p.b, 0, 4096), 0u);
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
    Pair p;
    SystemByteSocket s(p.b);
    ASSERT_EQ(CloseSocket(p.a), 0u);
    p.a = -1;
    char c;
    EXPECT_EQ(s.ReceiveBuf(&c, 1), 0);   // the end of the stream
    EXPECT_EQ(s.SendBuf("x", 1), -1);    // no signal: a failure with its code
    EXPECT_EQ(s.LastError(), WinErr::ERROR_BROKEN_PIPE);

    ASSERT_EQ(CloseSocket(p.b), 0u);
    const SocketHandle closed = p.b;
    p.b = -1;
    for (const SocketHandle h : {closed, SocketHandle(-1), SocketHandle(1) << 40}) {
        SystemByteSocket gone(h);
        EXPECT_EQ(gone.ReceiveLength(), -1) << h;
        EXPECT_EQ(gone.LastError(), WinErr::ERROR_INVALID_HANDLE) << h;
        EXPECT_EQ(gone.SendBuf("x", 1), -1) << h;
        EXPECT_EQ(SetSocketBufferSizes(h, 4096, 0), WinErr::ERROR_INVALID_HANDLE) << h;
    }
}
