#pragma once
// Machine-wide named locks (in place of named mutexes): flock on one lock file per name, in a
// lock folder that only the product's users may write. A lock held by a process that dies is
// released by the system. Failures give Windows codes.
#include <QString>
#include <cstdint>
#include <sys/types.h>

// The lock folder; tests point it elsewhere. Empty: the default, "/run/lock/velloria" (or
// "/tmp/velloria-locks" where /run/lock is missing).
void SetLockFolder(const QString& AFolder);
QString LockFolder();
// Creates the folder (mode 2770: the product's users are its group) when missing. 5 (access
// denied) when it is a link, or its group is not one of this process's groups (root excepted),
// or others may write into it; its owner may be any of the product's users.
uint32_t PrepareLockFolder(const QString& AFolder);
// The lock file of a name: a plain name keeps its text, others (a "Global\" prefix removed)
// are hashed, so that no name reaches outside the folder.
QString LockFileOf(const QString& AName);
// The same file name in AFolder.
QString LockFileIn(const QString& AFolder, const QString& AName);
// The user's own lock folder (in place of a session's "Local\" names): "velloria-locks" in
// $XDG_RUNTIME_DIR, else "/tmp/velloria-locks-<uid>".
QString UserLockFolder();
// Creates it (mode 0700) when missing; 5 when it is a link, not this user's, or others may
// write into it.
uint32_t PrepareUserLockFolder(const QString& AFolder);

class NamedLock
{
public:
    NamedLock() = default;
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Prepares the folder and opens (or creates, mode 0660 whatever the umask) the lock file of
    // AName.
    uint32_t Open(const QString& AName);
    // The same in the user's own lock folder (the file mode 0600).
    uint32_t OpenForUser(const QString& AName);
    // Waits at most ATimeoutMs: 0 once held, 258 (WAIT_TIMEOUT) when another holder kept it.
    // Nested acquisitions by this object are counted, as a mutex's owner thread would.
    uint32_t Acquire(uint32_t ATimeoutMs);
    void Release();
    bool IsOpen() const { return FFd >= 0; }

private:
    uint32_t OpenFile(const QByteArray& AFile, mode_t AMode);

    int FFd = -1;
    int FDepth = 0;
};
