#pragma once
// What the host tells about itself and its files (in place of GetVersionEx, GetSystemInfo,
// GetUserNameEx, ProcessIdToSessionId, CheckTokenMembership, GetProcessMemoryInfo,
// GetDriveType, FindFirstFile probes, CloseHandle and the process's command line).
#include <QString>
#include <QStringList>
#include <cstdint>

namespace WinErr {
constexpr uint32_t ERROR_NO_MORE_FILES = 18;
constexpr uint32_t ERROR_NOT_READY = 21;
} // namespace WinErr

namespace HostInfo {

struct KernelVersion
{
    uint32_t Major = 0;
    uint32_t Minor = 0;
    uint32_t Build = 0;
    QString  Machine;   // as uname gives it: x86_64, aarch64, ...
};
// False with the last error set when the system does not tell.
bool GetKernelVersion(KernelVersion& AVersion);
// PRETTY_NAME of /etc/os-release, empty when absent.
QString DistributionName();

// The login name of the effective user; empty when unknown.
QString UserName();
QString HostName();
// The canonical name the resolver gives the host name (as "hostname -f"), or the host name itself
// when the resolver does not know it. The answer for the last host name asked is kept (two threads
// asking it at the same first moment may both wait): a machine whose resolver does not know its own
// name answers only after the resolver's time-out (5 s by default), and the name is asked for
// every server entity, session manager and host record.
QString CanonicalHostName(const QString& AHostName);
// The full name of the effective user from the password database; empty when none.
QString UserFullName();
// The session of the process (getsid); false with the last error set.
bool SessionId(uint32_t& AId);
bool IsSuperUser();
// Private memory of the process in use (anonymous resident plus swapped), in bytes; false
// with the last error set.
bool PrivateMemory(uint64_t& ABytes);

// The file system holding the path is a local one of fixed disks; false for network, removable
// and unknown ones and for a path that does not exist.
bool IsLocalFixedFileSystem(const QString& APath);
// The mount point that holds the path (the path itself when it is one).
QString MountPointOf(const QString& APath);
// Lists the folder: ERROR_SUCCESS when it holds entries, ERROR_NO_MORE_FILES when empty,
// ERROR_NOT_READY without a medium, else the Windows code of the failure.
uint32_t ProbeFolder(const QString& AFolder);

// Closes a descriptor; false with the last error set.
bool CloseDescriptor(intptr_t AHandle);

QString ExecutablePath();
// The process's arguments, the program first, as the kernel kept them.
QStringList CommandLine();

} // namespace HostInfo
