#pragma once
// Shows, when created, the sprite listed for the current Lang language on its image; with no
// entry for the language the image stays as it is. Main thread.

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class LangImage : public engine::Component {
public:
    std::vector<std::string> language;
    std::vector<engine::Sprite> sprite;   // sprite[i] for language[i]

protected:
    void Awake() override;
};
