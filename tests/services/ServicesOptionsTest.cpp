/*
 * Feeds ParseServicesOptions one table of command lines it must accept and one it must refuse.
 * Success returns the settings; refusal returns no value and leaves a message in the error string.
 */
#include "services/ServicesOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

TEST(ServicesOptionsTest, ReadsTheCommandLine)
{
    struct Case {
        std::vector<std::string_view> args;
        int port;
        const char* data;
        const char* bind;
    };
    // The rows also pin the defaults: without --port the port is 0, and without --bind the address
    // is 127.0.0.1.
    const Case cases[] = {
        {{"--port", "0", "--data", "/tmp/d"}, 0, "/tmp/d", "127.0.0.1"},
        {{"--data", "d", "--port", "8080", "--bind", "0.0.0.0"}, 8080, "d", "0.0.0.0"},
        {{"--data", "d"}, 0, "d", "127.0.0.1"},
        {{"--port", "65535", "--data", "d"}, 65535, "d", "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::string error;
        const auto settings = services::ParseServicesOptions(c.args, error);
        ASSERT_TRUE(settings.has_value()) << error;
        EXPECT_EQ(settings->port, c.port);
        EXPECT_EQ(settings->dataFolder, c.data);
        EXPECT_EQ(settings->bindAddress, c.bind);
    }
}

TEST(ServicesOptionsTest, RefusesWhatItDoesNotKnow)
{
    // A non-empty --data is required. 65536 is one past the highest port, and "80x" checks that a
    // number followed by other characters is not read as 80.
    const std::vector<std::string_view> cases[] = {
        {},
        {"--port", "0"},
        {"--data"},
        {"--data", ""},
        {"--data", "d", "--port", "65536"},
        {"--data", "d", "--port", "-1"},
        {"--data", "d", "--port", "80x"},
        {"--data", "d", "--verbose"},
        {"d"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.size());
        std::string error;
        EXPECT_FALSE(services::ParseServicesOptions(args, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}
