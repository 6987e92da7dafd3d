/*
 * Stops the other threads by sending each a real-time signal whose handler parks on one
 * process-wide semaphore, and releases them by posting it. FreezeOtherThreads installs the handler
 * on first use, signals the threads listed under /proc, then waits until the parked count has
 * risen by the number signalled or two seconds have passed. Its answer must go to ThawThreads,
 * which posts once per entry; the posts release whichever threads are waiting, not named ones.
 */
#include "platform/ThreadFreeze.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <semaphore.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

sem_t GSemaphore;
std::atomic<int> GFrozen{0};
std::once_flag GInstalled;

int FreezeSignal()
{
    // SIGRTMIN is a run-time value in the C library, hence a function and not a constant.
    return SIGRTMIN + 6;
}

// Async-signal-safe: an atomic and sem_wait only.
void OnFreeze(int)
{
    // The interrupted code may be about to read errno, which sem_wait can change.
    const int saved = errno;
    GFrozen.fetch_add(1);
    // Another signal can interrupt the wait; only a post may end the freeze.
    while (sem_wait(&GSemaphore) != 0 && errno == EINTR) {
    }
    GFrozen.fetch_sub(1);
    errno = saved;
}

void Install()
{
    std::call_once(GInstalled, [] {
        // The semaphore must exist before the handler that waits on it can run.
        sem_init(&GSemaphore, 0, 0);
        struct sigaction action {};
        action.sa_handler = &OnFreeze;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(FreezeSignal(), &action, nullptr);
    });
}

} // namespace

int64_t CurrentThreadId()
{
    return int64_t(syscall(SYS_gettid));
}

std::string ThreadNameOf(int64_t AThread)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(AThread) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

std::vector<int64_t> ProcessThreads(bool AWithCurrent)
{
    std::vector<int64_t> threads;
    const int64_t self = CurrentThreadId();
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return threads;
    while (const dirent* entry = readdir(tasks)) {
        // Skips "." and "..".
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const int64_t tid = std::strtoll(entry->d_name, nullptr, 10);
        if (tid != self || AWithCurrent) threads.push_back(tid);
    }
    closedir(tasks);
    return threads;
}

std::vector<int64_t> FreezeOtherThreads(const std::vector<int64_t>& AKept)
{
    Install();
    std::vector<int64_t> frozen;
    const int before = GFrozen.load();
    for (const int64_t tid : ProcessThreads(false)) {
        if (std::find(AKept.begin(), AKept.end(), tid) != AKept.end()) continue;
        // A thread that ended since the listing makes tgkill fail; counting it would hold the loop
        // below until its deadline.
        if (syscall(SYS_tgkill, getpid(), pid_t(tid), FreezeSignal()) == 0) frozen.push_back(tid);
    }
    // each signalled thread is in the handler before the caller goes on (a thread stuck in the
    // kernel takes it later: it is thawed all the same)
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (GFrozen.load() < before + int(frozen.size()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return frozen;
}

void ThawThreads(const std::vector<int64_t>& AThreads)
{
    for (size_t i = 0; i < AThreads.size(); ++i) sem_post(&GSemaphore);
}

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    return false;
}
