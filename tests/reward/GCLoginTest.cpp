/*
 * Checks what the login reply does after decoding: it parses lists that arrived as JSON text when
 * they are asked for, and its setters pass a new balance on to the stored balance, the flight
 * hooks and the change events. The fixture counts flights and events through hooks and
 * subscriptions that are not part of any one login object, so it has to remove them at the end of
 * each test.
 */
#include "reward/GCLogin.h"

#include "reward/CGBase.h"
#include "reward/PlayerBalances.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
    // Lets whole lists be compared in one expectation, member by member.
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
        moneySubscription = GCLogin::moneyChangeEvent().Subscribe([this] { ++moneyEvents; });
        goldSubscription = GCLogin::goldChangeEvent().Subscribe([this] { ++goldEvents; });
        // Only counts the flight and never runs the function it is given. The change events
        // counted below must therefore come without it.
        vesk::PlayerBalances::flyMoney = [this](const std::function<void()>&) { ++moneyFlights; };
        vesk::PlayerBalances::flyGold = [this](const std::function<void()>&) { ++goldFlights; };
    }
    ~GCLoginTest() override
    {
        // The hooks and subscriptions hold this fixture's address. They must be gone before it is
        // destroyed, or a later balance change would write to counters that no longer exist.
        vesk::PlayerBalances::flyMoney = nullptr;
        vesk::PlayerBalances::flyGold = nullptr;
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
        // Tells an empty list from no list: "[]" gives a list without elements, while empty or
        // unusable text gives no value.
        std::optional<std::vector<std::int32_t>> expected;
        bool logged;
    };
    // Empty text counts as absent and is not logged. A wrong element is left out and logged, so
    // [10,"x",30] gives 10 and 30. An object or a text that breaks off gives no list at all, also
    // with a log entry.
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
    // The position counts from zero in the received text, so the second object is [1].
    EXPECT_TRUE(log.Contains("GCLogin.countDownList[1].type"));
    // Empty text and broken text both give no list, so a caller has to test the result before
    // using it.
    EXPECT_FALSE(GCLogin::GetTurnTableExtras<CountdownSample>(""));
    EXPECT_FALSE(GCLogin::GetTurnTableExtras<CountdownSample>("not json"));
}

// The rules of a balance change are PlayerBalances'; the login reply keeps the new value too.
TEST_F(GCLoginTest, SettersKeepTheNewBalanceAndHandOver)
{
    // Known starting balances, so that both setters below really change something.
    CGBase::SetPlayerMoney(0.0);
    CGBase::SetPlayerGold(100);
    GCLogin login;
    login.SetCurrentMoney(0.126, true, true);
    login.SetCurrentGold(150, true, true);
    // 0.126 is rounded to cents before it is kept, so the record and the store agree on 0.13.
    EXPECT_EQ(login.sumCash, 0.13);
    EXPECT_EQ(CGBase::GetPlayerMoney(), 0.13);
    EXPECT_EQ(login.currentGold, 150);
    EXPECT_EQ(CGBase::GetPlayerGold(), 150);
    EXPECT_EQ(moneyFlights, 1);
    EXPECT_EQ(goldFlights, 1);
    // A change that is shown by a flight still raises its event exactly once.
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_EQ(goldEvents, 1);
}

} // namespace
