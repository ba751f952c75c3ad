/*
 * Checks the shared game settings: how the single instance is created, how its refill period is
 * computed and who owns it. CreateFromTemplate returns the existing instance or makes one and
 * publishes it through a static pointer. With a world that has the template, the instance is a
 * component on a persistent object and disappears with that world. Without one, usable settings
 * are still made.
 */
#include "game/screens/LevelEditorBase.h"

#include "tests/support/LogCapture.h"

#include "game/core/ItemTable.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class LevelEditorBaseTest : public testing::Test {
protected:
    // The instance is static and would outlive a test, so it is cleared on both sides: a test
    // neither inherits settings nor leaves them behind.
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
    // Built directly, so waking is a separate step here: 1 × 3600 + 2 × 60 + 3 = 3723 s, and the
    // cap stays at 20 until Awake sets it to 10.
    LevelEditorBase settings;
    settings.TotalTimeForRestLifeHours = 1.0f;
    settings.TotalTimeForRestLifeMin = 2.0f;
    settings.TotalTimeForRestLifeSec = 3.0f;
    EXPECT_EQ(settings.RestLifePeriodSeconds(), 3723.0f);
    EXPECT_EQ(settings.CapOfLife, 20);  // until it wakes
    settings.Awake();
    EXPECT_EQ(settings.CapOfLife, 10);
}

TEST_F(LevelEditorBaseTest, TheSettingsAreAPersistentObjectWhereTheWorldHasTheTemplate)
{
    struct Case {
        const char* name;
        bool withWorld;
        bool withTemplate;
        bool warns;
    };
    const Case cases[] = {
        {"no world", false, false, false},
        {"a world without the template", true, false, true},
        {"a world with the template", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<engine::World> world = c.withWorld ? std::make_unique<engine::World>() : nullptr;
        // A row may ask for the template only if it also has a world, since the world pointer is
        // null otherwise.
        if (c.withTemplate) LevelEditorBase::RegisterTemplate(world->Templates());
        testing_support::LogCapture log;
        LevelEditorBase& settings = LevelEditorBase::CreateFromTemplate();
        EXPECT_EQ(LevelEditorBase::THIS, &settings);
        EXPECT_EQ(settings.CapOfLife, 10);
        EXPECT_FALSE(settings.items.Empty());
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no template \"LevelEditorBase\""), c.warns);
        if (c.withTemplate) {
            engine::SceneObject* object = world->Find("LevelEditorBase");
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetComponent<LevelEditorBase>(), &settings);
            EXPECT_EQ(object->GetScene(), world->PersistentScene());
            // The world owns the settings object in this row, so settings and object must not be
            // used past this point.
            world.reset();
            EXPECT_EQ(LevelEditorBase::THIS, nullptr);  // gone with its world, never left dangling
        }
        // Without this the next row would get the same instance back and its own way of creating
        // one would go untested.
        LevelEditorBase::Destroy();
    }
}

} // namespace
