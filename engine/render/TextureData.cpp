/*
 * Holds an image's pixels in memory and reads single colours back. Sample turns texture
 * coordinates into texel indices and leaves the fetch to At.
 */
#include "engine/render/TextureData.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

// The texel index for a coordinate 0..1 across `count` texels; NaN counts as 0.
int TexelIndex(float coordinate, int count)
{
    if (!(coordinate > 0)) {
        return 0;
    }
    const float scaled = std::floor(coordinate * static_cast<float>(count));
    // Coordinate 1 lands one past the end. Comparing as floats keeps huge values out of the int
    // conversion.
    return scaled >= static_cast<float>(count) ? count - 1 : static_cast<int>(scaled);
}

} // namespace

TextureData::TextureData(int widthTexels, int heightTexels, std::vector<std::uint8_t> rgba)
    : width(widthTexels), height(heightTexels), pixels(std::move(rgba))
{
    // The clamps in At need at least one column and row.
    BUBBLES_ASSERT(width > 0 && height > 0);
    BUBBLES_ASSERT(pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

Color TextureData::At(int x, int y) const
{
    const auto column = static_cast<std::size_t>(std::clamp(x, 0, width - 1));
    const auto row = static_cast<std::size_t>(std::clamp(y, 0, height - 1));
    const std::size_t at = (row * static_cast<std::size_t>(width) + column) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

Color TextureData::Sample(float u, float v) const
{
    const int column = TexelIndex(u, width);
    const int rowFromBottom = TexelIndex(v, height);
    // Rows are stored top first: with height 4, v = 0.1 is row 0 from the bottom, stored row 3.
    return At(column, height - 1 - rowFromBottom);
}

} // namespace engine
