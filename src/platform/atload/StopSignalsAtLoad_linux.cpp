// Linked into an executable (the object library stop_signals_at_load), this catches its stop
// signals from the moment the loader hands over: before the libraries' and the program's static
// initialisers, which take most of a start-up, and long before main. A stop asked for then is a
// request, read when the program's main loop first turns, never fatal.
#include "platform/StopSignals.h"

namespace {
void CatchStopSignalsAtLoad(int, char**, char**)
{
    StopSignalHandler::CatchFromLoad();
}

// the executable's pre-initialisers run once every library is loaded and relocated, before any
// initialiser of theirs
[[gnu::section(".preinit_array"), gnu::used]] void (*GAtLoad)(int, char**, char**) = &CatchStopSignalsAtLoad;
} // namespace
