/*
 * Checks the tracking block twice: once read from an empty object, where the complete set of
 * defaults is compared as JSON, and once from a text that sets most fields, which are then read
 * through the accessors or directly.
 */
#include "framework/config/TrackIoConfig.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TrackIoConfigTest, AnEmptyBlockKeepsTheDefaultsAndListsStayAbsent)
{
    testing_support::LogCapture log;
    const auto config = engine::FromJsonText<TrackIoConfig>("{}", "trackIoConfig");
    ASSERT_TRUE(config);
    // Lists that were not given are written as null, while texts, numbers and flags show their
    // defaults. The address is taken from the class constant, so changing that constant needs no
    // change here.
    const engine::Json expected = {
        {"RV10Eval", nullptr},
        {"trackIOInitEval", ""},
        {"RV10Condition", 1},
        {"RV10Ecpm", 50.0},
        {"TrackIOEval", nullptr},
        {"TrackIOEvents", nullptr},
        {"ShuShuEval", nullptr},
        {"ShuShuEvents", nullptr},
        {"OpenVeskReYunTracker", false},
        {"VeskReYunTrackerUrl", std::string(TrackIoConfig::BuiltInTrackServerUrl)},
    };
    EXPECT_EQ(engine::ToJson(*config), expected);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(TrackIoConfigTest, AccessorsReturnTheConfiguredValues)
{
    const auto config = engine::FromJsonText<TrackIoConfig>(R"({"trackIOInitEval": "times >= 3",
        "RV10Condition": 2, "RV10Ecpm": 49.9, "OpenVeskReYunTracker": true,
        "VeskReYunTrackerUrl": "http://127.0.0.1:9000", "TrackIOEval": ["times >= 10"], "TrackIOEvents": ["RV_10"]})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getTrackIOInitEval(), "times >= 3");
    EXPECT_EQ(config->getTrackRV10Condition(), 2);
    // Exact comparison works because the text and the literal round to the same double.
    EXPECT_EQ(config->getTrackIORV10Ecpm(), 49.9);
    EXPECT_TRUE(config->getOpenVeskReYunTracker());
    EXPECT_EQ(config->getVeskReYunTrackerUrl(), "http://127.0.0.1:9000");
    EXPECT_EQ(config->TrackIOEvents, std::vector<std::string>{"RV_10"});
    // Left out of the text on purpose, so it must stay absent although TrackIOEvents next to it is
    // set.
    EXPECT_FALSE(config->RV10Eval);
}
