// TArray<T>: the original's dynamic array (shared block, writes seen by every reference,
// SetLength leaves a block of one's own).
#include "core/containers/Array.h"
#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(TArray, PartageEtSetLength)
{
    TArray<QString> a{QStringLiteral("x"), QStringLiteral("y")};
    TArray<QString> b = a;
    EXPECT_EQ(a.RefCount(), 2);
    b[0] = QStringLiteral("z");   // no copy on write here
    EXPECT_EQ(a[0], QStringLiteral("z"));
    b.SetLength(3);               // a block of its own
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_EQ(b.RefCount(), 1);
    EXPECT_EQ(b[1], QStringLiteral("y"));
    EXPECT_TRUE(b[2].isNull());
    b[1] = QStringLiteral("w");
    EXPECT_EQ(a[1], QStringLiteral("y"));
    b.SetLength(1);
    EXPECT_EQ(b.Length(), 1);
    b.SetLength(0);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.RefCount(), 0);
    EXPECT_THROW(b.SetLength(-1), ERangeError);

    TArray<int32_t> n(4);
    EXPECT_EQ(n[3], 0);
    const TArray<int32_t> c = n.Copy(1, 10);
    EXPECT_EQ(c.Length(), 3);
    EXPECT_FALSE(c.MemeBloc(n));
}

struct alignas(32) TAligne
{
    double v[4];
};

TEST(TArray, Alignement)
{
    TArray<TAligne> a(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a.data()) % 32, 0u);
    a.SetLength(9);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a.data()) % 32, 0u);
}

} // namespace
