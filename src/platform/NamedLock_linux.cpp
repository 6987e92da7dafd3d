/*
 * Turns a name into a lock file and holds flock on it. Open or OpenForUser must succeed first:
 * they prepare the folder, derive the file name and open the descriptor that Acquire and Release
 * work on. FFd and FDepth have no guard, so one object serves one thread at a time; GFolderLock
 * protects only the folder setting. Two objects opened on the same name exclude each other even
 * within one process, because flock belongs to each opening of the file.
 */
#include "platform/NamedLock.h"
#include "platform/UserIds.h"
#include "platform/WindowsErrors.h"
#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::mutex GFolderLock;
QString    GFolder;

bool InOurGroups(gid_t AGroup)
{
    // Compared first because getgroups need not list the effective group.
    if (AGroup == CurrentGroup()) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(size_t(count), 0);
    // The groups may have changed since they were counted, so only the entries really read are
    // searched, and a failure counts as not found.
    const int read = getgroups(count, groups.data());
    return read > 0 && std::find(groups.begin(), groups.begin() + read, AGroup) != groups.begin() + read;
}

// The folder is shared by the product's users through its group, whoever created it.
uint32_t CheckFolder(const QByteArray& APath)
{
    struct stat st {};
    // lstat sees a link itself, which then fails the folder test below.
    if (lstat(APath.constData(), &st) != 0) return WindowsErrorFromErrno(errno);
    if (!S_ISDIR(st.st_mode) || (st.st_mode & S_IWOTH) != 0) return WinErr::ERROR_ACCESS_DENIED;
    if (CurrentUser() != 0 && !InOurGroups(st.st_gid)) return WinErr::ERROR_ACCESS_DENIED;
    return 0;
}

} // namespace

// Affects later calls of Open only; a lock already open keeps its file.
void SetLockFolder(const QString& AFolder)
{
    const std::lock_guard<std::mutex> g(GFolderLock);
    GFolder = AFolder;
}

QString LockFolder()
{
    {
        const std::lock_guard<std::mutex> g(GFolderLock);
        if (!GFolder.isEmpty()) return GFolder;
    }
    struct stat st {};
    return stat("/run/lock", &st) == 0 && S_ISDIR(st.st_mode) ? QStringLiteral("/run/lock/velloria")
                                                               : QStringLiteral("/tmp/velloria-locks");
}

uint32_t PrepareLockFolder(const QString& AFolder)
{
    const QByteArray path = QFile::encodeName(AFolder);
    // The set-group-ID bit gives new lock files the folder's group, whoever creates them. A folder
    // that exists keeps its mode and is only checked.
    if (mkdir(path.constData(), 02770) == 0) {
        // The umask may have taken the group's rights: the product's users share the folder.
        if (chmod(path.constData(), 02770) != 0) return WindowsErrorFromErrno(errno);
    } else if (errno != EEXIST) {
        return WindowsErrorFromErrno(errno);
    }
    return CheckFolder(path);
}

QString LockFileIn(const QString& AFolder, const QString& AName)
{
    QString name = AName;
    // "Global\Setup", "local\Setup" and "Setup" all give "Setup.lock" in the same folder.
    for (const char* prefix : {"Global\\", "Local\\"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) name = name.mid(int(strlen(prefix)));
    // Plain names are ASCII, so 200 characters are 200 bytes and stay below the usual limit of 255
    // with ".lock" added.
    bool plain = !name.isEmpty() && name.size() <= 200 && name != u"." && name != u"..";
    // isLetterOrNumber accepts accented letters too, hence the limit at 128. A slash or backslash
    // makes the name not plain.
    for (const QChar c : name)
        plain = plain && ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' || c == u'.');
    if (!plain) {
        // 40 hex digits keep 160 bits of the hash, so the file name has a fixed length however
        // long the name is.
        const QByteArray hash = QCryptographicHash::hash(AName.toUtf8(), QCryptographicHash::Sha256).toHex().left(40);
        name = QStringLiteral("h-") + QString::fromLatin1(hash);
    }
    return AFolder + u'/' + name + QStringLiteral(".lock");
}

QString LockFileOf(const QString& AName)
{
    return LockFileIn(LockFolder(), AName);
}

QString UserLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QStringLiteral("/tmp/velloria-locks-%1").arg(CurrentUser())
                             : runtime + QStringLiteral("/velloria-locks");
}

uint32_t PrepareUserLockFolder(const QString& AFolder)
{
    const QByteArray path = QFile::encodeName(AFolder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return WindowsErrorFromErrno(errno);
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) return WindowsErrorFromErrno(errno);
    // Stricter than CheckFolder: the owner must be this user, and write access for the group is
    // refused too.
    if (!S_ISDIR(st.st_mode) || st.st_uid != CurrentUser() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return WinErr::ERROR_ACCESS_DENIED;
    return 0;
}

NamedLock::~NamedLock()
{
    if (FFd >= 0) close(FFd);   // closing releases the lock
}

uint32_t NamedLock::Open(const QString& AName)
{
    if (const uint32_t c = PrepareLockFolder(LockFolder())) return c;
    return OpenFile(QFile::encodeName(LockFileOf(AName)), 0660);
}

uint32_t NamedLock::OpenForUser(const QString& AName)
{
    const QString folder = UserLockFolder();
    if (const uint32_t c = PrepareUserLockFolder(folder)) return c;
    return OpenFile(QFile::encodeName(LockFileIn(folder, AName)), 0600);
}

uint32_t NamedLock::OpenFile(const QByteArray& AFile, mode_t AMode)
{
    // Opening again gives up the old file, and with it a lock still held, whatever its depth.
    if (FFd >= 0) {
        close(FFd);
        FFd = -1;
        FDepth = 0;
    }
    // O_EXCL tells whether this call created the file. Only its creator sets the mode, since a
    // file of another user would refuse fchmod. O_NOFOLLOW refuses a link in the file's place.
    FFd = open(AFile.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, AMode);
    if (FFd >= 0) {
        // The umask may have taken the group's write right: the other users of the product
        // open the same file.
        if (fchmod(FFd, AMode) != 0) {
            const uint32_t code = WindowsErrorFromErrno(errno);
            close(FFd);
            FFd = -1;
            return code;
        }
        return 0;
    }
    if (errno == EEXIST) FFd = open(AFile.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (FFd < 0) return WindowsErrorFromErrno(errno);
    return 0;
}

uint32_t NamedLock::Acquire(uint32_t ATimeoutMs)
{
    if (FFd < 0) return WinErr::ERROR_INVALID_HANDLE;
    // The lock is held already, so only the count rises; each successful Acquire needs its own
    // Release.
    if (FDepth > 0) {
        ++FDepth;
        return 0;
    }
    // The steady clock keeps the wait right when the system time is changed.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
    for (;;) {
        // Tried before the time is checked, so a timeout of 0 still makes one attempt. flock has
        // no timed wait, hence the polling: 12 ms gives attempts at about 0, 5, 10 and 15 ms, then
        // WAIT_TIMEOUT.
        if (flock(FFd, LOCK_EX | LOCK_NB) == 0) {
            FDepth = 1;
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return WindowsErrorFromErrno(errno);
        if (std::chrono::steady_clock::now() >= limit) return WinErr::WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void NamedLock::Release()
{
    // A Release without a matching Acquire does nothing, so the count cannot fall below zero.
    if (FFd < 0 || FDepth == 0) return;
    // After two Acquires the first Release leaves the depth at 1 and the lock held; the second
    // frees it. The file stays open for the next Acquire.
    if (--FDepth == 0) flock(FFd, LOCK_UN);
}
