#pragma once
// A curve of keys (time, value, incoming and outgoing slope), evaluated with cubic Hermite
// segments; before the first key and after the last the end values hold. Used for easings set
// by designers (wipes, spins). A plain value.

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> curveKeys);

    // Smooth from (0, 0) to (1, 1) with flat ends.
    static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys; }

private:
    std::vector<CurveKey> keys;  // by time
};

// The shortest signed difference from one angle to another, in degrees within -180..180.
float DeltaAngle(float current, float target);

} // namespace engine
