#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::FactorFor(Vector2 target) const
{
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(target.x > 0) || !(target.y > 0)) return 1.0f;
    // Blending in log space keeps the factor symmetric: half-way between 2x and 0.5x is 1x.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(target.x / referenceResolution.x);
    const float byHeight = std::log2(target.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

} // namespace engine
