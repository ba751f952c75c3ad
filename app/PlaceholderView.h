#pragma once
// The picture of a scene whose screens are still to come: a background and the scene's title.

#include "engine/draw/Drawable.h"
#include "engine/render/Color.h"

#include <string>

class PlaceholderView : public engine::Drawable {
public:
    std::string title;
    std::string note;
    engine::Color top{40, 60, 140, 255};
    engine::Color bottom{70, 150, 220, 255};

    void Draw(const engine::DrawContext& context) override;
};
