/*
 * Opens files on Linux under Windows-style sharing rules, which are kept as locks on single bytes
 * of a sibling ".lock" file. Open settles the rights there first, then opens the file itself or,
 * to replace an existing one, a temporary beside it. Reads, writes and size calls act on FFd,
 * whichever of the two it is, and Commit or ReplaceContent puts a temporary in place by rename.
 * The rights last as long as FLockFd stays open, so the destructor closes it last. Failures of
 * Open and of the replacing calls are Windows codes, those of plain I/O are -1 or false.
 */
#include "platform/SharedFile.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace WinErr;

namespace {

// Read and write for the owner and the product's group, whatever the umask.
constexpr mode_t FileMode = 0660;

QByteArray Native(const QString& APath)
{
    return QFile::encodeName(APath);
}

// Locks one byte for the open file description, not for the process: two opens within one process
// conflict as two processes would, and closing another descriptor of the same file does not drop
// the lock.
bool LockByte(int AFd, int64_t AByte, short AType, bool AWait)
{
    // The zeroed struct matters: the F_OFD commands demand l_pid to be 0.
    struct flock l {};
    l.l_type = AType;
    l.l_whence = SEEK_SET;
    l.l_start = AByte;
    l.l_len = 1;
    for (;;) {
        if (fcntl(AFd, AWait ? F_OFD_SETLKW : F_OFD_SETLK, &l) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// No other opener holds the byte.
bool ByteFree(int AFd, int64_t AByte)
{
    struct flock l {};
    // A write lock conflicts with shared and exclusive locks alike, so this probe finds either
    // kind. Locks held through AFd itself do not count.
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = AByte;
    l.l_len = 1;
    // A failed query counts as a byte in use, so an error leads to a refusal and not to a grant.
    if (fcntl(AFd, F_OFD_GETLK, &l) != 0) return false;
    // F_OFD_GETLK puts F_UNLCK here when the lock could have been taken, else the type of the lock
    // in the way.
    return l.l_type == F_UNLCK;
}

uint32_t FromErrno(int AErrno)
{
    return AErrno == ENOENT ? ERROR_FILE_NOT_FOUND : WindowsErrorFromErrno(AErrno);
}

// Makes a new or renamed directory entry durable: fsync on the file alone does not cover its name
// in the folder.
bool SyncFolder(const QString& APath)
{
    const int d = ::open(Native(QFileInfo(APath).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return false;
    const bool ok = ::fsync(d) == 0;
    ::close(d);
    return ok;
}

} // namespace

// An uncommitted temporary is deleted while the lock bytes are still held, so the next writer let
// in does not meet it.
SharedFile::~SharedFile()
{
    if (FFd >= 0) ::close(FFd);
    if (!FTemporary.isEmpty()) ::unlink(Native(FTemporary).constData());
    if (FLockFd >= 0) ::close(FLockFd);   // releases every byte this opener held
}

// The locks live on a file of their own because a rename gives APath a new inode: locks on the old
// one would not be seen by those who open the new one.
QString SharedFile::LockFileOf(const QString& APath)
{
    return APath + QStringLiteral(".lock");
}

// On each failure AError is set and the half-built object is destroyed, which closes what it had
// opened. Example: a reader that does not share writing holds Reading and DeniesWriting; a later
// writer finds DeniesWriting taken and gets ERROR_SHARING_VIOLATION.
std::unique_ptr<SharedFile> SharedFile::Open(const QString& APath, bool AWrite, bool AShareRead, bool AShareWrite,
                                             bool ACreate, bool AReplace, uint32_t& AError)
{
    AError = ERROR_SUCCESS;
    std::unique_ptr<SharedFile> f(new SharedFile);
    f->FPath = QFileInfo(APath).absoluteFilePath();
    // A replacement counts as writing, even when AWrite is false.
    f->FWrite = AWrite || AReplace;
    const QByteArray path = Native(f->FPath);

    struct stat st {};
    const bool exists = ::stat(path.constData(), &st) == 0;
    if (!exists) {
        if (!ACreate) {
            AError = ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        // The folder must exist before the lock file can be created in it.
        if (!QDir().mkpath(QFileInfo(f->FPath).absolutePath())) {
            AError = ERROR_PATH_NOT_FOUND;
            return nullptr;
        }
    } else if (S_ISDIR(st.st_mode)) {
        AError = ERROR_ACCESS_DENIED;
        return nullptr;
    }

    // The lock file first: the rights are checked before the file is touched.
    const QByteArray lockPath = Native(LockFileOf(f->FPath));
    struct stat lockStat {};
    // Looked up before the open below, which may create the lock file: just the opener that found
    // none sets its mode.
    const bool lockExists = ::lstat(lockPath.constData(), &lockStat) == 0;
    f->FLockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, FileMode);
    if (f->FLockFd >= 0 && !lockExists) ::fchmod(f->FLockFd, FileMode);
    if (f->FLockFd < 0) {
        const int openError = errno;
        if (f->FWrite) {
            AError = lockExists ? ErrorLockFileUnreadable : FromErrno(openError);
            return nullptr;
        }
        if (lockExists) {
            // A lock file we may only read: its read byte is taken and its refusals kept, without
            // the gate (which needs write access).
            f->FLockFd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
            if (f->FLockFd < 0) {
                AError = ErrorLockFileUnreadable;
                return nullptr;
            }
            using namespace SharedFileLockBytes;
            // A shared lock is the one kind a read-only descriptor can take, which suffices to
            // make this reader visible to openers that deny reading.
            if (!ByteFree(f->FLockFd, DeniesReading) || !LockByte(f->FLockFd, Reading, F_RDLCK, false)
                || (!AShareWrite && !ByteFree(f->FLockFd, Writing))) {
                AError = ERROR_SHARING_VIOLATION;
                return nullptr;
            }
        }
        // Otherwise a read-only folder without a lock file: readers go on unlocked.
    } else {
        // Checking and taking must be one step. Without the gate two openers could both find the
        // bytes free and both take them, since their shared locks do not conflict.
        if (!LockByte(f->FLockFd, SharedFileLockBytes::Gate, F_WRLCK, true)) {
            AError = FromErrno(errno);
            return nullptr;
        }
        using namespace SharedFileLockBytes;
        // Each opener checks what others deny against what it wants, then what others do against
        // what it denies itself.
        const bool allowed = ByteFree(f->FLockFd, DeniesReading) && (!f->FWrite || ByteFree(f->FLockFd, DeniesWriting)) &&
                             (AShareRead || ByteFree(f->FLockFd, Reading)) &&
                             (AShareWrite || ByteFree(f->FLockFd, Writing));
        // no other writer: no replacement is under way, what is left of one is a killed writer's
        const bool onlyWriter = f->FWrite && ByteFree(f->FLockFd, Writing);
        // The bytes are taken as shared locks, so many openers can hold the same one; the
        // exclusive probe in ByteFree is what detects them.
        bool taken = allowed && LockByte(f->FLockFd, Reading, F_RDLCK, false);
        if (taken && f->FWrite) taken = LockByte(f->FLockFd, Writing, F_RDLCK, false);
        if (taken && !AShareRead) taken = LockByte(f->FLockFd, DeniesReading, F_RDLCK, false);
        if (taken && !AShareWrite) taken = LockByte(f->FLockFd, DeniesWriting, F_RDLCK, false);
        // Done before the gate opens: a new writer creates its temporary after passing it, so no
        // live one is deleted here.
        if (taken && onlyWriter)
            for (const QString& t : TemporariesOf(f->FPath)) ::unlink(Native(t).constData());
        LockByte(f->FLockFd, Gate, F_UNLCK, false);
        if (!taken) {
            AError = ERROR_SHARING_VIOLATION;
            return nullptr;   // closing the lock file lets go of any byte taken
        }
    }

    // The old content stays in place under its name until Commit. A missing file has nothing to
    // preserve and is created directly below.
    if (AReplace && exists) {
        f->FFd = f->CreateTemporary(f->FTemporary);
        if (f->FFd < 0) {
            AError = FromErrno(errno);
            // The last name tried was not created here, so the destructor must not unlink it.
            f->FTemporary.clear();
            return nullptr;
        }
        return f;
    }
    // No O_TRUNC: existing content is kept. Writers get O_RDWR, so they can read as well.
    int flags = (f->FWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (ACreate) flags |= O_CREAT;
    f->FFd = ::open(path.constData(), flags, FileMode);
    if (f->FFd < 0) {
        AError = FromErrno(errno);
        return nullptr;
    }
    if (!exists) {
        ::fchmod(f->FFd, FileMode);
        SyncFolder(f->FPath);
    }
    return f;
}

// Returns a descriptor, or -1 with the name last tried in ATemporary. The file sits in the
// target's own folder, so that the rename stays within one file system, and its name has the form
// TemporariesOf looks for.
int SharedFile::CreateTemporary(QString& ATemporary)
{
    const QFileInfo info(FPath);
    struct stat st {};
    // The replaced file's permission bits carry over to its successor.
    const mode_t mode = ::stat(Native(FPath).constData(), &st) == 0 ? (st.st_mode & 07777) : FileMode;
    for (int i = 0; i < 8; ++i) {
        ATemporary = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                     QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
        // O_EXCL guarantees a file of our own. It starts private to the owner and gets its final
        // mode through fchmod, which the umask does not touch.
        const int fd = ::open(Native(ATemporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, mode);
            return fd;
        }
        // A name already taken is worth another UUID; other errors would come back the same.
        if (errno != EEXIST) break;
    }
    return -1;
}

// Loops over short reads. With 10 bytes asked and 6 left, the first read gives 6, the next 0, and
// 6 is returned. An error after some bytes also returns the count so far.
int64_t SharedFile::Read(void* ABuffer, int64_t ACount)
{
    int64_t total = 0;
    while (total < ACount) {
        const ssize_t n = ::read(FFd, static_cast<char*>(ABuffer) + total, size_t(ACount - total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return total > 0 ? total : -1;
        if (n == 0) break;
        total += n;
    }
    return total;
}

int64_t SharedFile::Write(const void* ABuffer, int64_t ACount)
{
    // Called once for the whole request, before any byte is written, with the offset where it will
    // start.
    if (SharedFileBeforeWrite) SharedFileBeforeWrite(*this, ABuffer, ACount, ::lseek(FFd, 0, SEEK_CUR));
    int64_t total = 0;
    while (total < ACount) {
        const ssize_t n = ::write(FFd, static_cast<const char*>(ABuffer) + total, size_t(ACount - total));
        if (n < 0 && errno == EINTR) continue;
        // Zero ends the loop too, or it could spin without progress. Callers must compare the
        // count with what they asked for.
        if (n <= 0) return total > 0 ? total : -1;
        total += n;
    }
    return total;
}

// Unlike Read, leaves the file offset where it was.
int64_t SharedFile::ReadAt(void* ABuffer, int64_t ACount, int64_t APosition)
{
    int64_t total = 0;
    while (total < ACount) {
        const ssize_t n = ::pread(FFd, static_cast<char*>(ABuffer) + total, size_t(ACount - total), APosition + total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return total > 0 ? total : -1;
        if (n == 0) break;
        total += n;
    }
    return total;
}

int64_t SharedFile::WriteAt(const void* ABuffer, int64_t ACount, int64_t APosition)
{
    if (SharedFileBeforeWrite) SharedFileBeforeWrite(*this, ABuffer, ACount, APosition);
    int64_t total = 0;
    while (total < ACount) {
        const ssize_t n = ::pwrite(FFd, static_cast<const char*>(ABuffer) + total, size_t(ACount - total), APosition + total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return total > 0 ? total : -1;
        total += n;
    }
    return total;
}

int64_t SharedFile::Seek(int64_t AOffset, int AWhence)
{
    return ::lseek(FFd, AOffset, AWhence);
}

int64_t SharedFile::Size()
{
    struct stat st {};
    return ::fstat(FFd, &st) == 0 ? int64_t(st.st_size) : -1;
}

// The offset does not move; growing the file fills it with zeros.
bool SharedFile::Truncate(int64_t ASize)
{
    return ::ftruncate(FFd, ASize) == 0;
}

bool SharedFile::Sync()
{
    return ::fsync(FFd) == 0;
}

bool SharedFile::Valid()
{
    struct stat st {};
    return FFd >= 0 && ::fstat(FFd, &st) == 0;
}

bool SharedFile::Replaced()
{
    struct stat held {};
    struct stat named {};
    if (FFd < 0 || ::fstat(FFd, &held) != 0 || ::stat(Native(FPath).constData(), &named) != 0) return false;
    // Inode numbers are unique within one device only, hence both comparisons.
    return held.st_dev != named.st_dev || held.st_ino != named.st_ino;
}

// Follows the path to the file now behind it, starting at offset 0 with the lock bytes untouched.
// Refused while a replacement is pending, as FFd then belongs to the temporary.
bool SharedFile::Reopen()
{
    if (!FTemporary.isEmpty()) return false;
    const int fd = ::open(Native(FPath).constData(), (FWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    // The old descriptor is closed after this point, so a failure leaves it usable.
    if (fd < 0) return false;
    ::close(FFd);
    FFd = fd;
    return true;
}

QStringList SharedFile::TemporariesOf(const QString& APath)
{
    const QFileInfo info(APath);
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    const QString suffix = QStringLiteral(".tmp");
    QStringList found;
    const QDir folder(info.absolutePath());
    for (const QString& n : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!n.startsWith(prefix) || !n.endsWith(suffix)) continue;
        // For "a.txt" the prefix has 7 characters and the suffix 4: a name of 47 leaves the 36 of
        // a UUID. In ".a.txt.tmp" the two overlap, the length becomes -1 and mid gives "tmp",
        // which the size test rejects.
        const QString uuid = n.mid(prefix.size(), n.size() - prefix.size() - suffix.size());
        if (uuid.size() == 36 && !QUuid::fromString(uuid).isNull()) found << folder.filePath(n);
    }
    return found;
}

// FFd must be the descriptor of ATemporary. On failure the temporary is left for the caller to
// deal with.
uint32_t SharedFile::RenameOver(const QString& ATemporary)
{
    // Content before name: otherwise a crash could leave the new name on data that never reached
    // the disk.
    if (::fsync(FFd) != 0) return FromErrno(errno);
    if (::rename(Native(ATemporary).constData(), Native(FPath).constData()) != 0) return FromErrno(errno);
    // The new file is in place from here: a folder that refuses fsync leaves its entry to the
    // system's own write-back.
    SyncFolder(FPath);
    return ERROR_SUCCESS;
}

uint32_t SharedFile::Commit()
{
    if (FTemporary.isEmpty()) return Sync() ? ERROR_SUCCESS : FromErrno(errno);
    const uint32_t e = RenameOver(FTemporary);
    // After a failure the name is kept, so Commit can be tried again or the destructor removes the
    // temporary.
    if (e == ERROR_SUCCESS) FTemporary.clear();
    return e;
}

uint32_t SharedFile::ReplaceContent(const QByteArray& ABytes)
{
    if (!FWrite) return ERROR_ACCESS_DENIED;
    QString temporary;
    const int fd = CreateTemporary(temporary);
    if (fd < 0) return FromErrno(errno);
    const int old = FFd;
    // Write and RenameOver act on FFd, so it points to the new file meanwhile; the failure path
    // puts the old descriptor back, its offset unchanged.
    FFd = fd;
    uint32_t e = ERROR_SUCCESS;
    if (Write(ABytes.constData(), ABytes.size()) != ABytes.size())
        e = errno == ENOSPC ? ERROR_DISK_FULL : (errno ? FromErrno(errno) : ERROR_DISK_FULL);
    if (e == ERROR_SUCCESS) e = RenameOver(temporary);
    if (e != ERROR_SUCCESS) {
        ::close(fd);
        ::unlink(Native(temporary).constData());
        FFd = old;
        return e;
    }
    ::close(old);
    // a replacement still pending is superseded by this one
    if (!FTemporary.isEmpty()) {
        ::unlink(Native(FTemporary).constData());
        FTemporary.clear();
    }
    return ERROR_SUCCESS;
}
