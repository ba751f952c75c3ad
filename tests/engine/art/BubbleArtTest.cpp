/*
 * Paints each kind of bubble art and samples chosen pixels to check its shape, colour and
 * transparency without comparing whole images. The Paint functions draw on a canvas the test owns,
 * while the Make functions return finished textures and need a renderer. The last test lays the
 * pieces out on one sheet and saves it, so the drawing and screenshot path is exercised as well.
 * Sample points are mostly offsets from the middle or edges of the standard art size, so a change
 * in proportions may need new offsets.
 */
#include "engine/art/BubbleArt.h"

#include "engine/art/ArtCanvas.h"
#include "engine/art/ArtPalette.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ArtCanvas;
using engine::ArtPalette;
using engine::BallHue;
using engine::Color;
using testing_support::ColorDistance;

constexpr int Size = engine::BubbleArtSize;

TEST(BubbleArtTest, BubbleHasTransparentCornersAndAnOpaqueCentreOfItsColour)
{
    for (const BallHue hue : ArtPalette::Hues) {
        SCOPED_TRACE(std::string(ArtPalette::Name(hue)));
        ArtCanvas canvas(Size, Size);
        PaintBubble(canvas, ArtPalette::Ball(hue));
        // The four extreme corners, plus a point slightly inside the upper left one, so a bubble
        // that spreads too far into its corner is caught.
        for (const auto& [x, y] : {std::pair{0, 0}, {Size - 1, 0}, {0, Size - 1}, {Size - 1, Size - 1}, {8, 8}}) {
            EXPECT_EQ(canvas.Pixel(x, y).a, 0) << x << "," << y;
        }
        // Below and right of the middle, away from the shine: the ball's own colour, and
        // nearer to it than to any other ball colour.
        const Color body = canvas.Pixel(Size / 2 + 10, Size / 2 + 10);
        EXPECT_EQ(body.a, 255);
        EXPECT_LT(ColorDistance(body, ArtPalette::Ball(hue)), 60);
        for (const BallHue other : ArtPalette::Hues) {
            if (other != hue) {
                // The limit of 60 alone could also be met by a similar hue; this makes the
                // intended one strictly the closest.
                EXPECT_LT(ColorDistance(body, ArtPalette::Ball(hue)), ColorDistance(body, ArtPalette::Ball(other)));
            }
        }
        // The shine on the upper left is much lighter than the body.
        const Color shine = canvas.Pixel(Size / 2 - 19, Size / 2 - 28);
        // int{} makes the sums plain integers. The margin of 120 over three channels is an average
        // of 40 per channel.
        EXPECT_GT(int{shine.r} + shine.g + shine.b, int{body.r} + body.g + body.b + 120);
    }
}

TEST(BubbleArtTest, RoundPiecesStayInsideTheirCircle)
{
    // The painters take different arguments, so each is wrapped in a lambda with one common
    // signature and the same corner checks can run on them all.
    const std::vector<std::pair<const char*, std::function<void(ArtCanvas&)>>> pieces{
        {"pet bear", [](ArtCanvas& c) { PaintPetBubble(c, engine::PetKind::Bear); }},
        {"pet cat", [](ArtCanvas& c) { PaintPetBubble(c, engine::PetKind::Cat); }},
        {"pet bunny", [](ArtCanvas& c) { PaintPetBubble(c, engine::PetKind::Bunny); }},
        {"pet panda", [](ArtCanvas& c) { PaintPetBubble(c, engine::PetKind::Panda); }},
        {"frozen", [](ArtCanvas& c) { PaintOverlayRing(c, engine::OverlayKind::Frozen); }},
        {"locked", [](ArtCanvas& c) { PaintOverlayRing(c, engine::OverlayKind::Locked); }},
        {"star", [](ArtCanvas& c) { PaintStar(c, ArtPalette::StarGold); }},
        {"particle", [](ArtCanvas& c) { PaintParticle(c); }},
    };
    for (const auto& [name, paint] : pieces) {
        SCOPED_TRACE(name);
        ArtCanvas canvas(Size, Size);
        paint(canvas);
        EXPECT_EQ(canvas.Pixel(0, 0).a, 0);
        EXPECT_EQ(canvas.Pixel(Size - 1, Size - 1).a, 0);
        // Close to the upper right corner but not on it, so a piece that only clears its very last
        // pixel still fails.
        EXPECT_EQ(canvas.Pixel(Size - 3, 2).a, 0);
    }
}

TEST(BubbleArtTest, PetBubbleShowsAnOpaqueFaceBehindClearGlass)
{
    ArtCanvas canvas(Size, Size);
    PaintPetBubble(canvas, engine::PetKind::Bear);
    // Glass between the face and the rim lets the ball behind it show through.
    const Color glass = canvas.Pixel(Size / 2 + 50, Size / 2 - 10);
    // Both bounds matter: above 20 the glass is still visible, below 200 it does not hide the
    // ball.
    EXPECT_GT(glass.a, 20);
    EXPECT_LT(glass.a, 200);
    // The face's muzzle, under the nose, is solid.
    EXPECT_EQ(canvas.Pixel(Size / 2, Size / 2 + 26).a, 255);
}

