#pragma once
// An 8-bit-per-channel RGBA colour with straight (not premultiplied) alpha. A plain value;
// a = 255 is opaque.

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // 0xRRGGBBAA, the way colours are written in code and data.
    static constexpr Color FromRgba(std::uint32_t rgba)
    {
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    }
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Transparent() { return {0, 0, 0, 0}; }

    // The same colour with alpha set from 0..1 (clamped).
    constexpr Color WithAlpha(float alpha) const
    {
        return {r, g, b, ToChannel(alpha * 255.0f)};
    }

    constexpr bool operator==(const Color&) const = default;

    // Rounds and clamps a channel value given on the 0..255 scale.
    static constexpr std::uint8_t ToChannel(float value)
    {
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
    }
};

// Channel-wise blend from a (t = 0) to b (t = 1); t is clamped to 0..1.
constexpr Color Lerp(Color a, Color b, float t)
{
    const float k = std::clamp(t, 0.0f, 1.0f);
    const auto mix = [k](std::uint8_t from, std::uint8_t to) {
        return Color::ToChannel(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * k);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace engine
