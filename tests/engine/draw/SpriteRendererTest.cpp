/*
 * Draws sprites into an offscreen scene and probes single pixels to check placement, tint,
 * sorting, visibility and source rects; texture sampling is checked directly, without a frame. The
 * scene's camera shows 100 pixels per unit with the origin at (360, 640) and y pointing up.
 * Renderer fields are read when a frame is drawn, so the tests change them on a live sprite and
 * call Frame before probing.
 */
#include "engine/draw/SpriteRenderer.h"

#include "engine/draw/SortingLayers.h"
#include "engine/draw/Sprite.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/DrawSceneTest.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color;
using engine::SpriteRenderer;
using engine::Vector2;
using testing_support::ColorNear;

constexpr Color Red{255, 0, 0, 255};
constexpr Color Blue{0, 0, 255, 255};
constexpr Color Green{0, 255, 0, 255};

class SpriteRendererTest : public testing_support::DrawSceneTest {
protected:
    // 20x10 texels, red on the left half and blue on the right: 2x1 units at 10 texels a unit.
    engine::Sprite HalvesSprite()
    {
        return engine::Sprite::Whole(MakeTexture(20, 10, [](int x, int) { return x < 10 ? Red : Blue; }), 10);
    }
    engine::Sprite SolidSprite(Color color)
    {
        // One unit square, so it covers 100x100 pixels at scale 1.
        return engine::Sprite::Whole(MakeTexture(4, 4, [color](int, int) { return color; }), 4);
    }
    SpriteRenderer& AddSprite(const char* name, engine::Sprite sprite, Vector2 position,
                              engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject& object = world.CreateObject(name, parent);
        // Sets the world position, also for a child: an overlay placed at (1, 0) stays there
        // whatever its parent's position.
        object.SetPosition(position);
        auto& added = object.AddComponent<SpriteRenderer>();
        added.sprite = std::move(sprite);
        return added;
    }
};

struct Probe {
    int x;
    int y;
    Color expected;
};

void ExpectPixels(engine::Renderer& renderer, std::initializer_list<Probe> probes)
{
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
        // Allows a difference of 3 for rounding in blending and filtering.
        EXPECT_TRUE(ColorNear(renderer.ReadPixel(probe.x, probe.y), probe.expected, 3));
    }
}

