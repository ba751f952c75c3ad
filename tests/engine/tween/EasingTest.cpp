/*
 * Checks the easing functions at their ends, at known points in between and against each other,
 * then the wrapper that holds either a named ease or a curve. The named eases share one contract,
 * 0 at the start and 1 at the end with progress clamped, while a curve keeps the end value of its
 * own keys.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <string>

using engine::Ease;

namespace {
// Written out by hand, so a new ease is covered by the end checks only once it is added here.
const Ease AllEases[] = {
    Ease::Linear,   Ease::InSine,    Ease::OutSine,    Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,
    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,    Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};
} // namespace

TEST(EasingTest, EndsAreExactAndProgressIsClamped)
{
    for (const Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(engine::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1), 1.0f);
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(EasingTest, KnownValuesBetweenTheEnds)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, half of InQuad at 0.5. InOutBounce at 0.25 is
    // likewise half of InBounce at 0.5: 0.234375 / 2 = 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
        // The table is rounded to seven decimals and the sine forms are not exact in float, hence
        // the tolerance.
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(EasingTest, InAndOutFormsMirrorEachOther)
{
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InBack, Ease::OutBack}, {Ease::InBounce, Ease::OutBounce},
                                           {Ease::InElastic, Ease::OutElastic}, {Ease::InSine, Ease::OutSine}};
    for (const auto& [in, out] : pairs) {
        SCOPED_TRACE(static_cast<int>(in));
        for (const float t : {0.1f, 0.35f, 0.8f}) {
            // For InQuad at 0.1 the left side is 0.01; OutQuad at 0.9 is 0.99, so the right side
            // is 1 - 0.99.
            EXPECT_NEAR(engine::Evaluate(in, t), 1 - engine::Evaluate(out, 1 - t), 1e-5);
        }
    }
}

TEST(EasingTest, ACurveIsReadAsItIs)
{
    const engine::Easing linear(engine::AnimationCurve::Linear());
    EXPECT_TRUE(linear.IsCurve());
    EXPECT_NEAR(linear.Evaluate(0.3f), 0.3f, 1e-6);
    // A designer's squash curve that goes up and comes back ends at 0, not 1.
    const engine::Easing squash(engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    EXPECT_FLOAT_EQ(squash.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(squash.Evaluate(1), 0);
    // An Ease converts implicitly, so a plain ease can stand where an Easing is wanted; 0.5
    // squared gives the 0.25.
    const engine::Easing named = Ease::InQuad;
    EXPECT_FALSE(named.IsCurve());
    EXPECT_FLOAT_EQ(named.Evaluate(0.5f), 0.25f);
}
