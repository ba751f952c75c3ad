#include "game/screens/LevelEditorBase.h"

#include "game/core/ItemTable.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class LevelEditorBaseTest : public testing::Test {
protected:
    void SetUp() override { LevelEditorBase::Destroy(); }
    void TearDown() override { LevelEditorBase::Destroy(); }
};

TEST_F(LevelEditorBaseTest, TheTemplateIsMadeOnceWithTheCapFixedAndTheAuthoredItems)
{
    LevelEditorBase& settings = LevelEditorBase::CreateFromTemplate();
    EXPECT_EQ(LevelEditorBase::THIS, &settings);
    EXPECT_EQ(&LevelEditorBase::CreateFromTemplate(), &settings);
    EXPECT_EQ(settings.CapOfLife, 10);
    EXPECT_EQ(settings.RestLifePeriodSeconds(), 960.0f);
    EXPECT_EQ(settings.FirstGems, 20);
    EXPECT_EQ(settings.CostIfRefill, 12);
    EXPECT_EQ(settings.ExtraFailedMoves, 5);
    const std::optional<ItemTable> authored = ItemTable::Load();
    ASSERT_TRUE(authored);
    EXPECT_EQ(settings.items.Items(), authored->Items());
}

TEST_F(LevelEditorBaseTest, ThePeriodAddsHoursMinutesAndSeconds)
{
    LevelEditorBase settings;
    settings.TotalTimeForRestLifeHours = 1.0f;
    settings.TotalTimeForRestLifeMin = 2.0f;
    settings.TotalTimeForRestLifeSec = 3.0f;
    EXPECT_EQ(settings.RestLifePeriodSeconds(), 3723.0f);
    EXPECT_EQ(settings.CapOfLife, 20);  // until it wakes
    settings.Awake();
    EXPECT_EQ(settings.CapOfLife, 10);
}

} // namespace
