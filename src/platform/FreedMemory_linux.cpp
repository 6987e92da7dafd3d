#include "platform/FreedMemory.h"

#include <malloc.h>

#include <climits>

bool KeepFreedMemory(std::size_t ABytes)
{
    // glibc raises this threshold by itself only as blocks it mapped on their own are freed; set,
    // it stays, and so does the size above which blocks are mapped on their own (128 KB)
    return mallopt(M_TRIM_THRESHOLD, ABytes > std::size_t(INT_MAX) ? INT_MAX : int(ABytes)) == 1;
}
