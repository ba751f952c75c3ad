/*
 * Checks the toast from its sizing rule to its rendered picture. The fixture builds the toast in
 * code, keeps pointers to its box, label and rectangle, and advances time frame by frame to sample
 * their alpha. Around that, the tests pin down the single shared instance: a message during a
 * toast is dropped, a second instance does not replace the first, and the toast survives a scene
 * load.
 */
#include "framework/ui/TipsManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TipsManagerTest : public testing_support::UiStage {
protected:
    // Frames of FrameSeconds until about `seconds` have passed.
    void Run(double seconds)
    {
        // The small slack keeps rounding in the summed time from adding one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += FrameSeconds) Frame();
    }

    // The toast built in code, its box and its text.
    void MakeTips()
    {
        tips = &TipsManager::Create(world, renderer.get());
        box = tips->_tipsFather.Get();
        label = tips->_tips.Get();
        // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop before using null pointers.
        ASSERT_NE(box, nullptr);
        ASSERT_NE(label, nullptr);
        boxRect = box->Object().GetComponent<engine::RectTransform>();
        ASSERT_NE(boxRect, nullptr);
    }

    static float Alpha(const engine::Graphic& graphic) { return static_cast<float>(graphic.color.a) / 255.0f; }

    TipsManager* tips = nullptr;
    engine::Image* box = nullptr;
    engine::Text* label = nullptr;
    engine::RectTransform* boxRect = nullptr;
};

TEST_F(TipsManagerTest, BoxIsOneLineWhenTheTextFitsElseTwo)
{
    struct Case { int characters; int fontSize; float height; };
    // Width is characters times font size against a box of 900: 20 at 40 is 800 and fits, 23 at 40
    // is 920 and needs the second line. Empty text still gets one line, and the height stays at
    // two lines for 30 at 40, which is 1200.
    const Case cases[] = {
        {20, 40, 100},
        {30, 40, 200},
        {22, 40, 100},   // 880 of 900
        {23, 40, 200},
        {0, 40, 100},
        {5, 1000, 200},  // a font wider than the box steps once more, to two lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + " at " + std::to_string(c.fontSize));
        EXPECT_EQ(TipsManager::BoxHeightFor(std::string(static_cast<std::size_t>(c.characters), 'a'), c.fontSize),
                  c.height);
    }
    // Chinese characters count one each, whatever their bytes.
    EXPECT_EQ(TipsManager::BoxHeightFor("网络连接失败请稍后再试网络连接失败请稍后再试吧", 40), 200);
    // Eleven characters make 440 and fit. Counted as UTF-8 bytes they would be 33, or 1320, and
    // wrongly take two lines.
    EXPECT_EQ(TipsManager::BoxHeightFor("网络连接失败请稍后再试", 40), 100);
}

TEST_F(TipsManagerTest, ShowsFadesInHoldsAndFadesOut)
{
    ASSERT_NO_FATAL_FAILURE(MakeTips());
    EXPECT_FALSE(box->Object().IsActiveSelf());
    tips->ShowTips("Network error. Please try again later");
    EXPECT_TRUE(tips->IsPlaying());
    EXPECT_TRUE(box->Object().IsActiveSelf());
    EXPECT_EQ(label->text, "Network error. Please try again later");
    EXPECT_EQ(boxRect->sizeDelta.y, 200);   // 37 characters at 40 are wider than the box

    // By half a second both fades in are over and the toast is holding.
    Run(0.5);
    EXPECT_NEAR(Alpha(*box), TipsManager::BoxOpacity, 0.01);
    EXPECT_NEAR(Alpha(*label), 1, 0.01);
    Run(0.65);                          // 1.15 s: the box is fading, the text not yet
    // The bounds on both sides prove that the box is partway through its fade, neither still at
    // full opacity nor already gone.
    EXPECT_LT(Alpha(*box), TipsManager::BoxOpacity - 0.05);
    EXPECT_GT(Alpha(*box), 0.05);
    EXPECT_NEAR(Alpha(*label), 1, 0.01);
    EXPECT_TRUE(tips->IsPlaying());
    Run(0.25);                          // 1.4 s: gone
    EXPECT_FALSE(tips->IsPlaying());
    EXPECT_FALSE(box->Object().IsActiveSelf());
    EXPECT_EQ(Alpha(*label), 0);
}

TEST_F(TipsManagerTest, AMessageWhileOneIsShownIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(MakeTips());
    tips->ShowTips("first");
    Run(0.5);
    tips->ShowTips("second");
    EXPECT_EQ(label->text, "first");
    // This makes 1.4 s in all, the end of the first toast. A queued second message would be
    // playing now.
    Run(0.9);
    EXPECT_FALSE(tips->IsPlaying());
    EXPECT_EQ(label->text, "first");
    tips->ShowTips("third");            // once the first has gone a new one shows
    EXPECT_EQ(label->text, "third");
    EXPECT_TRUE(tips->IsPlaying());
}

TEST_F(TipsManagerTest, KeepsTheFirstInstanceAndSurvivesSceneLoads)
{
    // The next scene is empty, so a toast found after loading it can only be the one carried over.
    world.Scenes().Register("next", [](engine::World&) {});
    ASSERT_NO_FATAL_FAILURE(MakeTips());
    EXPECT_EQ(TipsManager::Instance(), tips);
    // A second one is created on purpose, and a frame passes before checking that the first is
    // still the instance.
    TipsManager::Create(world, renderer.get());
    Frame();
    EXPECT_EQ(TipsManager::Instance(), tips);
    ASSERT_TRUE(world.LoadScene("next"));
    Frame();
    ASSERT_EQ(TipsManager::Instance(), tips);
    EXPECT_TRUE(TipsManager::ShowTipsIfPresent("still here"));
    EXPECT_EQ(label->text, "still here");
}

TEST_F(TipsManagerTest, WithoutAnInstanceNoToastIsShown)
{
    testing_support::LogCapture log;
    EXPECT_EQ(TipsManager::Instance(), nullptr);
    EXPECT_FALSE(TipsManager::ShowTipsIfPresent("nobody sees this"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"No TipsManager", "nobody sees this"}));
}

TEST_F(TipsManagerTest, ABoxDestroyedMidToastDoesNotBlockTheNextOne)
{
    testing_support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(MakeTips());
    tips->ShowTips("first");
    // From here box points to an object being destroyed, so the rest of the test goes through tips
    // alone.
    world.Destroy(&box->Object());
    Run(0.1);
    tips->ShowTips("second");
    // Not playing means two things here: the interrupted toast no longer counts as running, and
    // the second could not start without its box.
    EXPECT_FALSE(tips->IsPlaying());
    EXPECT_TRUE(log.HasError({"no box or text", "second"}));
}

TEST_F(TipsManagerTest, ChineseToastLooksRight)
{
    ASSERT_NO_FATAL_FAILURE(MakeTips());
    engine::Canvas& canvas = MakeCanvas("backdrop");
    MakeImage(canvas.Object(), "panel", {60, 400, 600, 480}, {70, 120, 170, 255});
    tips->ShowTips("网络连接失败，请检查网络设置后稍后再试一次吧！");
    // Taken during the hold, when the alpha is steady, so the picture does not hang on the exact
    // frame.
    Run(0.5);
    EXPECT_TRUE(testing_support::MatchesReference(*renderer, "framework/ui/tips-chinese"));
}

} // namespace
