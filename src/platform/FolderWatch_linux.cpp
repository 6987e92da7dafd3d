#include "platform/FolderWatch.h"
#include <QFile>
#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
uint32_t Masque(uint32_t AFiltre)
{
    using namespace WinErr;
    uint32_t m = 0;
    if (AFiltre & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_CREATION))
        m |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (AFiltre & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) m |= IN_ATTRIB;
    if (AFiltre & FILE_NOTIFY_CHANGE_SIZE) m |= IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
    // A touch changes the time through the attributes; an atomic save renames over the file.
    if (AFiltre & FILE_NOTIFY_CHANGE_LAST_WRITE) m |= IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_CREATE;
    if (AFiltre & FILE_NOTIFY_CHANGE_LAST_ACCESS) m |= IN_ACCESS;
    return m;
}
} // namespace

FolderWatch::~FolderWatch()
{
    Close();
}

bool FolderWatch::Start(const QString& AFolder, uint32_t AFilter)
{
    Close();
    FFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FFd < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    const uint32_t masque = Masque(AFilter) | IN_ONLYDIR;
    if (inotify_add_watch(FFd, QFile::encodeName(AFolder).constData(), masque) < 0) {
        const int e = errno;
        Close();
        SetLastError(ErreurWindowsDepuisErrno(e));
        return false;
    }
    return true;
}

uint32_t FolderWatch::Wait(WaitableEvent& AStop)
{
    if (FFd < 0) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return WinErr::WAIT_FAILED;
    }
    // The stop event is asked in short steps: the event layer does not lend its descriptor.
    for (;;) {
        const uint32_t arret = AStop.Wait(0);
        if (arret == WinErr::WAIT_OBJECT_0) return WinErr::WAIT_OBJECT_0;
        if (arret == WinErr::WAIT_FAILED) return WinErr::WAIT_FAILED;
        pollfd p{FFd, POLLIN, 0};
        const int n = poll(&p, 1, 50);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastErrorFromErrno();
            return WinErr::WAIT_FAILED;
        }
        if (n > 0) return WinErr::WAIT_OBJECT_0 + 1;
    }
}

bool FolderWatch::Rearm()
{
    alignas(inotify_event) char tampon[8192];
    for (;;) {
        const ssize_t n = read(FFd, tampon, sizeof tampon);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        if (n == 0) return true;
        SetLastErrorFromErrno();
        return false;
    }
}

void FolderWatch::Close()
{
    if (FFd >= 0) close(FFd);
    FFd = -1;
}
