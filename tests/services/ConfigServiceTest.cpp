/*
 * Fetches the configuration over HTTP from services running on this machine and compares status,
 * body and content type with the mode that was set. Each test builds its own Fixture, checks that
 * the services run, sets a document or a mode and then sends a request. The document can change
 * between two requests without a restart.
 */
#include "services/ConfigService.h"

#include "engine/net/HttpClient.h"
#include "engine/resources/Resources.h"

#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using services::ConfigMode;

constexpr const char* Document = R"({"configs":[{"userLabel":"UserA","labelRatio":100},{"userLabel":"UserB"}]})";

// The client is declared last and so destroyed first, before the services it talks to.
struct Fixture {
    testing_support::LogCapture log;
    testing_support::LocalServices services;
    engine::HttpClient client;

    engine::HttpResponse Get(const std::string& query = "")
    {
        return client.SendBlocking({.url = services.ConfigUrl() + query, .timeoutSeconds = 5});
    }
};

} // namespace

TEST(ConfigServiceTest, EachModeAnswersAsItSays)
{
    struct Case {
        ConfigMode mode;
        int status;
        std::string body;
        const char* contentType;
    };
    const std::string document = Document;
    const Case cases[] = {
        {ConfigMode::Normal, 200, document, "application/json; charset=utf-8"},
        {ConfigMode::Fail, 502, "configuration unavailable\n", "text/plain"},
        {ConfigMode::Truncated, 200, document.substr(0, document.size() / 2), "application/json; charset=utf-8"},
        {ConfigMode::Delay, 200, document, "application/json; charset=utf-8"},
    };
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    f.services.SetConfigDocument(Document);
    for (const Case& c : cases) {
        SCOPED_TRACE(services::ConfigModeName(c.mode));
        // Every mode gets status 502 and a delay of 200 ms, but only Fail answers with 502; the
        // others must still answer 200.
        f.services.SetConfigMode(c.mode, 502, 200);
        const engine::HttpResponse response = f.Get();
        // This holds for the 502 as well: it tells that an answer arrived, not that the status is
        // a success.
        ASSERT_TRUE(response.ok) << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.Header("Content-Type"), c.contentType);
        if (c.mode == ConfigMode::Delay) {
            EXPECT_GE(response.seconds, 0.2);
        }
    }
}

TEST(ConfigServiceTest, GarbageIsAnHtmlPageWithStatus200)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    f.services.SetConfigMode(ConfigMode::Garbage);
    const engine::HttpResponse response = f.Get();
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.Header("Content-Type"), "text/html; charset=utf-8");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(response.body.rfind("<!DOCTYPE html>", 0), 0u);
}

TEST(ConfigServiceTest, QueryStringIsIgnoredAndTheFileIsReadAtEachRequest)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    f.services.SetConfigDocument(R"({"configs":[{"userLabel":"First"}]})");
    // The placeholders are sent unfilled on purpose here and filled in below; neither query may
    // change the answer.
    EXPECT_EQ(f.Get("?v={0}&t={1}").body, R"({"configs":[{"userLabel":"First"}]})");
    f.services.SetConfigDocument(Document);
    EXPECT_EQ(f.Get("?v=1.2.3&t=1700000000000").body, Document);
}

TEST(ConfigServiceTest, WithoutAFileTheBuiltInDocumentIsServed)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    // No document is set in this test, so the expected text is the bundled resource, or an empty
    // list where that resource cannot be loaded.
    const std::string expected = engine::Resources::LoadText("Configs/GameConfig/GameConfig").value_or(R"({"configs":[]})");
    const engine::HttpResponse response = f.Get();
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, expected);
}
