#pragma once
// A CPU-side copy of a texture's pixels (RGBA8, straight alpha, rows top to bottom), kept with
// textures created with PixelCopy::Keep so game code can read colours back. Immutable once made
// and shared by the texture and its readers; main thread.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// Whether a texture keeps a CPU copy of its pixels next to the GPU (or surface) one.
enum class PixelCopy { Discard, Keep };

class TextureData {
public:
    // The buffer must hold width x height x 4 bytes.
    TextureData(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width; }
    int Height() const { return height; }
    std::span<const std::uint8_t> Pixels() const { return pixels; }

    // The texel at column x, row y from the top; coordinates outside are clamped to the edge.
    Color At(int x, int y) const;
    // The nearest texel at a texture coordinate: u runs 0..1 from the left edge to the right,
    // v 0..1 from the bottom edge to the top (y up, as the world's). Values outside 0..1 (and NaN)
    // are clamped to the edge.
    Color Sample(float u, float v) const;

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
