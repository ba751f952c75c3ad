#include "analytics/RewardAdCloseHandler.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/GameConfig.h"
#include "framework/utils/GameUtils.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/SinkStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::BuildTools::Config::AppConfig;
using VeskGames::Utils::GameUtils;
using Info = RewardAdCloseHandler::RewardAdInfo;

namespace {

struct GateStage {
    GateStage()
    {
        config.adjustKey = "adjust-app-token";
        config.trackingIOManualInit = true;
        gate = MakeGate();
    }
    std::unique_ptr<RewardAdCloseHandler> MakeGate()
    {
        auto made = std::make_unique<RewardAdCloseHandler>(
            config, RewardAdCloseHandler::TrackingActions{
                        .trackEvent = [this](const std::string& name, const VeskGames::Tracking::TrackParameters*) { events.push_back(name); },
                        .trackingIOManualInit = [this] { ++manualStarts; },
                        .trackingRegister = [this] { ++registers; },
                    });
        made->SetClock([this] { return now; });
        return made;
    }
    void UseTrackIo(TrackIoConfig trackIo) { remote.trackIoConfig = std::move(trackIo); }
    // Hands the configuration over as the loader would and lets the next frame pass.
    void Configure()
    {
        gate->Init(remote);
        stage.Frame();
        stage.Frame();
    }
    void Closes(int count, Info info = {})
    {
        for (int i = 0; i < count; ++i) gate->CloseHandler(info);
    }

    testing_support::SinkStage stage;
    AppConfig config;
    GameConfig remote;
    std::vector<std::string> events;
    int manualStarts = 0;
    int registers = 0;
    std::int64_t now = 1'766'700'000'000;
    std::unique_ptr<RewardAdCloseHandler> gate;
};

} // namespace

TEST(RewardAdCloseHandlerTest, ClosesAreCountedEvenWithoutAnyAttributionKeySoLaterMilestonesCanFire)
{
    GateStage g;
    g.config.adjustKey.clear();
    g.remote.trackIOInit = 1;
    g.Configure();
    g.Closes(6, {.ecpm = 10, .price = 0.25});
    EXPECT_EQ(engine::Prefs::GetInt(GameUtils::CommonUtils_OpenRewardAdTimes), 6);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(RewardAdCloseHandler::ContributionKey), 1.5f);
    // Nothing that needs an attribution service happens.
    EXPECT_EQ(g.manualStarts, 0);
    EXPECT_EQ(g.registers, 0);
    EXPECT_EQ(engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO), 0);
}

TEST(RewardAdCloseHandlerTest, WithoutAConfigurationNothingIsCounted)
{
    GateStage g;
    g.Closes(2);
    EXPECT_FALSE(engine::Prefs::HasKey(GameUtils::CommonUtils_OpenRewardAdTimes));
    EXPECT_TRUE(g.stage.log.Contains("GameConfig Error Null"));
}

TEST(RewardAdCloseHandlerTest, ManualStartAfterTheThirdCloseOnceThenAtStartUpOnTheNextLaunch)
{
    GateStage g;
    g.remote.trackIOInit = 3;
    g.Configure();
    g.Closes(2);
    EXPECT_EQ(g.manualStarts, 0);
    g.Closes(1);
    EXPECT_EQ(g.manualStarts, 1);
    EXPECT_EQ(engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO), 1);
    g.Closes(3);
    EXPECT_EQ(g.manualStarts, 1);

    g.gate = g.MakeGate();  // the next launch
    g.gate->StartUp();
    EXPECT_EQ(g.manualStarts, 2);
    EXPECT_TRUE(g.gate->trackingIOIsInit());
}

TEST(RewardAdCloseHandlerTest, WithTheDefaultCountTheSdksStartOnTheFrameAfterTheConfiguration)
{
    GateStage g;
    g.gate->Init(g.remote);
    EXPECT_EQ(g.manualStarts, 0);
    g.stage.Frame();
    g.stage.Frame();
    EXPECT_EQ(g.manualStarts, 1);
}

