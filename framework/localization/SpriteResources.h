#pragma once
// The sprite resources by path ("UI/title_English"): the pictures the program draws or loads
// at start-up, registered under the paths the localised picture components look up. A
// process-wide component of the world (found or created), so its textures go with the world,
// before the renderer they came from. Main thread.

#include "framework/singleton/SingletonComponent.h"

#include "engine/draw/Sprite.h"

#include <map>
#include <optional>
#include <string>

class SpriteResources : public VeskGames::Singleton::SingletonComponent<SpriteResources> {
public:
    void Register(const std::string& path, engine::Sprite sprite);
    // The sprite at the path; empty, with an error naming the path, when none is registered.
    [[nodiscard]] std::optional<engine::Sprite> Load(const std::string& path) const;

private:
    std::map<std::string, engine::Sprite> sprites;
};
