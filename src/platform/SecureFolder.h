#pragma once
// Stands in for the security-descriptor calls on folders, key files and executables that a
// process running as root makes on behalf of a user: a path is walked from a trusted root one
// component at a time (openat, never following a link), and owners and modes are changed on the
// descriptor opened, so that a link put in place between the check and the change leads nowhere.
#include <QString>
#include <QStringList>
#include <cstdint>

// Owns a descriptor; -1 when none.
class SecureHandle
{
public:
    SecureHandle() = default;
    explicit SecureHandle(int AFd) : FFd(AFd) {}
    SecureHandle(SecureHandle&& AAutre) noexcept : FFd(AAutre.FFd) { AAutre.FFd = -1; }
    SecureHandle& operator=(SecureHandle&& AAutre) noexcept;
    SecureHandle(const SecureHandle&) = delete;
    SecureHandle& operator=(const SecureHandle&) = delete;
    ~SecureHandle();

    int Fd() const { return FFd; }
    bool Valid() const { return FFd >= 0; }

private:
    int FFd = -1;
};

// The folder ARoot/AComponents[0]/..., each component opened with O_NOFOLLOW | O_DIRECTORY
// relative to the one before; ACreate makes the missing ones (mode 0700 until changed). A
// component that is empty, "." or ".." is refused. 0 or the errno (ELOOP/ENOTDIR for a link).
int OpenFolderBeneath(const QString& ARoot, const QStringList& AComponents, bool ACreate, SecureHandle& AFolder);
// A regular file of an opened folder, without following a link. 0 or the errno.
int OpenFileBeneath(const SecureHandle& AFolder, const QString& AName, SecureHandle& AFile);
// fchown then fchmod on the descriptor; AUser or AGroup UINT32_MAX keeps it. 0 or the errno.
int SetOwnerAndMode(const SecureHandle& AHandle, uint32_t AUser, uint32_t AGroup, uint32_t AMode);
// The owner, group and mode (permission bits and the sticky bit) of an opened descriptor.
int StatHandle(const SecureHandle& AHandle, uint32_t& AUser, uint32_t& AGroup, uint32_t& AMode);
// The group's id; false when the machine has no such group.
bool FindGroupId(const QString& AName, uint32_t& AGroup);
// 0 when APath is a regular, executable file owned by root that no one else may write, in folders
// each owned by root and writable by no one else (a sticky folder of root's, such as /tmp, lets
// no one else rename what root owns in it); otherwise the errno, AOffending naming the path.
int CheckRootOwnedExecutable(const QString& APath, QString& AOffending);
