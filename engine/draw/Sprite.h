#pragma once
// A picture for the world: a part of a shared texture, the point of it that sits on its object
// (the pivot) and how many texels make one world unit. A plain value; copies share the texture.

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;     // none: nothing is drawn
    Rect rect;                            // texels of the texture, from its top-left
    Vector2 pivot{0.5f, 0.5f};            // 0..1 of the rect, (0, 0) its bottom-left, (1, 1) top-right
    float pixelsPerUnit = 100;            // texels per world unit
    std::string name;

    // The whole texture, pivot in the centre.
    static Sprite Whole(std::shared_ptr<Texture> image, float texelsPerUnit = 100, std::string spriteName = {})
    {
        const Rect all = image ? Rect{0, 0, static_cast<float>(image->Width()), static_cast<float>(image->Height())}
                               : Rect{};
        return {.texture = std::move(image), .rect = all, .pixelsPerUnit = texelsPerUnit, .name = std::move(spriteName)};
    }

    bool IsEmpty() const { return !texture || rect.width <= 0 || rect.height <= 0 || !(pixelsPerUnit > 0); }
    // World units at scale one.
    Vector2 Size() const { return IsEmpty() ? Vector2{} : Vector2{rect.width, rect.height} / pixelsPerUnit; }

    // The nearest texel at a coordinate of this sprite: u 0..1 left to right, v 0..1 bottom to
    // top of its rect (clamped). Empty when the sprite is empty or its texture keeps no pixels.
    std::optional<Color> Sample(float u, float v) const
    {
        const TextureData* data = texture ? texture->Data() : nullptr;
        if (!data || IsEmpty()) return std::nullopt;
        const auto texel = [](float coordinate, float count) {
            const float at = coordinate > 0 ? std::floor(coordinate * count) : 0.0f;
            return static_cast<int>(std::min(at, std::max(count - 1, 0.0f)));
        };
        const float left = std::floor(rect.x);
        const float top = std::floor(rect.y);
        const float width = std::floor(rect.x + rect.width) - left;
        const float height = std::floor(rect.y + rect.height) - top;
        const int column = static_cast<int>(left) + texel(u, width);
        const int row = static_cast<int>(top) + static_cast<int>(height) - 1 - texel(v, height);
        return data->At(column, row);
    }
};

} // namespace engine
