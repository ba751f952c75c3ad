#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace engine {

namespace {

std::mt19937_64& Engine()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// The standard distributions may map draws differently from one library to the next; these
// mappings are our own so a seed means the same game everywhere.
std::uint64_t Below(std::uint64_t bound)
{
    // Rejecting the top partial block keeps every value equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t draw = Engine()();
    while (draw >= limit) draw = Engine()();
    return draw % bound;
}

} // namespace

void Random::Seed(std::uint64_t seed)
{
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max)
{
    const float value = std::lerp(min, max, Value());
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    constexpr float steps = 16777215.0f;
    return static_cast<float>(Engine()() >> 40) / steps;
}

} // namespace engine
