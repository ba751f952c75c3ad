#include "engine/core/Random.h"

#include <random>

namespace engine {

// TEMPORARY: a process-wide generator until the engine's seeded random source replaces it.
int Random::Range(int minInclusive, int maxExclusive)
{
    static std::mt19937 generator{std::random_device{}()};
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

} // namespace engine
