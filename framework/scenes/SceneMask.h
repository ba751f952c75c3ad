#pragma once
// The full-screen mask of the scene switcher: a cover with a round opening in the middle whose
// size follows the material float "_Step" (0 covers the screen, 14 leaves it open). Drawn above
// everything else.

#include "engine/draw/Drawable.h"
#include "engine/draw/Material.h"

#include <memory>

class SceneMask : public engine::Drawable {
public:
    static constexpr float OpenStep = 14;

    std::shared_ptr<engine::Material> material;
    engine::Color color{12, 16, 40, 255};

    void Draw(const engine::DrawContext& context) override;
};
