/*
 * Checks IsLoopbackAddress on literal text: 127.x.x.x, ::1 and an IPv4-mapped 127 address count as
 * loopback, while private, link-local and unspecified addresses, the name localhost and empty text
 * do not.
 */
#include "services/Loopback.h"

#include <gtest/gtest.h>

TEST(LoopbackTest, OnlyThisMachinesAddressesAreLoopback)
{
    struct Case {
        const char* address;
        bool isLoopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true}, {"127.255.0.9", true}, {"::1", true}, {"::ffff:127.0.0.1", true},
        {"10.0.0.1", false}, {"192.168.1.20", false}, {"128.0.0.1", false}, {"::ffff:10.0.0.1", false},
        {"fe80::1", false}, {"0.0.0.0", false}, {"localhost", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(services::IsLoopbackAddress(c.address), c.isLoopback);
    }
}
