#include "engine/render/Renderer.h"

#include <utility>
#include <vector>

namespace engine {

std::shared_ptr<Texture> Renderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                                 PixelCopy copy)
{
    std::shared_ptr<Texture> texture = UploadTexture(width, height, rgba);
    // The backend has checked the size against the buffer, so the copy is whole.
    if (texture && copy == PixelCopy::Keep) {
        texture->KeepData(std::make_shared<const TextureData>(width, height,
                                                              std::vector<std::uint8_t>(rgba.begin(), rgba.end())));
    }
    return texture;
}

} // namespace engine
