/*
 * Turns styled UTF-8 text into textures and keeps them in a least-recently-used cache. Get()
 * reduces text and style to a key with MakeKey(), looks it up, and on a miss has Render() pick a
 * face, draw with SDL_ttf and upload the pixels; Trim() then drops old entries by count and bytes.
 * Open fonts sit in a second map, filled by Font() and emptied as a whole at the start of a
 * render. Tint() gives the colour to draw a texture with.
 */
#include "engine/render/FontCache.h"

#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Glyph coverage does not depend on size, so one small instance per face answers it.
constexpr int ProbeSize = 16;
// Sizes and outlines in use stay few; past this many open fonts they are all closed (between
// renders, never while one holds a font) and reopened on demand, which keeps an animated size
// from holding hundreds open.
constexpr std::size_t MaxOpenFonts = 48;
// Glyphs larger than the whole design height serve no purpose and would cost gigabytes.
constexpr int MaxFontSize = 1280;

// The next code point of UTF-8 text; malformed bytes read as U+FFFD one at a time.
char32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    // Needs at < text.size(). Each path below moves at forward by at least one byte, so
    // ChooseFace()'s loop ends.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return value;
}

int WrappedAlign(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

SDL_Color ToSdl(Color color) { return {color.r, color.g, color.b, color.a}; }

void HashCombine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

std::size_t BytesOf(const Texture* texture)
{
    // Four bytes per pixel, so 256 by 64 counts as 65536; a failed render, kept as a null texture,
    // counts as 0.
    return texture ? static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()) * 4 : 0;
}

} // namespace

// A capacity of 0 becomes 1, since Get() returns the front entry after trimming. Without a context
// Font() returns nullptr, so nothing is rendered.
FontCache::FontCache(Renderer& target, FontFiles fontFiles, std::size_t maxEntries)
    : renderer(target), files(std::move(fontFiles)), capacity(maxEntries > 0 ? maxEntries : 1),
      context(SdlContext::Create(false))
{
}

FontCache::~FontCache() = default;

std::size_t FontCache::TextKeyHash::operator()(const TextKey& key) const
{
    const TextStyle& style = key.style;
    std::size_t seed = std::hash<std::string>{}(key.text);
    const auto packed = [](Color c) {
        return static_cast<std::size_t>(c.r) << 24 | static_cast<std::size_t>(c.g) << 16 |
               static_cast<std::size_t>(c.b) << 8 | c.a;
    };
    HashCombine(seed, static_cast<std::size_t>(style.fontSize));
    HashCombine(seed, packed(style.color));
    HashCombine(seed, static_cast<std::size_t>(style.bold) << 4 | static_cast<std::size_t>(style.align));
    if (style.outline) {
        HashCombine(seed, static_cast<std::size_t>(style.outline->width));
        HashCombine(seed, packed(style.outline->color));
    }
    if (style.maxWidth) {
        HashCombine(seed, static_cast<std::size_t>(*style.maxWidth) + 1);
    }
    return seed;
}

// Styles that look alike apart from the tint share a key: plain red and plain blue text both
// become white, size 2000 becomes 1280, and a maxWidth of 0 or less becomes none. With an outline
// the fill's red, green and blue stay in the key, since one tint cannot colour fill and border
// separately.
FontCache::TextKey FontCache::MakeKey(std::string_view utf8, const TextStyle& style)
{
    TextKey key{std::string(utf8), style};
    key.style.fontSize = std::min(style.fontSize, MaxFontSize);
    // Whatever is applied as a tint when drawing must not split the cache.
    key.style.color = style.outline ? Color{style.color.r, style.color.g, style.color.b, 255} : Color::White();
    if (key.style.maxWidth && *key.style.maxWidth <= 0) {
        key.style.maxWidth.reset();
    }
    if (key.style.outline && key.style.outline->width <= 0) {
        key.style.outline.reset();
    }
    return key;
}

// An outlined texture already holds both its colours, so only the fill's alpha is left to apply:
// red at alpha 128 gives 255, 255, 255, 128.
Color FontCache::Tint(const TextStyle& style)
{
    return style.outline && style.outline->width > 0 ? Color{255, 255, 255, style.color.a} : style.color;
}

// Opens each combination of face, weight, size and outline on first need. The returned pointer is
// borrowed and ends when Render() clears the map.
TTF_Font* FontCache::Font(FontFace face, bool embolden, int size, int outline)
{
    const auto faceIndex = static_cast<std::size_t>(face);
    if (!context || isFaceMissing[faceIndex]) {
        return nullptr;
    }
    const FontKey key{face, embolden, size, outline};
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second.get();
    }
    const std::filesystem::path& path =
        face == FontFace::Regular ? files.regular : face == FontFace::Bold ? files.bold : files.cjk;
    TtfFontPtr font(TTF_OpenFont(path.c_str(), size));
    if (!font) {
        LogError("FontCache: cannot open font ", path.string(), ": ", TTF_GetError(),
                 "; text needing it is not drawn");
        // One failed open, at whatever size, marks the whole face, so later calls return early
        // instead of trying and logging again.
        isFaceMissing[faceIndex] = true;
        return nullptr;
    }
    if (embolden) {
        TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    }
    if (outline > 0) {
        TTF_SetFontOutline(font.get(), outline);
    }
    return fonts.emplace(key, std::move(font)).first->second.get();
}

