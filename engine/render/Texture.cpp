#include "engine/render/Texture.h"

#include <SDL.h>

#include <utility>

namespace engine {

Texture::Texture(SDL_Texture* sdlTexture, int widthTexels, int heightTexels,
                 std::weak_ptr<const TextureOwner> renderer)
    : texture(sdlTexture), width(widthTexels), height(heightTexels), owner(std::move(renderer))
{
}

Texture::~Texture()
{
    // Destroying the renderer already freed the SDL texture; freeing it again would be a
    // use-after-free inside SDL.
    if (!owner.expired()) {
        SDL_DestroyTexture(texture);
    }
}

SDL_Texture* Texture::Handle(const TextureOwner& renderer) const
{
    const std::shared_ptr<const TextureOwner> alive = owner.lock();
    return alive.get() == &renderer ? texture : nullptr;
}

} // namespace engine
