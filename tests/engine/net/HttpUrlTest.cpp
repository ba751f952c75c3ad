#include "engine/net/HttpUrl.h"

#include <gtest/gtest.h>

TEST(HttpUrlTest, LogNameKeepsHostPortAndPathOnly)
{
    struct Case {
        const char* url;
        const char* scheme;
        const char* logName;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/config/GameConfig?v=1.0&t=17", "http", "127.0.0.1:8080/config/GameConfig"},
        {"https://user:secret@example.com/a/b?token=x#part", "https", "example.com/a/b"},
        {"https://example.com", "https", "example.com/"},
        {"http://[::1]:9000/x", "http", "[::1]:9000/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto url = engine::HttpUrl::Parse(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->LogName(), c.logName);
    }
}

TEST(HttpUrlTest, RefusesOtherSchemesAndMalformedText)
{
    const char* const urls[] = {
        "file:///etc/passwd", "ftp://example.com/x", "javascript:alert(1)", "example.com/x", "http://", "",
        "http://exa mple.com/", "http://example.com/\r\nX: y",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(engine::HttpUrl::Parse(url).has_value());
    }
}
