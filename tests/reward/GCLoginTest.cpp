#include "reward/GCLogin.h"

#include "reward/CGBase.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vesk::CGBase;
using vesk::GCLogin;

// Stands in for an overseas model read from the login's list texts.
struct CountdownSample {
    int type = 0;
    std::int64_t endTime = 0;
    bool operator==(const CountdownSample&) const = default;
    template <class V>
    void Fields(V& v)
    {
        v("type", type);
        v("endTime", endTime);
    }
};

class GCLoginTest : public testing::Test {
protected:
    GCLoginTest()
    {
        engine::Prefs::Use(store.get());
        moneySubscription = GCLogin::moneyChangeEvent.Subscribe([this] { ++moneyEvents; });
        goldSubscription = GCLogin::goldChangeEvent.Subscribe([this] { ++goldEvents; });
        GCLogin::flights = {.addMoney = [this] { ++moneyFlights; }, .addGold = [this] { ++goldFlights; }};
    }
    ~GCLoginTest() override
    {
        GCLogin::flights = {};
        moneySubscription->Release();
        goldSubscription->Release();
        engine::Prefs::Use(nullptr);
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    std::unique_ptr<vesk::uiframework::IRelease> moneySubscription;
    std::unique_ptr<vesk::uiframework::IRelease> goldSubscription;
    int moneyEvents = 0;
    int goldEvents = 0;
    int moneyFlights = 0;
    int goldFlights = 0;
};

TEST_F(GCLoginTest, GoldListParsesItsText)
{
    struct Case {
        const char* text;
        std::optional<std::vector<std::int32_t>> expected;
        bool logged;
    };
    const Case cases[] = {
        {"[10,20,30]", std::vector<std::int32_t>{10, 20, 30}, false},
        {"[]", std::vector<std::int32_t>{}, false},
        {"", std::nullopt, false},
        {"[10,\"x\",30]", std::vector<std::int32_t>{10, 30}, true},
        {"{\"a\":1}", std::nullopt, true},
        {"[10,", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::LogCapture log;
        GCLogin login;
        login.goldList = c.text;
        EXPECT_EQ(login.GoldList(), c.expected);
        EXPECT_EQ(!log.Entries().empty(), c.logged);
    }
}

TEST_F(GCLoginTest, ListTextsParseIntoTheModelsTheCallerNames)
{
    testing_support::LogCapture log;
    const auto list = GCLogin::getCountDown<CountdownSample>(
        R"([{"type":1,"endTime":1766745600000},{"type":"two"},7])");
    // The bad member keeps its default; what is not an object is left out.
    EXPECT_EQ(list, (std::vector<CountdownSample>{{1, 1766745600000}, {0, 0}}));
    EXPECT_TRUE(log.Contains("GCLogin.countDownList[1].type"));
    EXPECT_FALSE(GCLogin::GetTurnTableExtras<CountdownSample>(""));
    EXPECT_FALSE(GCLogin::GetTurnTableExtras<CountdownSample>("not json"));
}

TEST_F(GCLoginTest, SettingMoneyRoundsStoresAndFliesOnlyWhenItGrows)
{
    struct Case {
        double stored;
        double given;
        bool broadcast;
        bool animate;
        double expected;
        int flights;
        int events;
    };
    const Case cases[] = {
        {0.0, 0.126, true, true, 0.13, 1, 1},
        {0.13, 0.126, true, true, 0.13, 0, 1},   // the same once rounded: no flight
        {5.0, 2.5, true, true, 2.5, 0, 1},       // down: no flight
        {1.0, 2.0, false, true, 2.0, 1, 0},
        {1.0, 2.0, true, false, 2.0, 0, 1},
        {1.0, 2.0, false, false, 2.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.given);
        CGBase::SetPlayerMoney(c.stored);
        moneyFlights = moneyEvents = 0;
        GCLogin login;
        login.SetCurrentMoney(c.given, c.broadcast, c.animate);
        EXPECT_EQ(login.sumCash, c.expected);
        EXPECT_EQ(CGBase::GetPlayerMoney(), c.expected);
        EXPECT_EQ(moneyFlights, c.flights);
        EXPECT_EQ(moneyEvents, c.events);
        EXPECT_EQ(goldFlights + goldEvents, 0);
    }
}

TEST_F(GCLoginTest, SettingGoldStoresAndFliesOnlyWhenItGrows)
{
    struct Case {
        std::int64_t stored;
        std::int32_t given;
        bool broadcast;
        bool animate;
        int flights;
        int events;
    };
    const Case cases[] = {
        {100, 150, true, true, 1, 1},
        {150, 150, true, true, 0, 1},
        {150, 20, false, true, 0, 0},
        {0, 20, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.given);
        CGBase::SetPlayerGold(c.stored);
        goldFlights = goldEvents = 0;
        GCLogin login;
        login.SetCurrentGold(c.given, c.broadcast, c.animate);
        EXPECT_EQ(login.currentGold, c.given);
        EXPECT_EQ(CGBase::GetPlayerGold(), c.given);
        EXPECT_EQ(goldFlights, c.flights);
        EXPECT_EQ(goldEvents, c.events);
        EXPECT_EQ(moneyFlights + moneyEvents, 0);
    }
}

TEST_F(GCLoginTest, WithoutFlightsABalanceStillChangesAndIsAnnounced)
{
    GCLogin::flights = {};
    GCLogin login;
    login.SetCurrentMoney(3.0, true, true);
    login.SetCurrentGold(30, true, true);
    EXPECT_EQ(CGBase::GetPlayerMoney(), 3.0);
    EXPECT_EQ(CGBase::GetPlayerGold(), 30);
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_EQ(goldEvents, 1);
}

} // namespace
