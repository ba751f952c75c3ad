/*
 * Exercises FontCache on an offscreen renderer: which face a string needs, which style fields make
 * a separate texture, and which entry goes when the cache is full. Get renders or reuses a
 * texture, IsCached asks without rendering, and Tint gives the colour to apply when the texture is
 * drawn. Colour can therefore stay out of the key for plain text but not for outlined text.
 */
#include "engine/render/FontCache.h"

#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Color;
using engine::FontCache;
using engine::FontFace;
using engine::TextStyle;

class FontCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        renderer = engine::CreateOffscreenRenderer();
        ASSERT_NE(renderer, nullptr);
    }

    // Each test's cache is a local built on this renderer, so the cache is destroyed before the
    // renderer is.
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(FontCacheTest, ChineseCharactersPickTheCjkFace)
{
    FontCache cache(*renderer);
    struct Case { const char* text; bool bold; FontFace expected; };
    // One Chinese character or full-width mark is enough to move the whole string to the Cjk face,
    // and bold then makes no difference. Accents and the euro sign stay on the Latin faces.
    const Case cases[] = {
        {"Score 123", false, FontFace::Regular},
        {"Score 123", true, FontFace::Bold},
        {"Ça coûte 5 €", false, FontFace::Regular},
        {"网络连接失败!", false, FontFace::Cjk},
        {"网络连接失败!", true, FontFace::Cjk},
        {"Level 3 关卡", false, FontFace::Cjk},
        {"，", false, FontFace::Cjk},                 // full-width punctuation
        {"\xEE\x80\x80", false, FontFace::Regular},  // a character no font has
        {"bad \xC3 byte", false, FontFace::Regular},  // broken UTF-8 does not pick a face
        {"", false, FontFace::Regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cache.ChooseFace(c.text, c.bold), c.expected);
    }
}

TEST_F(FontCacheTest, PlainTextOfAnyColourSharesOneTexture)
{
    FontCache cache(*renderer);
    const TextStyle red{.fontSize = 30, .color = {255, 0, 0, 255}};
    const TextStyle fadedBlue{.fontSize = 30, .color = {0, 0, 255, 100}};
    const engine::Texture* first = cache.Get("Score", red);
    ASSERT_NE(first, nullptr);
    // The same pointer means the texture was reused, although both colour and opacity differ.
    EXPECT_EQ(cache.Get("Score", fadedBlue), first);
    EXPECT_EQ(FontCache::Tint(fadedBlue), fadedBlue.color);

    // Outlined text carries its colours in the pixels, so only its opacity is a tint.
    const TextStyle outlined{.fontSize = 30, .color = {255, 0, 0, 100}, .outline = engine::TextOutline{2}};
    EXPECT_EQ(FontCache::Tint(outlined), (Color{255, 255, 255, 100}));
    EXPECT_TRUE(cache.IsCached("Score", fadedBlue));
    EXPECT_FALSE(cache.IsCached("Score", outlined));
}

TEST_F(FontCacheTest, EveryOtherStyleFieldRendersAgain)
{
    FontCache cache(*renderer);
    const TextStyle base{.fontSize = 30};
    ASSERT_NE(cache.Get("Score", base), nullptr);
    struct Case { const char* name; TextStyle style; };
    // Each style differs from base in the named field. The outline colour case runs after the
    // plain outline was cached, so the colour alone must be enough to miss.
    const Case cases[] = {
        {"size", {.fontSize = 31}},
        {"bold", {.fontSize = 30, .bold = true}},
        {"align", {.fontSize = 30, .align = engine::TextAlign::Right}},
        {"outline", {.fontSize = 30, .outline = engine::TextOutline{2}}},
        {"outline colour", {.fontSize = 30, .outline = engine::TextOutline{2, Color{255, 0, 0, 255}}}},
        {"max width", {.fontSize = 30, .maxWidth = 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(cache.IsCached("Score", c.style));
        EXPECT_NE(cache.Get("Score", c.style), nullptr);
        EXPECT_TRUE(cache.IsCached("Score", c.style));
    }
    EXPECT_TRUE(cache.IsCached("Score", base));
}

TEST_F(FontCacheTest, LeastRecentlyUsedTextIsDroppedFirst)
{
    // The last argument is the capacity: with two entries held, adding a third must drop one.
    FontCache cache(*renderer, {}, 2);
    const TextStyle style{.fontSize = 20};
    const engine::Texture* a = cache.Get("a", style);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(cache.Get("b", style), nullptr);
    EXPECT_EQ(cache.Get("a", style), a);     // used again, so "b" is now the oldest
    ASSERT_NE(cache.Get("c", style), nullptr);
    EXPECT_TRUE(cache.IsCached("a", style));
    EXPECT_FALSE(cache.IsCached("b", style));
    EXPECT_TRUE(cache.IsCached("c", style));
}

TEST_F(FontCacheTest, NothingToDrawGivesNoTexture)
{
    FontCache cache(*renderer);
    // Callers must expect null for empty text or a size of zero or less.
    EXPECT_EQ(cache.Get("", {}), nullptr);
    EXPECT_EQ(cache.Get("Score", {.fontSize = 0}), nullptr);
    EXPECT_EQ(cache.Get("Score", {.fontSize = -4}), nullptr);
    EXPECT_FALSE(cache.IsCached("", {}));
}

} // namespace
