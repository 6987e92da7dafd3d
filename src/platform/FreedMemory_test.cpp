#include "platform/FreedMemory.h"
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <thread>
#include <vector>

// What a second thread allocated and another freed stays free in the process for the next
// allocations: the reading thread of a base fills its own arena, which the base's release empties.
TEST(FreedMemory, WhatAnotherThreadAllocatedStaysWithTheProcess)
{
#if defined(VW_ASAN)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own rules";
#else
    ASSERT_TRUE(KeepFreedMemory(ConsoleFreedMemoryKept));
    constexpr std::size_t taille = 4096, nombre = 4096;   // 16 MB
    std::vector<void*> blocs(nombre);
    std::thread([&] {
        for (void*& b : blocs) b = malloc(taille);
    }).join();
    const std::size_t libresAvant = mallinfo2().fordblks;
    for (void* b : blocs) free(b);
    EXPECT_GE(mallinfo2().fordblks, libresAvant + taille * nombre * 9 / 10);
#endif
}
