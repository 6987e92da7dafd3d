#include "core/containers/VWFactoryGUID.h"
#include <gtest/gtest.h>

TEST(TVWFactoryGUID, CreateGUID)
{
    const QString g = TVWFactoryGUID::CreateGUID();
    EXPECT_EQ(g.size(), 38);
    EXPECT_TRUE(g.startsWith(QLatin1Char('{')) && g.endsWith(QLatin1Char('}'))) << g.toStdString();
    EXPECT_NE(TVWFactoryGUID::CreateGUID(), g);
}
