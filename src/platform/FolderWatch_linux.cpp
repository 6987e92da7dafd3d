/*
 * Start opens an inotify descriptor with one watch, Wait polls it together with the stop event,
 * and Rearm empties its queue. Wait reads nothing from the queue, so after a change it reports the
 * same one again until Rearm is called. FFd is the whole state: at -1 there is no watch, and Wait
 * then fails with ERROR_INVALID_HANDLE.
 */
#include "platform/FolderWatch.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// Several flags may ask for the same event; the bits are merged, so a filter of size and last
// write asks for IN_MODIFY once.
uint32_t InotifyMask(uint32_t AFilter)
{
    using namespace WinErr;
    uint32_t mask = 0;
    if (AFilter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_CREATION))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (AFilter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
    if (AFilter & FILE_NOTIFY_CHANGE_SIZE) mask |= IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
    // A touch changes the time through the attributes; an atomic save renames over the file.
    if (AFilter & FILE_NOTIFY_CHANGE_LAST_WRITE) mask |= IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_CREATE;
    if (AFilter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
    return mask;
}
} // namespace

FolderWatch::~FolderWatch()
{
    Close();
}

bool FolderWatch::Start(const QString& AFolder, uint32_t AFilter)
{
    Close();
    // Non-blocking, as Rearm reads until the queue is empty and would otherwise hang on its last
    // read.
    FFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FFd < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    if (inotify_add_watch(FFd, QFile::encodeName(AFolder).constData(), InotifyMask(AFilter) | IN_ONLYDIR) < 0) {
        // Kept aside, since the close inside Close may change errno.
        const int error = errno;
        Close();
        SetLastError(WindowsErrorFromErrno(error));
        return false;
    }
    return true;
}

uint32_t FolderWatch::Wait(WaitableEvent& AStop, uint32_t ATimeoutMs)
{
    if (FFd < 0 || !AStop.IsValid()) {
        SetLastError(WinErr::ERROR_INVALID_HANDLE);
        return WinErr::WAIT_FAILED;
    }
    const bool infinite = ATimeoutMs == WinErr::WAIT_INFINITE;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // A fixed end on the monotonic clock: a signal or a stop event taken by another waiter does
    // not lengthen the wait.
    const int64_t deadline = int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + int64_t(infinite ? 0 : ATimeoutMs);
    for (;;) {
        int timeout = -1;
        if (!infinite) {
            clock_gettime(CLOCK_MONOTONIC, &now);
            const int64_t left = deadline - (int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
            if (left <= 0) return WinErr::WAIT_TIMEOUT;
            // poll takes an int, so a long wait is cut into turns: 3000000000 ms becomes
            // 1073741824 twice, then the 852516352 left.
            timeout = int(std::min<int64_t>(left, 1 << 30));
        }
        // One wait on both: the stop event first, as the Windows wait ranks its handles.
        pollfd fds[2] = {{AStop.FileDescriptor(), POLLIN, 0}, {FFd, POLLIN, 0}};
        const int n = poll(fds, 2, timeout);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastErrorFromErrno();
            return WinErr::WAIT_FAILED;
        }
        // Not yet the end: the turn may have been a cut one, so the deadline test at the top
        // decides.
        if (n == 0) continue;
        for (const pollfd& p : fds)
            if (p.revents & (POLLERR | POLLNVAL)) {
                SetLastError(WinErr::ERROR_INVALID_HANDLE);
                return WinErr::WAIT_FAILED;
            }
        if (fds[0].revents & POLLIN) {
            // Taken through the event, which knows its reset mode; another waiter may have
            // taken it first.
            const uint32_t stop = AStop.Wait(0);
            // On WAIT_TIMEOUT the signal went to another waiter, and the folder is looked at
            // before the next turn.
            if (stop != WinErr::WAIT_TIMEOUT) return stop;
        }
        if (fds[1].revents & POLLIN) return WinErr::WAIT_OBJECT_0 + 1;
    }
}

bool FolderWatch::Rearm()
{
    // The events are thrown away unread, as Wait tells only that something changed. The buffer
    // still has to hold at least one event with its name, or read fails with EINVAL.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = read(FFd, buffer, sizeof buffer);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        // The queue is empty: the way out for a non-blocking descriptor.
        if (n < 0 && errno == EAGAIN) return true;
        if (n == 0) return true;
        SetLastErrorFromErrno();
        return false;
    }
}

void FolderWatch::Close()
{
    if (FFd >= 0) close(FFd);
    // Makes a second Close harmless, as when the destructor follows an explicit one; the
    // descriptor number may by then belong to something else.
    FFd = -1;
}
