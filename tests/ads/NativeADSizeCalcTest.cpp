/*
 * Checks how the native ad placeholder of a live scene is turned into a rectangle in screen
 * pixels. The screen size is set first, the calculator is then taken from the current world, and
 * its placeholder is moved before anything is measured. The numeric tests compare the results with
 * fixed values, and the last one draws the placeholder and compares the rectangle with real
 * pixels. Screen size is global state, so each test holds a guard that restores it.
 */
#include "ads/NativeADSizeCalc.h"

#include "engine/core/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/LogCapture.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

#include <string>

using VeskGames::ad::NativeADSizeCalc;

namespace {

// The screen size for one test, put back afterwards.
struct ScreenSize {
    // The initialiser list reads the old size before the body overwrites it. Swapping the two
    // would make the destructor restore the test's own size.
    ScreenSize(int width, int height) : oldWidth(engine::Screen::Width()), oldHeight(engine::Screen::Height())
    {
        engine::Screen::SetSize(width, height);
    }
    // Where the guard is declared before the world, it is destroyed after it, so that world sees
    // one screen size for its whole life.
    ~ScreenSize() { engine::Screen::SetSize(oldWidth, oldHeight); }
    int oldWidth;
    int oldHeight;
};

// The calculator of the current world with its placeholder moved by offset canvas units; null
// when either is missing.
NativeADSizeCalc* PlacedCalc(engine::Vector2 offset)
{
    NativeADSizeCalc* calc = NativeADSizeCalc::Instance();
    engine::RectTransform* rect = calc ? calc->adRect.Get() : nullptr;
    if (!rect) return nullptr;
    rect->anchoredPosition = offset;
    return calc;
}

} // namespace

TEST(NativeADSizeCalcTest, TheTemplateMatchesItsScalerToTheScreenShape)
{
    struct Case {
        int width, height;
        float match;
    };
    // The width divided by the height is 0.5625 in the first case and 0.75 in the second, which
    // fall on different sides of the switch from 0 to 1.
    const Case cases[] = {{1080, 1920, 0}, {1080, 1440, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ScreenSize screen(c.width, c.height);
        engine::World world;
        NativeADSizeCalc* calc = NativeADSizeCalc::Instance();
        ASSERT_NE(calc, nullptr);
        EXPECT_EQ(NativeADSizeCalc::Instance(), calc);
        const engine::CanvasScaler* scaler = calc->canvasScaler.Get();
        // A missing scaler reads as -1, which equals neither expected value, so the check fails
        // without following a null pointer.
        const float match = scaler ? scaler->matchWidthOrHeight : -1.0F;
        EXPECT_EQ(match, c.match);
    }
}

TEST(NativeADSizeCalcTest, ThePlaceholderIsMeasuredInScreenPixels)
{
    struct Case {
        const char* name;
        engine::Vector2 offset;  // canvas units from the centre, y up
        // All in screen pixels, with top counted downwards from the upper edge of the screen.
        int width, height, left, top, centredTop100;
    };
    // 1080x1920 over the 720x1280 layout: 1.5 screen pixels per canvas unit.
    const Case cases[] = {
        {"centred", {0, 0}, 450, 375, 315, 773, 885},
        {"lower", {0, -300}, 450, 375, 315, 1223, 1335},
        {"right", {100, 0}, 450, 375, 165, 773, 885},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenSize screen(1080, 1920);
        engine::World world;
        NativeADSizeCalc* calc = PlacedCalc(c.offset);
        ASSERT_NE(calc, nullptr);
        EXPECT_EQ(calc->GetNaiveWidth(), c.width);
        EXPECT_EQ(calc->GetNativeHeight(), c.height);
        // For the centred case, half of 1080 less half of 450 is 540 - 225 = 315.
        EXPECT_EQ(calc->GetNativeLeft(), c.left);
        // For the lower case, 300 units down are 450 pixels, so the centred top of 773 becomes
        // 1223.
        EXPECT_EQ(calc->GetNativeTop(), c.top);
        EXPECT_EQ(calc->GetNaiveWidth(200), 300);
        // The argument here is already in pixels, and the result is centred on the screen wherever
        // the placeholder is: (1080 - 900) / 2 = 90.
        EXPECT_EQ(calc->GetNativeLeft(900), 90);
        // The height is in canvas units, so 100 becomes 150 pixels. Centred, that gives 960 - 75 =
        // 885.
        EXPECT_EQ(calc->GetNativeTop(100), c.centredTop100);
    }
}

TEST(NativeADSizeCalcTest, APlaceholderOffScreenIsLoggedAndStillMeasured)
{
    testing_support::LogCapture log;
    // The last check looks for the error message, so logging has to be on whatever ran before.
    engine::Log::SetEnabled(true);
    ScreenSize screen(1080, 1920);
    engine::World world;
    NativeADSizeCalc* calc = PlacedCalc({0, 2000});
    ASSERT_NE(calc, nullptr);
    // 2000 units are 3000 pixels above the centre at 960, which makes 3960. The 187 is half of the
    // 375 pixel height, rounded down.
    EXPECT_EQ(calc->GetNativeTop(), 1920 - 3960 - 187);  // the point is 3960 px up
    EXPECT_EQ(calc->GetNativeLeft(), 315);
    EXPECT_TRUE(log.HasError({"原生的播放位置可能有误！请及时修复"}));
}

// GoogleTest does not let one suite mix TEST and TEST_F, so the tests that need the drawing stage
// have a suite name of their own.
class NativeADSizeCalcPictureTest : public testing_support::UiStage {};

// The drawn placeholder covers the rectangle the geometry hands the ad view.
TEST_F(NativeADSizeCalcPictureTest, TheMeasuredRectCoversTheDrawnPlaceholder)
{
    ScreenSize screen(1080, 1920);
    NativeADSizeCalc* calc = PlacedCalc({0, -300});
    ASSERT_NE(calc, nullptr);
    const engine::Color slot{230, 120, 40, 255};
    // The placeholder gets a flat colour so that a pixel can be compared for exact equality.
    world.Find("NativeADSizeCalc/ADRect")->AddComponent<engine::Image>().color = slot;
    Frame();
    ASSERT_TRUE(renderer->SaveScreenshot("/tmp/adfacade-native-placeholder.png"));
    // Back from screen pixels to the 720x1280 picture: two thirds.
    const int left = calc->GetNativeLeft() * 2 / 3;
    // The measured top of 1223 becomes 815 in the picture; integer division drops the fraction.
    const int top = calc->GetNativeTop() * 2 / 3;
    const int right = (calc->GetNativeLeft() + calc->GetNaiveWidth()) * 2 / 3;
    const int bottom = (calc->GetNativeTop() + calc->GetNativeHeight()) * 2 / 3;
    struct Probe {
        int x, y;
        bool inside;
    };
    // The points lie two pixels inside or three outside the edges, never on them, so the rounding
    // above cannot flip a result.
    const Probe probes[] = {{left + 2, top + 2, true},       {right - 2, bottom - 2, true}, {(left + right) / 2, (top + bottom) / 2, true},
                            {left - 3, top + 10, false},     {right + 3, top + 10, false},  {left + 10, top - 3, false},
                            {left + 10, bottom + 3, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(Pixel(p.x, p.y) == slot, p.inside);
    }
}
