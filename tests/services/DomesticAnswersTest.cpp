/*
 * Exercises the answers given to a player: login, gold bubbles, cash-outs and red packets. Each
 * test starts with a fresh RewardStore in a temporary folder and one player logged in, whose id
 * Body puts into every request. DomesticAnswers works on that store, so balances carry over from
 * one request to the next and the order of the calls matters. Refusals come either as a tips text
 * or as a flag in the record, depending on the request.
 */
#include "services/DomesticAnswers.h"

#include "services/RewardCatalog.h"
#include "services/RewardStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace services {
namespace {

using engine::Json;

class DomesticAnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = RewardStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        answers = std::make_unique<DomesticAnswers>(*store);
        id = Login({{"deviceudid", "udid"}, {"gamePackage", "p"}})["id"];
    }
    // Expects the login to succeed; a login that should be refused must call answers directly.
    Json Login(Json fields)
    {
        const RewardAnswer answer = answers->Login(fields);
        EXPECT_EQ(answer.tips, "");
        return answer.record;
    }
    Json Body(Json fields) const
    {
        Json body = {{"userID", id}};
        // Body({}) passes a null value, not an object, and update accepts objects only. Given
        // fields are merged last, so they win over the default userID.
        if (fields.is_object()) body.update(fields);
        return body;
    }
    // Writes the balances straight to the store, with money in cents: 250 reads as 2.5 in the
    // replies.
    void Fund(std::int64_t cents, std::int64_t gold)
    {
        RewardPlayer player = store->Load(id).value();
        player.moneyCents = cents;
        player.gold = gold;
        ASSERT_TRUE(store->Save(player));
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<RewardStore> store;
    // Refers to the store, which in turn keeps its data in the folder, so the three must stay in
    // this order to be destroyed in reverse.
    std::unique_ptr<DomesticAnswers> answers;
    std::int64_t id = 0;
};

