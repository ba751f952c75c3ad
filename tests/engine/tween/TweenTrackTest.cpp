/*
 * Checks the punch curve as a plain function of time, then steps a value track by hand without a
 * runner. The track goes through Prepare, Capture and Apply in that order, and writes straight
 * into a local variable through its accessors.
 */
#include "engine/tween/TweenTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using engine::PunchDef;
using engine::PunchShape;

TEST(TweenTrackTest, PunchShapeStartsAndEndsAtRest)
{
    const PunchDef punches[] = {{.vibrato = 1, .elasticity = 1}, {.vibrato = 10, .elasticity = 1},
                                {.vibrato = 10, .elasticity = 0}, {.vibrato = 0, .elasticity = 0.5f}};
    for (const PunchDef& punch : punches) {
        SCOPED_TRACE(std::to_string(punch.vibrato) + " " + std::to_string(punch.elasticity));
        EXPECT_EQ(PunchShape(0, punch), 0.0f);
        EXPECT_EQ(PunchShape(1, punch), 0.0f);
        float largest = 0;
        float lowest = 0;
        // Samples the inside of the range only, from 0.005 to 0.995, since both ends are checked
        // exactly above.
        for (int i = 1; i < 200; ++i) {
            const float value = PunchShape(static_cast<float>(i) / 200.0f, punch);
            largest = std::max(largest, value);
            lowest = std::min(lowest, value);
            EXPECT_LE(std::abs(value), 1.0f);
        }
        EXPECT_GT(largest, 0.5f);  // it does swing out
        // Elasticity limits the swing below zero; at 0 the curve must not go negative at all.
        EXPECT_GE(lowest, -std::max(0.0f, punch.elasticity));
    }
}

TEST(TweenTrackTest, PunchShapeSwingsBackPastTheStartByItsElasticity)
{
    const PunchDef springy{.vibrato = 2, .elasticity = 1};
    const PunchDef stiff{.vibrato = 2, .elasticity = 0.25f};
    // With two swings the second (t = 0.75) goes the other way, losing strength as it goes.
    EXPECT_NEAR(PunchShape(0.25f, springy), 0.75f, 1e-5);
    EXPECT_NEAR(PunchShape(0.75f, springy), -0.25f, 1e-5);
    // The strength left at 0.75 is 0.25, and the backward swing is scaled by the elasticity: 0.25
    // * 0.25 = 0.0625.
    EXPECT_NEAR(PunchShape(0.75f, stiff), -0.0625f, 1e-5);
}

TEST(TweenTrackTest, FromTrackSetsItsStartAtOnceAndEndsWhereTheValueWas)
{
    float value = 8;
    auto track = engine::MakeValueTrack(
        engine::Accessor<float>{[&] { return value; }, [&](float next) { value = next; }}, 2.0f, engine::ValueMode::From);
    // The old value 8 becomes the end, so it has to be read before 2 is written over it. Halfway
    // is then 2 + (8 - 2) * 0.5 = 5.
    track->Prepare();
    EXPECT_EQ(value, 2.0f);
    track->Capture();
    track->Apply(0.5f, 0);
    EXPECT_FLOAT_EQ(value, 5.0f);
    track->Apply(1, 0);
    EXPECT_EQ(value, 8.0f);
}
