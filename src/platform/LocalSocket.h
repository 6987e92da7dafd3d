#pragma once
// Local sockets in a private folder (in place of named pipes): stream sockets for byte mode,
// sequenced packets for message mode. A handle is the descriptor widened to 64 bits, -1 for
// none; failures give Windows codes.
#include <cstdint>
#include <string>

// Creates the folder (mode 0700) when missing. 5 (access denied) when it is not a folder of
// this process's user that only that user may write, so that no other user can put a socket
// in our place.
uint32_t PrepareLocalSocketFolder(const std::string& AFolder);

// The longest path a local socket may have.
size_t MaxLocalSocketPath();

// Binds and listens, non-blocking; the socket file gets AMode's permission bits. A socket file left by a dead server (nobody
// answers on it) is replaced; a live server on the path gives 5.
uint32_t ListenLocalSocket(const std::string& APath, bool AMessageMode, uint32_t AMode, int64_t& AHandle);
// One pending client, non-blocking: 0 and the handle, 997 (ERROR_IO_PENDING) when none waits.
uint32_t AcceptLocalSocket(int64_t AListener, int64_t& AHandle);
// Connects at once: 2 when nobody serves the path, 231 (pipe busy) when the server's queue is
// full.
uint32_t ConnectLocalSocket(const std::string& APath, bool AMessageMode, int64_t& AHandle);
// A socket not yet connected, to hold a handle number until a client is accepted onto it.
uint32_t CreateLocalSocket(bool AMessageMode, int64_t& AHandle);
// Moves the connection of ASource onto the handle number of ATarget and closes ASource.
uint32_t MoveSocket(int64_t ASource, int64_t ATarget);
// A second descriptor on the same socket. 0 or the Windows code.
uint32_t DuplicateSocket(int64_t AHandle, int64_t& ADuplicate);
// The user and group of the process at the other end, as the system saw them when it
// connected (or listened, for a server).
uint32_t GetPeerCredentials(int64_t AHandle, uint32_t& AUser, uint32_t& AGroup);
// Removes the socket file of a server that stops.
void RemoveLocalSocket(const std::string& APath);
