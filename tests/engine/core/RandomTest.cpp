/*
 * Checks the shared random generator for repeatable sequences and for the limits of its ranges.
 * The generator is static and every draw advances it, so a test that depends on particular values
 * seeds it first, and the order of its draws matters.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Mixes the three kinds of draw, so a repeat must match across all of them and in the same order.
// Integers below 1000 fit a float exactly.
std::vector<float> Draws(std::uint64_t seed)
{
    Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence)
{
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomTest, ASeedMeansTheSameDrawsOnEveryBuild)
{
    // Pinned: the mappings are our own, so a recorded game plays the same after a compiler or
    // library change. A change here changes every seeded game.
    Random::Seed(12345);
    std::vector<int> first;
    // These five draws move the generator on, so the values pinned after them hold only in this
    // order.
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
    EXPECT_EQ(first, (std::vector<int>{46, 21, 85, 54, 96}));
    EXPECT_EQ(Random::Range(-1000000, 1000000), -312955);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -0.942674637f);
    EXPECT_FLOAT_EQ(Random::Value(), 0.688924491f);
}

TEST(RandomTest, IntegerRangeExcludesTheMaximumAndGivesMinWhenEmpty)
{
    struct Case {
        int min;
        int max;
        int expectedWhenEmpty;
    };
    // With max at or below min there is nothing to draw from, and min comes back.
    const Case empty[] = {{5, 5, 5}, {5, 4, 5}, {0, INT_MIN, 0}};
    for (const Case& c : empty) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        EXPECT_EQ(Random::Range(c.min, c.max), c.expectedWhenEmpty);
    }

    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // All six values must turn up, with -3 included and 3 left out.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));

    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        // Only one value is possible when max is min + 1.
        EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(RandomTest, FloatRangeStaysWithinBothBounds)
{
    struct Case {
        float min;
        float max;
    };
    // Bounds may be given in reverse, as in 3 to -3. In the last case max - min is 6.8e38, more
    // than a float can hold, and a result of infinity would fail the checks below.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {3.0f, -3.0f}, {0.1f, 0.3f}, {1.0f, 1.0f},
                          {-3.4e38f, 3.4e38f}};
    Random::Seed(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        for (int i = 0; i < 500; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST(RandomTest, ValueCoversZeroToOne)
{
    Random::Seed(1);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Staying inside 0..1 is not enough, as a constant would pass that. The draws must also come
    // close to both ends.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

} // namespace
