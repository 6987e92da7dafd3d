#include "platform/FreedMemory.h"

#include <malloc.h>

#include <algorithm>
#include <climits>

bool KeepFreedMemory(std::size_t ABytes)
{
    // glibc raises both thresholds by itself, up to 64 and 32 MB, as blocks it mapped on their own
    // are freed; once either is set, neither moves again, so both are set as that rule would
    const int garde = int(std::min<std::size_t>(ABytes, INT_MAX));
    const int isoles = std::min(garde / 2, 32 << 20);
    return mallopt(M_TRIM_THRESHOLD, garde) == 1 && mallopt(M_MMAP_THRESHOLD, isoles) == 1;
}
