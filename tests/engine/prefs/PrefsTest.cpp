/*
 * Drives the static Prefs facade against its built-in in-memory store, then against Preferences
 * stores that a test creates and installs with Use. The tests write through the facade and read
 * back through it, the store itself, or a second store opened on the same file. The store in use
 * is shared state, so a test that installs its own has to detach it before that store is
 * destroyed.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/Preferences.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Prefs;

// The facade is process-wide: every test starts and ends on a clean built-in store.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Detach first: DeleteAll clears just the store in use, so the other order could leave the
        // built-in keys behind for the next test.
        Prefs::Use(nullptr);
        Prefs::DeleteAll();
    }
    void TearDown() override
    {
        Prefs::Use(nullptr);
        Prefs::DeleteAll();
    }
};

TEST_F(PrefsTest, CallsBeforeStartUpGoToAnInMemoryStore)
{
    EXPECT_FALSE(Prefs::Current().IsPersistent());
    Prefs::SetInt("early", 3);
    EXPECT_EQ(Prefs::GetInt("early"), 3);
    // Save reports false here because an in-memory store has nowhere to write.
    EXPECT_FALSE(Prefs::Save());
}

TEST_F(PrefsTest, EveryCallGoesToTheStoreInUse)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        engine::Preferences store(file);
        Prefs::Use(&store);
        EXPECT_EQ(&Prefs::Current(), &store);
        Prefs::SetInt("int", 1);
        Prefs::SetFloat("float", 2.5f);
        Prefs::SetString("string", "three");
        Prefs::SetString("gone", "soon");
        Prefs::DeleteKey("gone");
        EXPECT_TRUE(Prefs::HasKey("int"));
        EXPECT_FALSE(Prefs::HasKey("gone"));
        EXPECT_EQ(Prefs::GetInt("int"), 1);
        EXPECT_EQ(Prefs::GetFloat("float"), 2.5f);
        EXPECT_EQ(Prefs::GetString("string"), "three");
        EXPECT_EQ(Prefs::GetInt("string", -1), -1);   // the store's type rule holds through the facade
        EXPECT_EQ(Prefs::GetFloat("missing", 0.5f), 0.5f);
        EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
        EXPECT_TRUE(Prefs::Save());
        // Must come before the closing brace, which destroys the store the facade points at.
        Prefs::Use(nullptr);
        EXPECT_FALSE(Prefs::HasKey("int"));   // back on the built-in store
    }
    // The first store is gone by now, so these values can come only from the file.
    const engine::Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("int"), 1);
    EXPECT_EQ(reopened.GetFloat("float"), 2.5f);
    EXPECT_EQ(reopened.GetString("string"), "three");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(PrefsTest, DeleteAllClearsOnlyTheStoreInUse)
{
    Prefs::SetInt("built-in", 1);
    const auto store = engine::Preferences::InMemory();
    store->SetInt("a", 1);
    Prefs::Use(store.get());
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::GetInt("built-in"), 1);
}

} // namespace