TEST(BubbleArtTest, WallTilesMeetWithoutASeam)
{
    // Wall tiles are painted at half the bubble size, so the last row and column are Size / 2 - 1.
    ArtCanvas canvas(Size / 2, Size / 2);
    PaintWallTile(canvas, ArtPalette::Wall);
    const int last = Size / 2 - 1;
    // Tiles are laid edge to edge, so the top row must match the bottom one and the left column
    // the right one. Every seventh pixel is compared, with a tolerance of 3 per colour match.
    for (int i = 0; i <= last; i += 7) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(testing_support::ColorNear(canvas.Pixel(i, 0), canvas.Pixel(i, last), 3));
        EXPECT_TRUE(testing_support::ColorNear(canvas.Pixel(0, i), canvas.Pixel(last, i), 3));
        EXPECT_EQ(canvas.Pixel(i, 0).a, 255);
    }
}

TEST(BubbleArtTest, TexturesKeepTheirPixelsForSampling)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    const std::shared_ptr<engine::Texture> bubble = MakeBubble(*renderer, ArtPalette::Ball(BallHue::Green));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Width(), Size);
    ASSERT_NE(bubble->Data(), nullptr);
    // Sample takes fractions of the width and height rather than pixel positions: (0, 0) is a
    // clear corner and (0.6, 0.4) lies near the middle, on the body.
    EXPECT_EQ(bubble->Data()->Sample(0, 0).a, 0);
    EXPECT_LT(ColorDistance(bubble->Data()->Sample(0.6f, 0.4f), ArtPalette::Ball(BallHue::Green)), 60);
}

// Draws every piece on one sheet and writes it as a PNG; set BUBBLES_ART_SHEET to a path to keep
// a copy there and look at it.
TEST(BubbleArtTest, SheetOfAllArtIsWritten)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    std::vector<std::shared_ptr<engine::Texture>> pieces;
    // The order of these pushes matters, because the overlay drawing further down picks pieces by
    // index.
    for (const BallHue hue : ArtPalette::Hues) pieces.push_back(MakeBubble(*renderer, ArtPalette::Ball(hue)));
    for (const auto kind : {engine::PetKind::Bear, engine::PetKind::Cat, engine::PetKind::Bunny, engine::PetKind::Panda}) {
        pieces.push_back(MakePetBubble(*renderer, kind));
    }
    pieces.push_back(MakeOverlayRing(*renderer, engine::OverlayKind::Frozen));
    pieces.push_back(MakeOverlayRing(*renderer, engine::OverlayKind::Locked));
    pieces.push_back(MakeWallTile(*renderer, ArtPalette::Wall));
    pieces.push_back(MakeStar(*renderer, ArtPalette::StarGold));
    pieces.push_back(MakeParticle(*renderer, ArtPalette::Ball(BallHue::Yellow)));
    const std::shared_ptr<engine::Texture> red = MakeBubble(*renderer, ArtPalette::Ball(BallHue::Red));

    renderer->BeginFrame(Color::FromRgba(0x203050ff));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_NE(pieces[i], nullptr) << i;
        // Four pieces per row, 175 apart. Piece 5 is in column 1 and row 1, so it lands at (195,
        // 195). The row is an integer division and has to happen before the cast.
        const float x = 20 + static_cast<float>(i % 4) * 175;
        const float y = 20 + static_cast<float>(i / 4) * 175;
        renderer->DrawTexture(*pieces[i], {x, y, 160, 160}, {});
    }
    // Overlays on a ball, and a row of small bubbles as they are seen in play.
    renderer->DrawTexture(*red, {20, 900, 160, 160}, {});
    // The ring is drawn after the ball so that it lies on top. Index 10 is the frozen ring and 11
    // the locked one as long as six hues and four pets come first; adding a hue or a pet shifts
    // both.
    renderer->DrawTexture(*pieces[10], {20, 900, 160, 160}, {});
    renderer->DrawTexture(*red, {195, 900, 160, 160}, {});
    renderer->DrawTexture(*pieces[11], {195, 900, 160, 160}, {});
    for (int i = 0; i < 10; ++i) {
        // A step of 66 leaves a gap of 2 between bubbles 64 wide, and the last one starts at 20 +
        // 9 * 66 = 614.
        renderer->DrawTexture(*pieces[static_cast<std::size_t>(i) % 10], {20 + static_cast<float>(i) * 66, 1100, 64, 64}, {});
    }
    renderer->EndFrame();

    const testing_support::TempFolder folder;
    const std::filesystem::path sheet = folder / "art-sheet.png";
    ASSERT_TRUE(renderer->SaveScreenshot(sheet));
    // Only a rough check that a real picture was written; its content is left for a person to
    // judge.
    EXPECT_GT(std::filesystem::file_size(sheet), 1000u);
    if (const char* keep = std::getenv("BUBBLES_ART_SHEET")) {
        // Overwriting lets repeated runs reuse one path. A failed copy throws, which gtest reports
        // as a test failure.
        std::filesystem::copy_file(sheet, keep, std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
