/*
 * Checks curve evaluation at, between and beyond the keys, and the shortest signed turn between
 * two angles in degrees.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys)
{
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut();
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0, 0, 2, 4);
    struct Case {
        const engine::AnimationCurve* curve;
        float time;
        float expected;
    };
    // Ease follows 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Times outside the keys
    // give the nearest end value.
    const Case cases[] = {
        {&ease, -1, 0}, {&ease, 0, 0}, {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 1, 1}, {&ease, 3, 1},
        {&line, 1, 2},  {&line, 0.5f, 1}, {&line, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5);
    }
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0);
}

TEST(AnimationCurveTest, DeltaAngleWraps)
{
    struct Case {
        float from, to, expected;
    };
    // From 350 to 10 the difference of -340 wraps to 20. An exact half turn comes out as +180,
    // also for 540.
    const Case cases[] = {{14, 0, -14}, {0, 14, 14}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_NEAR(engine::DeltaAngle(c.from, c.to), c.expected, 1e-4);
    }
}
