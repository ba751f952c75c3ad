#pragma once
// A component that draws its object each frame. Drawables are drawn back to front by sorting
// layer, then by order within the layer, then in the order of the tree (parents before their
// children, siblings in order). World-space drawables go through the context's camera;
// screen-space ones draw in design pixels straight on the context's renderer.

#include "engine/draw/DrawContext.h"
#include "engine/draw/SortingLayers.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine {

class Drawable : public Component {
public:
    int sortingLayer = 0;                 // a SortingLayers id: the layer's place, back to front
    int sortingOrder = 0;

    // World-space drawables are skipped (and the SceneRenderer warns once) while there is no camera.
    virtual bool IsWorldSpace() const { return false; }
    virtual void Draw(const DrawContext& context) = 0;

    // An unknown name is logged and puts the drawable on "Default".
    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::IdOf(name); }
    std::string SortingLayerName() const { return SortingLayers::NameOf(sortingLayer); }
};

} // namespace engine
