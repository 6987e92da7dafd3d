#include "platform/StopSignals.h"
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {
constexpr int Signals[] = {SIGTERM, SIGINT};
// The write end is all the handler touches: write() is async-signal-safe.
int GPipe[2] = {-1, -1};
bool GWatched = false;
bool GFromLoad = false;   // caught since the executable was loaded, until it ends
bool GJoined = false;     // a handler holds that catch
struct sigaction GPrevious[std::size(Signals)];

void OnSignal(int ASignal)
{
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(ASignal);
    [[maybe_unused]] const ssize_t n = ::write(GPipe[1], &b, 1);   // a full pipe already has one waiting
    errno = saved;
}

// The launcher (platform/launcher) holds them blocked until the program catches them; a stop
// request must get through, caught or not.
void Unblock() noexcept
{
    sigset_t set;
    sigemptyset(&set);
    for (const int s : Signals) sigaddset(&set, s);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// The pipe and the handlers; false when no pipe could be made. Only system calls: it also runs
// before the C++ runtime is initialised.
bool Catch() noexcept
{
    if (::pipe2(GPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        Unblock();
        return false;
    }
    struct sigaction sa = {};
    sa.sa_handler = &OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &sa, &GPrevious[i]);
    // a signal that came while they were held is handled now
    Unblock();
    return true;
}
} // namespace

void StopSignalHandler::CatchFromLoad() noexcept
{
    if (GPipe[0] < 0 && Catch()) GFromLoad = true;
}

StopSignalHandler::StopSignalHandler(bool AUntilExit) : FUntilExit(AUntilExit)
{
    if (GFromLoad && !GJoined) {
        FJoined = GJoined = true;   // caught already, and kept until exit
        return;
    }
    if (GPipe[0] >= 0) throw std::logic_error("StopSignalHandler: one at a time");
    if (!Catch()) throw std::runtime_error("pipe2");
}

StopSignalHandler::~StopSignalHandler()
{
    if (FJoined) {
        GJoined = false;
        return;   // the catch from the loading stays
    }
    if (FUntilExit) return;   // the pipe and the handler go with the process
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &GPrevious[i], nullptr);
    ::close(GPipe[0]);
    ::close(GPipe[1]);
    GPipe[0] = GPipe[1] = -1;
}

bool StopSignalHandler::Installed()
{
    return GPipe[0] >= 0;
}

StopSignalWatcher::StopSignalWatcher(std::function<void(int)> AHandler) : FHandler(std::move(AHandler))
{
    if (GWatched) throw std::logic_error("StopSignalWatcher: one watcher at a time");
    if (!StopSignalHandler::Installed()) FOwnHandler = std::make_unique<StopSignalHandler>();
    GWatched = true;
    FNotifier = std::make_unique<QSocketNotifier>(GPipe[0], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Read(); });
    // what came before the watcher is read at the loop's first turn
    FNotifier->setEnabled(true);
}

StopSignalWatcher::~StopSignalWatcher()
{
    FNotifier.reset();
    FOwnHandler.reset();
    GWatched = false;
}

void StopSignalWatcher::Read()
{
    unsigned char b = 0;
    while (::read(GPipe[0], &b, 1) == 1) FHandler(int(b));
}
