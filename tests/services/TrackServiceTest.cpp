/*
 * Sends tracking requests to a local server and checks the two records it keeps of them: the list
 * from Received(), with target and status, and a journal file with a JSON object per line. Fault
 * modes are set by posting to the control path before a request is sent.
 */
#include "services/TrackService.h"

#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct Fixture {
    testing_support::LogCapture log;
    testing_support::LocalServices services;
    engine::HttpClient client;

    engine::HttpResponse Get(const std::string& pathAndQuery)
    {
        return client.SendBlocking({.url = services.BaseUrl() + pathAndQuery, .timeoutSeconds = 5});
    }
    engine::HttpResponse Control(const std::string& body)
    {
        return client.SendBlocking({.method = engine::HttpMethod::Post,
                                    .url = services.BaseUrl() + services::TrackService::ControlPath,
                                    .body = body,
                                    .timeoutSeconds = 5});
    }
};

} // namespace

TEST(TrackServiceTest, TakesBothJoinsAndAnswersTheFaultModeSetOverControl)
{
    struct Case {
        const char* control;
        const char* path;
        int status;
    };
    // The cases share one server, and each sets its mode first, so the 502 of the third does not
    // carry over to the fourth. The doubled slash in the second path must be accepted like the
    // single one.
    const Case cases[] = {
        {R"({"mode":"normal"})", "/track/event/?eventId=100&device=android", 200},
        {R"({"mode":"normal"})", "//track/event/?eventId=103&eventName=Level_Start", 200},
        {R"({"mode":"fail","status":502})", "/track/event/?eventId=101", 502},
        {R"({"mode":"garbage"})", "/track/event/?eventId=102", 200},
        {R"({"mode":"delay","delayMs":50})", "/track/event/?eventId=104", 200},
    };
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(f.Control(c.control).status, 200);
        const engine::HttpResponse response = f.Get(c.path);
        // Here ok means that a reply arrived, not that it was a success: it must hold for the 502
        // case as well.
        ASSERT_TRUE(response.ok) << response.error;
        EXPECT_EQ(response.status, c.status);
    }
    const auto received = f.services.Track().Received();
    // Each case also posted a control request, so equal sizes show that those are not recorded as
    // tracking events.
    ASSERT_EQ(received.size(), std::size(cases));
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].target, cases[i].path);
        EXPECT_EQ(received[i].status, cases[i].status);
    }
    EXPECT_EQ(f.Control(R"({"mode":"explode"})").status, 400);
}

TEST(TrackServiceTest, TheJournalFileKeepsOrdinaryValuesAndOnlyTheLengthOfPersonalOnes)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    ASSERT_TRUE(f.Get("/track/event/?eventId=101&device=android&IMEI=861234567890123&account=a1b2c3d4e5f60718").ok);
    // The server is still running, so the line must be in the file by the time the client has its
    // answer.
    std::ifstream in(f.services.Track().JournalFile());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const engine::Json entry = engine::Json::parse(line);
    EXPECT_EQ(entry["path"], "/track/event/");
    EXPECT_EQ(entry["parameters"]["eventId"], "101");
    EXPECT_EQ(entry["parameters"]["device"], "android");
    // The value sent has 15 digits; an object with that length stands in its place.
    EXPECT_EQ(entry["parameters"]["IMEI"], (engine::Json{{"withheldLength", 15}}));
    // Searches the raw line instead of the parsed fields, so a value leaking under another key is
    // caught too.
    EXPECT_EQ(line.find("861234567890123"), std::string::npos);
    EXPECT_EQ(line.find("a1b2c3d4e5f60718"), std::string::npos);
}
