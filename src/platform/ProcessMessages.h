#pragma once
// Requests between the processes of one user (in place of registered window messages broadcast
// to every top-level window): each process that listens to a message has a local socket named
// after the message and its process identifier in the user's private socket folder; a broadcast
// connects to every socket of the message but the sender's own and writes the request.
#include "platform/ByteSocket.h"
#include <cstdint>
#include <string>
#include <vector>

// Listens on "<AFolder>/<AName>-<this process's id>", non-blocking, the socket file readable and
// writable by its owner only; the folder is prepared as PrepareLocalSocketFolder does. 0 or the
// Windows code.
uint32_t ListenProcessMessages(const std::string& AFolder, const std::string& AName, SocketHandle& AHandle,
                               std::string& APath);
// One pending connection. Only a process of this process's user is taken (its credentials as the
// system saw them when it connected): another's connection is closed at once and ARefused set.
// 997 (ERROR_IO_PENDING) when none waits.
uint32_t AcceptProcessMessage(SocketHandle AListener, SocketHandle& AHandle, bool& ARefused);
// The socket paths of the message in the folder, but the one of the process AExcludedPid.
std::vector<std::string> ProcessMessageSockets(const std::string& AFolder, const std::string& AName,
                                               int64_t AExcludedPid);
// Connects to one socket and writes the bytes, without waiting for a slow reader beyond a short
// delay. 0 or the Windows code.
uint32_t SendProcessMessage(const std::string& APath, const std::string& ABytes);
void CloseProcessMessageSocket(SocketHandle AHandle);
int64_t CurrentProcessId();
