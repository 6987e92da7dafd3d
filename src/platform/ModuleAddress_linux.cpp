/*
 * Asks dladdr which loaded module holds an address, and fills AModule only when both name and base
 * are known.
 */
#include "platform/ModuleAddress.h"
#include <dlfcn.h>

bool FindModuleOfAddress(const void* AAddress, ModuleOfAddress& AModule)
{
    Dl_info info{};
    if (!AAddress || !dladdr(AAddress, &info) || !info.dli_fname || !info.dli_fbase) return false;
    AModule.FileName = QString::fromLocal8Bit(info.dli_fname);
    AModule.Base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    return true;
}
