#include "engine/ui/CanvasScaler.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

TEST(CanvasScalerTest, MatchesWidthHeightOrABlend)
{
    struct Case {
        engine::Vector2 reference;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{720, 1280}, 0, 1},
        {{360, 1280}, 0, 2},
        {{360, 1280}, 1, 1},
        {{360, 2560}, 0.5f, 1},     // 2x by width, 0.5x by height: the log blend meets at 1x
        {{720, 640}, 1, 2},
        {{720, 640}, 7, 2},         // clamped to height
        {{0, 1280}, 0, 1},          // no reference size: unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference.x << "x" << c.reference.y << " match " << c.match);
        engine::World world;
        auto& scaler = world.CreateObject("canvas").AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.FactorFor({720, 1280}), c.expected, 1e-4f);
    }
}
