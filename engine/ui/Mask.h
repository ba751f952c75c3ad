#pragma once
// Clips the element's children to its rect, when drawing and when finding pointer targets.
// The element's own graphic is drawn only when showMaskGraphic is set.

#include "engine/scene/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace engine
