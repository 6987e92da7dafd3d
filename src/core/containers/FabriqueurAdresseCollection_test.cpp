/*
 * Checks that two dots in a row keep the empty part between them, and that an empty address gives
 * no list.
 */
#include "core/containers/FabriqueurAdresseCollection.h"
#include <gtest/gtest.h>

TEST(TFabriqueurAdresseCollection, SplitAdresse)
{
    auto parties = TFabriqueurAdresseCollection::SplitAdresse(QStringLiteral("a..b.c"));
    ASSERT_TRUE(parties);
    EXPECT_EQ(*parties, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(TFabriqueurAdresseCollection::SplitAdresse(QString()));
}
