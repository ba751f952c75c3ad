/*
 * Turns SDL events and injected ones into a single per-frame view of pointer, keys, focus and
 * pause. Both sources end up as the same Event and go through Apply, which alone changes the
 * pointer, focus and pause state, so injected input behaves like real input. Translate decides
 * which SDL events count, using the tracked finger and whether real touches were ever seen.
 * BeginFrame must run before HandleEvents, or it would wipe the flags that the events have just
 * set.
 */
#include "engine/input/Input.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Both limits are inclusive, so x may equal the design width. NaN and infinity become 0, because
// std::clamp would let NaN through.
Vector2 Clamped(Vector2 position)
{
    const auto clamp = [](float value, int limit) {
        return std::isfinite(value) ? std::clamp(value, 0.0f, static_cast<float>(limit)) : 0.0f;
    };
    return {clamp(position.x, Renderer::DesignWidth), clamp(position.y, Renderer::DesignHeight)};
}

// SDL can also make finger events out of mouse input, marked SDL_MOUSE_TOUCHID. Counting those
// would report one click twice, as mouse and as finger.
bool IsRealTouch(const SDL_Event& event)
{
    const bool isFinger =
        event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION;
    return isFinger && event.tfinger.touchId != SDL_MOUSE_TOUCHID;
}

// With a logical size set, SDL reports fingers relative to the letterboxed design area.
Vector2 FingerPosition(const SDL_TouchFingerEvent& finger)
{
    return {finger.x * static_cast<float>(Renderer::DesignWidth),
            finger.y * static_cast<float>(Renderer::DesignHeight)};
}

} // namespace

void Input::BeginFrame()
{
    wasPointerPressed = false;
    wasPointerReleased = false;
    wasBackPressed = false;
    typed.clear();
    // The change queries compare against these copies, so focus lost and regained within one frame
    // reports no change.
    hadFocus = hasFocus;
    wasPaused = isPaused;
}

void Input::HandleEvents()
{
    for (const Event& event : injected) {
        Apply(event);
    }
    injected.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        PumpSdl();
    }
}

void Input::PumpSdl()
{
    // The whole queue is collected before anything is translated, because SDL may queue the mouse
    // copy of a touch ahead of the touch itself. Translating at once would let that copy through
    // on the very first tap, before hasSeenTouch is set.
    std::vector<SDL_Event> batch;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        batch.push_back(event);
        hasSeenTouch = hasSeenTouch || IsRealTouch(event);
    }
    for (const SDL_Event& each : batch) {
        if (const std::optional<Event> translated = Translate(each)) {
            Apply(*translated);
        }
    }
}

std::optional<Input::Event> Input::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return Event{EventKind::Quit, {}};
    case SDL_KEYDOWN:
        // Only the first press counts as Back. A repeat from holding the key reaches the switch
        // below, matches no case and is dropped.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            return Event{EventKind::Back, {}};
        }
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: return Event{EventKind::Typing, {}, false, {TypedEntry::Kind::Backspace, {}}};
        case SDLK_LEFT: return Event{EventKind::Typing, {}, false, {TypedEntry::Kind::Left, {}}};
        case SDLK_RIGHT: return Event{EventKind::Typing, {}, false, {TypedEntry::Kind::Right, {}}};
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Event{EventKind::Typing, {}, false, {TypedEntry::Kind::Submit, {}}};
        default: return std::nullopt;
        }
    case SDL_TEXTINPUT:
        // The text is copied into the entry's own string, so it stays valid after the SDL event is
        // gone.
        return Event{EventKind::Typing, {}, false, {TypedEntry::Kind::Text, event.text.text}};
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Event{EventKind::Quit, {}};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Event{EventKind::Focus, {}, true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return Event{EventKind::Focus, {}, false};
        case SDL_WINDOWEVENT_MINIMIZED: return Event{EventKind::Pause, {}, true};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Event{EventKind::Pause, {}, false};
        default: return std::nullopt;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Until a real touch has been seen, mouse events that SDL made from touches still count as
        // the pointer.
        if (event.button.button != SDL_BUTTON_LEFT || (event.button.which == SDL_TOUCH_MOUSEID && hasSeenTouch)) {
            return std::nullopt;
        }
        return Event{event.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp,
                     {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}};
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID && hasSeenTouch) {
            return std::nullopt;
        }
        return Event{EventKind::PointerMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}};
    case SDL_FINGERDOWN:
        // While one finger is tracked, further fingers are ignored, so a second one cannot make
        // the pointer jump.
        if (!IsRealTouch(event) || activeFinger) {
            return std::nullopt;
        }
        activeFinger = event.tfinger.fingerId;
        return Event{EventKind::PointerDown, FingerPosition(event.tfinger)};
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // An empty activeFinger equals no id, so events are also dropped when no finger is
        // tracked.
        if (!IsRealTouch(event) || activeFinger != event.tfinger.fingerId) {
            return std::nullopt;
        }
        if (event.type == SDL_FINGERUP) {
            // The next finger to go down becomes the pointer. One that was already resting on the
            // screen does not take over, since its down event was ignored.
            activeFinger.reset();
            return Event{EventKind::PointerUp, FingerPosition(event.tfinger)};
        }
        return Event{EventKind::PointerMove, FingerPosition(event.tfinger)};
    default:
        return std::nullopt;
    }
}

void Input::Apply(const Event& event)
{
    switch (event.kind) {
    case EventKind::PointerDown:
        pointer = Clamped(event.position);
        // A press while already held, such as a mouse click during a touch, moves the pointer but
        // is not reported as a new press.
        if (!isPointerDown) {
            isPointerDown = true;
            wasPointerPressed = true;
        }
        break;
    case EventKind::PointerMove:
        pointer = Clamped(event.position);
        break;
    case EventKind::PointerUp:
        pointer = Clamped(event.position);
        // A release without a press before it only moves the pointer, so each reported release
        // ends a reported press.
        if (isPointerDown) {
            isPointerDown = false;
            wasPointerReleased = true;
        }
        break;
    case EventKind::Back: wasBackPressed = true; break;
    case EventKind::Quit: isQuitRequested = true; break;
    case EventKind::Focus: hasFocus = event.isOn; break;
    case EventKind::Pause: isPaused = event.isOn; break;
    case EventKind::Typing: typed.push_back(event.entry); break;
    }
}

// Injected events wait in a queue that BeginFrame leaves alone, so they may be injected before or
// after it.
void Input::InjectPointerDown(Vector2 position) { injected.push_back({EventKind::PointerDown, position}); }
void Input::InjectPointerMove(Vector2 position) { injected.push_back({EventKind::PointerMove, position}); }
void Input::InjectPointerUp(Vector2 position) { injected.push_back({EventKind::PointerUp, position}); }
void Input::InjectBack() { injected.push_back({EventKind::Back, {}}); }
void Input::InjectQuit() { injected.push_back({EventKind::Quit, {}}); }
void Input::InjectFocus(bool focused) { injected.push_back({EventKind::Focus, {}, focused}); }
void Input::InjectPause(bool paused) { injected.push_back({EventKind::Pause, {}, paused}); }
void Input::InjectText(std::string utf8)
{
    injected.push_back({EventKind::Typing, {}, false, {TypedEntry::Kind::Text, std::move(utf8)}});
}
void Input::InjectEditKey(TypedEntry::Kind key) { injected.push_back({EventKind::Typing, {}, false, {key, {}}}); }

} // namespace engine