TEST(RewardAdCloseHandlerTest, TheStartConditionIsEvaluatedWithTheAdAndTheCounters)
{
    struct Case {
        const char* condition;
        Info info;
        bool starts;
    };
    const Case cases[] = {
        {"ecpm >= 100", {.ecpm = 120}, true},
        {"ecpm >= 100", {.ecpm = 99.5}, false},
        {"times >= 1 and contribution > 0.5", {.price = 0.75}, true},
        {"hour >= 1", {}, false},
        {"seed >= 0 and seed <= 1", {}, true},
        {"this is not lua", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        GateStage g;
        TrackIoConfig trackIo;
        trackIo.trackIOInitEval = c.condition;
        g.UseTrackIo(trackIo);
        g.gate->Init(g.remote);
        g.Closes(1, c.info);
        EXPECT_EQ(g.manualStarts, c.starts ? 1 : 0);
    }
}

TEST(RewardAdCloseHandlerTest, RegistrationTimeIsKeptAsSixtyFourBitSecondsAndHoursCountFromIt)
{
    GateStage g;
    g.now = 2'208'988'800'000;  // 2040, past the 32-bit seconds
    g.gate->StartUp();
    EXPECT_EQ(engine::Prefs::GetString(GameUtils::CommonUtils_TrackIOFirstTime), "2208988800");
    TrackIoConfig trackIo;
    trackIo.trackIOInitEval = "hour >= 2";
    g.UseTrackIo(trackIo);
    g.gate->Init(g.remote);
    g.now += 90 * 60 * 1000;
    g.Closes(1);
    EXPECT_EQ(g.manualStarts, 0);
    g.now += 30 * 60 * 1000;
    g.Closes(1);
    EXPECT_EQ(g.manualStarts, 1);
}

TEST(RewardAdCloseHandlerTest, OnlyAdsFromTheEcpmThresholdOnCountAsConditionAds)
{
    struct Case {
        double ecpm;
        int conditionTimes;
    };
    const Case cases[] = {{49.9, 0}, {50, 1}, {80, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ecpm);
        GateStage g;
        g.UseTrackIo(TrackIoConfig{});
        g.Configure();
        g.Closes(1, {.ecpm = c.ecpm});
        EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::AdConditionTimesKey), c.conditionTimes);
    }
}

TEST(RewardAdCloseHandlerTest, RegisterHappensOnceAtTheFifthClose)
{
    GateStage g;
    g.Configure();
    g.Closes(4);
    EXPECT_EQ(g.registers, 0);
    g.Closes(1);
    EXPECT_EQ(g.registers, 1);
    g.Closes(5);
    EXPECT_EQ(g.registers, 1);
    EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::TrackingRegisterKey), 1);
}

TEST(RewardAdCloseHandlerTest, ConversionEventsFireOnceWhenTheirConditionFirstHolds)
{
    GateStage g;
    TrackIoConfig trackIo;
    trackIo.TrackIOEval = std::vector<std::string>{"times >= 10", "", "conditionTimes >= 1"};
    trackIo.TrackIOEvents = std::vector<std::string>{"RV_10", "never", "RV_Condition"};
    trackIo.ShuShuEval = std::vector<std::string>{"contribution >= 1.25"};
    trackIo.ShuShuEvents = std::vector<std::string>{"SS_Revenue"};
    trackIo.RV10Eval = std::vector<std::string>{"times >= 2"};
    g.UseTrackIo(trackIo);
    g.Configure();  // trackIOInit 0: the SDKs start at once, so the conversion checks run
    ASSERT_EQ(g.manualStarts, 1);
    g.Closes(9, {.ecpm = 10, .price = 0.125});
    EXPECT_EQ(g.events, (std::vector<std::string>{}));
    EXPECT_EQ(engine::Prefs::GetInt("RVEven1"), 1);
    g.Closes(1, {.ecpm = 10, .price = 0.125});
    EXPECT_EQ(g.events, (std::vector<std::string>{"RV_10", "SS_Revenue"}));
    g.Closes(5, {.ecpm = 60});
    EXPECT_EQ(g.events, (std::vector<std::string>{"RV_10", "SS_Revenue", "RV_Condition"}));
    EXPECT_EQ(engine::Prefs::GetInt("RVEventrackIo1"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("RVEvenshushu1"), 1);
}

TEST(RewardAdCloseHandlerTest, TheStartUpHookFollowsTheLoadedConfigurationAndStartsThroughTheManager)
{
    testing_support::SinkStage stage;
    testing_support::AppConfigResource resource(R"({"adjustKey": "adjust-app-token", "trackingIOManualInit": true, "debug": true})");
    auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
    RewardAdCloseHandler::OnStartupAfterFirstScene();
    ASSERT_NE(RewardAdCloseHandler::Instance(), nullptr);
    EXPECT_TRUE(engine::Prefs::HasKey(GameUtils::CommonUtils_TrackIOFirstTime));
    GameConfig remote;
    remote.trackIOInit = 1;
    VeskGames::Config::GameConfigHelper::RaiseConfigLoaded(remote);
    RewardAdCloseHandler::Instance()->CloseHandler(Info{});
    EXPECT_EQ(engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO), 1);
    EXPECT_TRUE(RewardAdCloseHandler::Instance()->trackingIOIsInit());
    stage.world.Destroy(&manager.Object());
    stage.Frame();
}
