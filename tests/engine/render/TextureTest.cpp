#include "engine/render/Texture.h"

#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Destroying a renderer frees every texture it made; a texture kept longer must neither free
// its SDL texture a second time nor be drawable any more (the sanitizer build catches the first).
TEST(TextureTest, OutlivesItsRendererSafely)
{
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    const std::vector<std::uint8_t> pixels(3 * 2 * 4, 200);
    std::shared_ptr<engine::Texture> texture = renderer->CreateTexture(3, 2, pixels);
    ASSERT_NE(texture, nullptr);
    const auto owner = std::make_shared<engine::TextureOwner>();
    EXPECT_EQ(texture->Handle(*owner), nullptr);

    renderer.reset();
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Handle(*owner), nullptr);
    texture.reset();
}

} // namespace
