/*
 * Checks the manager that creates, hides, finds and deletes screens by tag. Opening a tag reads
 * its row in the config table, finds or makes the canvas, builds the template under it and records
 * the object; opening it again reuses that record. Records can go stale when a scene is replaced,
 * so many tests keep an object handle, which turns false once its object is destroyed. The manager
 * is a singleton, and the fixture disposes of it around each test.
 */
#include "game/screens/UiManager.h"

#include "tests/support/LogCapture.h"
#include "tests/support/UiSoundRecorder.h"
#include "tests/support/UiStage.h"

#include "game/screens/MenuCanvasTemplate.h"
#include "game/screens/UiBase.h"
#include "game/screens/UiConfig.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::UiSoundRecorder;
using Zelvor2::Ui::UiBase;
using Zelvor2::Ui::UiManager;
using Zelvor2::Ui::UiSound;
using Zelvor2::Ui::UiTag;

class UiManagerTest : public testing_support::UiStage {
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        {
            testing_support::LogCapture quiet;  // a second manager's table warnings, out of the captures
            UiManager::Instance().Dispose();
            (void)UiManager::Instance();
        }
        // Notice is the one screen with a template here, so every other tag stands for a screen
        // that cannot be built.
        world.Templates().Register("UiPrefabs/Notice", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().Stretch();
            root.AddComponent<UiBase>();
        });
        sounds = &world.CreateObject("SoundBase").AddComponent<UiSoundRecorder>();
        // Scene switches destroy ordinary objects; keeping this one leaves the raw pointer valid
        // for the whole test.
        world.DontDestroyOnLoad(sounds->Object());
    }
    void TearDown() override { UiManager::Instance().Dispose(); }

    // A scene that has (or lacks) the menu canvas.
    void RegisterScene(const std::string& name, bool withCanvas)
    {
        // The canvas is made when the scene loads, not when it is registered, so each load gets a
        // new one.
        world.Scenes().Register(name, [this, withCanvas](engine::World&) {
            if (withCanvas) MakeCanvas("CanvasMenu");
        });
    }
    void SwitchTo(const std::string& name)
    {
        ASSERT_TRUE(world.LoadScene(name));
        // The frame lets the switch finish, so objects of the old scene are gone before the test
        // looks at them.
        Frame();
    }

    UiSoundRecorder* sounds = nullptr;
};

TEST_F(UiManagerTest, OpeningTwiceGivesTheSameScreenAndSoundsOnlyWhenItWasHidden)
{
    engine::Canvas& canvas = MakeCanvas("CanvasMenu");
    UiManager& manager = UiManager::Instance();
    engine::SceneObject* first = manager.OpenUi(UiTag::Notice);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Notice");
    EXPECT_EQ(first->Parent(), &canvas.Object());
    EXPECT_EQ(manager.OpenUi(UiTag::Notice), first);
    // Inactive screens are included in this search, so a hidden duplicate would be found as well.
    EXPECT_EQ(world.FindObjectsOfType<UiBase>(true), std::vector<UiBase*>{first->GetComponent<UiBase>()});
    EXPECT_EQ(sounds->played, std::vector<UiSound>{UiSound::SwishIn});

    // Closing only hides the screen and keeps its record, so opening it again shows the same
    // object and plays a second opening sound.
    EXPECT_EQ(manager.CloseUi(UiTag::Notice), first);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(manager.GetUi(UiTag::Notice), first);
    EXPECT_EQ(manager.OpenUi(UiTag::Notice), first);
    EXPECT_TRUE(first->IsActiveInHierarchy());
    EXPECT_EQ(sounds->played, (std::vector<UiSound>{UiSound::SwishIn, UiSound::SwishIn}));
}

