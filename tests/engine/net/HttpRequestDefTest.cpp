#include "engine/net/HttpRequestDef.h"

#include <gtest/gtest.h>

#include <string>

TEST(HttpRequestDefTest, HeadersThatCouldAlterTheRequestAreUnsafe)
{
    struct Case {
        const char* label;
        std::string name;
        std::string value;
        bool isSafe;
    };
    const Case cases[] = {
        {"plain", "X-Token", "abc 123", true},
        {"empty value", "X-Empty", "", true},
        {"CR LF in value", "X-Id", "1\r\nX-Injected: yes", false},
        {"LF in value", "X-Id", "1\nx", false},
        {"NUL in value", "X-Id", std::string("a\0b", 3), false},
        {"colon in name", "X-A:B", "v", false},
        {"space in name", "X A", "v", false},
        {"empty name", "", "v", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(engine::HasSafeHeaders({.headers = {{c.name, c.value}}}), c.isSafe);
    }
}
