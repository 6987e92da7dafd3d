#pragma once
// The largest allocation an action makes, as the sanitizer's allocator reports each one: a test
// shows with it that a reader did not reserve what a count from outside announced.
#include "platform/Sanitizers.h"
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#if defined(VW_ASAN)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t), void (*)(const volatile void*));

namespace SuiviAllocations {
inline std::atomic<bool> Actif{false};
inline std::atomic<size_t> PlusGrande{0};
inline void Noter(const volatile void*, size_t ATaille)
{
    if (!Actif.load(std::memory_order_relaxed)) return;
    size_t courant = PlusGrande.load(std::memory_order_relaxed);
    while (ATaille > courant && !PlusGrande.compare_exchange_weak(courant, ATaille)) {}
}
inline void Ignorer(const volatile void*) {}
} // namespace SuiviAllocations

// -1 when the build cannot tell; the action runs in every case.
inline int64_t PlusGrandeAllocation(const std::function<void()>& AAction)
{
    static const bool installe = __sanitizer_install_malloc_and_free_hooks(&SuiviAllocations::Noter, &SuiviAllocations::Ignorer) != 0;
    if (!installe) {
        AAction();
        return -1;
    }
    SuiviAllocations::PlusGrande = 0;
    SuiviAllocations::Actif = true;
    AAction();
    SuiviAllocations::Actif = false;
    return int64_t(SuiviAllocations::PlusGrande.load());
}
#else
inline int64_t PlusGrandeAllocation(const std::function<void()>& AAction)
{
    AAction();
    return -1;
}
#endif
