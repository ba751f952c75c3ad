#pragma once
// The pointer (the mouse, or the first finger down), the back key, quit, focus and pause as one
// frame sees them. One per program, owned by the app and passed to whoever reads it; main thread.
// Every frame: BeginFrame, HandleEvents, then the queries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

union SDL_Event;

namespace engine {

// What the keyboard did for a text box, in the order it happened: typed text (already
// composed by the platform's input method) or an editing key.
struct TypedEntry {
    enum class Kind { Text, Backspace, Left, Right, Submit };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Kind::Text
};

class Input {
public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Forgets what happened during the last frame; what is held (pointer, focus, pause) stays.
    void BeginFrame();
    // Applies the injected events, then SDL's while a video subsystem runs; headless runs have
    // no SDL events, only injected ones.
    void HandleEvents();

    // Design pixels, kept inside the design area (the letterbox bars clamp to its edge).
    Vector2 PointerPosition() const { return pointer; }
    bool IsPointerDown() const { return isPointerDown; }
    // A press and a release in the same frame are both reported: a quick tap is never lost.
    bool WasPointerPressed() const { return wasPointerPressed; }
    bool WasPointerReleased() const { return wasPointerReleased; }
    // Escape, or the Android back key.
    bool WasBackPressed() const { return wasBackPressed; }
    // The window was closed or the process interrupted; stays set.
    bool IsQuitRequested() const { return isQuitRequested; }
    bool HasFocus() const { return hasFocus; }
    // True when HasFocus() differs from what it was when the frame began.
    bool WasFocusChanged() const { return hasFocus != hadFocus; }
    // Minimised windows pause the game.
    bool IsPaused() const { return isPaused; }
    bool WasPauseChanged() const { return isPaused != wasPaused; }
    // This frame's typing, oldest first (key repeats included, as held keys repeat).
    const std::vector<TypedEntry>& Typed() const { return typed; }

    // Events for tests and tools, in design pixels; they take effect at the next HandleEvents,
    // in order, with the same frame semantics as SDL's events.
    void InjectPointerDown(Vector2 position);
    void InjectPointerMove(Vector2 position);
    void InjectPointerUp(Vector2 position);
    void InjectBack();
    void InjectQuit();
    void InjectFocus(bool focused);
    void InjectPause(bool paused);
    void InjectText(std::string utf8);
    void InjectEditKey(TypedEntry::Kind key);

private:
    enum class EventKind { PointerDown, PointerMove, PointerUp, Back, Quit, Focus, Pause, Typing };
    struct Event {
        EventKind kind;
        Vector2 position;                 // pointer events
        bool isOn = false;                // focus and pause events
        TypedEntry entry{};               // typing events
    };

    void Apply(const Event& event);
    void PumpSdl();
    std::optional<Event> Translate(const SDL_Event& event);

    std::vector<Event> injected;
    std::vector<TypedEntry> typed;
    Vector2 pointer;
    bool isPointerDown = false;
    bool wasPointerPressed = false;
    bool wasPointerReleased = false;
    bool wasBackPressed = false;
    bool isQuitRequested = false;
    bool hasFocus = true;
    bool hadFocus = true;
    bool isPaused = false;
    bool wasPaused = false;
    // Once real touches arrive, SDL's mouse copies of them are dropped so a tap counts once.
    bool hasSeenTouch = false;
    std::optional<std::int64_t> activeFinger;
};

} // namespace engine
