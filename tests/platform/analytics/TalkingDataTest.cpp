/*
 * Makes a series of TalkingData calls and compares the journal they leave, line by line, with
 * masked values and thread names.
 */
#include "platform/analytics/TalkingData.h"

#include "platform/journal/JsonLinesJournal.h"

#include "engine/json/Json.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::analytics::TalkingData;

TEST(TalkingDataTest, EveryCallIsJournaledWithPersonalValuesMasked)
{
    testing_support::TempFolder folder;
    {
        // The inner block ends the object before the journal is read back.
        TalkingData talkingData(folder / "td.jsonl");
        talkingData.SessionStarted("APPKEY-99887766", "vk_google");
        talkingData.SetExceptionReportEnabled(true);
        talkingData.OnEvent("Level_Start");
        talkingData.OnEvent("Withdraw", "UserB", {{"level", "3"}, {"deviceUDID", "0f1e2d3c4b5a6978"}});
        // Joined at once, so this line has a fixed place between its neighbours; it is the one
        // call journaled under "worker".
        std::thread([&] { talkingData.OnEvent("FromWorker"); }).join();
        EXPECT_TRUE(talkingData.IsSessionStarted());
        talkingData.SessionStoped();
        EXPECT_FALSE(talkingData.IsSessionStarted());
    }
    using engine::Json;
    // Arguments that were not passed leave no member: the first event has neither label nor
    // parameters. Masking goes by key, so the device id inside the parameters is shortened while
    // the label stays readable.
    const std::vector<Json> expected = {
        {{"call", "SessionStarted"}, {"thread", "main"}, {"appKey", "APPK***(15)"}, {"channel", "vk_google"}},
        {{"call", "SetExceptionReportEnabled"}, {"thread", "main"}, {"enabled", true}},
        {{"call", "OnEvent"}, {"thread", "main"}, {"eventName", "Level_Start"}},
        {{"call", "OnEvent"},
         {"thread", "main"},
         {"eventName", "Withdraw"},
         {"label", "UserB"},
         {"parameters", {{"level", "3"}, {"deviceUDID", "0f1e***(16)"}}}},
        {{"call", "OnEvent"}, {"thread", "worker"}, {"eventName", "FromWorker"}},
        {{"call", "SessionStoped"}, {"thread", "main"}, {"wasStarted", true}},
    };
    EXPECT_EQ(platform::JsonLinesJournal::Read(folder / "td.jsonl"), expected);
}
