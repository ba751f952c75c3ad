#pragma once
// The program's own requests about its life: a part of the program that finds it cannot go on
// asks to quit, and the frame loop ends after the current frame; the frame rate it would like
// (a wish: the loop may be held by the display's refresh). Any thread.

#include <atomic>

namespace engine {

class Application {
public:
    static void RequestQuit() { quitRequested.store(true); }
    static bool IsQuitRequested() { return quitRequested.load(); }
    static void ResetQuitRequest() { quitRequested.store(false); }  // tests
    // Frames per second asked for; 0 or less: no wish (the default).
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate.store(framesPerSecond); }
    static int TargetFrameRate() { return targetFrameRate.load(); }

private:
    static inline std::atomic<bool> quitRequested{false};
    static inline std::atomic<int> targetFrameRate{0};
};

} // namespace engine
