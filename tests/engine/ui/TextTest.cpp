/*
 * Checks text layout through the pieces that Layout returns, and drawing through the rendered
 * pixels. Layout gets its box size directly, so most tests here need no Frame. Expected positions
 * come from the renderer's own MeasureText, which keeps them independent of the font's exact
 * metrics. The last test draws a whole panel and reads the image back.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

class TextTest : public testing_support::UiStage {
protected:
    // Sets size 24, which the MeasureText calls below must repeat to give comparable widths.
    engine::Text& MakeText(engine::SceneObject& parent, engine::Rect at, std::string value)
    {
        auto& text = MakeBox(parent, "label", at).AddComponent<engine::Text>();
        text.text = std::move(value);
        text.fontSize = 24;
        return text;
    }

    // Distinct top offsets of the laid-out pieces: one per line.
    static std::set<float> LineTops(const std::vector<engine::Text::Placed>& placed)
    {
        // The set merges equal offsets, so several pieces on one line count once.
        std::set<float> tops;
        for (const auto& piece : placed) tops.insert(piece.offset.y);
        return tops;
    }
};

TEST_F(TextTest, WrapsAtTheRectWidthOrNotAtAll)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Text& text = MakeText(canvas.Object(), {0, 0, 120, 200}, "one two three four five");
    EXPECT_GT(LineTops(text.Layout(*renderer, {120, 200}, 1)).size(), 1u);
    for (const auto& piece : text.Layout(*renderer, {120, 200}, 1)) {
        // Allows one font size beyond the box width of 120.
        EXPECT_LE(piece.offset.x + renderer->MeasureText(piece.text, {.fontSize = 24}).x, 120 + 24) << piece.text;
    }
    text.wrap = false;
    EXPECT_EQ(LineTops(text.Layout(*renderer, {120, 200}, 1)).size(), 1u);
    // An explicit line break still counts with wrapping off; the box is wide enough that nothing
    // else could split the text.
    text.text = "第一行\nsecond";
    EXPECT_EQ(LineTops(text.Layout(*renderer, {600, 200}, 1)).size(), 2u);
    text.wrap = true;
    // There are no spaces here, so breaks must fall between characters. Thirteen of them at about
    // 24 each need some 312, over three times the width of 100.
    text.text = "中文文字会在任何字之间换行";
    EXPECT_GT(LineTops(text.Layout(*renderer, {100, 400}, 1)).size(), 2u);
}

TEST_F(TextTest, AlignsOnBothAxes)
{
    struct Case {
        engine::TextAnchor anchor;
        float expectedLeftShare;          // of the free width
        float expectedTopShare;           // of the free height
    };
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, 0, 0},
        {engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {engine::TextAnchor::LowerRight, 1, 1},
        {engine::TextAnchor::UpperRight, 1, 0},
    };
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Text& text = MakeText(canvas.Object(), {0, 0, 400, 200}, "Hi");
    // The free space is the box less this size. MiddleCenter puts half of it before the text and
    // LowerRight all of it, on both axes.
    const engine::Vector2 measured = renderer->MeasureText("Hi", {.fontSize = 24});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text.alignment = c.anchor;
        const auto& placed = text.Layout(*renderer, {400, 200}, 1);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_NEAR(placed[0].offset.x, (400 - measured.x) * c.expectedLeftShare, 1);
        EXPECT_NEAR(placed[0].offset.y, (200 - measured.y) * c.expectedTopShare, 1);
    }
}

TEST_F(TextTest, RichRunsFollowEachOtherAndBestFitShrinks)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Text& text = MakeText(canvas.Object(), {0, 0, 700, 100}, "<color=#FF0000>Red</color><size=48>Big</size>");
    const auto& placed = text.Layout(*renderer, {700, 100}, 1);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].color, (engine::Color{255, 0, 0, 255}));
    // The size tag wins over the component's 24. The second piece starts where "Red", measured at
    // 24, ends.
    EXPECT_EQ(placed[1].fontSize, 48);
    EXPECT_NEAR(placed[1].offset.x, renderer->MeasureText("Red", {.fontSize = 24}).x, 0.5f);

    text.text = "a long sentence that cannot fit in the small box at this size";
    text.fontSize = 40;
    text.bestFit = true;
    text.minFontSize = 8;
    // LaidOutSize reports the latest layout, so this call has to come first even though its result
    // is not used. Best fit may shrink the text from 40 down to 8 to get inside 200x60; half a
    // pixel is allowed for rounding.
    text.Layout(*renderer, {200, 60}, 1);
    EXPECT_LE(text.LaidOutSize().y, 60.5f);
    EXPECT_LE(text.LaidOutSize().x, 200.5f);
}

TEST_F(TextTest, ScreenshotOfAPanelWithChineseText)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& panel = MakeImage(canvas.Object(), "panel", {60, 300, 600, 500}, engine::Color{40, 60, 120, 255});
    MakeImage(panel.Object(), "header", {0, 0, 600, 90}, engine::Color{230, 170, 40, 255});
    engine::Text& title = MakeText(panel.Object(), {0, 0, 600, 90}, "<b>每日奖励</b>");
    title.fontSize = 44;
    title.alignment = engine::TextAnchor::MiddleCenter;
    engine::Text& body = MakeText(panel.Object(), {40, 120, 520, 250},
                                  "连续登录七天可获得<color=#FFD040>金币×500</color>和<size=34>三个道具</size>。"
                                  " Log in seven days in a row for a <b>bonus</b>!");
    body.fontSize = 28;
    engine::Image& button = MakeImage(panel.Object(), "button", {170, 390, 260, 80}, engine::Color{60, 180, 80, 255});
    engine::Text& label = MakeText(button.Object(), {0, 0, 260, 80}, "领取");
    label.fontSize = 36;
    label.alignment = engine::TextAnchor::MiddleCenter;
    Frame();

    testing_support::TempFolder folder;
    const std::filesystem::path shot = folder.Path() / "panel.png";
    ASSERT_TRUE(renderer->SaveScreenshot(shot));
    // Shows only that an image of some substance was written; the pixels are checked below.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // Somewhere in the title band the glyphs differ from the plain header colour.
    int titlePixels = 0;
    // The header covers y 300 to 390, so row 345 is its middle, where the centred title lies. The
    // x range is centred on 360, the middle of the panel. A single differing sample is enough,
    // which leaves glyph shapes open.
    for (int x = 200; x < 520; x += 2) {
        if (Pixel(x, 345) != (engine::Color{230, 170, 40, 255})) ++titlePixels;
    }
    EXPECT_GT(titlePixels, 0);
}