TEST_F(SpriteRendererTest, DrawsAtItsObjectsPlacement)
{
    // The object at (1, 2) is pixel (460, 440); the 2x1 unit sprite covers 200x100 pixels around it.
    struct Case {
        const char* name;
        float rotation;
        Vector2 scale;
        Vector2 pivot;
        bool flipX;
        std::initializer_list<Probe> probes;
    };
    const Color bg = Background;
    // Probes sit inside each half and just outside the edges. Unturned, the sprite spans x 360 to
    // 560 and y 390 to 490. A quarter turn sends its right half up, so blue is found at y = 360
    // and the old ends at x = 380 and 540 are bare. With the pivot at the bottom-left, the
    // object's point (460, 440) becomes that corner and the sprite spans x 460 to 660 and y 340 to
    // 440.
    const Case cases[] = {
        {"plain", 0, {1, 1}, {0.5f, 0.5f}, false,
         {{380, 440, Red}, {540, 440, Blue}, {355, 440, bg}, {565, 440, bg}, {460, 385, bg}, {460, 495, bg}}},
        {"turned a quarter counter-clockwise", 90, {1, 1}, {0.5f, 0.5f}, false,
         {{460, 360, Blue}, {460, 520, Red}, {380, 440, bg}, {540, 440, bg}}},
        {"turned half", 180, {1, 1}, {0.5f, 0.5f}, false, {{380, 440, Blue}, {540, 440, Red}}},
        {"scaled", 0, {0.5f, 2}, {0.5f, 0.5f}, false,
         {{420, 440, Red}, {500, 440, Blue}, {430, 345, Red}, {405, 440, bg}, {430, 335, bg}}},
        {"mirrored by scale", 0, {-1, 1}, {0.5f, 0.5f}, false, {{380, 440, Blue}, {540, 440, Red}}},
        {"flipped", 0, {1, 1}, {0.5f, 0.5f}, true, {{380, 440, Blue}, {540, 440, Red}}},
        {"flip and mirror cancel", 0, {-1, 1}, {0.5f, 0.5f}, true, {{380, 440, Red}, {540, 440, Blue}}},
        {"pivot at the bottom-left", 0, {1, 1}, {0, 0}, false,
         {{480, 430, Red}, {640, 350, Blue}, {455, 430, bg}, {480, 445, bg}}},
        {"pivot at the bottom-left, turned", 90, {1, 1}, {0, 0}, false,
         {{410, 420, Red}, {410, 260, Blue}, {470, 420, bg}}},
    };
    SpriteRenderer& sprite = AddSprite("ball", HalvesSprite(), {1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One sprite serves all rows, so each row sets all four properties and nothing carries
        // over from the row before.
        sprite.Object().SetLocalRotation(c.rotation);
        sprite.Object().SetLocalScale(c.scale);
        sprite.sprite.pivot = c.pivot;
        sprite.flipX = c.flipX;
        Frame();
        ExpectPixels(*renderer, c.probes);
    }
}

TEST_F(SpriteRendererTest, TintMultipliesAndAlphaFades)
{
    // White texels leave the tint unchanged when multiplied, so the pixel shows the tint itself,
    // blended by its alpha.
    SpriteRenderer& sprite = AddSprite("ball", SolidSprite(Color::White()), {0, 0});
    struct Case {
        Color tint;
        Color expected;
    };
    // In the third row alpha 128 gives 128 of red plus about half of the background's red, 133 in
    // all.
    const Case cases[] = {
        {Color::White(), Color::White()},
        {Green, Green},
        {Color{255, 0, 0, 128}, Color{133, 10, 15, 255}},  // half red over the background
        {Color{255, 255, 255, 0}, Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.tint.r} << "," << int{c.tint.g} << "," << int{c.tint.b} << ","
                                        << int{c.tint.a});
        sprite.color = c.tint;
        Frame();
        EXPECT_TRUE(ColorNear(Pixel(360, 640), c.expected, 3));
    }
}

TEST_F(SpriteRendererTest, SortsByLayerNameThenOrderThenTree)
{
    struct Case {
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Color expected;  // first is red, second (later in the tree) blue
    };
    // The first two rows tie on layer, so order decides, and then place in the tree. In the others
    // the layer wins against any order: "Ball" at 0 covers "Default" at 100.
    const Case cases[] = {
        {"Default", 0, "Default", 0, Blue},
        {"Default", 1, "Default", 0, Red},
        {"Ball", 0, "Default", 100, Red},
        {"Effect", -5, "Ball", 50, Red},
        {"Ball", 0, "UI", -100, Blue},
    };
    // Both squares lie at the origin, so the middle pixel shows whichever is drawn last.
    SpriteRenderer& first = AddSprite("first", SolidSprite(Red), {0, 0});
    SpriteRenderer& second = AddSprite("second", SolidSprite(Blue), {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstLayer << " " << c.firstOrder << " vs " << c.secondLayer << " "
                                        << c.secondOrder);
        first.SetSortingLayerName(c.firstLayer);
        first.sortingOrder = c.firstOrder;
        second.SetSortingLayerName(c.secondLayer);
        second.sortingOrder = c.secondOrder;
        EXPECT_EQ(first.SortingLayerName(), c.firstLayer);
        Frame();
        EXPECT_TRUE(ColorNear(Pixel(360, 640), c.expected));
    }
}

