#pragma once
// The analytics layer's two start-up phases, which the program runs once: before the first
// scene loads (the tracking manager, then the sinks that register before it) and after it
// (the sinks and services that need the first scene). Main thread.

namespace VeskGames::Tracking {

class AnalyticsStartup {
public:
    AnalyticsStartup() = delete;

    static void BeforeFirstScene();
    static void AfterFirstScene();
    // At the end of the program, before the world goes.
    static void Shutdown();
};

} // namespace VeskGames::Tracking
