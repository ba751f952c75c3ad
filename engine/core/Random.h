#pragma once
// The engine's random source for gameplay: one 64-bit Mersenne Twister for the process, seeded
// from the system at first use unless Seed() is called (the headless runner seeds it so a
// recorded game plays the same every time). Main thread only.

#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence: the same seed gives the same draws on every build and platform.
    static void Seed(std::uint64_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included; the order of the bounds does not matter.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float Value();
};

} // namespace engine
