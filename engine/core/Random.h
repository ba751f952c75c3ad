#pragma once
// TEMPORARY stand-in so the framework builds until the engine's random source lands; the
// engine's own header replaces this one.

namespace engine {
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
};
} // namespace engine
