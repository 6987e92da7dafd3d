/*
 * Answers questions about the machine, the user and the process through libc calls and small files
 * under /proc and /etc. Two helpers carry the shared work: ReadSmallFile feeds the functions that
 * parse text, and CurrentUser the two that need the password database. CanonicalHostName alone
 * keeps state between calls, one answer behind a mutex. GetKernelVersion, SessionId, PrivateMemory
 * and CloseDescriptor set the last error before they return false.
 */
#include "platform/HostInfo.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <vector>
#include <linux/magic.h>
#include <mutex>
#include <netdb.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace HostInfo {

namespace {
// Gives at most 1 MiB, and an empty array both for a file that does not open and for one with
// nothing in it. The bound is a fixed count because files in /proc report a size of 0.
QByteArray ReadSmallFile(const char* APath)
{
    QFile f(QString::fromUtf8(APath));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(1024 * 1024);
}

// The entry returned is AEntry itself and its strings lie in ABuffer, so the caller must keep both
// alive while reading them. nullptr means a failed lookup, an entry too large for the buffer, or
// no entry for the user (the call then succeeds and leaves r null).
const passwd* CurrentUser(std::vector<char>& ABuffer, passwd& AEntry)
{
    ABuffer.resize(16384);
    passwd* r = nullptr;
    if (getpwuid_r(geteuid(), &AEntry, ABuffer.data(), ABuffer.size(), &r) != 0) return nullptr;
    return r;
}
} // namespace

