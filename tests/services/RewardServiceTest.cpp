/*
 * Runs the reward service behind HTTP and checks its replies, scripted faults, journal and what
 * survives a restart. A login turns a device id into a player id, and later calls carry that id as
 * userID. Control posts change how later requests are answered, so a script has to be in place
 * before the request it should spoil, and after any login that must succeed. Player state is kept
 * in the data folder, which is why one test restarts the services and then reads the database file
 * itself.
 */
#include "services/RewardService.h"

#include "engine/files/FileUtil.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace services {
namespace {

using engine::Json;

class RewardServiceTest : public ::testing::Test {
protected:
    // The deviceudid header is the same for every call, while LoginBody varies the one in the
    // body. Different bodies get different players, so the body decides who logs in; the journal
    // test looks for these header values.
    engine::HttpResponse Post(const std::string& path, const std::string& body)
    {
        return client.SendBlocking({.method = engine::HttpMethod::Post,
                                    .url = services.BaseUrl() + path,
                                    .headers = {{"gamePackage", "com.example.bubbles"}, {"deviceudid", "udid-test"}},
                                    .body = body,
                                    .timeoutSeconds = 5});
    }
    // The reply as JSON; null when it is not JSON.
    Json PostJson(const std::string& path, const Json& body)
    {
        const engine::HttpResponse response = Post(path, body.dump());
        EXPECT_EQ(response.status, 200) << path << ": " << response.body;
        return Json::parse(response.body, nullptr, false);
    }
    static Json LoginBody(const std::string& udid)
    {
        return {{"userID", 0}, {"device", "android"}, {"deviceidfa", ""}, {"appversion", "1.0"},
                {"deviceudid", udid}, {"gamePackage", "com.example.bubbles"}, {"realGamePackage", "com.example.bubbles"},
                {"channelId", "test"}, {"IMEI", ""}, {"OAID", ""}, {"Android_id", ""}, {"language", 1},
                {"deviceidfv", ""}, {"gps_adid", ""}, {"InstallReferrer", ""}};
    }
    // A reply without an id gives 0, which stays apart from a real player, whose id is above 0.
    std::int64_t Login(const std::string& udid) { return PostJson("/login/v2", LoginBody(udid)).value("id", std::int64_t{0}); }
    engine::HttpResponse Control(const std::string& body)
    {
        return client.SendBlocking({.method = engine::HttpMethod::Post, .url = services.BaseUrl() + RewardService::ControlPath,
                                    .body = body, .timeoutSeconds = 5});
    }
    // Keys come out in the order the record holds them, so comparing the lists checks order as
    // well as names. A reply that is not an object gives an empty list and fails that comparison.
    static std::vector<std::string> Keys(const Json& record)
    {
        std::vector<std::string> keys;
        if (!record.is_object()) return keys;
        for (const auto& [key, value] : record.items()) keys.push_back(key);
        return keys;
    }

