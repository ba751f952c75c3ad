#pragma once
// Opens SDL_ttf fonts by face and size and keeps recently drawn strings as textures, least
// recently used dropped first, because the UI draws the same strings every frame. Owned by the
// renderer its textures come from, and outlived by it; main thread.

#include <array>
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/Color.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// The font files; the defaults are those of Debian's fonts-dejavu-core and fonts-wqy-microhei.
struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::path cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; // bold is emboldened
};

enum class FontFace { Regular, Bold, Cjk };

class FontCache {
public:
    static constexpr std::size_t DefaultCapacity = 512;
    // Rendered text beyond this many bytes of pixels is dropped too, however few strings it is.
    static constexpr std::size_t ByteBudget = 64u << 20;

    FontCache(Renderer& renderer, FontFiles files = {}, std::size_t capacity = DefaultCapacity);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The Latin face unless the text has characters that face lacks and the CJK face has (or
    // might have, when its file is missing).
    FontFace ChooseFace(std::string_view utf8, bool bold);

    // The text as a texture, rendered on first use; nullptr when nothing can be drawn (empty
    // text, no font). Draw it tinted with Tint(style). Valid until the next Get.
    const Texture* Get(std::string_view utf8, const TextStyle& style);
    // Whether Get has the answer at hand, a texture or the knowledge that there is none.
    bool IsCached(std::string_view utf8, const TextStyle& style) const;

    // Plain text is rendered white and coloured when drawn, so one texture serves every colour;
    // outlined text carries its colours and is only faded.
    static Color Tint(const TextStyle& style);

private:
    struct TextKey {
        std::string text;
        TextStyle style;                  // colour kept only where it is baked into the pixels
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const;
    };
    struct Entry {
        TextKey key;
        std::shared_ptr<Texture> texture;
    };
    // Face, emboldened, size in design pixels, outline width.
    using FontKey = std::tuple<FontFace, bool, int, int>;

    static TextKey MakeKey(std::string_view utf8, const TextStyle& style);
    TTF_Font* Font(FontFace face, bool embolden, int size, int outline);
    std::shared_ptr<Texture> Render(const TextKey& key);
    void Trim();

    Renderer& renderer;
    FontFiles files;
    std::size_t capacity;
    std::unique_ptr<SdlContext> context;  // declared before the fonts: they close first
    std::map<FontKey, TtfFontPtr> fonts;
    std::array<bool, 3> isFaceMissing{};  // a face that failed to open is not tried again
    std::list<Entry> recent;              // most recently used first
    std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> index;
    std::size_t cachedBytes = 0;
};

} // namespace engine
