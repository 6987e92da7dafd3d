/*
 * Allocates, checks and frees regions of several sizes, and expects nullptr for a size of zero.
 */
#include "platform/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(HugePages, RegionsAreAlignedZeroedAndWritable)
{
    // One byte rounds up to a single HugePageSize and HugePageSize + 1 to two; the other sizes are
    // already multiples.
    for (const std::size_t taille : {std::size_t(1), HugePageSize, HugePageSize + 1, 3 * HugePageSize}) {
        SCOPED_TRACE(taille);
        auto* r = static_cast<unsigned char*>(AllocateHugeRegion(taille));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r) % HugePageSize, 0u);
        EXPECT_EQ(r[0], 0);
        EXPECT_EQ(r[taille - 1], 0);
        std::memset(r, 0xAB, taille);
        EXPECT_EQ(r[taille - 1], 0xAB);
        FreeHugeRegion(r, taille);
    }
    EXPECT_EQ(AllocateHugeRegion(0), nullptr);
}
