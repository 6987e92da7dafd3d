#pragma once
// Requests to stop the process (SIGTERM, SIGINT), handed to the main thread's event loop; in
// place of the session-end messages a Windows program receives.
#include <functional>
#include <memory>

class QSocketNotifier;

class StopSignalWatcher
{
public:
    // Main thread, once the Qt application exists; one watcher at a time. AHandler runs on the
    // main thread with the signal's number, once per signal received.
    explicit StopSignalWatcher(std::function<void(int ASignal)> AHandler);
    // Puts back the previous dispositions.
    ~StopSignalWatcher();
    StopSignalWatcher(const StopSignalWatcher&) = delete;
    StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

private:
    void Read();

    std::function<void(int)> FHandler;
    std::unique_ptr<QSocketNotifier> FNotifier;
};