// One face serves the whole text: the first character that the Latin face lacks and the CJK face
// has switches all of it, Latin letters included. A character missing from both does not switch.
FontFace FontCache::ChooseFace(std::string_view utf8, bool bold)
{
    const FontFace latinFace = bold ? FontFace::Bold : FontFace::Regular;
    TTF_Font* latin = Font(latinFace, false, ProbeSize, 0);
    if (!latin) {
        return latinFace;
    }
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t codePoint = NextCodePoint(utf8, at);
        if (codePoint < 0x20 || TTF_GlyphIsProvided32(latin, codePoint)) {
            continue;
        }
        // Without the CJK font there is no telling; the text then needs a missing font and is
        // not drawn, rather than drawn as boxes.
        TTF_Font* cjk = Font(FontFace::Cjk, false, ProbeSize, 0);
        if (!cjk || TTF_GlyphIsProvided32(cjk, codePoint)) {
            return FontFace::Cjk;
        }
    }
    return latinFace;
}

std::shared_ptr<Texture> FontCache::Render(const TextKey& key)
{
    // Must come before the first Font() call, whose raw pointers are used until the end. A render
    // opens up to four fonts (two probes, fill, outline), so the map can grow from 47 to 51 before
    // the next clear.
    if (fonts.size() >= MaxOpenFonts) {
        fonts.clear();
    }
    const TextStyle& style = key.style;
    const FontFace face = ChooseFace(key.text, style.bold);
    // Bold Latin text has its own font file; only the CJK face needs its bold made by SDL_ttf.
    const bool embolden = face == FontFace::Cjk && style.bold;
    TTF_Font* font = Font(face, embolden, style.fontSize, 0);
    if (!font) {
        return nullptr;
    }
    const bool isWrapped = style.maxWidth || key.text.find('\n') != std::string::npos;
    const auto renderWith = [&](TTF_Font* with, Color color, int extraWidth) {
        if (!isWrapped) {
            return SdlSurfacePtr(TTF_RenderUTF8_Blended(with, key.text.c_str(), ToSdl(color)));
        }
        TTF_SetFontWrappedAlign(with, WrappedAlign(style.align));
        // Zero makes SDL_ttf break only at newlines. The outline pass gets room for its border on
        // both sides: maxWidth 200 with outline width 2 wraps at 204.
        const int wrapLength = style.maxWidth ? *style.maxWidth + extraWidth : 0;
        return SdlSurfacePtr(TTF_RenderUTF8_Blended_Wrapped(with, key.text.c_str(), ToSdl(color),
                                                             static_cast<Uint32>(wrapLength)));
    };
    SdlSurfacePtr surface = renderWith(font, style.color, 0);
    if (!surface) {
        // Text of only zero-width characters lands here too; it simply shows nothing.
        return nullptr;
    }
    if (style.outline) {
        const int width = style.outline->width;
        TTF_Font* outlineFont = Font(face, embolden, style.fontSize, width);
        SdlSurfacePtr outlined = outlineFont ? renderWith(outlineFont, style.outline->color, 2 * width) : nullptr;
        if (outlined) {
            // The border adds width pixels on each side, so the fill goes that far in and down. If
            // the outline pass failed, the fill alone is kept.
            SDL_Rect at{width, width, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface.get(), nullptr, outlined.get(), &at);
            surface = std::move(outlined);
        }
    }
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        LogError("FontCache: cannot convert rendered text: ", SDL_GetError());
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Surface rows may be padded up to pitch, while the pixel buffer is packed, so rows are copied
    // one by one.
    for (int y = 0; y < rgba->h; ++y) {
        std::copy_n(source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes,
                    pixels.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    return renderer.CreateTexture(rgba->w, rgba->h, pixels);
}

const Texture* FontCache::Get(std::string_view utf8, const TextStyle& style)
{
    if (utf8.empty() || style.fontSize <= 0) {
        return nullptr;
    }
    TextKey key = MakeKey(utf8, style);
    if (const auto found = index.find(key); found != index.end()) {
        // Splicing relinks the node without moving it, so the iterator stored in index stays
        // valid.
        recent.splice(recent.begin(), recent, found->second);
        return found->second->texture.get();
    }
    // A failure is kept too, so text that cannot be drawn is neither retried nor logged again
    // every frame.
    std::shared_ptr<Texture> texture = Render(key);
    cachedBytes += BytesOf(texture.get());
    // The entry needs its own copy of the key, because Trim() uses it to find the index element.
    recent.push_front({key, std::move(texture)});
    index.emplace(std::move(key), recent.begin());
    Trim();
    return recent.front().texture.get();
}

bool FontCache::IsCached(std::string_view utf8, const TextStyle& style) const
{
    // Also true for text whose render failed. Asking does not count as a use, so the eviction
    // order stays as it was.
    return index.contains(MakeKey(utf8, style));
}

void FontCache::Trim()
{
    // The newest entry always stays, even when its texture alone exceeds ByteBudget, so the
    // pointer Get() is about to return survives. Pointers from earlier calls can end here.
    while (recent.size() > 1 && (recent.size() > capacity || cachedBytes > ByteBudget)) {
        const Entry& oldest = recent.back();
        cachedBytes -= BytesOf(oldest.texture.get());
        // oldest refers into the list, so its key and size must be used before pop_back().
        index.erase(oldest.key);
        recent.pop_back();
    }
}

} // namespace engine
