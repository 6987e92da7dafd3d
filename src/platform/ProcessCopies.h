#pragma once
// The running copies of an executable (in place of the process list, the module names of the
// processes and their handles): processes of this user whose executable is the same file,
// compared by device and inode, waited for through a process descriptor and ended by SIGKILL.
#include <cstdint>
#include <string>
#include <vector>

// Every process of this user but this one whose executable is the file AExecutable (a path
// through a link, or differing in case on a folder that ignores it, names the same file).
// Processes that cannot be read (gone, another user's) are left out.
std::vector<int64_t> FindProcessCopies(const std::string& AExecutable);

// The process's descriptor, -1 when it is gone or cannot be opened.
int OpenProcessDescriptor(int64_t APid);
// True once the process has ended (also when it was gone already), false after ATimeoutMs.
bool WaitProcessEnd(int ADescriptor, int32_t ATimeoutMs);
// SIGKILL through the descriptor; false when the system refused it.
bool KillProcess(int ADescriptor);
void CloseProcessDescriptor(int ADescriptor);
