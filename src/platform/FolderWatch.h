#pragma once
// Change notifications on one folder (in place of FindFirstChangeNotification and its kin):
// inotify on the folder, so that a file replaced by a rename is seen as well.
#include "platform/WaitableEvent.h"
#include <QString>
#include <cstdint>

namespace WinErr {
constexpr uint32_t FILE_NOTIFY_CHANGE_FILE_NAME = 0x01;
constexpr uint32_t FILE_NOTIFY_CHANGE_DIR_NAME = 0x02;
constexpr uint32_t FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x04;
constexpr uint32_t FILE_NOTIFY_CHANGE_SIZE = 0x08;
constexpr uint32_t FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;
constexpr uint32_t FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x20;
constexpr uint32_t FILE_NOTIFY_CHANGE_CREATION = 0x40;
constexpr uint32_t FILE_NOTIFY_CHANGE_SECURITY = 0x100;
} // namespace WinErr

class FolderWatch
{
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts watching the folder (not its sub-folders) for the FILE_NOTIFY_CHANGE_* flags;
    // false with the last error set.
    bool Start(const QString& AFolder, uint32_t AFilter);
    // Waits for the stop event (WAIT_OBJECT_0) or a change (WAIT_OBJECT_0 + 1), without limit and
    // in one wait on both (the stop event first when both are there);
    // WAIT_FAILED with the last error set; WAIT_TIMEOUT after ATimeoutMs (WAIT_INFINITE: never).
    uint32_t Wait(WaitableEvent& AStop, uint32_t ATimeoutMs = WinErr::WAIT_INFINITE);
    // Takes the pending notifications, so that the next Wait waits for a new change.
    bool Rearm();
    void Close();

private:
    int FFd = -1;
};