bool GetKernelVersion(KernelVersion& AVersion)
{
    utsname u{};
    if (uname(&u) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    // Takes the leading numbers and ignores the rest: 5.15.0-91-generic gives 5, 15 and 0. A part
    // that is missing captures an empty text, which toUInt turns into 0, so 6.8 gives Build 0.
    const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto m = numbers.match(QString::fromUtf8(u.release));
    AVersion.Major = m.captured(1).toUInt();
    AVersion.Minor = m.captured(2).toUInt();
    AVersion.Build = m.captured(3).toUInt();
    AVersion.Machine = QString::fromUtf8(u.machine);
    return true;
}

QString DistributionName()
{
    for (const QByteArray& line : ReadSmallFile("/etc/os-release").split('\n')) {
        if (!line.startsWith("PRETTY_NAME=")) continue;
        QByteArray v = line.mid(12).trimmed();
        // Quotes are removed only as a matching pair; the size check keeps a lone quote from
        // counting as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
        return QString::fromUtf8(v);
    }
    return {};
}

QString UserName()
{
    std::vector<char> buffer;
    passwd entry{};
    if (const passwd* p = CurrentUser(buffer, entry)) return QString::fromLocal8Bit(p->pw_name);
    return {};
}

QString HostName()
{
    char name[256] = {};
    // The last byte stays zero, as gethostname need not terminate a name it cuts.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return QString::fromLocal8Bit(name);
}

QString CanonicalHostName(const QString& AHostName)
{
    static std::mutex lock;
    // Tells a cache not yet filled from a first question about an empty name, which would equal
    // the initial lookedUp.
    static bool known = false;
    static QString lookedUp, canonical;
    {
        const std::lock_guard guard(lock);
        if (known && lookedUp == AHostName) return canonical;
    }
    // looked up outside the lock: a slow resolver holds no other thread asking another name
    QString found = AHostName;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* result = nullptr;
    if (!AHostName.isEmpty() && getaddrinfo(AHostName.toLocal8Bit().constData(), nullptr, &hints, &result) == 0) {
        if (result && result->ai_canonname && *result->ai_canonname) found = QString::fromLocal8Bit(result->ai_canonname);
        freeaddrinfo(result);
    }
    const std::lock_guard guard(lock);
    // A failed lookup is kept too, with the name as its own answer, so the time-out is not paid
    // again until another name has been asked.
    known = true;
    lookedUp = AHostName;
    canonical = found;
    return found;
}

QString UserFullName()
{
    std::vector<char> buffer;
    passwd entry{};
    if (const passwd* p = CurrentUser(buffer, entry); p && p->pw_gecos)
        return QString::fromLocal8Bit(p->pw_gecos).section(u',', 0, 0);
    return {};
}

bool SessionId(uint32_t& AId)
{
    const pid_t s = getsid(0);
    if (s < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    AId = uint32_t(s);
    return true;
}

bool IsSuperUser()
{
    return geteuid() == 0;
}

bool PrivateMemory(uint64_t& ABytes)
{
    const QByteArray status = ReadSmallFile("/proc/self/status");
    if (status.isEmpty()) {
        SetLastError(WinErr::ERROR_NOT_SUPPORTED);
        return false;
    }
    uint64_t kib = 0;
    bool found = false;
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("RssAnon:") || line.startsWith("VmSwap:")) {
            // The value is padded and followed by its unit, hence the trim before the split.
            // RssAnon of 2048 kB and VmSwap of 512 kB add up to 2560, returned as 2621440 bytes.
            kib += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toULongLong();
            found = true;
        }
    if (!found) {
        SetLastError(WinErr::ERROR_NOT_SUPPORTED);
        return false;
    }
    ABytes = kib * 1024;
    return true;
}

bool IsLocalFixedFileSystem(const QString& APath)
{
    struct statfs s{};
    if (statfs(QFile::encodeName(APath).constData(), &s) != 0) return false;
    // Only the types named here pass; an unlisted one counts as not local. tmpfs and overlay are
    // accepted although neither is a disk itself.
    switch (uint64_t(s.f_type)) {
    case EXT4_SUPER_MAGIC:   // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case 0x2fc12fc1:         // zfs
    case 0x3153464a:         // jfs
        return true;
    default:
        return false;
    }
}

QString MountPointOf(const QString& APath)
{
    // With /mnt/data mounted and /mnt/data/new/file absent, the first loop cuts back to /mnt/data,
    // and the second stops there because /mnt is on another device.
    QByteArray path = QFile::encodeName(APath);
    struct stat s{};
    // Up to the first part that exists.
    while (stat(path.constData(), &s) != 0) {
        const qsizetype i = path.lastIndexOf('/');
        if (i <= 0) return QStringLiteral("/");
        path.truncate(i);
    }
    for (;;) {
        const qsizetype i = path.lastIndexOf('/');
        const QByteArray parent = i <= 0 ? QByteArray("/") : path.left(i);
        struct stat p{};
        // The root must end the climb by name: its parent is computed as "/" again, on the same
        // device, and the loop would not finish.
        if (path == "/" || stat(parent.constData(), &p) != 0 || p.st_dev != s.st_dev) return QFile::decodeName(path);
        path = parent;
    }
}

uint32_t ProbeFolder(const QString& AFolder)
{
    DIR* d = opendir(QFile::encodeName(AFolder).constData());
    if (!d && errno == ENOMEDIUM) return WinErr::ERROR_NOT_READY;
    if (!d) return errno == ENOENT ? WinErr::ERROR_PATH_NOT_FOUND : WindowsErrorFromErrno(errno);
    uint32_t r = WinErr::ERROR_NO_MORE_FILES;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // cleared first and read before closedir can change it.
    errno = 0;
    while (const dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            r = 0;
            break;
        }
    }
    if (r != 0 && errno != 0) r = WindowsErrorFromErrno(errno);
    closedir(d);
    return r;
}

bool CloseDescriptor(intptr_t AHandle)
{
    if (close(int(AHandle)) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    return true;
}

QString ExecutablePath()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    // readlink writes no terminator, so the length it returned bounds the text.
    return QFile::decodeName(QByteArray(buffer, n));
}

QStringList CommandLine()
{
    QStringList r;
    QByteArray raw = ReadSmallFile("/proc/self/cmdline");
    // Each argument ends with a zero byte. Only the last one is cut, so the split adds no extra
    // item while an empty final argument is still kept.
    if (raw.endsWith('\0')) raw.chop(1);
    if (raw.isEmpty()) return r;
    for (const QByteArray& a : raw.split('\0')) r.append(QString::fromLocal8Bit(a));
    return r;
}

} // namespace HostInfo
