/*
 * Feeds literal reply texts to the two static parsers of EventServerReply and checks the optional
 * that comes back. A refused text gives an empty optional, and for the auth parser also a reason
 * in the caller's error string. Accepted texts show the fallbacks: 30 for intervalTime and
 * poolSize, 0 for loginRetryCount.
 */
#include "analytics/EventServerReply.h"

#include <gtest/gtest.h>

namespace VeskGames::Tracking {
namespace {

TEST(EventServerReplyTest, AuthRecordsAreReadWithDefaultsForMissingRules)
{
    struct Case {
        const char* text;
        int intervalTime;
        int poolSize;
        int loginRetryCount;
        std::size_t keys;  // entries of data; 0 with hasKeys false means no table
        bool hasKeys;
    };
    // Numbers out of range fall back like missing ones: intervalTime 0 and poolSize -3 both come
    // back as 30.
    const Case cases[] = {
        {R"({"intervalTime":10,"poolSize":5,"loginRetryCount":2,"data":[{"id":12,"name":"Level_Start","off":0}]})", 10, 5, 2, 1, true},
        {R"({"intervalTime":10})", 10, 30, 0, 0, false},
        {R"({"poolSize":7,"data":[]})", 30, 7, 0, 0, true},
        {R"({"intervalTime":0,"poolSize":-3,"data":null})", 30, 30, 0, 0, false},
        {R"({"data":[{"name":"a"}],"extra":"ignored"})", 30, 30, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<ConfigAuthData> auth = EventServerReply::ParseAuth(c.text, error);
        ASSERT_TRUE(auth.has_value()) << error;
        EXPECT_EQ(auth->intervalTime, c.intervalTime);
        EXPECT_EQ(auth->poolSize, c.poolSize);
        EXPECT_EQ(auth->loginRetryCount, c.loginRetryCount);
        // An empty array gives a table of size 0, while null or an absent key gives no table, so
        // presence and size are checked apart.
        EXPECT_EQ(auth->data.has_value(), c.hasKeys);
        if (auth->data) {
            EXPECT_EQ(auth->data->size(), c.keys);
        }
    }
}

TEST(EventServerReplyTest, BrokenAnswersAreRefusedWithAReason)
{
    // A wrong type is refused, not replaced by a default: 30.5 is not cut to 30, and 99999999999
    // does not fit an int.
    const char* const cases[] = {
        "",
        "<!DOCTYPE html><html><body>Bad Gateway</body></html>",
        R"({"intervalTime":30,"poolSize")",
        "[1,2,3]",
        R"("just text")",
        R"({"intervalTime":"soon"})",
        R"({"poolSize":[30]})",
        R"({"poolSize":30.5})",
        R"({"loginRetryCount":true})",
        R"({"poolSize":99999999999})",
        R"({"data":{"id":1}})",
        R"({"data":[{"id":1}]})",
        R"({"data":[{"id":"1","name":"a"}]})",
        R"({"data":[3]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Fresh for each text, so a reason left by an earlier case cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(EventServerReply::ParseAuth(text, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(EventServerReplyTest, BatchAnswerCarriesKeysOrNone)
{
    std::string error;
    const std::optional<EventHandlerData> keys = EventServerReply::ParseBatch(R"({"data":[{"id":3,"name":"b","off":1}]})", error);
    ASSERT_TRUE(keys.has_value());
    ASSERT_TRUE(keys->data.has_value());
    EXPECT_EQ((*keys->data)[0].off, 1);
    // The outer optional says the answer was readable, the inner one whether it brought keys.
    const std::optional<EventHandlerData> none = EventServerReply::ParseBatch("{}", error);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->data.has_value());
    EXPECT_FALSE(EventServerReply::ParseBatch("<html>", error).has_value());
    EXPECT_FALSE(EventServerReply::ParseBatch("", error).has_value());
}

} // namespace
} // namespace VeskGames::Tracking
