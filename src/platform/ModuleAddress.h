#pragma once
// The loaded module that holds a code address (in place of GetModuleHandleEx with
// GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, and GetModuleFileName).
#include <QString>
#include <cstdint>

struct ModuleOfAddress
{
    QString   FileName;   // as the loader knows it: full path of a library, the program's as started
    uintptr_t Base = 0;   // where the module is loaded
};

// False when no loaded module holds the address (stack, heap, nil).
bool FindModuleOfAddress(const void* AAddress, ModuleOfAddress& AModule);
