/*
 * Carries short requests between processes over local sockets, with the folder itself serving as
 * the list of listeners. A receiver calls ListenProcessMessages once, then AcceptProcessMessage
 * for each connection. A sender gets the paths from ProcessMessageSockets and passes them one by
 * one to SendProcessMessage, which opens and closes its own connection. Both sides must use the
 * same folder and message name, as these form the path.
 */
#include "platform/ProcessMessages.h"
#include "platform/LocalSocket.h"
#include "platform/SocketHandle_linux.h"
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

uint32_t ListenProcessMessages(const std::string& AFolder, const std::string& AName, SocketHandle& AHandle,
                               std::string& APath)
{
    AHandle = -1;
    if (const uint32_t code = PrepareLocalSocketFolder(AFolder))
        return code;
    APath = AFolder + '/' + AName + '-' + std::to_string(::getpid());
    return ListenLocalSocket(APath, false, 0600, AHandle);
}

uint32_t AcceptProcessMessage(SocketHandle AListener, SocketHandle& AHandle, bool& ARefused)
{
    ARefused = false;
    if (const uint32_t code = AcceptLocalSocket(AListener, AHandle))
        return code;
    uint32_t user = 0, group = 0;
    // The peer is checked before its handle reaches the caller, so no byte from another user is
    // read. Credentials that cannot be read count as a refusal.
    if (GetPeerCredentials(AHandle, user, group) != 0 || user != ::geteuid()) {
        ::close(int(AHandle));
        AHandle = -1;
        ARefused = true;
        return WinErr::ERROR_ACCESS_DENIED;
    }
    return 0;
}

std::vector<std::string> ProcessMessageSockets(const std::string& AFolder, const std::string& AName,
                                               int64_t AExcludedPid)
{
    std::vector<std::string> paths;
    DIR* folder = ::opendir(AFolder.c_str());
    if (!folder)
        return paths;
    const std::string prefix = AName + '-';
    const std::string own = prefix + std::to_string(AExcludedPid);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name == own)
            continue;
        // The rest must be all digits: for the message "Open", "Open-412" passes, while
        // "Open-Files-412" shares the prefix but belongs to another message.
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const std::string path = AFolder + '/' + name;
        struct stat s{};
        // lstat does not follow links, so a symbolic link to a socket is left out.
        if (::lstat(path.c_str(), &s) == 0 && S_ISSOCK(s.st_mode))
            paths.push_back(path);
    }
    ::closedir(folder);
    return paths;
}

uint32_t SendProcessMessage(const std::string& APath, const std::string& ABytes)
{
    SocketHandle s = -1;
    if (const uint32_t code = ConnectLocalSocket(APath, false, s))
        return code;
    size_t sent = 0;
    uint32_t code = 0;
    while (sent < ABytes.size()) {
        // Without MSG_NOSIGNAL, a listener that has closed its end would raise SIGPIPE, which by
        // default ends this process.
        const ssize_t n = ::send(int(s), ABytes.data() + sent, ABytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{int(s), POLLOUT, 0};
            // The 500 ms apply to one wait for room, not to the whole message; after a wait that
            // finds room, a later one starts afresh.
            if (::poll(&p, 1, 500) > 0)
                continue;
            code = WinErr::WAIT_TIMEOUT;
        } else {
            code = WindowsErrorFromErrno(errno);
        }
        break;
    }
    ::close(int(s));
    return code;
}

void CloseProcessMessageSocket(SocketHandle AHandle)
{
    if (AHandle >= 0)
        ::close(int(AHandle));
}

int64_t CurrentProcessId()
{
    return ::getpid();
}
