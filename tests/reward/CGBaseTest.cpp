/*
 * Checks what request records have in common: the reply type name worked out from a record's own
 * type name, the JSON body, the lookup of reply records by name, and the player id and balances
 * kept in preferences. The fixture puts a fresh in-memory store behind engine::Prefs for each
 * test, so no stored value carries over. Balance keys are built from the player id stored at that
 * moment, so changing the id changes which balance later calls read and write.
 */
#include "reward/CGBase.h"

#include "reward/GCBase.h"
#include "reward/ReplyTypes.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesk {

struct CGSample : engine::Record<CGSample, CGBase> {
    CGSample() { path = "sample/get"; }
    template <class V>
    void Fields(V& v)
    {
        // The order of these calls is the order of members in the body, so the base goes first to
        // put userID ahead of the record's own fields.
        CGBase::Fields(v);
        v("level", level);
        v("name", name);
    }
    int level = 0;
    std::string name;
};

struct GCSample : engine::Record<GCSample, GCBase> {
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("score", score);
    }
    int score = 0;
};

namespace CGMessage::B {
// The namespace has CG in its name as well, so the reply name has to change in two places, not
// just in the type.
struct CGTurnTable : engine::Record<CGTurnTable, CGBase> {};
} // namespace CGMessage::B

} // namespace vesk

namespace {

using vesk::CGBase;

class CGBaseTest : public testing::Test {
protected:
    CGBaseTest() { engine::Prefs::Use(store.get()); }
    ~CGBaseTest() override { engine::Prefs::Use(nullptr); }

    // Built before the constructor body hands its pointer to Prefs, and freed only after the
    // destructor body has withdrawn it.
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
};

TEST_F(CGBaseTest, ReplyTypeNameSwapsEveryCG)
{
    EXPECT_EQ(vesk::CGSample().GetReceiveType(), "vesk.GCSample");
    EXPECT_EQ(vesk::CGMessage::B::CGTurnTable().GetReceiveType(), "vesk.GCMessage.B.GCTurnTable");
    // Through a base pointer the name must still come from the concrete type.
    const std::unique_ptr<CGBase> throughBase = std::make_unique<vesk::CGSample>();
    EXPECT_EQ(throughBase->GetReceiveType(), "vesk.GCSample");
}

TEST_F(CGBaseTest, BodyLeadsWithUserIdThenFieldsInOrderWithoutPath)
{
    vesk::CGSample record;
    record.userID = 42;
    record.level = 3;
    EXPECT_EQ(record.BodyText(), R"({"userID":42,"level":3,"name":""})");
}

TEST_F(CGBaseTest, ReplyTypesFindTheRecordByFullOrShortName)
{
    vesk::ReplyTypes::Register<vesk::GCSample>();
    EXPECT_NE(dynamic_cast<vesk::GCSample*>(vesk::ReplyTypes::Create("vesk.GCSample").get()), nullptr);
    EXPECT_NE(dynamic_cast<vesk::GCSample*>(vesk::ReplyTypes::Create("GCSample").get()), nullptr);
    EXPECT_EQ(vesk::ReplyTypes::Create("vesk.GCNothing"), nullptr);
}

TEST_F(CGBaseTest, StoredPlayerIdReadsAsNumberOrZero)
{
    struct Case { const char* stored; std::int64_t expected; bool logged; };
    // An absent key gives 0 silently, while stored text that is not wholly a number gives 0 with
    // an error. 9223372036854775807 is the largest 64-bit value, so one more overflows; "12a" is
    // not read as 12, and a leading space is refused too.
    const Case cases[] = {
        {nullptr, 0, false},
        {"123", 123, false},
        {"-7", -7, false},
        {"9223372036854775807", 9223372036854775807, false},
        {"9223372036854775808", 0, true},
        {"12a", 0, true},
        {"", 0, true},
        {" 5", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString(CGBase::PLAYERID_KEY, c.stored);
        // Opened after the store is prepared, so that only messages from reading the id count.
        testing_support::LogCapture log;
        EXPECT_EQ(CGBase::UserId(), c.expected);
        EXPECT_EQ(!log.Errors().empty(), c.logged);
    }
}

TEST_F(CGBaseTest, BalancesAreKeptPerPlayerId)
{
    EXPECT_EQ(CGBase::PLAYER_MONEY_KEY(), "0PlayerMoney");
    // No id is stored yet, so this lands under "0PlayerMoney"; player 123 below therefore still
    // reads 0.0.
    CGBase::SetPlayerMoney(1.5);
    CGBase::SetUserId(123);
    EXPECT_EQ(CGBase::PLAYER_MONEY_KEY(), "123PlayerMoney");
    EXPECT_EQ(CGBase::PLAYER_GOLD_KEY(), "123PlayerGold");
    EXPECT_EQ(CGBase::GetPlayerMoney(), 0.0);
    EXPECT_EQ(engine::Prefs::GetString(CGBase::PLAYERID_KEY), "123");
}

TEST_F(CGBaseTest, MoneyIsRoundedToCentsAndKeptAsDouble)
{
    struct Case { double given; double stored; };
    // For example 0.126 is 12.6 cents, which rounds to 13 and is kept as 0.13.
    const Case cases[] = {
        {0.126, 0.13},
        {0.125, 0.13},        // exactly half a cent: away from zero
        {-0.125, -0.13},
        {1.005, 1.0},         // the double is just below 1.005
        {12345678.91, 12345678.91},
        {0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CGBase::SetPlayerMoney(c.given);
        EXPECT_EQ(CGBase::GetPlayerMoney(), c.stored);
    }
    engine::Prefs::SetFloat(CGBase::PLAYER_MONEY_KEY(), 2.5f);  // an older store
    EXPECT_EQ(CGBase::GetPlayerMoney(), 2.5);
}

TEST_F(CGBaseTest, GoldReadsEitherStoredForm)
{
    // Too large for 32 bits, so a narrowed value would show here.
    CGBase::SetPlayerGold(5'000'000'000);
    EXPECT_EQ(CGBase::GetPlayerGold(), 5'000'000'000);
    engine::Prefs::SetInt(CGBase::PLAYER_GOLD_KEY(), 77);  // written as an integer preference
    EXPECT_EQ(CGBase::GetPlayerGold(), 77);
    engine::Prefs::DeleteKey(CGBase::PLAYER_GOLD_KEY());
    EXPECT_EQ(CGBase::GetPlayerGold(), 0);
}

} // namespace
