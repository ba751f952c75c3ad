#pragma once
// The base of every UI element that draws: a colour (alpha included) and whether it catches
// the pointer. A Canvas above it draws it in tree order; the object owns it.

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;

// Where and how one graphic is drawn this frame; valid for one call.
struct GraphicPlacement {
    Rect rect;                            // design pixels
    float alpha = 1;                      // canvas groups above, multiplied
    float scale = 1;                      // design pixels per canvas unit
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void DrawGraphic(Renderer& renderer, const GraphicPlacement& placement) = 0;

    // The colour with the placement's alpha applied.
    static Color Faded(Color base, float alpha)
    {
        return {base.r, base.g, base.b, Color::ToChannel(static_cast<float>(base.a) * alpha)};
    }
};

} // namespace engine
