/*
 * Keeps one process-wide procedure pointer; chaining swaps it and hands back the previous one.
 */
#include "platform/ApplicationInitHook.h"
#include <utility>

namespace {
InitProcedure GInitProc = nullptr;
} // namespace

InitProcedure ChainApplicationInitHook(InitProcedure AProcedure)
{
    return std::exchange(GInitProc, AProcedure);
}

void RunApplicationInitHook()
{
    if (GInitProc) GInitProc();
}
