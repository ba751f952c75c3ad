#pragma once
// The interfaces a UI component implements to hear the pointer, and what it is told. The
// UiEventSystem finds, for the topmost raycast target, the nearest object up the tree with a
// component implementing the interface, and calls it on the main thread during its Process.

#include "engine/core/Vector2.h"

namespace engine {

struct PointerEvent {
    Vector2 position;                     // design pixels, now
    Vector2 pressPosition;                // design pixels, where the press began
    Vector2 delta;                        // design pixels moved since the last event
};

class PointerDownReceiver {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
protected:
    ~PointerDownReceiver() = default;
};

class PointerUpReceiver {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;
protected:
    ~PointerUpReceiver() = default;
};

// A press and release over the same receiver, without a drag in between.
class PointerClickReceiver {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;
protected:
    ~PointerClickReceiver() = default;
};

// Once the pointer moves past the drag threshold while pressed: begin, each move, end.
class DragReceiver {
public:
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
protected:
    ~DragReceiver() = default;
};

} // namespace engine
