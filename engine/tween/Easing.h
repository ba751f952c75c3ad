#pragma once
// Easings: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// change applied. A named ease or a designer's curve; a plain value.

#include "engine/core/AnimationCurve.h"

#include <optional>
#include <utility>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,          // overshoot below 0 / above 1
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic, // overshoot both ways
};

// The eased share at progress t; t is clamped to 0..1, and the ends are exactly 0 and 1.
float Evaluate(Ease ease, float t);

// A named ease or a curve of keys (time 0..1 to value); a curve is read as it is, so it may end
// anywhere (a curve that returns to 0 makes a tween that comes back).
class Easing {
public:
    Easing(Ease named = Ease::OutQuad) : ease(named) {}                             // NOLINT: an ease is an easing
    Easing(AnimationCurve designed) : curve(std::move(designed)) {}                 // NOLINT: so is a curve

    float Evaluate(float t) const { return curve ? curve->Evaluate(t) : engine::Evaluate(ease, t); }
    bool IsCurve() const { return curve.has_value(); }

private:
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
};

} // namespace engine
