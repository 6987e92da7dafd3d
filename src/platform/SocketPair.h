#pragma once
// Connected pairs of local sockets and blocking I/O on them (in place of an anonymous duplex
// pipe): the far end of a channel in tests and benchmarks. A handle is the descriptor widened
// to 64 bits, -1 for none; failures give Windows codes.
#include "platform/WindowsErrors.h"
#include <cstddef>
#include <cstdint>

// A connected pair, both ends close-on-exec and blocking. AMessageMode keeps message
// boundaries (sequenced packets); otherwise a byte stream. 0 or the Windows code.
uint32_t CreateSocketPair(bool AMessageMode, int64_t& AFirst, int64_t& ASecond);

enum class SocketType
{
    Stream,      // a byte stream
    SeqPacket,   // messages kept whole
    Other
};
// The address family (numbered as the socket layer does) and the type of a socket handle.
uint32_t GetSocketKind(int64_t AHandle, int& AFamily, SocketType& AType);

// Message sockets: the length of the next message, left in place, without waiting. 0 for an
// empty message and for the end of the stream alike; -1 with the last error set
// (WSAEWOULDBLOCK when nothing waits).
int64_t PeekMessageSize(int64_t AHandle);
// Takes what has arrived (one message on a message socket), without waiting: the count, -1
// with the last error set.
int64_t ReceiveNoWait(int64_t AHandle, void* ABuffer, size_t ASize);
// Sends what the socket takes now of a head followed by its data (one message on a message
// socket), without waiting: the count, -1 with the last error set (WSAEWOULDBLOCK when it takes
// nothing now).
int64_t SendNoWait(int64_t AHandle, const void* AHead, size_t AHeadSize, const void* AData, size_t ASize);

// 0 or the Windows code (6 for a handle that is not open).
uint32_t CloseSocket(int64_t AHandle);

// The other end then reads the end of the stream; receiving still works. 0 or the Windows code.
uint32_t ShutdownSend(int64_t AHandle);

// Blocks until every byte has been sent (one message in message mode). 0 or the Windows code
// (109 once the other end is closed).
uint32_t SendAll(int64_t AHandle, const void* AData, size_t ASize);

// Waits at most ATimeoutMs (WAIT_INFINITE: no limit) for bytes and takes what has arrived, up to
// ASize. The count (0: the other end closed), or -1 with the last error set (258 on time-out).
int64_t ReceiveSome(int64_t AHandle, void* ABuffer, size_t ASize, uint32_t ATimeoutMs);

// Sends AOut while receiving exactly AInSize bytes, so that neither end stalls on a full
// buffer whatever the sizes. 0, 38 when the other end closed first, or the Windows code.
uint32_t SendAndReceive(int64_t AHandle, const void* AOut, size_t AOutSize, void* AIn, size_t AInSize);
