/*
 * Sends each message as a single datagram over a connected Unix socket, with a header built from
 * the priority, the local time, the ident and the process id. FFd links the methods: Open sets it,
 * Write needs it and Close resets it to -1. Failed system calls pass their errno on as the last
 * error.
 */
#include "platform/SystemLog.h"
#include "platform/SocketHandle_linux.h"
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

SystemLog::SystemLog(QString AIdent, QString ASocketPath)
    : FIdent(std::move(AIdent)), FSocketPath(ASocketPath.isEmpty() ? QStringLiteral("/dev/log") : std::move(ASocketPath))
{
}

SystemLog::~SystemLog()
{
    Close();
}

bool SystemLog::Open()
{
    if (FFd >= 0) return true;
    sockaddr_un address;
    if (!LocalSocketAddress(QFile::encodeName(FSocketPath).toStdString(), address)) {
        SetLastError(WinErr::ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Taken before close, which could overwrite errno. FFd is still -1 here, so Open can be
        // tried again.
        SetLastErrorFromErrno();
        close(fd);
        return false;
    }
    FFd = fd;
    return true;
}

bool SystemLog::Write(int APriority, const QString& AMessage)
{
    if (FFd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return false;
    }
    char timestamp[32];
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // RFC 3164 names the months in English whatever the locale.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::snprintf(timestamp, sizeof timestamp, "%s %2d %02d:%02d:%02d", months[local.tm_mon], local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    // Auth with Warning is 4 * 8 + 4 = 36, which gives "<36>Jan  5 09:03:07 ident[123]: text".
    const QByteArray datagram = '<' + QByteArray::number(APriority) + '>' + timestamp + ' ' + FIdent.toUtf8() + '['
                                  + QByteArray::number(getpid()) + "]: " + AMessage.toUtf8();
    for (;;) {
        if (send(FFd, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL) >= 0) return true;
        // A signal interrupted the call before anything was sent, so the same datagram is sent
        // again.
        if (errno == EINTR) continue;
        SetLastErrorFromErrno();
        return false;
    }
}

void SystemLog::Close()
{
    if (FFd >= 0) close(FFd);
    // With -1 a second Close does nothing, so the destructor may follow an explicit Close.
    FFd = -1;
}
