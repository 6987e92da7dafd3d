#pragma once
// Byte stream sockets as the VCL's asynchronous Windows socket offers them (ReceiveLength,
// ReceiveBuf, SendBuf), with the Windows codes of their failures.
#include <cstdint>

// A socket of the system: its descriptor widened to 64 bits (as in SocketPair.h), -1 for none.
using SocketHandle = int64_t;

// A byte socket as a byte queue uses it. Failures return -1 and leave their Windows code in
// LastError() (WSAEWOULDBLOCK when the socket would block).
class ByteSocket
{
public:
    virtual ~ByteSocket() = default;
    // Bytes received and not yet read (0 when none), -1 on failure.
    virtual int32_t ReceiveLength() = 0;
    // Bytes received into ABuf (0: the peer closed the connection), -1 on failure.
    virtual int32_t ReceiveBuf(void* ABuf, int32_t ACount) = 0;
    // Bytes sent (possibly fewer than ACount), -1 on failure.
    virtual int32_t SendBuf(const void* ABuf, int32_t ACount) = 0;
    uint32_t LastError() const { return FLastError; }

protected:
    uint32_t FLastError = 0;
};

// A system stream socket, used without blocking whatever its mode (it is not closed here).
class SystemByteSocket final : public ByteSocket
{
public:
    explicit SystemByteSocket(SocketHandle AHandle) : FHandle(AHandle) {}
    int32_t ReceiveLength() override;
    int32_t ReceiveBuf(void* ABuf, int32_t ACount) override;
    int32_t SendBuf(const void* ABuf, int32_t ACount) override;

private:
    int32_t Failure();
    SocketHandle FHandle;
};

// Sizes of the system's send and receive buffers (SO_SNDBUF, SO_RCVBUF); 0 leaves one as it is.
// 0 or the Windows code, also left as the last error.
uint32_t SetSocketBufferSizes(SocketHandle AHandle, int32_t ASendBytes, int32_t AReceiveBytes);
// The sizes as the system reports them; each 0 when it cannot be read.
void GetSocketBufferSizes(SocketHandle AHandle, int32_t& ASendBytes, int32_t& AReceiveBytes);
