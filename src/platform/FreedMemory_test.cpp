#include "platform/FreedMemory.h"
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstring>
#include <thread>
#include <vector>

// What a second thread allocated and another freed stays free in the process for the next
// allocations (the reading thread of a base fills its own arena, which the base's release
// empties), and a large buffer made again and again is not faulted in each time.
TEST(FreedMemory, FreedMemoryStaysWithTheProcess)
{
#if defined(VW_ASAN)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own rules";
#else
    ASSERT_TRUE(KeepFreedMemory(ConsoleFreedMemoryKept));
    {
        constexpr std::size_t taille = 4096, nombre = 4096;   // 16 MB
        std::vector<void*> blocs(nombre);
        std::thread([&] {
            for (void*& b : blocs) b = malloc(taille);
        }).join();
        const std::size_t libresAvant = mallinfo2().fordblks;
        for (void* b : blocs) free(b);
        EXPECT_GE(mallinfo2().fordblks, libresAvant + taille * nombre * 9 / 10);
    }
    {
        constexpr std::size_t taille = std::size_t(20) << 20;   // 5120 pages
        const auto pagesFautees = [] {
            rusage r{};
            getrusage(RUSAGE_SELF, &r);
            return r.ru_minflt + r.ru_majflt;
        };
        const auto remplir = [](int AOctet) {
            auto* b = static_cast<char*>(malloc(taille));
            std::memset(b, AOctet, taille);
            asm volatile("" ::"r"(b) : "memory");
            free(b);
        };
        remplir(1);
        const long avant = pagesFautees();
        for (int i = 0; i < 4; ++i) remplir(i);
        EXPECT_LT(pagesFautees() - avant, 1000);
    }
#endif
}
