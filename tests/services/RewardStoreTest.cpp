/*
 * Exercises the reward store on real files in a temporary folder. A test opens a store, gets a
 * player's id from FindOrCreate, edits its own copy of what Load returns and hands it back with
 * Save, so an edit that was not saved never shows up in a later Load. The checks cover three
 * promises: saved state survives closing and reopening, a failing Save changes nothing, and an
 * unreadable file is moved aside instead of blocking the start.
 */
#include "services/RewardStore.h"

#include "engine/files/FileUtil.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace services {
namespace {

// Fields not named here keep their defaults, which is why a new player is expected to load with
// moneyCents 0.
RewardPlayer Fresh() { return {.spinsLeft = 10, .bubblesLeft = 20, .language = 2, .createdMs = 5, .updatedMs = 5}; }

TEST(RewardStoreTest, APlayerIsFoundByItsDeviceKeyAndKeepsItsWholeStateAcrossReopening)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    // Declared outside the block because the reopened store must look up the same player after the
    // first store is gone.
    std::int64_t id = 0;
    {
        std::unique_ptr<RewardStore> store = RewardStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        // A failed creation becomes 0 here, which the next check rejects because real ids are
        // positive.
        id = store->FindOrCreate("key-a", Fresh()).value_or(0);
        ASSERT_GT(id, 0);
        EXPECT_EQ(store->FindOrCreate("key-a", Fresh()), id);
        EXPECT_NE(store->FindOrCreate("key-b", Fresh()), id);

        RewardPlayer player = store->Load(id).value();
        EXPECT_EQ(player.moneyCents, 0);
        EXPECT_EQ(player.language, 2);
        player.moneyCents = 1234;
        player.gold = 99;
        // The apostrophe in the uuid checks that text holding SQL's own quote character comes back
        // unchanged.
        player.orders.push_back({.id = 1, .kind = OrderKind::Phone, .cashId = 0, .step = 2, .adLeft = 3, .type = 1,
                                 .amountCents = 0, .uuid = "u'1", .createdMs = 7, .stepStartMs = 8, .hasAddress = true});
        player.cards.push_back({1, 2, 50, 1});
        player.draws.push_back({4, 2, 500, 9});
        player.openedBoxes.push_back(3);
        player.pending.push_back({5, 4, 2, 500});
        ASSERT_TRUE(store->Save(player));
    }
    // The first store was destroyed at the end of the block, so everything read from here on comes
    // from the folder.
    std::unique_ptr<RewardStore> reopened = RewardStore::Open(folder.Path());
    ASSERT_NE(reopened, nullptr);
    const RewardPlayer loaded = reopened->Load(id).value();
    EXPECT_EQ(loaded.moneyCents, 1234);
    EXPECT_EQ(loaded.gold, 99);
    ASSERT_EQ(loaded.orders.size(), 1u);
    EXPECT_EQ(loaded.orders[0].uuid, "u'1");
    EXPECT_EQ(loaded.orders[0].kind, OrderKind::Phone);
    EXPECT_TRUE(loaded.orders[0].hasAddress);
    ASSERT_EQ(loaded.cards.size(), 1u);
    EXPECT_EQ(loaded.cards[0].amount, 50);
    ASSERT_EQ(loaded.draws.size(), 1u);
    EXPECT_EQ(loaded.draws[0].areaId, 4);
    EXPECT_EQ(loaded.openedBoxes, std::vector<int>{3});
    ASSERT_NE(loaded.Pending(5), nullptr);
    EXPECT_EQ(loaded.Pending(5)->amount, 500);
    EXPECT_FALSE(reopened->Load(id + 100).has_value());
}

TEST(RewardStoreTest, ASaveThatFailsHalfWayLeavesTheStoredStateAsItWas)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<RewardStore> store = RewardStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    const std::int64_t id = store->FindOrCreate("key", Fresh()).value();
    RewardPlayer player = store->Load(id).value();
    player.moneyCents = 100;
    player.cards.push_back({1, 1, 5, 0});
    ASSERT_TRUE(store->Save(player));

    // The money is written first, then the second order breaks the order table's key.
    RewardPlayer broken = player;
    broken.moneyCents = 999;
    // With the cards cleared, a partly applied save would show up below as 0 stored cards instead
    // of 1.
    broken.cards.clear();
    broken.orders.push_back({.id = 1});
    broken.orders.push_back({.id = 1});
    EXPECT_FALSE(store->Save(broken));

    const RewardPlayer kept = store->Load(id).value();
    EXPECT_EQ(kept.moneyCents, 100);
    EXPECT_EQ(kept.cards.size(), 1u);
    EXPECT_TRUE(kept.orders.empty());
    RewardPlayer unknown = player;
    // Only one player was created, so the next id belongs to nobody and Save must refuse it.
    unknown.id = id + 1;
    EXPECT_FALSE(store->Save(unknown));
}

TEST(RewardStoreTest, AFileThatIsNotAStoreIsKeptAsideAndAFreshStoreStarts)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    const std::string text = "this is not a database file, only text long enough to be read as a header";
    std::filesystem::create_directories(folder / "store");
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "store" / "reward.db", text));

    std::unique_ptr<RewardStore> store = RewardStore::Open(folder / "store");
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->FindOrCreate("key", Fresh()).value_or(0), 0);
    std::vector<std::string> kept;
    // The part of the name after the prefix is not fixed, so the file is found by prefix; exactly
    // one match with the original text shows it was kept unaltered.
    for (const std::string& name : testing_support::FolderEntries(folder / "store")) {
        if (name.starts_with("reward.db.corrupt-")) kept.push_back(name);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::FileUtil::ReadFile(folder / "store" / kept[0]), text);
}

} // namespace
} // namespace services
