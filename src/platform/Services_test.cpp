#include "platform/Services.h"
#include <gtest/gtest.h>

TEST(Services, KnownAndUnknownNames)
{
    uint16_t port = 0;
    // Debian ships /etc/services through netbase; without it the lookup has nothing to find.
    if (LookupServicePort("http", "tcp", port)) {
        EXPECT_EQ(port, 80);
    }
    EXPECT_FALSE(LookupServicePort("pas-un-service-connu", "tcp", port));
    EXPECT_FALSE(LookupServicePort("", "tcp", port));
}