TEST_F(DomesticAnswersTest, LoginIdentifiesTheDeviceByItsFirstIdWithinThePackage)
{
    const Json fresh = Login({{"deviceudid", "udid"}, {"gamePackage", "p"}});
    EXPECT_EQ(fresh["id"], id);
    EXPECT_EQ(fresh["sumCash"], 0.0);
    EXPECT_EQ(fresh["currentGold"], 0);
    // The lists travel as JSON text inside a string member, hence the second parse.
    EXPECT_EQ(Json::parse(fresh["goldList"].get<std::string>()).size(), GoldBubbles().size());
    EXPECT_EQ(Json::parse(fresh["countDownList"].get<std::string>()), Json::array());
    EXPECT_EQ(Json::parse(fresh["turntableExtraList"].get<std::string>()).size(), MilestoneBoxes().size());

    struct Case {
        Json fields;
        bool isSamePlayer;
    };
    // OAID does not matter while deviceudid is usable. An empty or numeric deviceudid is passed
    // over for the next id, and "udid" given as OAID is not the same player as "udid" given as
    // deviceudid.
    const Case cases[] = {
        {{{"deviceudid", "udid"}, {"gamePackage", "p"}, {"OAID", "other"}}, true},
        {{{"deviceudid", "udid"}, {"gamePackage", "q"}}, false},
        {{{"deviceudid", ""}, {"OAID", "udid"}, {"gamePackage", "p"}}, false},
        {{{"deviceudid", 12}, {"IMEI", "imei"}, {"gamePackage", "p"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        EXPECT_EQ(Login(c.fields)["id"] == id, c.isSamePlayer);
    }
    EXPECT_EQ(answers->Login({{"deviceudid", ""}, {"gamePackage", "p"}}).tips, "TIPS:The device could not be identified");
}

TEST_F(DomesticAnswersTest, BubblesPayGoldUntilNoneAreLeft)
{
    std::int64_t gold = 0;
    // Counts what should be left after each claim, so it makes NewPlayerBubbles claims and the one
    // after the loop must be refused.
    for (int left = NewPlayerBubbles - 1; left >= 0; --left) {
        const Json reply = answers->Bubble(Body({})).record;
        gold += reply["gold"].get<std::int64_t>();
        EXPECT_EQ(reply["surplusBubbleCount"], left);
        EXPECT_EQ(reply["currentGold"], gold);
    }
    EXPECT_EQ(answers->Bubble(Body({})).tips, "TIPS:No bubbles left");
    // The total sent by the client is ignored in favour of the stored one.
    EXPECT_EQ(answers->GoldList(Body({{"currentGold", 999999}, {"useCount", 1}})).record["currentGold"], gold);
}

TEST_F(DomesticAnswersTest, CashOutsTakeOnlyValidAmountsThePlayerHas)
{
    Fund(250, 25000);
    struct Case {
        Json cashNum;
        bool isCash;
        double left;
    };
    // The cases share one player and run in order: the refused ones leave 2.5, then 1.25 is taken
    // twice, down to 0. Among the refused are a text, less than one cent and a number far too
    // large to hold as cents.
    const Case cases[] = {
        {-1.0, false, 2.5}, {0, false, 2.5}, {"1", false, 2.5}, {1e300, false, 2.5},
        {0.001, false, 2.5}, {3.0, false, 2.5}, {1.25, true, 1.25}, {1.25, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cashNum.dump());
        const Json reply = answers->CashTrigger(Body({{"cashNum", c.cashNum}, {"aliPayAccount", "a"}, {"realName", "n"}})).record;
        EXPECT_EQ(reply["isCash"], c.isCash);
        EXPECT_DOUBLE_EQ(reply["surplusCash"].get<double>(), c.left);
        EXPECT_EQ(reply["uuid"].get<std::string>().empty(), !c.isCash);
    }
    const Json gold = answers->GoldCash(Body({{"cashId", 1}, {"account", "a"}, {"phoneNumber", "00000000"}, {"realName", "n"}})).record;
    EXPECT_EQ(gold["result"], true);
    EXPECT_EQ(gold["currentGold"], 25000 - GoldCashCost);
    // Counts the gold cash-outs left, whereas the member of the same name in a CashTrigger reply
    // is money.
    EXPECT_EQ(gold["surplusCash"], GoldCashesPerPlayer - 1);
    const Json record = answers->CashRecord(Body({})).record;
    EXPECT_EQ(record["uuid"], gold["uuid"]);
    EXPECT_EQ(record["cashNum"], GoldCashCents / 100);

    // This second cash-out still succeeds: 25000 gold pays for two but not for three.
    const Json poor = answers->GoldCash(Body({{"cashId", 1}, {"account", "a"}, {"realName", "n"}})).record;
    EXPECT_EQ(poor["result"], true);
    const Json refused = answers->GoldCash(Body({{"cashId", 1}, {"account", "a"}, {"realName", "n"}})).record;
    EXPECT_EQ(refused["result"], false);
    EXPECT_EQ(refused["TIP"], "Not enough gold");
    EXPECT_EQ(refused["currentGold"], 25000 - 2 * GoldCashCost);
}

TEST_F(DomesticAnswersTest, RedPacketsAddTheirMoneyAndUnknownPlayersAreSentToLogIn)
{
    const Json first = answers->Cash(Body({})).record;
    const Json second = answers->Cash(Body({})).record;
    // The test does not presume the size of a packet, so it adds up what the two replies report.
    EXPECT_DOUBLE_EQ(second["sumCash"].get<double>(), first["redMoney"].get<double>() + second["redMoney"].get<double>());
    EXPECT_EQ(answers->LookAd(Body({{"currentPassedID", -1}})).record, (Json{{"hasRedPacket", true}}));
    // The id after the only player's, zero, a negative number and a text must all get the same
    // answer.
    for (const Json& userID : {Json(0), Json(id + 1), Json("1"), Json(-3)}) {
        SCOPED_TRACE(userID.dump());
        EXPECT_EQ(answers->Cash(Json{{"userID", userID}}).tips, TipsNoPlayer);
    }
}

} // namespace
} // namespace services
