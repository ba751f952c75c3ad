#pragma once
// Sends the pointer to the UI: each frame finds the topmost raycast target under it (canvases
// by sorting, top first, then graphics in reverse draw order), and sends down, up, click and
// drag to the receivers above that target. Owned by the app beside the Input it reads; call
// Process once a frame after Input::HandleEvents. Main thread.

#include "engine/core/Vector2.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {

class Graphic;
class Input;
class World;

class UiEventSystem {
public:
    static constexpr float DragThreshold = 10;   // design pixels before a press becomes a drag

    UiEventSystem(World& world, Input& input);
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // The topmost graphic that catches the pointer at the point, or nullptr. Transient.
    Graphic* Raycast(Vector2 point) const;
    // Whether the pointer is over a UI raycast target right now.
    bool IsPointerOverUI() const;
    // Whether the last press landed on a UI target, judged before its handlers ran: a button
    // that closes its panel on the press or the click still owns that press.
    bool PressBeganOverUI() const { return pressBeganOverUi; }

    void Process();

private:
    // The frame's typing goes to the field that has the keyboard.
    void SendTyping();

    World& world;
    Input& input;
    ObjectHandle pressedObject;           // the click receiver the press found
    ObjectHandle upObject;                // the up receiver the press found
    ObjectHandle dragObject;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool isPressed = false;
    bool pressBeganOverUi = false;
    bool isDragging = false;
};

} // namespace engine
