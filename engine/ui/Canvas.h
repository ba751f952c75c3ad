#pragma once
// The root of a UI tree, drawn as a screen-space overlay over the design area: canvases sort
// among all drawables by layer then order, and inside draw their subtree's graphics in tree
// order, parents first. An element's local scale shrinks or grows it and everything below it
// about its pivot (layout is unaffected). The object owns it; main thread.

#include "engine/draw/Drawable.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

namespace engine {

class Graphic;

// One graphic of a canvas as laid out for this frame, in draw order. Transient.
struct UiElement {
    Graphic* graphic = nullptr;
    Rect rect;                            // design pixels
    std::optional<Rect> clip;             // masks above, intersected
    float alpha = 1;
    bool blocksRaycasts = true;
    float sizeFactor = 1;                 // local scales above (the smaller axis): 0 draws nothing
};

class Canvas : public Drawable {
public:
    static constexpr Rect RootRect() { return {0, 0, Renderer::DesignWidth, Renderer::DesignHeight}; }

    // Design pixels per canvas unit, from a CanvasScaler on this object (1 without one).
    float ScaleFactor() const;

    // Lays out the subtree and lists its active graphics in draw order (replacing `out`).
    void CollectElements(std::vector<UiElement>& out) const;

    void Draw(const DrawContext& context) override;

private:
    std::vector<UiElement> elements;      // reused frame to frame
};

} // namespace engine
