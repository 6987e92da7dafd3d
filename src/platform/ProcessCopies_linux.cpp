/*
 * Finds processes by walking /proc, then follows or ends one through a pidfd. FindProcessCopies
 * yields plain process ids. OpenProcessDescriptor turns one into a descriptor that WaitProcessEnd
 * and KillProcess take, and CloseProcessDescriptor releases it. Nothing is kept between calls, so
 * the caller owns the descriptor.
 */
#include "platform/ProcessCopies.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool IsNumber(const char* AName)
{
    if (!*AName) return false;
    for (const char* c = AName; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

} // namespace

std::vector<int64_t> FindProcessCopies(const std::string& AExecutable)
{
    std::vector<int64_t> copies;
    struct stat target {};
    if (stat(AExecutable.c_str(), &target) != 0) return copies;
    const uid_t user = getuid();
    const int64_t self = getpid();
    DIR* proc = opendir("/proc");
    if (!proc) return copies;
    // every entry: no cap on the number of processes
    while (const dirent* entry = readdir(proc)) {
        if (!IsNumber(entry->d_name)) continue;
        const int64_t pid = std::strtoll(entry->d_name, nullptr, 10);
        if (pid == self) continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        struct stat owner {};
        if (stat(folder.c_str(), &owner) != 0 || owner.st_uid != user) continue;
        struct stat exe {};
        // a process that ended meanwhile, or a zombie, has no executable any more
        if (stat((folder + "/exe").c_str(), &exe) != 0) continue;
        // An inode number is unique within one device only, so both fields must match.
        if (exe.st_dev == target.st_dev && exe.st_ino == target.st_ino) copies.push_back(pid);
    }
    closedir(proc);
    return copies;
}

int OpenProcessDescriptor(int64_t APid)
{
    return int(syscall(SYS_pidfd_open, pid_t(APid), 0));
}

bool WaitProcessEnd(int ADescriptor, int32_t ATimeoutMs)
{
    using namespace std::chrono;
    // The deadline is fixed once, so signals do not lengthen the wait: with 5000 ms and an
    // interruption after 1200, the next poll gets about 3800.
    const auto end = steady_clock::now() + milliseconds(ATimeoutMs);
    for (;;) {
        pollfd p{ADescriptor, POLLIN, 0};
        const auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
        const int r = poll(&p, 1, int(left > 0 ? left : 0));
        // A pidfd becomes readable when its process ends.
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool KillProcess(int ADescriptor)
{
    // Success means the signal was sent, not that the process has gone; WaitProcessEnd tells that.
    return syscall(SYS_pidfd_send_signal, ADescriptor, SIGKILL, nullptr, 0) == 0;
}

void CloseProcessDescriptor(int ADescriptor)
{
    if (ADescriptor >= 0) close(ADescriptor);
}
