#pragma once
// Requests to stop the process (SIGTERM, SIGINT), handed to the main thread's event loop; in
// place of the session-end messages a Windows program receives.
#include <functional>
#include <memory>

class QSocketNotifier;

// Catches the stop signals for its lifetime: the program's entry holds one before anything else
// starts and keeps it until its teardown ends, so that no stop request is ever fatal. A signal
// waits here until a watcher reads it. Needs no Qt application; one at a time.
class StopSignalHandler
{
public:
    // AUntilExit: the dispositions stay after the destructor, so that the process's own exit
    // (static destructors, leak checks) is covered too. In an executable that catches them from
    // its loading on (CatchFromLoad), the handler joins that catch, which stays until exit.
    explicit StopSignalHandler(bool AUntilExit = false);
    // Puts back the previous dispositions, unless kept until exit.
    ~StopSignalHandler();
    StopSignalHandler(const StopSignalHandler&) = delete;
    StopSignalHandler& operator=(const StopSignalHandler&) = delete;

    static bool Installed();
    // The stop signals caught from now until the process is gone; what the executable's loading
    // calls (platform/atload), before any static initialiser. Does nothing if they are caught
    // already; never throws.
    static void CatchFromLoad() noexcept;

private:
    bool FUntilExit;
    bool FJoined = false;
};

class StopSignalWatcher
{
public:
    // Main thread, once the Qt application exists; one watcher at a time. AHandler runs on the
    // main thread with the signal's number, once per signal received, also for those received
    // before the watcher existed. Without a StopSignalHandler the watcher installs its own.
    explicit StopSignalWatcher(std::function<void(int ASignal)> AHandler);
    // Stops watching; the signals stay caught while a StopSignalHandler of the caller's holds them.
    ~StopSignalWatcher();
    StopSignalWatcher(const StopSignalWatcher&) = delete;
    StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

private:
    void Read();

    std::function<void(int)> FHandler;
    std::unique_ptr<StopSignalHandler> FOwnHandler;
    std::unique_ptr<QSocketNotifier> FNotifier;
};
