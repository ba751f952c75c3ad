/*
 * Stores sprites by path; registering a path again replaces its sprite, and Load hands out a copy
 * so the stored one stays.
 */
#include "framework/localization/SpriteResources.h"

#include "engine/core/Log.h"

#include <utility>

void SpriteResources::Register(const std::string& path, engine::Sprite sprite)
{
    sprites[path] = std::move(sprite);
}

std::optional<engine::Sprite> SpriteResources::Load(const std::string& path) const
{
    auto found = sprites.find(path);
    if (found == sprites.end()) {
        engine::LogError("Sprite resource \"", path, "\" is missing");
        return std::nullopt;
    }
    return found->second;
}
