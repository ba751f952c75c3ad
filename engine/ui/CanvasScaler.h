#pragma once
// Scales a canvas laid out for a reference resolution onto the design area: the factor follows
// the width (match 0), the height (match 1) or a blend between them. Lives on the Canvas object.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;         // 0 width .. 1 height, clamped

    // Design pixels per canvas unit for a target area of the given size in design pixels;
    // 1 when the reference is not a positive size.
    float FactorFor(Vector2 target) const;
};

} // namespace engine