TEST_F(SpriteRendererTest, HidingAParentHidesItsOverlays)
{
    SpriteRenderer& ball = AddSprite("ball", SolidSprite(Red), {-1, 0});
    SpriteRenderer& overlay = AddSprite("overlay", SolidSprite(Blue), {1, 0}, &ball.Object());
    // Draws a new frame before probing, so each call sees the latest switches. The squares span x
    // 210 to 310 and 410 to 510 and can't hide each other.
    const auto shown = [&] {
        Frame();
        const bool ballShown = !ColorNear(Pixel(260, 640), Background);
        const bool overlayShown = !ColorNear(Pixel(460, 640), Background);
        return std::pair{ballShown, overlayShown};
    };
    EXPECT_EQ(shown(), std::pair(true, true));

    ball.Object().SetActive(false);
    EXPECT_EQ(shown(), std::pair(false, false));
    ball.Object().SetActive(true);
    EXPECT_EQ(shown(), std::pair(true, true));

    // Only the pictures go: the objects stay active.
    engine::SetSpritesShown(ball.Object(), false);
    EXPECT_EQ(shown(), std::pair(false, false));
    EXPECT_TRUE(overlay.Object().IsActiveInHierarchy());
    engine::SetSpritesShown(ball.Object(), true);
    EXPECT_EQ(shown(), std::pair(true, true));

    // A sprite's own switch hides that sprite alone.
    ball.SetEnabled(false);
    // The overlay stays visible although its parent's renderer is off, unlike with SetActive or
    // SetSpritesShown, which reach the children too.
    EXPECT_EQ(shown(), std::pair(false, true));
}

TEST_F(SpriteRendererTest, SourceRectPicksAPartOfTheTexture)
{
    engine::Sprite right = HalvesSprite();
    // The rect is in texels and also sets the size: 10 texels at 10 per unit make 1 unit, spanning
    // x 310 to 410 around the object. Drawn whole, the sprite would cover x = 415 as well.
    right.rect = {10, 0, 10, 10};
    AddSprite("right half", right, {0, 0});
    Frame();
    ExpectPixels(*renderer, {{320, 640, Blue}, {395, 640, Blue}, {415, 640, Background}});
}

TEST_F(SpriteRendererTest, SpriteIsSampledAtItsOwnTextureCoordinates)
{
    // 4x4 texels: column x, row y from the top hold (x * 60, y * 60, 0).
    engine::Sprite sprite = engine::Sprite::Whole(MakeTexture(4, 4, [](int x, int y) {
        return Color{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 60), 0, 255};
    }));
    struct Case {
        float u;
        float v;
        Color expected;
    };
    // u runs from the left and v from the bottom, while texture rows count from the top. For (0.6,
    // 0.6), u * 4 = 2.4 picks column 2, and (1 - 0.6) * 4 = 1.6 picks row 1, which gives (120, 60,
    // 0).
    const Case cases[] = {
        {0, 0, {0, 180, 0, 255}},       // bottom-left: the last row
        {0.99f, 0.99f, {180, 0, 0, 255}},
        {1, 1, {180, 0, 0, 255}},       // the far edge is the last texel
        {0.6f, 0.6f, {120, 60, 0, 255}},
        {-3, 7, {0, 0, 0, 255}},        // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        // Checked first, since the next line dereferences the result.
        ASSERT_TRUE(sprite.Sample(c.u, c.v).has_value());
        EXPECT_EQ(*sprite.Sample(c.u, c.v), c.expected);
    }
    // Within a source rect the coordinates run over the rect alone.
    sprite.rect = {2, 0, 2, 2};
    // The rect holds columns 2 and 3 of the top two rows, so its bottom-left is column 2, row 1
    // and its top-right column 3, row 0.
    EXPECT_EQ(sprite.Sample(0, 0), (Color{120, 60, 0, 255}));
    EXPECT_EQ(sprite.Sample(1, 1), (Color{180, 0, 0, 255}));

    const std::vector<std::uint8_t> white(16, 255);
    // A texture made straight from the renderer offers no texels to read, so Sample returns no
    // value instead of a made-up colour; a sprite without a texture does the same.
    const engine::Sprite unreadable = engine::Sprite::Whole(renderer->CreateTexture(2, 2, white));
    EXPECT_FALSE(unreadable.Sample(0.5f, 0.5f).has_value());
    EXPECT_FALSE(engine::Sprite{}.Sample(0.5f, 0.5f).has_value());
}

TEST_F(SpriteRendererTest, UnknownLayerNameFallsBackToDefault)
{
    const testing_support::LogCapture log;
    SpriteRenderer& sprite = AddSprite("ball", SolidSprite(Red), {0, 0});
    sprite.SetSortingLayerName("Nowhere");
    // Compared with the looked-up id, not a number, so the test doesn't depend on where "Default"
    // stands in the table.
    EXPECT_EQ(sprite.sortingLayer, engine::SortingLayers::IdOf("Default"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Nowhere"}));
}

} // namespace
