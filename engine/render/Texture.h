#pragma once
// An image held by the renderer that made it (GPU memory in a window, a surface offscreen).
// Shared by whoever draws it through std::shared_ptr; main thread only. Outliving the renderer
// is safe: the renderer frees its images when it goes, and the texture then only keeps its size
// (and its CPU copy of the pixels, when it has one).

#include "engine/render/Color.h"
#include "engine/render/TextureData.h"

#include <memory>
#include <optional>
#include <utility>

struct SDL_Texture;

namespace engine {

// A token that lives exactly as long as one SDL renderer. Textures hold it weakly, so they know
// whether their SDL texture still exists and which renderer may draw them.
struct TextureOwner {};

class Texture {
public:
    // Takes the SDL texture; it is destroyed with this object while the owner lives.
    Texture(SDL_Texture* sdlTexture, int widthTexels, int heightTexels,
            std::weak_ptr<const TextureOwner> renderer);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in texels.
    int Width() const { return width; }
    int Height() const { return height; }

    // The SDL texture for the renderer holding `renderer`; nullptr for any other renderer and
    // once the owning renderer is gone.
    SDL_Texture* Handle(const TextureOwner& renderer) const;

    // The CPU copy of the pixels, or nullptr when the texture was made without one
    // (Renderer::CreateTexture with PixelCopy::Keep makes one).
    const TextureData* Data() const { return data.get(); }
    // Set by the renderer when it makes the texture; the pixels must be the texture's own.
    void KeepData(std::shared_ptr<const TextureData> pixels) { data = std::move(pixels); }

    // What the renderer learnt of the pixels when it made the texture, so that drawing can take
    // a cheaper path: every texel fully opaque; every texel the same colour (a plain panel).
    bool Opaque() const { return opaque; }
    const std::optional<Color>& UniformColor() const { return uniform; }
    void SetPixelTraits(bool allOpaque, std::optional<Color> sameColor)
    {
        opaque = allOpaque;
        uniform = sameColor;
    }

private:
    SDL_Texture* texture;
    int width;
    int height;
    std::weak_ptr<const TextureOwner> owner;
    std::shared_ptr<const TextureData> data;
    bool opaque = false;
    std::optional<Color> uniform;
};

} // namespace engine
