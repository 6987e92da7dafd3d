/*
 * Checks EnumSet's byte layout and set operations on two local enumerations, one whose storage
 * needs a padding byte and one that starts above zero. Sizes are tested by static_assert, so a
 * wrong one stops the build; member bits are read through Octets() at run time.
 */
#include "core/EnumSet.h"
#include <gtest/gtest.h>

namespace {
VW_ENUM(TypeVingt, uint8_t, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16, v17, v18, v19);
// Starting at 3 still puts the base at 0, since 3 / 8 * 8 is 0: t3 is bit 3, not bit 0.
VW_ENUM(TypeTroisDix, uint8_t, t3 = 3, t4, t5, t6, t7, t8, t9, t10);
} // namespace

TEST(EnumSet, StorageAsTheOriginalLaidItOut)
{
    static_assert(EnumSet<TypeVingt>::TailleOctets == 3 && EnumSet<TypeVingt>::TailleStockage == 4);
    static_assert(sizeof(EnumSet<TypeVingt>) == 4);
    static_assert(EnumSet<TypeTroisDix>::TailleOctets == 2);   // 3..10 spans bytes 0 and 1
    static_assert(sizeof(EnumSet<TypeTroisDix>) == 2);

    const EnumSet<TypeTroisDix> s{TypeTroisDix::t3, TypeTroisDix::t10};
    EXPECT_EQ(s.Octets()[0], 0x08);   // bit 3 of the first byte
    EXPECT_EQ(s.Octets()[1], 0x04);   // ordinal 10: bit 2 of the second

    const EnumSet<TypeVingt> v{TypeVingt::v0, TypeVingt::v19};
    EXPECT_EQ(v.Octets()[2], 0x08);
    // Byte 3 is padding: 20 ordinals need three bytes and the storage rounds to four.
    EXPECT_EQ(v.Octets()[3], 0);
}

TEST(EnumSet, Operations)
{
    using S = EnumSet<TypeTroisDix>;
    S a{TypeTroisDix::t3, TypeTroisDix::t5};
    const S b{TypeTroisDix::t5, TypeTroisDix::t9};
    EXPECT_TRUE(a.Contient(TypeTroisDix::t5));
    EXPECT_FALSE(a.Contient(TypeTroisDix::t4));
    EXPECT_EQ(a + b, (S{TypeTroisDix::t3, TypeTroisDix::t5, TypeTroisDix::t9}));
    EXPECT_EQ(a * b, S{TypeTroisDix::t5});
    EXPECT_EQ(a - b, S{TypeTroisDix::t3});
    EXPECT_EQ(S::Tous().Nombre(), 8);
    // Exclure returns the set itself, so the chain empties a and not a copy.
    a.Exclure(TypeTroisDix::t3).Exclure(TypeTroisDix::t5);
    EXPECT_TRUE(a.EstVide());
    EXPECT_EQ((S{TypeTroisDix::t9, TypeTroisDix::t4}).Valeurs(), (QList<TypeTroisDix>{TypeTroisDix::t4, TypeTroisDix::t9}));
}
