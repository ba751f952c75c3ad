#pragma once
// The program's own requests about its life: a part of the program that finds it cannot go on
// asks to quit, and the frame loop ends after the current frame. Any thread.

#include <atomic>

namespace engine {

class Application {
public:
    static void RequestQuit() { quitRequested.store(true); }
    static bool IsQuitRequested() { return quitRequested.load(); }
    static void ResetQuitRequest() { quitRequested.store(false); }  // tests

private:
    static inline std::atomic<bool> quitRequested{false};
};

} // namespace engine
