#pragma once
// Files opened with access and sharing rights (in place of CreateFile's share modes),
// FlushFileBuffers (fsync) and the replacement of a whole file (temporary file, fsync, rename,
// fsync of the folder). Sharing holds between the processes that open the file through this
// layer: each opener keeps shared OFD byte-range locks on a lock file beside the file, one byte
// per right it uses and per right it refuses to others. The locks stay with the lock file, so a
// file replaced by a rename stays locked. Failures give Windows codes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// The bytes of the lock file that an opener holds (shared): what it does and what it refuses.
namespace SharedFileLockBytes {
constexpr int64_t Reading = 0;
constexpr int64_t Writing = 1;
constexpr int64_t DeniesReading = 2;
constexpr int64_t DeniesWriting = 3;
constexpr int64_t Gate = 4;   // held alone while an opener checks and takes its bytes
} // namespace SharedFileLockBytes

class SharedFile;

// Called before each write with the bytes about to go to the file: the writer of the kill tests
// stops its process there, between two pieces of one append. Nil otherwise.
inline void (*SharedFileBeforeWrite)(SharedFile& AFile, const void* ABuffer, int64_t ACount, int64_t APosition) = nullptr;

class SharedFile
{
public:
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // The lock file of a file: its name followed by ".lock".
    static QString LockFileOf(const QString& APath);
    // Windows' ERROR_LOCK_VIOLATION.
    static constexpr uint32_t ErrorLockFileUnreadable = 33;

    // Opens AWrite ? read-write : read-only. AShareRead / AShareWrite: what other openers may do.
    // ACreate: a missing file is created empty (its folders too). AReplace: the content seen and
    // written is that of a new empty temporary file of the same folder, which takes the file's
    // place only at Commit; without Commit it is dropped and the file stays as it was.
    // Nil and AError set: 2 (missing), 32 (another opener's sharing or rights forbid it),
    // ErrorLockFileUnreadable (the lock file exists but cannot be read: no opening goes on
    // unlocked past another's locks),
    // others from errno. A new file and its lock file are made 0660 whatever the umask, for the
    // product's group. A read-write opening that finds no other writer removes the temporaries
    // of replacements that a killed writer left beside the file.
    static std::unique_ptr<SharedFile> Open(const QString& APath, bool AWrite, bool AShareRead, bool AShareWrite,
                                            bool ACreate, bool AReplace, uint32_t& AError);

    const QString& Path() const { return FPath; }
    bool CanWrite() const { return FWrite; }
    int Handle() const { return FFd; }

    // The bytes moved, -1 on failure.
    int64_t Read(void* ABuffer, int64_t ACount);
    int64_t Write(const void* ABuffer, int64_t ACount);
    // At a position, leaving the handle's own position alone.
    int64_t ReadAt(void* ABuffer, int64_t ACount, int64_t APosition);
    int64_t WriteAt(const void* ABuffer, int64_t ACount, int64_t APosition);
    int64_t Seek(int64_t AOffset, int AWhence);
    int64_t Size();
    bool Truncate(int64_t ASize);
    // The data and the size on the medium.
    bool Sync();
    // The handle still answers (the medium has not gone away).
    bool Valid();
    // The path now names another file than the handle's (a save replaced it): device or inode
    // changed.
    bool Replaced();
    // Takes the file the path now names in place of the handle, with the same access. False
    // (the handle kept) when it cannot be opened.
    bool Reopen();

    // The temporaries of replacements of APath: ".<name>.<uuid>.tmp" beside it.
    static QStringList TemporariesOf(const QString& APath);

    // Replacement opened with AReplace: syncs the new content, renames it over the file and
    // syncs the folder. 0 or the Windows code.
    uint32_t Commit();
    // Replaces the whole file by ABytes in the same way (the current content stays whole until
    // the rename), then reads and writes the new file. Only with write access.
    uint32_t ReplaceContent(const QByteArray& ABytes);

private:
    SharedFile() = default;
    // A new temporary file of the file's folder, with the file's permissions when it exists.
    int CreateTemporary(QString& ATemporary);
    uint32_t RenameOver(const QString& ATemporary);

    QString FPath;
    QString FTemporary;   // pending replacement
    int FFd = -1;
    int FLockFd = -1;
    bool FWrite = false;
};
