#pragma once
// A component that draws its object each frame. Drawables are drawn back to front by sorting
// layer, then by order within the layer, then in the order of the tree (parents before their
// children, siblings in order). Coordinates are design pixels.

#include "engine/scene/Component.h"

namespace engine {

class Renderer;

class Drawable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void Draw(Renderer& renderer) = 0;
};

} // namespace engine
