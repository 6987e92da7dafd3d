/*
 * Offers Unix domain sockets under plain handles. A server prepares the folder, listens, then
 * accepts one client per call; a client connects by the same path. Both ends must ask for the same
 * mode, since the system refuses to connect sockets of different types. Where a failure is
 * followed by a close, the code is taken from errno first, because close may change it.
 */
#include "platform/LocalSocket.h"
#include "platform/SocketHandle_linux.h"
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

uint32_t FromErrno()
{
    return WindowsErrorFromErrno(errno);
}

int NewSocket(bool AMessageMode)
{
    return ::socket(AF_UNIX, (AMessageMode ? SOCK_SEQPACKET : SOCK_STREAM) | SOCK_CLOEXEC, 0);
}

// The address of the path and a new socket for it.
uint32_t SocketFor(const std::string& APath, bool AMessageMode, sockaddr_un& AAddress, int& ASocket)
{
    // The address is checked before the socket is created, so a refused path leaves nothing to
    // close.
    if (!LocalSocketAddress(APath, AAddress))
        return WinErr::ERROR_FILENAME_EXCED_RANGE;
    ASocket = NewSocket(AMessageMode);
    return ASocket < 0 ? FromErrno() : 0;
}

// True when a server answers on the path.
bool Answers(const sockaddr_un& AAddress, bool AMessageMode)
{
    const int s = NewSocket(AMessageMode);
    if (s < 0)
        return true;   // cannot tell: keep the file
    const int r = ::connect(s, reinterpret_cast<const sockaddr*>(&AAddress), sizeof AAddress);
    const int e = errno;
    ::close(s);
    // ECONNREFUSED means the file has no listener and ENOENT that it is gone. Other errors count
    // as an answer, such as the one for a server in the other mode, so that its file is not
    // removed.
    return r == 0 || (e != ECONNREFUSED && e != ENOENT);
}

} // namespace

uint32_t PrepareLocalSocketFolder(const std::string& AFolder)
{
    if (::mkdir(AFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return FromErrno();
    struct stat s{};
    // lstat does not follow a link, so a link is refused even when it leads to a good folder. A
    // folder that existed before gets the same checks: 0755 passes, 0775 gives access denied.
    if (::lstat(AFolder.c_str(), &s) != 0)
        return FromErrno();
    if (!S_ISDIR(s.st_mode) || s.st_uid != ::geteuid() || (s.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return WinErr::ERROR_ACCESS_DENIED;
    return 0;
}

size_t MaxLocalSocketPath()
{
    // One byte is kept for the closing zero: sun_path has 108 bytes on Linux, which leaves 107.
    return sizeof(sockaddr_un::sun_path) - 1;
}

uint32_t ListenLocalSocket(const std::string& APath, bool AMessageMode, uint32_t AMode, int64_t& AHandle)
{
    AHandle = -1;
    sockaddr_un adresse;
    int s = -1;
    if (const uint32_t code = SocketFor(APath, AMessageMode, adresse, s))
        return code;
    // The umask is the whole process's: the mode is set after the bind instead, while the
    // private folder keeps others away from the file.
    int r = ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
    if (r != 0 && errno == EADDRINUSE) {
        if (Answers(adresse, AMessageMode)) {
            ::close(s);
            return WinErr::ERROR_ACCESS_DENIED;   // another server holds the name
        }
        ::unlink(APath.c_str());
        r = ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
    }
    // The mode is set before listen, since no client can connect until then. A non-blocking
    // listener is what lets AcceptLocalSocket return when nobody waits.
    if (r != 0 || ::chmod(APath.c_str(), mode_t(AMode & 0777)) != 0 || ::listen(s, SOMAXCONN) != 0
        || ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK) != 0) {
        const uint32_t code = FromErrno();
        // Only a bind that succeeded made the file; otherwise it is not ours to remove.
        if (r == 0) ::unlink(APath.c_str());
        ::close(s);
        return code;
    }
    AHandle = s;
    return 0;
}

uint32_t AcceptLocalSocket(int64_t AListener, int64_t& AHandle)
{
    AHandle = -1;
    // On Linux the new socket does not inherit the listener's non-blocking mode.
    const int s = ::accept4(int(AListener), nullptr, nullptr, SOCK_CLOEXEC);
    // ECONNABORTED is a client that left before it was accepted, which counts as nobody waiting.
    if (s < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED ? WinErr::ERROR_IO_PENDING : FromErrno();
    AHandle = s;
    return 0;
}

uint32_t ConnectLocalSocket(const std::string& APath, bool AMessageMode, int64_t& AHandle)
{
    AHandle = -1;
    sockaddr_un adresse;
    int s = -1;
    if (const uint32_t code = SocketFor(APath, AMessageMode, adresse, s))
        return code;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
        const int e = errno;
        ::close(s);
        if (e == ENOENT || e == ECONNREFUSED)
            return WinErr::ERROR_FILE_NOT_FOUND;
        return e == EAGAIN ? WinErr::ERROR_PIPE_BUSY : WindowsErrorFromErrno(e);
    }
    AHandle = s;
    return 0;
}

uint32_t CreateLocalSocket(bool AMessageMode, int64_t& AHandle)
{
    const int s = NewSocket(AMessageMode);
    AHandle = s;
    return s < 0 ? FromErrno() : 0;
}

uint32_t MoveSocket(int64_t ASource, int64_t ATarget)
{
    // dup3 closes what ATarget referred to and puts the connection there in one step, so the
    // number stays valid for those who hold it. The two numbers must differ, as dup3 refuses equal
    // ones. ASource is closed on failure too.
    const uint32_t code = ::dup3(int(ASource), int(ATarget), O_CLOEXEC) < 0 ? FromErrno() : 0;
    ::close(int(ASource));
    return code;
}

uint32_t DuplicateSocket(int64_t AHandle, int64_t& ADuplicate)
{
    // Both descriptors share one open socket, so flags such as O_NONBLOCK change for both.
    const int s = ::fcntl(int(AHandle), F_DUPFD_CLOEXEC, 0);
    ADuplicate = s;
    return s < 0 ? FromErrno() : 0;
}

uint32_t GetPeerCredentials(int64_t AHandle, uint32_t& AUser, uint32_t& AGroup)
{
    ucred c{};
    socklen_t taille = sizeof c;
    if (::getsockopt(int(AHandle), SOL_SOCKET, SO_PEERCRED, &c, &taille) != 0)
        return FromErrno();
    AUser = c.uid;
    AGroup = c.gid;
    return 0;
}

// Connections already made go on; only the name disappears.
void RemoveLocalSocket(const std::string& APath)
{
    ::unlink(APath.c_str());
}