TEST_F(UiManagerTest, ATagNeverOpenedHasNothingToCloseFindOrDelete)
{
    MakeCanvas("CanvasMenu");
    testing_support::LogCapture log;
    // Asking about an unopened tag is a normal case: null comes back, no record is created and
    // nothing is logged.
    UiManager& manager = UiManager::Instance();
    EXPECT_EQ(manager.CloseUi(UiTag::MenuPause), nullptr);
    EXPECT_EQ(manager.GetUi(UiTag::MenuPause), nullptr);
    manager.DeleteUi(UiTag::MenuPause);
    EXPECT_TRUE(manager.Unique().empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(UiManagerTest, DeletingDestroysTheScreenAndTheNextOpenMakesANewOne)
{
    MakeCanvas("CanvasMenu");
    UiManager& manager = UiManager::Instance();
    const engine::ObjectHandle first = manager.OpenUi(UiTag::Notice);
    manager.DeleteUi(UiTag::Notice);
    // The record goes at once, while the object itself is checked only after a frame has run.
    EXPECT_EQ(manager.GetUi(UiTag::Notice), nullptr);
    Frame();
    EXPECT_FALSE(first);
    engine::SceneObject* second = manager.OpenUi(UiTag::Notice);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first == engine::ObjectHandle(second));
}

TEST_F(UiManagerTest, AScreenWhoseSceneHasGoneIsMadeAgainInTheNextScene)
{
    RegisterScene("map", true);
    RegisterScene("game", true);
    SwitchTo("map");
    UiManager& manager = UiManager::Instance();
    const engine::ObjectHandle onMap = manager.OpenUi(UiTag::Notice);
    ASSERT_TRUE(onMap);

    SwitchTo("game");  // no Dispose on the way: the record is stale
    // The object died with its scene although its record was never removed. Find and close must
    // therefore answer null, and open must build a new screen instead of returning the old
    // pointer.
    EXPECT_FALSE(onMap);
    EXPECT_EQ(manager.GetUi(UiTag::Notice), nullptr);
    EXPECT_EQ(manager.CloseUi(UiTag::Notice), nullptr);
    engine::SceneObject* inGame = manager.OpenUi(UiTag::Notice);
    ASSERT_NE(inGame, nullptr);
    EXPECT_TRUE(inGame->IsActiveInHierarchy());
    EXPECT_EQ(inGame->GetScene()->Name(), "game");
    EXPECT_EQ(inGame->Parent(), world.Find("CanvasMenu"));
}

TEST_F(UiManagerTest, TheCanvasIsFoundAgainOrMadeFromItsTemplateAfterASceneChange)
{
    Zelvor2::Ui::RegisterMenuCanvasTemplate(world.Templates());
    struct Case {
        const char* scene;
        bool hasCanvas;
    };
    const Case cases[] = {{"with a canvas", true}, {"without a canvas", false}};
    RegisterScene("start", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        RegisterScene(c.scene, c.hasCanvas);
        // Each row begins where a canvas exists, so the manager has already looked one up before
        // that canvas disappears with its scene.
        SwitchTo("start");
        UiManager& manager = UiManager::Instance();
        const engine::ObjectHandle before = manager.GetCanvas("CanvasMenu");
        ASSERT_TRUE(before);
        SwitchTo(c.scene);
        engine::SceneObject* after = manager.GetCanvas("CanvasMenu");
        ASSERT_NE(after, nullptr);
        EXPECT_FALSE(before);
        EXPECT_EQ(after->Name(), "CanvasMenu");
        EXPECT_EQ(after->Parent(), nullptr);
        // A canvas made from the template must belong to the current scene, just like one the
        // scene brought itself, and asking again must not make a second.
        EXPECT_EQ(after->GetScene()->Name(), c.scene);
        EXPECT_NE(after->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_EQ(manager.GetCanvas("CanvasMenu"), after);
    }
}

TEST_F(UiManagerTest, DisposeDestroysTheScreensAndTheNextManagerStartsEmpty)
{
    MakeCanvas("CanvasMenu");
    UiManager& old = UiManager::Instance();
    const engine::ObjectHandle screen = old.OpenUi(UiTag::Notice);
    // Capturing starts before Dispose, so it also takes in the warnings of the next manager. That
    // one loads the config again while the static table still holds its 13 rows, giving one
    // warning for each.
    testing_support::LogCapture log;
    old.Dispose();
    Frame();
    EXPECT_FALSE(screen);

    UiManager& fresh = UiManager::Instance();
    EXPECT_NE(&fresh, &old);
    EXPECT_TRUE(fresh.Unique().empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>(13, "It has existed"));
    EXPECT_EQ(Zelvor2::FrameWorks::UiConfig::GetData(UiTag::Notice)->TemplatesPath, "UiPrefabs/Notice");
    engine::SceneObject* again = fresh.OpenUi(UiTag::Notice);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Parent(), world.Find("CanvasMenu"));
}

TEST_F(UiManagerTest, AScreenThatCannotBeMadeIsLoggedAndNotRecorded)
{
    struct Case {
        const char* name;
        UiTag tag;
        bool withCanvas;
        const char* errorNames;
        const char* errorSays;
    };
    // The first row has a canvas but no screen template. The second has the screen template but no
    // canvas, and the fixture registers no canvas template to make one from.
    const Case cases[] = {
        {"no template", UiTag::MenuWin, true, "UiPrefabs/MenuWin", "missing"},
        {"no canvas and no canvas template", UiTag::Notice, false, "\"Prefabs/Canvas/CanvasMenu\"", "no canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* canvas = c.withCanvas ? &MakeCanvas("CanvasMenu").Object() : nullptr;
        testing_support::LogCapture log;
        UiManager& manager = UiManager::Instance();
        EXPECT_EQ(manager.OpenUi(c.tag), nullptr);
        EXPECT_EQ(manager.GetUi(c.tag), nullptr);
        EXPECT_FALSE(manager.Unique().contains(c.tag));
        EXPECT_TRUE(log.HasError({c.errorNames, c.errorSays})) << testing::PrintToString(log.Errors());
        // Removing the canvas and running a frame makes sure the second row really starts without
        // one.
        if (canvas) world.Destroy(canvas);
        Frame();
    }
    // The game goes on: a screen that can be made still opens.
    MakeCanvas("CanvasMenu");
    EXPECT_NE(UiManager::Instance().OpenUi(UiTag::Notice), nullptr);
}

TEST_F(UiManagerTest, QueuedActionsRunOneAtATimeOldestFirst)
{
    UiManager& manager = UiManager::Instance();
    std::vector<int> ran;
    manager.Dequeue();  // empty: nothing happens
    // Each Dequeue runs one action at most, inside the call. Of the last two calls the first runs
    // action 2 and the second finds the queue empty.
    manager.Enqueue([&] { ran.push_back(1); });
    manager.Enqueue([&] { ran.push_back(2); });
    manager.Dequeue();
    EXPECT_EQ(ran, std::vector<int>{1});
    manager.Dequeue();
    manager.Dequeue();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

} // namespace