    testing_support::LogCapture log;
    testing_support::LocalServices services;
    engine::HttpClient client;
};

TEST_F(RewardServiceTest, EveryPathAnswersItsReplyRecordUnderOneAndTwoSlashes)
{
    ASSERT_TRUE(services.IsRunning());
    const std::int64_t id = Login("udid-table");
    ASSERT_GT(id, 0);
    struct Case {
        const char* path;
        // Built per attempt because a card can be claimed only once: the b/receive/reward row uses
        // id 1 on the first attempt and id 2 on the second.
        std::function<Json(int attempt)> body;
        std::vector<std::string> keys;
    };
    // Makes a body builder that ignores the attempt. The inner lambda copies id and fields, since
    // it is called after this one has returned and a reference to fields would dangle.
    const auto plain = [id](Json fields) {
        return [id, fields](int) {
            Json body = {{"userID", id}};
            if (fields.is_object()) body.update(fields);
            return body;
        };
    };
    // All rows act on the same player, so each starts from what the earlier ones left. The b/cash
    // row asks for phone step 1, which brings an order without needing a balance; the payout row
    // expects the keys of a refusal, which has no order.
    const std::vector<Case> cases = {
        {"login/v2", [](int) { return LoginBody("udid-table"); },
         {"id", "hasRedPacket", "sumCash", "surplusTurntableNum", "surplusBubbleCount", "cashLimit", "currentGold",
          "goldList", "bMaxTurntableNum", "phoneDuration", "countDownList", "turntableExtraList", "time", "updateTime",
          "language"}},
        {"bubble/receive", plain({}), {"currentGold", "surplusBubbleCount", "gold"}},
        {"gold/cash", plain({{"cashId", 1}, {"account", "a"}, {"phoneNumber", "00000000"}, {"realName", "n"}}),
         {"result", "isCash", "surplusCash", "currentGold", "uuid", "TIP"}},
        {"cash/trigger/v2", plain({{"cashNum", 1.5}, {"aliPayAccount", "a"}, {"phoneNumber", "0"}, {"realName", "n"}}),
         {"isCash", "surplusCash", "uuid", "TIP"}},
        {"gold/list", plain({{"currentGold", 0}, {"useCount", 2}}), {"currentGold", "goldList"}},
        {"look/ad/v2", plain({{"currentPassedID", -1}}), {"hasRedPacket"}},
        {"cash/v2", plain({}), {"redMoney", "sumCash", "hasRedPacket", "isIndulge"}},
        {"cash/record/v2", plain({}), {"uuid", "cashNum", "createTime"}},
        {"install/referrer", plain({{"InstallReferrer", "utm_source=test"}}), {"result"}},
        {"init/template", plain({{"operateType", 1}, {"language", 1}}),
         {"operateType", "surplusTurntableNum", "userId", "cashPage", "bubblePage", "turntablePage", "BPhoneTemplate",
          "BCashLoopTemplate", "countryPage", "payTypePage"}},
        {"b/cash", plain({{"operateType", 4}, {"account", ""}, {"cashId", 1}, {"addr", ""}, {"name", ""}, {"phoneNum", ""}}),
         {"order", "sumCash", "currentGold", "operateType", "result", "draw_phone_ranking"}},
        {"b/abroad/payment", plain({{"account", "a"}, {"cashId", 102}, {"payeeName", "n"}, {"payType", 1}}),
         {"sumCash", "currentGold", "result", "tip"}},
        {"b/game/pass", plain({}), {"unclaimedRed"}},
        {"b/receive/reward", [id](int attempt) { return Json{{"userID", id}, {"id", 1 + attempt}, {"operateType", 3}}; },
         {"sumCash", "currentGold", "operateType", "model", "bonusNum"}},
        {"b/turntable", plain({}), {"surplusTurntableNum", "areaId", "bonusNum", "currentGold", "bonusType"}},
    };
    for (const Case& c : cases) {
        // Attempt 0 uses one leading slash and attempt 1 two; both spellings must give the same
        // keys.
        for (const int attempt : {0, 1}) {
            const std::string path = std::string(attempt == 0 ? "/" : "//") + c.path;
            SCOPED_TRACE(path);
            const Json reply = PostJson(path, c.body(attempt));
            EXPECT_EQ(Keys(reply), c.keys) << reply.dump();
        }
    }
    // The table covers every path the service serves.
    std::vector<std::string> tabled;
    for (const Case& c : cases) tabled.emplace_back(c.path);
    // The lists are compared in order, so a new path in Paths() fails here until a row stands at
    // the same place.
    EXPECT_EQ(tabled, RewardService::Paths());
}

TEST_F(RewardServiceTest, LoginFindsThePlayerByDeviceAndStateSurvivesARestart)
{
    ASSERT_TRUE(services.IsRunning());
    const std::int64_t first = Login("udid-first");
    // The red packet pays at once, while the spin below leaves a prize waiting; both kinds of
    // state have to cross the restart.
    const Json opened = PostJson("/cash/v2", {{"userID", first}});
    const Json spun = PostJson("//b/turntable", {{"userID", first}});
    const Json fresh = PostJson("/login/v2", LoginBody("udid-second"));

    EXPECT_NE(fresh["id"], first);
    EXPECT_EQ(fresh["sumCash"], 0.0);
    EXPECT_EQ(fresh["currentGold"], 0);
    EXPECT_EQ(Login("udid-first"), first);

    ASSERT_TRUE(services.Restart());
    const Json again = PostJson("/login/v2", LoginBody("udid-first"));
    EXPECT_EQ(again["id"], first);
    // Only a bonusType of 1 is money. A gold prize must leave sumCash alone, so it counts as 0
    // here.
    const double prize = spun["bonusType"] == 1 ? spun["bonusNum"].get<double>() : 0.0;
    // The balance still equals the one after the packet: the prize is not in it until the claim
    // below.
    EXPECT_DOUBLE_EQ(again["sumCash"].get<double>(), opened["sumCash"].get<double>());
    EXPECT_EQ(again["surplusTurntableNum"], spun["surplusTurntableNum"]);
    // The wheel's prize waits for its claim, also after the restart.
    const Json claimed = PostJson("/b/receive/reward", {{"userID", first}, {"id", 0}, {"operateType", 5}});
    EXPECT_DOUBLE_EQ(claimed["sumCash"].get<double>(), opened["sumCash"].get<double>() + prize);

    // The device ids are kept only as digests.
    const std::string bytes = engine::FileUtil::ReadFile(services.DataFolder() / "reward" / "reward.db").value_or("");
    // A file that could not be read would hold no device id either, so this check keeps the next
    // one from passing on nothing.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("udid-first"), std::string::npos);
}

TEST_F(RewardServiceTest, EachFaultModeBreaksTheAnswerAsScripted)
{
    ASSERT_TRUE(services.IsRunning());
    struct Case {
        const char* script;
        std::function<void(const engine::HttpResponse&)> check;
    };
    const Case cases[] = {
        {R"({"path":"login/v2","mode":"down"})", [](const auto& r) { EXPECT_FALSE(r.ok); }},
        {R"({"path":"/login/v2","mode":"slow","delayMs":30})",
         [](const auto& r) { EXPECT_GT(Json::parse(r.body).value("id", 0), 0); }},
        {R"({"path":"login/v2","mode":"error"})", [](const auto& r) { EXPECT_EQ(r.status, 500); }},
        {R"({"path":"login/v2","mode":"error","status":503})", [](const auto& r) { EXPECT_EQ(r.status, 503); }},
        {R"({"path":"login/v2","mode":"empty"})", [](const auto& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(r.body, "");
         }},
        {R"({"path":"login/v2","mode":"tips","text":"TIPS:closed today"})",
         [](const auto& r) { EXPECT_EQ(r.body, "TIPS:closed today"); }},
        {R"({"path":"login/v2","mode":"nonjson"})", [](const auto& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_TRUE(Json::parse(r.body, nullptr, false).is_discarded());
         }},
        {R"({"path":"login/v2","mode":"missing"})", [](const auto& r) {
             const Json reply = Json::parse(r.body);
             EXPECT_FALSE(reply.contains("id"));
             EXPECT_TRUE(reply.contains("hasRedPacket"));
         }},
        {R"({"path":"login/v2","mode":"wrongtype"})", [](const auto& r) {
             const Json reply = Json::parse(r.body);
             EXPECT_TRUE(reply["id"].is_string());
             EXPECT_TRUE(reply["goldList"].is_array());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each row's script takes over from the one before, so the rows need no reset between
        // them.
        ASSERT_EQ(Control(c.script).status, 200);
        c.check(Post("//login/v2", LoginBody("udid-fault").dump()));
    }
    // Other paths keep answering normally.
    EXPECT_EQ(Post("/b/game/pass", R"({"userID":1})").status, 200);
}

TEST_F(RewardServiceTest, ScriptStepsServeTheirCountThenThePathIsNormal)
{
    ASSERT_TRUE(services.IsRunning());
    // The login comes before the script, because the * path would catch it too and use up one of
    // the counts.
    const std::int64_t id = Login("udid-script");
    ASSERT_EQ(Control(R"({"path":"*","steps":[{"mode":"error","times":2},{"mode":"tips","times":1}]})").status, 200);
    const std::string body = Json{{"userID", id}}.dump();
    // The count runs across paths: the first two requests, to different paths, use up the error
    // step's two, the third gets the tips step and the fourth is answered normally.
    EXPECT_EQ(Post("/cash/v2", body).status, 500);
    EXPECT_EQ(Post("//b/game/pass", body).status, 500);
    EXPECT_TRUE(Post("/cash/v2", body).body.starts_with("TIPS"));
    // The refused requests changed nothing: the first red packet is still the first.
    const Json opened = PostJson("/cash/v2", {{"userID", id}});
    EXPECT_EQ(opened["redMoney"], opened["sumCash"]);

    struct Refused {
        const char* body;
    };
    // Refused here are a body that is not an object, a missing path, an unknown mode, an error
    // with a success status, an empty step list and text that is not JSON.
    const Refused refused[] = {{"[]"}, {R"({"mode":"down"})"}, {R"({"path":"b/cash","mode":"late"})"},
                               {R"({"path":"b/cash","mode":"error","status":200})"},
                               {R"({"path":"b/cash","steps":[]})"}, {"not json"}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.body);
        EXPECT_EQ(Control(r.body).status, 400);
    }
}

TEST_F(RewardServiceTest, JournalKeepsRawPathHeadersAndBody)
{
    ASSERT_TRUE(services.IsRunning());
    EXPECT_EQ(Post("//b/turntable", R"({"userID":0})").status, 200);
    ASSERT_EQ(Control(R"({"path":"cash/v2","mode":"down"})").status, 200);
    EXPECT_FALSE(Post("/cash/v2", "{}").ok);

    const std::vector<JournalEntry> journal = services.Rewards().Journal();
    // Three requests went out but two are expected: the control post is left out, while the
    // request that got no answer is kept.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].path, "//b/turntable");
    // Sent as gamePackage and asked for in lower case, so the case of a header name must not
    // matter.
    EXPECT_EQ(journal[0].Header("gamepackage"), "com.example.bubbles");
    EXPECT_EQ(journal[0].Header("deviceudid"), "udid-test");
    EXPECT_EQ(journal[0].body, R"({"userID":0})");
    EXPECT_EQ(journal[1].path, "/cash/v2");

    const engine::HttpResponse read = client.SendBlocking({.url = services.BaseUrl() + RewardService::JournalPath, .timeoutSeconds = 5});
    const Json entries = Json::parse(read.body);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["path"], "//b/turntable");
    EXPECT_EQ(entries[0]["headers"]["deviceudid"], "udid-test");
    EXPECT_EQ(entries[1]["body"], "{}");
}

TEST_F(RewardServiceTest, HostileRequestsNeverBreakTheStore)
{
    ASSERT_TRUE(services.IsRunning());
    const std::int64_t id = Login("udid-keep");
    // The red packet gives the player money, without which the cash-out of 0.1 below could not be
    // taken.
    const Json before = PostJson("/cash/v2", {{"userID", id}});

    struct Case {
        const char* path;
        std::string body;
        int status;
    };
    // Quotes and SQL words sent as a device id, account or name have to be handled as plain
    // values, not as part of a statement.
    const std::string injected = "x'); DROP TABLE players; --";
    Json sqlLogin = LoginBody(injected);
    sqlLogin["gamePackage"] = "\"; DELETE FROM orders; --";
    // Three outcomes: odd field values still get 200, a body that is not a JSON object gets 400,
    // and one over MaxRequestBytes gets 413, for which a single byte too many is enough. 1e300 is
    // far past what cents in 64 bits can hold, and like -50 it must take nothing.
    const Case cases[] = {
        {"/login/v2", sqlLogin.dump(), 200},
        {"/cash/trigger/v2", Json{{"userID", id}, {"cashNum", 0.1}, {"aliPayAccount", injected}, {"realName", injected}}.dump(), 200},
        {"/cash/trigger/v2", Json{{"userID", id}, {"cashNum", -50}, {"aliPayAccount", "a"}, {"realName", "n"}}.dump(), 200},
        {"/cash/trigger/v2", Json{{"userID", id}, {"cashNum", 1e300}, {"aliPayAccount", "a"}, {"realName", "n"}}.dump(), 200},
        {"/cash/v2", R"({"userID":"1 OR 1=1"})", 200},
        {"/cash/v2", R"({"userID":)", 400},
        {"/b/cash", "[1,2,3]", 400},
        {"/b/cash", "\xff\xfe not text", 400},
        {"/login/v2", std::string(RewardService::MaxRequestBytes + 1, '{'), 413},
        {"/login/v2", std::string(20 * 1024 * 1024, ' '), 413},
        {"/b/receive/reward", Json{{"userID", id}, {"id", 1}, {"operateType", 99}}.dump(), 200},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, or a failing row with 20 MiB of spaces would flood the report.
        SCOPED_TRACE(c.path + std::string(" ") + c.body.substr(0, 60));
        EXPECT_EQ(Post(c.path, c.body).status, c.status);
    }
    const std::int64_t injectedId = Login(injected);
    EXPECT_GT(injectedId, 0);
    EXPECT_NE(injectedId, id);
    // The same id shows that the first device is still found. The balance compared below also
    // shows that the text userID opened no further packet for this player.
    const Json after = PostJson("/login/v2", LoginBody("udid-keep"));
    EXPECT_EQ(after["id"], id);
    // Only the valid 0.10 cash-out was taken.
    EXPECT_DOUBLE_EQ(after["sumCash"].get<double>(), before["sumCash"].get<double>() - 0.1);
}

} // namespace
} // namespace services
