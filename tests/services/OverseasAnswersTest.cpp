/*
 * Plays reward calls straight against OverseasAnswers and a RewardStore, with no server between
 * them. The fixture creates one player; the tests send that player's id, often with an operateType
 * that picks the action, then check the answer or load the player again from the store. A refused
 * call shows a tips text or, for payouts, a result code. The store holds money as whole cents and
 * the records show it as decimals, so 50 cents reads as 0.5.
 */
#include "services/OverseasAnswers.h"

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

class OverseasAnswersTest : public ::testing::Test {
protected:
    // A fatal check here makes the test framework skip the test body, so no test runs with a null
    // store. The new player has no money or gold until a test funds or earns it.
    void SetUp() override
    {
        store = RewardStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        answers = std::make_unique<OverseasAnswers>(*store);
        id = store->FindOrCreate("device", {.spinsLeft = NewPlayerSpins, .bubblesLeft = NewPlayerBubbles}).value();
    }
    // Overwrites both balances and leaves the rest of the player as loaded, so a second call
    // replaces the earlier sums and does not add to them.
    void Fund(std::int64_t cents, std::int64_t gold)
    {
        RewardPlayer player = store->Load(id).value();
        player.moneyCents = cents;
        player.gold = gold;
        ASSERT_TRUE(store->Save(player));
    }
    // Body({}) passes a null, not an empty object, and update would throw on it; the check lets
    // such a call send the id alone.
    Json Body(Json fields) const
    {
        Json body = {{"userID", id}};
        if (fields.is_object()) body.update(fields);
        return body;
    }
    static Json Record(const RewardAnswer& answer)
    {
        EXPECT_EQ(answer.tips, "");
        return answer.record;
    }
    RewardPlayer Player() { return store->Load(id).value(); }
    // An order without its seconds left, which run down between two answers.
    static Json Steady(Json order)
    {
        order.erase("surplus");
        return order;
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    // Declared after the folder and before the answers that refer to it, so on teardown the
    // answers go first, then the store, then the folder.
    std::unique_ptr<RewardStore> store;
    std::unique_ptr<OverseasAnswers> answers;
    std::int64_t id = 0;
};

TEST_F(OverseasAnswersTest, ACashOrderTakesTheCostThenWalksItsStepsUntilPaid)
{
    Fund(150, 0);
    const Json submitted = Record(answers->BCash(Body({{"operateType", 0}, {"account", "acc"}, {"cashId", 101}})));
    // 150 cents less the offer's 100 leaves 0.5.
    EXPECT_DOUBLE_EQ(submitted["sumCash"].get<double>(), 0.5);
    EXPECT_EQ(submitted["order"]["cashId"], 101);
    EXPECT_EQ(submitted["order"]["id"], 1);
    EXPECT_EQ(submitted["order"]["ad"], StepVideos()[0]);
    EXPECT_EQ(submitted["order"]["type"], 0);
    EXPECT_GT(submitted["order"]["surplus"], 0);

    EXPECT_EQ(answers->BCash(Body({{"operateType", 0}, {"account", "acc"}, {"cashId", 101}})).tips,
              "TIPS:This offer already has an order");
    EXPECT_EQ(Steady(Record(answers->BCash(Body({{"operateType", 2}, {"cashId", 101}})))["order"]), Steady(submitted["order"]));

    // Submitting puts the order on step 1, so this loop asks for step 2 up to the last. One more
    // call after it pays the order and turns type from 0 to 4.
    for (std::size_t step = 2; step <= StepVideos().size(); ++step) {
        const Json next = Record(answers->BCash(Body({{"operateType", 3}, {"cashId", 101}})));
        EXPECT_EQ(next["order"]["id"], step);
        EXPECT_EQ(next["order"]["type"], 0);
    }
    const Json paid = Record(answers->BCash(Body({{"operateType", 3}, {"cashId", 101}})));
    EXPECT_EQ(paid["order"]["type"], 4);
    EXPECT_EQ(paid["order"]["surplus"], 0);
    // A paid order is no longer running: a further step answers no order.
    EXPECT_FALSE(Record(answers->BCash(Body({{"operateType", 3}, {"cashId", 101}}))).contains("order"));
}

TEST_F(OverseasAnswersTest, RefusedOrdersAndPayoutsTakeNothing)
{
    Fund(300, 20000);
    struct Case {
        Json fields;
        const char* tips;
    };
    // With operateType 4, cashId is not an offer: 0 hands in the address and other values name a
    // step, so 9 fails as an unknown step.
    const Case orders[] = {
        {{{"operateType", 0}, {"account", "a"}, {"cashId", 999}}, "TIPS:This offer does not exist"},
        {{{"operateType", 0}, {"account", ""}, {"cashId", 101}}, "TIPS:Please fill in the account"},
        {{{"operateType", 0}, {"account", "a"}, {"cashId", 102}}, "TIPS:Not enough balance"},
        {{{"operateType", 4}, {"cashId", 0}, {"addr", "street"}, {"name", ""}, {"phoneNum", "1"}},
         "TIPS:Please fill in the address, the name and the phone number"},
        {{{"operateType", 4}, {"cashId", 9}}, "TIPS:This step does not exist"},
    };
    for (const Case& c : orders) {
        SCOPED_TRACE(c.fields.dump());
        EXPECT_EQ(answers->BCash(Body(c.fields)).tips, c.tips);
    }
    struct Payout {
        Json fields;
        int result;
    };
    // Payouts refuse with a result code and leave tips empty: 4 for an offer that is not
    // automatic, 2 for a missing account, 3 for a balance too small. Offer 102 costs 500 cents,
    // which 300 do not cover.
    const Payout payouts[] = {
        {{{"account", "a"}, {"payeeName", "n"}, {"cashId", 101}}, 4},   // not an automatic offer
        {{{"account", ""}, {"payeeName", "n"}, {"cashId", 102}}, 2},
        {{{"account", "a"}, {"payeeName", "n"}, {"cashId", 103}}, 3},
        {{{"account", "a"}, {"payeeName", "n"}, {"cashId", 202}}, 3},
    };
    for (const Payout& p : payouts) {
        SCOPED_TRACE(p.fields.dump());
        const Json reply = Record(answers->BPayment(Body(p.fields)));
        EXPECT_EQ(reply["result"], p.result);
        EXPECT_NE(reply["tip"], "");
        EXPECT_FALSE(reply.contains("order"));
    }
    EXPECT_EQ(Player().moneyCents, 300);
    EXPECT_EQ(Player().gold, 20000);

    const Json paid = Record(answers->BPayment(Body({{"account", "a"}, {"payeeName", "n"}, {"cashId", 201}})));
    EXPECT_EQ(paid["result"], 4);  // a gold offer that is not automatic
    const Json done = Record(answers->BPayment(Body({{"account", "a"}, {"payeeName", "n"}, {"cashId", 102}, {"payType", 1}})));
    EXPECT_EQ(done["result"], 3);
    // 600 cents now cover the 500 of offer 102 and leave 1.0. The order comes back with type 4 at
    // once, without the steps a BCash order walks.
    Fund(600, 0);
    const Json success = Record(answers->BPayment(Body({{"account", "a"}, {"payeeName", "n"}, {"cashId", 102}})));
    EXPECT_EQ(success["result"], 1);
    EXPECT_EQ(success["order"]["type"], 4);
    EXPECT_DOUBLE_EQ(success["sumCash"].get<double>(), 1.0);
}

TEST_F(OverseasAnswersTest, WheelPrizesAndMilestoneBoxesAreClaimedOnce)
{
    // Running totals of what the claims should have paid: a sector with bonusType 1 adds cents to
    // money, any other adds to gold.
    std::int64_t money = 0;
    std::int64_t gold = 0;
    for (int draw = 1; draw <= 3; ++draw) {
        const Json spun = Record(answers->TurnTable(Body({})));
        EXPECT_EQ(spun["surplusTurntableNum"], NewPlayerSpins - draw);
        const int area = spun["areaId"];
        ASSERT_GE(area, 1);
        ASSERT_LE(area, 6);
        // Areas count from 1 and the sectors from 0. The expected prize is looked up from the area
        // the answer names, so the test holds wherever the wheel stops.
        const WheelSector& sector = WheelSectors()[static_cast<std::size_t>(area - 1)];
        EXPECT_EQ(spun["bonusType"], sector.bonusType);
        EXPECT_DOUBLE_EQ(spun["bonusNum"].get<double>(), Amount(sector.bonusType, sector.amount));
        (sector.bonusType == 1 ? money : gold) += sector.amount;
        const Json claimed = Record(answers->ReceiveReward(Body({{"id", 0}, {"operateType", 5}})));
        EXPECT_DOUBLE_EQ(claimed["sumCash"].get<double>(), Money(money));
        EXPECT_EQ(claimed["currentGold"], gold);
        EXPECT_EQ(answers->ReceiveReward(Body({{"id", 0}, {"operateType", 5}})).tips, "TIPS:There is nothing to claim");
    }
    EXPECT_EQ(answers->ReceiveReward(Body({{"id", 6}, {"operateType", 7}})).tips, "TIPS:This box cannot be opened yet");
    const Json opened = Record(answers->ReceiveReward(Body({{"id", 3}, {"operateType", 7}})));
    EXPECT_DOUBLE_EQ(opened["bonusNum"].get<double>(), 0.2);
    EXPECT_EQ(opened["ExtraReward"]["state"], 0);
    // Opening the box showed 0.2 with state 0; this call takes it and sets state 1. The balance
    // rises by 20 cents for the two calls together.
    const Json prize = Record(answers->ReceiveReward(Body({{"id", 3}, {"operateType", 6}})));
    EXPECT_EQ(prize["ExtraReward"], (Json{{"id", 3}, {"state", 1}, {"reward", 0.2}}));
    EXPECT_DOUBLE_EQ(prize["sumCash"].get<double>(), Money(money + 20));
    EXPECT_EQ(answers->ReceiveReward(Body({{"id", 3}, {"operateType", 7}})).tips, "TIPS:This box cannot be opened yet");
}

TEST_F(OverseasAnswersTest, BubbleCardsPayOnceAndAFullBoardPaysItsBonusOnce)
{
    const Json board = Record(answers->InitModel(Body({{"operateType", 1}, {"language", 2}})));
    ASSERT_EQ(board["bubblePage"].size(), BoardCards().size());
    for (const Json& method : board["payTypePage"]) EXPECT_EQ(method["countryId"], 2);
    EXPECT_EQ(answers->ReceiveReward(Body({{"id", 1}, {"operateType", 4}})).tips, "TIPS:The board is not finished");
    for (const Json& card : board["bubblePage"]) {
        const Json claimed = Record(answers->ReceiveReward(Body({{"id", card["id"]}, {"operateType", 3}})));
        EXPECT_EQ(claimed["model"]["status"], 1);
        EXPECT_EQ(answers->ReceiveReward(Body({{"id", card["id"]}, {"operateType", 3}})).tips,
                  "TIPS:This card cannot be claimed");
    }
    // Read after the cards have paid, so the difference is the board bonus alone.
    const std::int64_t before = Player().moneyCents;
    EXPECT_EQ(Record(answers->ReceiveReward(Body({{"id", 0}, {"operateType", 4}})))["bonusNum"], Money(BoardBonusCents));
    EXPECT_EQ(Player().moneyCents, before + BoardBonusCents);
    EXPECT_EQ(answers->ReceiveReward(Body({{"id", 0}, {"operateType", 4}})).tips, "TIPS:The board is not finished");

    const Json dealt = Record(answers->InitModel(Body({{"operateType", 3}})));
    for (const Json& card : dealt["bubblePage"]) EXPECT_EQ(card["status"], 0);
    // Before login (no player) the templates still come, with a board to show.
    const Json guest = Record(answers->InitModel(Json{{"userID", 0}, {"operateType", 4}, {"language", 0}}));
    EXPECT_EQ(guest["userId"], 0);
    EXPECT_EQ(guest["countryPage"].size(), 3u);
}

TEST_F(OverseasAnswersTest, AGamePassOffersMoneyThatOneClaimTakes)
{
    const Json offered = Record(answers->GamePass(Body({})));
    const double amount = offered["unclaimedRed"];
    EXPECT_GT(amount, 0.0);
    // The player had no money before, so the whole balance equals the amount offered.
    EXPECT_DOUBLE_EQ(Record(answers->ReceiveReward(Body({{"id", 0}, {"operateType", 1}})))["sumCash"].get<double>(), amount);
    EXPECT_EQ(answers->ReceiveReward(Body({{"id", 0}, {"operateType", 1}})).tips, "TIPS:There is nothing to claim");
    EXPECT_EQ(answers->GamePass(Json{{"userID", id + 5}}).tips, TipsNoPlayer);
}

TEST_F(OverseasAnswersTest, ThePhonePrizeMovesByStepAndTakesItsAddress)
{
    // Before any phone step, reading the prize succeeds without an order, while sending an address
    // is refused.
    EXPECT_FALSE(Record(answers->BCash(Body({{"operateType", 5}, {"cashId", 0}}))).contains("order"));
    EXPECT_EQ(answers->BCash(Body({{"operateType", 4}, {"cashId", 0}, {"addr", "a"}, {"name", "n"}, {"phoneNum", "1"}})).tips,
              "TIPS:There is no phone prize to send");
    // The step is named, not counted: cashId 2 goes straight to step 2, whose video sits at index
    // 1.
    const Json step = Record(answers->BCash(Body({{"operateType", 4}, {"cashId", 2}})));
    EXPECT_EQ(step["order"]["id"], 2);
    EXPECT_EQ(step["order"]["type"], 1);
    EXPECT_EQ(step["order"]["ad"], PhoneStepVideos()[1]);
    // Saving the address leaves the answered order as it was apart from the seconds; hasAddress on
    // the stored order is what shows it, and step 2 still stands.
    const Json addressed = Record(answers->BCash(Body({{"operateType", 4}, {"cashId", 0}, {"addr", "a"}, {"name", "n"}, {"phoneNum", "1"}})));
    EXPECT_EQ(Steady(addressed["order"]), Steady(step["order"]));
    EXPECT_TRUE(Player().orders.at(0).hasAddress);
    EXPECT_EQ(Record(answers->BCash(Body({{"operateType", 5}, {"cashId", 2}})))["order"]["id"], 2);
}

} // namespace
} // namespace services
