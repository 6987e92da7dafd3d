/*
 * Opens, writes and closes the file on each call and keeps no state, relying on O_APPEND to place
 * each write at the current end.
 */
#include "platform/AppendFile.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

uint32_t AppendToFile(const QString& AFileName, const QByteArray& ABytes)
{
    const QByteArray name = QFile::encodeName(AFileName);
    if (name.isEmpty()) return WinErr::ERROR_PATH_NOT_FOUND;
    int fd;
    do fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // With O_CREAT, a missing entry can only be a folder of the path.
        return errno == ENOENT ? WinErr::ERROR_PATH_NOT_FOUND : WindowsErrorFromErrno(errno);
    }
    uint32_t result = WinErr::ERROR_SUCCESS;
    const char* p = ABytes.constData();
    qsizetype left = ABytes.size();
    // A short write continues with the remaining bytes; an interrupted one is retried.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            result = WindowsErrorFromErrno(errno);
            break;
        }
        p += n;
        left -= n;
    }
    // An earlier write error takes precedence. An interrupted close is not retried, since Linux
    // has already released the descriptor.
    if (::close(fd) < 0 && errno != EINTR && result == WinErr::ERROR_SUCCESS) result = WindowsErrorFromErrno(errno);
    return result;
}
