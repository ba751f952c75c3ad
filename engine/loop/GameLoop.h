#pragma once
// Runs a world frame after frame: with the real clock in a window until the player closes it,
// or headless with a fixed frame time and a seeded random source, so a run plays the same
// every time. Feeds the input into the frame and the application's focus, pause and quit into
// the world. Owns none of them. Main thread.

#include <cstdint>

namespace engine {

class Input;
class UiEventSystem;
class World;

struct HeadlessRunDef {
    int frames = 60;
    double frameSeconds = 1.0 / 60.0;
    std::uint64_t seed = 1;
};

class GameLoop {
public:
    GameLoop(World& world, Input& input);
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;
    ~GameLoop();

    // Returns the number of frames run (fewer when a quit was asked for).
    int RunHeadless(const HeadlessRunDef& def);
    // Until a quit is asked for; each frame takes the real time since the last.
    void RunRealTime();
    // One frame of the given length.
    void Frame(double seconds);
    bool IsQuitRequested() const;
    // The UI events to send right after each frame's input (nullptr: none). Not owned.
    void SetUiEvents(UiEventSystem* events) { uiEvents = events; }

private:
    void ReadInput();

    World& world;
    Input& input;
    UiEventSystem* uiEvents = nullptr;
};

} // namespace engine
