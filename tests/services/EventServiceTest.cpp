/*
 * Drives the event service over HTTP and then inspects what it kept. The tests post logins,
 * batches and control bodies through one client and compare the answers with the state read
 * through Events(). A fault set by a post to /control/event shapes the answers to later batches,
 * so a control post must come before the batch it is meant for.
 */
#include "services/EventService.h"

#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace services {
namespace {

constexpr const char* Batch =
    R"({"version":"1","gamePackage":"p","deviceUDID":"u","userType":"","playerId":"","batchTrackData":[)"
    R"({"eventName":"a","clientTime":1,"extendParams":{}},{"eventName":"b","clientTime":2,"extendParams":{"k":"v"}}]})";

class EventServiceTest : public ::testing::Test {
protected:
    // Concatenates without tidying slashes, so tests can send both /report/login and
    // //report/login.
    engine::HttpResponse Post(const std::string& path, const std::string& body)
    {
        return client.SendBlocking({.method = engine::HttpMethod::Post, .url = services.BaseUrl() + path, .body = body, .timeoutSeconds = 5});
    }

    testing_support::LogCapture log;
    testing_support::LocalServices services;
    engine::HttpClient client;
};

TEST_F(EventServiceTest, LoginAnswersTheAuthRecordUnderBothJoins)
{
    ASSERT_TRUE(services.IsRunning());
    for (const std::string path : {"/report/login", "//report/login"}) {
        SCOPED_TRACE(path);
        const engine::HttpResponse response = Post(path, "{}");
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, EventService::DefaultAuthRecord);
    }
    services.Events().SetAuthRecord(R"({"poolSize":3})");
    EXPECT_EQ(Post("/report/login", "{}").body, R"({"poolSize":3})");
    // Two logins from the loop and one after the new record make three; both spellings of the path
    // share the counter.
    EXPECT_EQ(services.Events().LoginAttempts(), 3);
}

TEST_F(EventServiceTest, BatchesAreJournalledAndARepeatIsKeptOnce)
{
    ASSERT_TRUE(services.IsRunning());
    EXPECT_EQ(Post("//report/batch/event", Batch).status, 200);
    EXPECT_EQ(Post("/report/batch/event", Batch).status, 200);
    EXPECT_EQ(Post("/report/batch/event", "{\"batchTrackData\":3}").status, 400);

    const std::vector<ReceivedEvent> events = services.Events().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (ReceivedEvent{"u", "a", 1, "{}"}));
    EXPECT_EQ(events[1], (ReceivedEvent{"u", "b", 2, R"({"k":"v"})"}));
    // Both accepted batches count here, two events each, so 2 x 2 = 4; the refused body adds none.
    // Events() drops the repeat and stays at 2.
    EXPECT_EQ(services.Events().Deliveries().size(), 4u);
    const engine::HttpResponse journal = client.SendBlocking({.url = services.BaseUrl() + "/control/event/journal", .timeoutSeconds = 5});
    EXPECT_EQ(journal.body, R"([{"eventName":"a","clientTime":1},{"eventName":"b","clientTime":2}])");
}

TEST_F(EventServiceTest, FaultModesShapeTheAnswerAndWhatIsKept)
{
    ASSERT_TRUE(services.IsRunning());
    struct Case {
        const char* control;
        bool isOk;  // an answer arrived
        int status;
        const char* bodyStart;
        bool isKept;
    };
    const Case cases[] = {
        {R"({"mode":"fail","status":502})", true, 502, "event server unavailable", false},
        {R"({"mode":"close"})", false, 0, "", false},
        {R"({"mode":"garbage"})", true, 200, "<!DOCTYPE html>", true},
        {R"({"mode":"truncated"})", true, 200, "{\"da", true},
        {R"({"mode":"empty"})", true, 200, "", true},
        {R"({"mode":"wrongtype"})", true, 200, "{\"intervalTime\":\"soon\"", true},
        {R"({"mode":"delay","delayMs":10})", true, 200, "{\"data\":[]}", true},
    };
    // A new time per row, 101 to 107, keeps a batch from being dropped as a repeat of an earlier
    // one.
    std::int64_t clientTime = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_EQ(Post("/control/event", c.control).status, 200);
        ++clientTime;
        const std::string batch = R"({"deviceUDID":"u","batchTrackData":[{"eventName":"e","clientTime":)" +
                                  std::to_string(clientTime) + "}]}";
        const engine::HttpResponse response = Post("/report/batch/event", batch);
        EXPECT_EQ(response.ok, c.isOk);
        EXPECT_EQ(response.status, c.status);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; an empty prefix fits any body.
        EXPECT_EQ(response.body.rfind(c.bodyStart, 0), 0u) << response.body;
        const std::vector<ReceivedEvent> events = services.Events().Events();
        // Compares the newest event with this row's time, so an event left by an earlier row does
        // not count as kept.
        EXPECT_EQ(!events.empty() && events.back().clientTime == clientTime, c.isKept);
    }
    EXPECT_EQ(Post("/control/event", R"({"mode":"upside-down"})").status, 400);
}

} // namespace
} // namespace services
