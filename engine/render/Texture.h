#pragma once
// An image held by the renderer that made it (GPU memory in a window, a surface offscreen).
// Shared by whoever draws it through std::shared_ptr; main thread only. Outliving the renderer
// is safe: the renderer frees its images when it goes, and the texture then only keeps its size.

#include <memory>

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

private:
    SDL_Texture* texture;
    int width;
    int height;
    std::weak_ptr<const TextureOwner> owner;
};

} // namespace engine
