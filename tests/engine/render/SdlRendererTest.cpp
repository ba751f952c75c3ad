/*
 * Draws shapes, textures, quads and text through the Renderer interface and checks the result by
 * reading pixels back. The fixture opens a frame on a known background; a test draws, calls
 * EndFrame, and then probes single pixels or captures whole areas. Coordinates are in the 720 by
 * 1280 design space, offscreen and in a window alike. Failure paths are checked through the errors
 * collected by LogCapture, and screenshots go to a temporary folder.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/SoftwareWindowHints.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::TextAlign;
using engine::TextStyle;
using engine::Vector2;

// Opaque, with three different channel values, so swapped channels or a wrong blend show up in the
// probes.
constexpr Color Background{20, 30, 40, 255};
constexpr Color Red{255, 0, 0, 255};
constexpr Color Blue{0, 0, 255, 255};

using testing_support::ColorNear;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // The test info is null when no test is running, so create this object only inside a test.
        // The random number keeps two runs of the same test out of each other's folder.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("render-") + test->name() + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // A copy would delete the same folder a second time, and too early for the other owner.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

// Silences standard error and collects what is logged while alive.
class LogCapture {
public:
    LogCapture()
        : id(engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
              if (level == engine::LogLevel::Error) {
                  // The message arrives as a view, so its text is copied into a string that lasts
                  // beyond the call.
                  errors.emplace_back(message);
              }
          }))
    {
        engine::Log::SetStderrEnabled(false);
    }
    ~LogCapture()
    {
        // Runs before the members are destroyed, so no later message can reach a dead vector.
        engine::Log::RemoveListener(id);
        engine::Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;

private:
    // Declared after errors on purpose: members are built in declaration order, and the listener
    // registered while building this one appends to that vector.
    int id;
};

// Returns the area row by row from the top, so two captures of equal size can be compared element
// by element. Call it after EndFrame, as the tests here do.
std::vector<Color> Capture(Renderer& renderer, int left, int top, int width, int height)
{
    std::vector<Color> pixels;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            pixels.push_back(renderer.ReadPixel(x, y));
        }
    }
    return pixels;
}

// True as soon as one pixel is rejected by ColorNear, called with 8. An empty capture gives false,
// so a test that expects no change must make sure its area has some size.
bool AnyDiffers(const std::vector<Color>& pixels, Color from)
{
    return std::any_of(pixels.begin(), pixels.end(), [&](Color c) { return !ColorNear(c, from, 8); });
}

class SdlRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        renderer = engine::CreateOffscreenRenderer();
        ASSERT_NE(renderer, nullptr);
        // Leaves a frame open, so a test can draw at once but has to call EndFrame itself before
        // reading pixels.
        renderer->BeginFrame(Background);
    }

    std::unique_ptr<Renderer> renderer;
};

// One pixel to read and the colour it should have. The position is cut to whole numbers when it is
// read.
struct Probe {
    Vector2 at;
    Color expected;
};

void ExpectPixels(Renderer& renderer, std::initializer_list<Probe> probes)
{
    for (const Probe& probe : probes) {
        // Names the pixel in the failure message; without it a failure would point only at the
        // shared loop. The check does not stop at the first bad pixel, so one run shows all of
        // them.
        SCOPED_TRACE(testing::Message() << "pixel " << probe.at.x << "," << probe.at.y);
        EXPECT_TRUE(ColorNear(renderer.ReadPixel(static_cast<int>(probe.at.x), static_cast<int>(probe.at.y)),
                              probe.expected));
    }
}

TEST_F(SdlRendererTest, ClearFillsTheWholeFrameAndOutsideReadsTransparent)
{
    renderer->EndFrame();
    // 719 and 1279 are the last column and row; one step beyond, or a negative coordinate, reads
    // as transparent instead of failing.
    ExpectPixels(*renderer, {{{0, 0}, Background}, {{719, 1279}, Background}});
    EXPECT_EQ(renderer->ReadPixel(720, 0), Color::Transparent());
    EXPECT_EQ(renderer->ReadPixel(0, -1), Color::Transparent());
}

TEST_F(SdlRendererTest, ShapesCoverTheirInsideAndNotTheirOutside)
{
    renderer->FillRect({100, 100, 50, 40}, Red);
    renderer->FillCircle({400, 300}, 50, Blue);
    renderer->DrawRect({100, 500, 100, 100}, Red, 4);
    renderer->DrawCircle({400, 550}, 60, Blue, 6);
    renderer->FillRoundedRect({100, 800, 200, 100}, 30, Red);
    renderer->DrawLine({400, 800}, {600, 800}, Blue, 4);
    renderer->EndFrame();
    // Probes sit just either side of each edge. The filled rectangle ends before x = 150 and y =
    // 140. For the circle of radius 50, (437, 337) is about 52 from the centre, so it is outside
    // although it lies within the bounding box. On the rounded rectangle, (102, 802) is about 40
    // from the corner's centre at (130, 830), beyond the radius of 30, while (130, 801) is 29 away
    // and filled.
    ExpectPixels(*renderer, {
        {{100, 100}, Red}, {{149, 139}, Red}, {{150, 120}, Background}, {{120, 140}, Background},
        {{400, 300}, Blue}, {{400, 252}, Blue}, {{400, 246}, Background}, {{437, 337}, Background},
        {{101, 501}, Red}, {{198, 598}, Red}, {{150, 550}, Background}, {{95, 550}, Background},
        {{400, 492}, Blue}, {{400, 550}, Background}, {{400, 482}, Background},
        {{200, 850}, Red}, {{101, 850}, Red}, {{102, 802}, Background}, {{130, 801}, Red},
        {{500, 799}, Blue}, {{500, 800}, Blue}, {{500, 804}, Background}, {{395, 800}, Background},
    });
}

TEST_F(SdlRendererTest, PolygonFillsInEitherWinding)
{
    const Vector2 clockwise[] = {{100, 100}, {300, 100}, {200, 300}};
    const Vector2 counterClockwise[] = {{400, 300}, {600, 100}, {400, 100}};
    renderer->FillPolygon(clockwise, Red);
    renderer->FillPolygon(counterClockwise, Blue);
    renderer->EndFrame();
    // At y = 200 the first triangle spans x from 150 to 250, so 110 is outside. The second is
    // bounded by the line x + y = 700: (450, 150) adds up to 600 and is inside, (590, 290) to 880
    // and is not.
    ExpectPixels(*renderer, {
        {{200, 150}, Red}, {{110, 200}, Background},
        {{450, 150}, Blue}, {{590, 290}, Background},
    });
}

TEST_F(SdlRendererTest, TranslucentShapesBlendOverWhatIsBelow)
{
    renderer->FillRect({0, 0, 100, 100}, Color::White());
    renderer->FillRect({0, 0, 100, 100}, Color{0, 0, 0, 128});
    renderer->FillCircle({300, 300}, 40, Color{255, 255, 255, 128});
    renderer->EndFrame();
    // Black at 128 over white leaves 255 * 127 / 255 = 127. White at 128 over the background's red
    // gives 20 + 235 * 128 / 255, just under 138.
    ExpectPixels(*renderer, {
        {{50, 50}, {127, 127, 127, 255}},
        {{300, 300}, {137, 142, 147, 255}},
    });
}

TEST_F(SdlRendererTest, TextureIsScaledIntoItsDestinationAndTinted)
{
    // Two columns: white on the left, green on the right.
    const std::vector<std::uint8_t> pixels{
        255, 255, 255, 255, 0, 255, 0, 255,
        255, 255, 255, 255, 0, 255, 0, 255,
    };
    // Four bytes a pixel in red, green, blue, alpha order, so 2 by 2 pixels need 16 bytes.
    const std::shared_ptr<engine::Texture> texture = renderer->CreateTexture(2, 2, pixels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    renderer->DrawTexture(*texture, {100, 100, 200, 100}, {});
    renderer->DrawTexture(*texture, {100, 300, 200, 100}, {.tint = {255, 0, 0, 255}});
    renderer->DrawTexture(*texture, {100, 500, 200, 100}, {.flipX = true});
    renderer->DrawTexture(*texture, {100, 700, 200, 100}, {.tint = Color::White().WithAlpha(0.5f)});
    renderer->DrawTexture(*texture, {400, 100, 100, 100}, {.source = Rect{1, 0, 1, 2}});
    renderer->EndFrame();
    // Stretched to 200 wide, each column covers 100 pixels, so x = 110 is in the left one and x =
    // 290 in the right. The tint multiplies: green times red is black, while white becomes red.
    // With the source rectangle set, the green column alone fills the destination, from corner to
    // corner.
    ExpectPixels(*renderer, {
        {{110, 150}, Color::White()}, {{290, 150}, {0, 255, 0, 255}}, {{305, 150}, Background},
        {{110, 350}, Red}, {{290, 350}, {0, 0, 0, 255}},
        {{110, 550}, {0, 255, 0, 255}}, {{290, 550}, Color::White()},
        {{110, 750}, {138, 143, 148, 255}},
        {{410, 110}, {0, 255, 0, 255}}, {{490, 190}, {0, 255, 0, 255}},
    });
}

TEST_F(SdlRendererTest, PlainTextureDrawsAsItsTintedColourInsideTheClip)
{
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    const std::shared_ptr<engine::Texture> texture = renderer->CreateTexture(4, 4, white);
    ASSERT_NE(texture, nullptr);
    // Cuts the first texture, which spans x from 100 to 200, at x = 150. The second is drawn after
    // the clip is lifted and so shows at x = 150.
    renderer->SetClip(Rect{0, 0, 150, 1280});
    renderer->DrawTexture(*texture, {100, 100, 100, 50}, {.tint = Red});
    renderer->SetClip(std::nullopt);
    renderer->DrawTexture(*texture, {100, 300, 100, 50}, {.tint = Color::White().WithAlpha(0.5f)});
    renderer->EndFrame();
    ExpectPixels(*renderer, {
        {{100, 100}, Red}, {{149, 149}, Red}, {{150, 120}, Background}, {{120, 150}, Background},
        {{150, 325}, {138, 143, 148, 255}},
    });
}

TEST_F(SdlRendererTest, DrawingOrderHoldsBetweenOpaqueFillsAndOtherShapes)
{
    // Each later shape covers the earlier ones, whichever way each is drawn.
    renderer->FillCircle({200, 200}, 50, Blue);
    renderer->FillRect({200, 100, 100, 200}, Red);
    renderer->FillRect({250, 150, 100, 100}, Color{0, 0, 0, 128});
    renderer->FillCircle({400, 200}, 30, Blue);
    renderer->EndFrame();
    // (220, 200) lies in both the blue circle and the red rectangle, and the later rectangle wins.
    // At (260, 200) the half-transparent black darkens that red from 255 to 127. Grouping fills
    // apart from other shapes would break this order.
    ExpectPixels(*renderer, {
        {{180, 200}, Blue}, {{220, 200}, Red}, {{260, 200}, {127, 0, 0, 255}}, {{400, 200}, Blue},
    });
}

TEST_F(SdlRendererTest, QuadBlendsItsCornerColoursOrTintsATexture)
{
    using engine::QuadCorner;
    // A plain quad, red on its left edge and blue on its right.
    renderer->DrawTexturedQuad(nullptr, {{{{100, 100}, {}, Red}, {{300, 100}, {}, Blue},
                                          {{300, 200}, {}, Blue}, {{100, 200}, {}, Red}}});
    // A slanted quad over a two-column texture (white, green) showing only its right column, tinted.
    const std::vector<std::uint8_t> columns{
        255, 255, 255, 255, 0, 255, 0, 255,
        255, 255, 255, 255, 0, 255, 0, 255,
    };
    const std::shared_ptr<engine::Texture> texture = renderer->CreateTexture(2, 2, columns);
    ASSERT_NE(texture, nullptr);
    // A tint left on the texture by DrawTexture must not carry over.
    renderer->DrawTexture(*texture, {0, 0, 1, 1}, {.tint = {0, 0, 0, 10}});
    // White leaves the texture's colour alone, so this changes just the opacity.
    const Color half{255, 255, 255, 128};
    // Of two columns, 0.75 is the centre of the right one, so sampling from there to 1 takes in
    // none of the white column even when neighbouring texels are blended.
    renderer->DrawTexturedQuad(texture.get(), {{{{400, 400}, {0.75f, 0}, half}, {{600, 450}, {1, 0}, half},
                                                {{600, 650}, {1, 1}, half}, {{400, 600}, {0.75f, 1}, half}}});
    renderer->EndFrame();
    // At x = 150 the plain quad is a quarter of the way across: three quarters of red is 191 and
    // one quarter of blue is 64. In the slanted quad the top edge runs from y = 400 to 450, so at
    // x = 500 it is at 425, which leaves (500, 410) outside. Inside, half-opaque green over the
    // background gives about (10, 142, 20).
    ExpectPixels(*renderer, {
        {{150, 150}, {191, 0, 64, 255}}, {{200, 150}, {128, 0, 127, 255}}, {{250, 150}, {64, 0, 191, 255}},
        {{200, 95}, Background}, {{305, 150}, Background},
        {{500, 520}, {10, 142, 20, 255}}, {{500, 410}, Background}, {{610, 550}, Background},
    });
}

TEST_F(SdlRendererTest, TextureRotatesAboutItsCentreOrAPivot)
{
    const std::vector<std::uint8_t> white(4 * 4, 255);
    const std::shared_ptr<engine::Texture> texture = renderer->CreateTexture(2, 2, white);
    ASSERT_NE(texture, nullptr);
    // A 200x20 bar turned upright about its centre, and one turned about its left end.
    renderer->DrawTexture(*texture, {100, 290, 200, 20}, {.rotationDegrees = 90});
    // The pivot is measured from the destination's top-left corner, so {0, 10} is the point (400,
    // 610). Positive angles turn clockwise on screen: the bar that pointed right now hangs down,
    // from y = 610 to 810. The first bar, turned about (200, 300), runs from y = 200 to 400.
    renderer->DrawTexture(*texture, {400, 600, 200, 20}, {.rotationDegrees = 90, .pivot = Vector2{0, 10}});
    renderer->EndFrame();
    ExpectPixels(*renderer, {
        {{200, 210}, Color::White()}, {{200, 390}, Color::White()}, {{120, 300}, Background},
        {{400, 805}, Color::White()}, {{400, 615}, Color::White()}, {{500, 610}, Background},
        {{400, 600}, Background},
    });
}

TEST_F(SdlRendererTest, CreateTextureRefusesSizesThatDoNotMatchTheBuffer)
{
    const LogCapture log;
    const std::vector<std::uint8_t> sixteen(16, 255);
    struct Case { int width; int height; std::size_t bytes; };
    // A 2 by 2 texture takes exactly 16 bytes, so 15 and 17 both miss by one. For -2 by -2 the
    // product also comes to 16, and for 0 by 4 it is 0, so comparing sizes is not enough: the
    // dimensions themselves must be positive.
    const Case cases[] = {
        {2, 2, 15}, {2, 2, 17}, {0, 4, 0}, {-2, -2, 16}, {100000, 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " with " << c.bytes);
        const std::vector<std::uint8_t> buffer(c.bytes, 255);
        EXPECT_EQ(renderer->CreateTexture(c.width, c.height, buffer), nullptr);
    }
    // Each refusal logs one error, no more and no fewer.
    EXPECT_EQ(log.errors.size(), std::size(cases));
    EXPECT_NE(renderer->CreateTexture(2, 2, sixteen), nullptr);
}

TEST_F(SdlRendererTest, ClipKeepsDrawingInsideItsRectangle)
{
    renderer->SetClip(Rect{100, 100, 100, 100});
    renderer->FillRect({0, 0, 720, 1280}, Red);
    renderer->FillCircle({200, 200}, 80, Blue);
    renderer->SetClip(std::nullopt);
    renderer->FillRect({300, 300, 10, 10}, Red);
    renderer->EndFrame();
    // (200, 150) is inside the blue circle but on the clip's right edge, which is excluded; (199,
    // 150) is the last column that gets painted. (105, 105) is too far from the circle's centre
    // and keeps the red.
    ExpectPixels(*renderer, {
        {{100, 100}, Red}, {{199, 150}, Blue}, {{105, 105}, Red},
        {{99, 150}, Background}, {{200, 150}, Background}, {{250, 200}, Background},
        {{305, 305}, Red},
    });
}

TEST_F(SdlRendererTest, EmptyOrOffFrameClipDrawsNothing)
{
    // Zero width, negative height, and a clip starting beyond the 720 wide frame. An empty clip
    // has to mean that nothing is drawn, not that there is no clip.
    const std::optional<Rect> clips[] = {Rect{100, 100, 0, 50}, Rect{100, 100, 50, -5}, Rect{800, 0, 100, 100}};
    for (const std::optional<Rect>& clip : clips) {
        SCOPED_TRACE(clip->x);
        renderer->BeginFrame(Background);
        renderer->SetClip(clip);
        renderer->FillRect({0, 0, 720, 1280}, Red);
        renderer->FillCircle({100, 100}, 50, Red);
        renderer->DrawText("Clipped", {100, 100}, {});
        renderer->EndFrame();
        // This area covers the whole circle and the start of the text as well as part of the
        // rectangle, so a leak from any of the three calls shows.
        EXPECT_FALSE(AnyDiffers(Capture(*renderer, 50, 50, 150, 150), Background));
    }
}

TEST_F(SdlRendererTest, BeginFrameRemovesTheClip)
{
    renderer->SetClip(Rect{0, 0, 10, 10});
    renderer->EndFrame();
    // The clip was set in the previous frame and not removed by hand, so the red at (105, 105)
    // shows that starting a frame resets it.
    renderer->BeginFrame(Background);
    renderer->FillRect({100, 100, 10, 10}, Red);
    renderer->EndFrame();
    ExpectPixels(*renderer, {{{105, 105}, Red}});
}

TEST_F(SdlRendererTest, ScreenshotRoundTripsThroughPng)
{
    const TempFolder folder;
    renderer->FillRect({10, 20, 30, 40}, Color{12, 200, 99, 255});
    renderer->DrawText("Score 123", {300, 600}, {.fontSize = 40});
    renderer->EndFrame();
    const std::filesystem::path png = folder.path / "frame.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    // The partial file must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "frame.png.partial"));

    // Read back with SDL_image directly, so the file is checked without relying on the engine's
    // own loader.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, Renderer::DesignWidth);
    EXPECT_EQ(loaded->h, Renderer::DesignHeight);
    // The loaded surface may have another pixel layout; this format puts red, green, blue and
    // alpha in that byte order on any machine. It returns a new surface, so both have to be freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto pixelAt = [&](int x, int y) {
        // Rows are pitch bytes apart, which can be more than width * 4.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    // PNG is lossless, so the colours can be compared exactly.
    EXPECT_EQ(pixelAt(15, 25), (Color{12, 200, 99, 255}));
    EXPECT_EQ(pixelAt(15, 25), renderer->ReadPixel(15, 25));
    EXPECT_EQ(pixelAt(700, 1000), Background);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    const std::shared_ptr<engine::Texture> texture = renderer->LoadTexture(png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), Renderer::DesignWidth);
}

TEST_F(SdlRendererTest, ScreenshotIntoAMissingFolderFailsAndKeepsNothing)
{
    const TempFolder folder;
    const LogCapture log;
    renderer->EndFrame();
    const std::filesystem::path png = folder.path / "missing" / "frame.png";
    EXPECT_FALSE(renderer->SaveScreenshot(png));
    // A failed save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "missing"));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SdlRendererTest, ScreenshotReplacesAnOldFileWhole)
{
    const TempFolder folder;
    const std::filesystem::path png = folder.path / "frame.png";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the screenshot is saved over it.
    std::ofstream(png) << "old";
    renderer->EndFrame();
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    const std::shared_ptr<engine::Texture> texture = renderer->LoadTexture(png);
    ASSERT_NE(texture, nullptr);
}

TEST_F(SdlRendererTest, LoadTextureOfAMissingOrBrokenFileFails)
{
    const TempFolder folder;
    const LogCapture log;
    std::ofstream(folder.path / "broken.png") << "not a png";
    EXPECT_EQ(renderer->LoadTexture(folder.path / "absent.png"), nullptr);
    EXPECT_EQ(renderer->LoadTexture(folder.path / "broken.png"), nullptr);
    // One error for the absent file and one for the unreadable one.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(SdlRendererTest, TextDrawsGlyphPixelsInsideItsMeasuredBox)
{
    const TextStyle style{.fontSize = 40, .color = Color::White()};
    const Vector2 size = renderer->MeasureText("Score 123", style);
    // Stop here on a zero size: the captures below would be empty, and the two checks that nothing
    // changed would pass without testing anything.
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    renderer->DrawText("Score 123", {100, 100}, style);
    renderer->EndFrame();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    EXPECT_TRUE(AnyDiffers(Capture(*renderer, 100, 100, width, height), Background));
    // A strip to the right of the measured box and one below it must stay untouched, or layouts
    // built on MeasureText would overlap.
    EXPECT_FALSE(AnyDiffers(Capture(*renderer, 100 + width, 100, 40, height), Background));
    EXPECT_FALSE(AnyDiffers(Capture(*renderer, 100, 100 + height, width, 20), Background));
}

TEST_F(SdlRendererTest, ChineseTextDrawsRealGlyphsNotMissingGlyphBoxes)
{
    // Missing glyphs all draw the same box, so two different strings would look identical;
    // private-use characters stand for text no font covers.
    const TextStyle style{.fontSize = 48, .color = Color::White()};
    // Each string gets its own frame on black at the same place, so any difference between two
    // captures comes from the glyphs alone.
    const auto render = [&](std::string_view text) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawText(text, {0, 0}, style);
        renderer->EndFrame();
        return Capture(*renderer, 0, 0, 110, 64);
    };
    const std::vector<Color> network = render("网络");
    const std::vector<Color> failure = render("失败");
    const std::vector<Color> boxes = render("\xEE\x80\x80\xEE\x80\x81");
    EXPECT_TRUE(AnyDiffers(network, Color::Black()));
    EXPECT_NE(network, failure);
    // If the CJK face were not used, the Chinese text would come out as the same boxes.
    EXPECT_NE(network, boxes);
    EXPECT_GT(renderer->MeasureText("网络连接失败!", style).x, renderer->MeasureText("网络", style).x);
}

TEST_F(SdlRendererTest, MeasureTextGrowsWithLengthSizeBoldAndOutline)
{
    const TextStyle plain{.fontSize = 32};
    const Vector2 short_ = renderer->MeasureText("Score", plain);
    EXPECT_GT(renderer->MeasureText("Score 123", plain).x, short_.x);
    EXPECT_GT(renderer->MeasureText("Score", {.fontSize = 64}).y, short_.y);
    EXPECT_GT(renderer->MeasureText("Score", {.fontSize = 32, .bold = true}).x, short_.x);
    const Vector2 outlined = renderer->MeasureText("Score", {.fontSize = 32, .outline = engine::TextOutline{3}});
    // An outline of 3 adds 3 on each side, so 6 to the width and 6 to the height.
    EXPECT_EQ(outlined.x, short_.x + 6);
    EXPECT_EQ(outlined.y, short_.y + 6);
    // Text that draws nothing measures as zero in both directions.
    EXPECT_EQ(renderer->MeasureText("", plain), Vector2{});
    EXPECT_EQ(renderer->MeasureText("Score", {.fontSize = 0}), Vector2{});
}

TEST_F(SdlRendererTest, MaxWidthWrapsTextOntoMoreLines)
{
    const std::string_view sentence = "A sentence long enough to need several lines";
    const Vector2 single = renderer->MeasureText(sentence, {.fontSize = 32});
    const Vector2 wrapped = renderer->MeasureText(sentence, {.fontSize = 32, .maxWidth = 300});
    EXPECT_LE(wrapped.x, 300);
    // More than twice the height of one line, so the text was broken more than once.
    EXPECT_GT(wrapped.y, single.y * 2);
    const Vector2 twoLines = renderer->MeasureText("one\ntwo", {.fontSize = 32});
    // A newline breaks the text even without a maximum width. The factor 1.5 leaves room for line
    // spacing that is not exactly one measured height.
    EXPECT_GT(twoLines.y, single.y * 1.5f);
}

TEST_F(SdlRendererTest, AlignmentPicksWhichEdgeThePositionNames)
{
    const TextStyle base{.fontSize = 40, .color = Color::White()};
    const float width = renderer->MeasureText("Mid", base).x;
    struct Case { TextAlign align; float expectedLeft; };
    // The position is always x = 360. It names the left edge, the middle or the right edge, so the
    // box begins at 360, half a width earlier, or a full width earlier.
    const Case cases[] = {
        {TextAlign::Left, 360}, {TextAlign::Center, 360 - width / 2}, {TextAlign::Right, 360 - width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextStyle style = base;
        style.align = c.align;
        renderer->BeginFrame(Background);
        renderer->DrawText("Mid", {360, 100}, style);
        renderer->EndFrame();
        const int left = static_cast<int>(std::round(c.expectedLeft));
        EXPECT_TRUE(AnyDiffers(Capture(*renderer, left, 100, static_cast<int>(width), 50), Background));
        // The strips on both sides keep 2 pixels away from the box, so rounding the left edge to a
        // whole pixel cannot fail the test.
        EXPECT_FALSE(AnyDiffers(Capture(*renderer, left - 30, 100, 28, 50), Background));
        EXPECT_FALSE(AnyDiffers(Capture(*renderer, left + static_cast<int>(width) + 2, 100, 28, 50), Background));
    }
}

TEST_F(SdlRendererTest, TextTakesItsColourAndFade)
{
    // A full block glyph is solid in its middle, so its colour can be read exactly.
    const std::string_view block = "\xE2\x96\x88";
    renderer->DrawText(block, {100, 100}, {.fontSize = 60, .color = Red});
    renderer->DrawText(block, {300, 100}, {.fontSize = 60, .color = Color::White().WithAlpha(0.5f)});
    renderer->DrawText(block, {500, 100}, {.fontSize = 60, .color = Blue, .outline = engine::TextOutline{4, Red}});
    renderer->EndFrame();
    // Measured without an outline, so the middle found here is that of the bare glyph.
    const Vector2 size = renderer->MeasureText(block, {.fontSize = 60});
    const int middleX = static_cast<int>(size.x / 2);
    const int middleY = static_cast<int>(size.y / 2);
    // The outline of 4 pushes the glyph right and down by 4 inside its box, hence 504 and 104. The
    // faded block is white at half opacity over the background: 20 + 235 / 2 is about 138 for red.
    ExpectPixels(*renderer, {
        {{100.0f + middleX, 100.0f + middleY}, Red},
        {{300.0f + middleX, 100.0f + middleY}, {138, 143, 148, 255}},
        {{504.0f + middleX, 104.0f + middleY}, Blue},
    });
}

TEST_F(SdlRendererTest, TextNeedingAMissingFontLogsOnceAndDrawsNothing)
{
    const TempFolder folder;
    // Supplies the working font paths that the cases mix with paths to files that do not exist.
    const engine::FontFiles installed;
    struct Case { const char* name; engine::FontFiles files; std::string_view text; bool isDrawn; };
    // A font matters only when some text needs it: without the CJK file, Latin text still draws
    // and logs nothing.
    const Case cases[] = {
        {"no fonts", {folder.path / "a.ttf", folder.path / "b.ttf", folder.path / "c.ttc"}, "Score 123", false},
        {"no Latin font", {folder.path / "a.ttf", installed.bold, installed.cjk}, "Score 123", false},
        {"no CJK font, Chinese", {installed.regular, installed.bold, folder.path / "c.ttc"}, "网络", false},
        {"no CJK font, Latin", {installed.regular, installed.bold, folder.path / "c.ttc"}, "Score 123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the renderer, so an error logged while the renderer is being built would
        // count as well.
        const LogCapture log;
        std::unique_ptr<Renderer> partial = engine::CreateOffscreenRenderer(c.files);
        // Missing fonts do not stop a renderer from being created; they show up when text is drawn
        // or measured.
        ASSERT_NE(partial, nullptr);
        partial->BeginFrame(Background);
        for (int frame = 0; frame < 3; ++frame) {
            partial->DrawText(c.text, {100, 100}, {.fontSize = 40});
        }
        partial->EndFrame();
        EXPECT_EQ(AnyDiffers(Capture(*partial, 100, 100, 200, 50), Background), c.isDrawn);
        // Measuring has to agree with drawing: text that cannot be drawn has no width.
        EXPECT_EQ(partial->MeasureText(c.text, {.fontSize = 40}).x > 0, c.isDrawn);
        // Three draws and one measurement have asked for the font by now, yet the error may appear
        // just once, or a missing font would flood the log on each frame.
        EXPECT_EQ(log.errors.size(), c.isDrawn ? 0u : 1u);
    }
}

TEST(SdlRendererDeathTest, DrawingAnotherRenderersTextureIsAProgrammerError)
{
    // This style runs the test binary afresh for the child process instead of continuing from a
    // bare fork, which matters because SDL may have started threads. The statement below runs in
    // that child, so turning off standard error there does not affect other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Log::SetStderrEnabled(false);
            std::unique_ptr<Renderer> first = engine::CreateOffscreenRenderer();
            std::unique_ptr<Renderer> second = engine::CreateOffscreenRenderer();
            const std::vector<std::uint8_t> white(4, 255);
            const std::shared_ptr<engine::Texture> texture = first->CreateTexture(1, 1, white);
            second->DrawTexture(*texture, {0, 0, 10, 10}, {});
        },
        "");
}

// Runs wherever SDL can open a window: the offscreen video driver the tests are given, or a
// real display such as Xvfb. A manual look at the GPU path (one command):
//   xvfb-run -s "-screen 0 1280x1024x24" env SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl
//   SDL_FRAMEBUFFER_ACCELERATION=1 BUBBLES_WINDOW_SCREENSHOT=/tmp/window.png
//   build/release/tests_engine --gtest_filter='*WindowTest*'
TEST(SdlRendererWindowTest, DrawsLetterboxedAndScreenshotsInDesignSpace)
{
    // Declared before the window, so it is in place when the renderer is created and is destroyed
    // after it.
    const testsupport::SoftwareWindowHints software;
    std::unique_ptr<Renderer> window = engine::CreateWindowRenderer("Bubbles window check");
    // A null renderer means no window could be opened, which skips the test rather than failing
    // it.
    if (!window) {
        GTEST_SKIP() << "no video device here";
    }
    for (int frame = 0; frame < 3; ++frame) {
        window->BeginFrame(Background);
        window->FillRect({0, 0, 360, 640}, Red);
        window->FillCircle({540, 960}, 100, Blue);
        window->DrawText("Score 123", {360, 100}, {.fontSize = 48, .align = TextAlign::Center});
        window->DrawText("网络连接失败!", {360, 200}, {.fontSize = 48, .align = TextAlign::Center});
        window->EndFrame();
    }
    // Probes use design coordinates whatever size the window has. The red rectangle is the
    // top-left quarter of the frame, so (359, 639) is its last pixel.
    ExpectPixels(*window, {{{10, 10}, Red}, {{359, 639}, Red}, {{540, 960}, Blue}, {{700, 1270}, Background}});
    const TempFolder folder;
    // When the variable is set, the picture is written there and outlives the test; otherwise it
    // goes into the folder that is deleted at the end.
    const char* kept = std::getenv("BUBBLES_WINDOW_SCREENSHOT");
    const std::filesystem::path png = kept ? std::filesystem::path(kept) : folder.path / "window.png";
    ASSERT_TRUE(window->SaveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // The file has the design size rather than the window's, so the letterbox bars are not part of
    // it.
    EXPECT_EQ(loaded->w, Renderer::DesignWidth);
    EXPECT_EQ(loaded->h, Renderer::DesignHeight);
    SDL_FreeSurface(loaded);
}

} // namespace
