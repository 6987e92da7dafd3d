#include "platform/FolderEntries.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

uint32_t Failure()
{
    return SetLastErrorFromErrno();
}

uint32_t DeleteEntries(int AFolderFd, const QByteArray& APattern);

// Empties and removes the sub-folder AName of AParentFd; a link found in its place is removed.
uint32_t DeleteSubFolder(int AParentFd, const char* AName, bool AMayOpenUp = true)
{
    const int fd = openat(AParentFd, AName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Replaced by a link or a file since it was listed: removed as such.
        if (errno == ELOOP || errno == ENOTDIR) return unlinkat(AParentFd, AName, 0) == 0 ? 0 : Failure();
        if (errno != EACCES || !AMayOpenUp) return Failure();
        // Unreadable to its owner: opened up once. Only a folder is changed, never what a link
        // points to (Linux cannot change the mode of a link itself).
        struct stat s{};
        if (fstatat(AParentFd, AName, &s, AT_SYMLINK_NOFOLLOW) != 0) return Failure();
        if (!S_ISDIR(s.st_mode)) return unlinkat(AParentFd, AName, 0) == 0 ? 0 : Failure();
        if (fchmodat(AParentFd, AName, (s.st_mode & 07777) | S_IRWXU, 0) != 0) return Failure();
        return DeleteSubFolder(AParentFd, AName, false);
    }
    // Its entries can be removed only with write and search permission on it.
    struct stat s{};
    if (fstat(fd, &s) == 0 && (s.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, (s.st_mode & 07777) | S_IRWXU);
    const uint32_t r = DeleteEntries(fd, QByteArray("*"));
    if (r != 0) return r;
    return unlinkat(AParentFd, AName, AT_REMOVEDIR) == 0 ? 0 : Failure();
}

// Takes ownership of AFolderFd.
uint32_t DeleteEntries(int AFolderFd, const QByteArray& APattern)
{
    DIR* d = fdopendir(AFolderFd);
    if (!d) {
        const uint32_t r = Failure();
        close(AFolderFd);
        return r;
    }
    // Names first, then deletions: the listing is not changed while it is read.
    std::vector<QByteArray> names;
    errno = 0;
    while (const dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (fnmatch(APattern.constData(), e->d_name, 0) == 0) names.emplace_back(e->d_name);
    }
    uint32_t r = errno != 0 ? Failure() : 0;
    const int fd = dirfd(d);
    for (const QByteArray& name : names) {
        if (r != 0) break;
        struct stat s{};
        if (fstatat(fd, name.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;   // gone already
            r = Failure();
        } else if (S_ISDIR(s.st_mode)) {
            r = DeleteSubFolder(fd, name.constData());
        } else if (unlinkat(fd, name.constData(), 0) != 0 && errno != ENOENT) {
            r = Failure();
        }
    }
    closedir(d);
    return r;
}

} // namespace

uint32_t DeleteFolderEntries(const QString& AFolder, const QString& AFilter)
{
    // The folder given is not entered through a link either: the link's target is not ours.
    const int fd = open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link gives ELOOP, or ENOTDIR with O_DIRECTORY.
        const int code = errno;
        struct stat s{};
        const bool isLink = (code == ELOOP || code == ENOTDIR) &&
                          lstat(QFile::encodeName(AFolder).constData(), &s) == 0 && S_ISLNK(s.st_mode);
        errno = code;
        if (!isLink) return Failure();
        SetLastError(WinErr::ERROR_ACCESS_DENIED);
        return WinErr::ERROR_ACCESS_DENIED;
    }
    const QByteArray pattern = AFilter == QLatin1String("*.*") ? QByteArray("*") : QFile::encodeName(AFilter);
    const uint32_t r = DeleteEntries(fd, pattern);
    SetLastError(r);
    return r;
}
