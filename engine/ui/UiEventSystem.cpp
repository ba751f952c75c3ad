/*
 * Turns the frame's pointer and keyboard input into calls on UI components. A press is raycast to
 * one graphic, and the receivers found from there upward are remembered for the rest of the
 * gesture; later frames feed drags to them, and the release ends in either a drag end or a click.
 * The press, move and release steps run in that order within one Process, so a tap that starts and
 * ends inside a single frame still works. Typed entries go out last.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerReceivers.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The nearest object from `start` up with an enabled component implementing the receiver.
template <typename Receiver>
SceneObject* FindReceiverObject(SceneObject* start)
{
    // Starts with the object itself, so a hit on a button's label climbs to the button when the
    // label has no such receiver. Disabled or destroyed components don't count, and the search
    // goes on past them.
    for (SceneObject* at = start; at; at = at->Parent()) {
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            Component* component = at->ComponentAt(i);
            if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
            if (dynamic_cast<Receiver*>(component)) return at;
        }
    }
    return nullptr;
}

template <typename Receiver, typename Call>
void Send(SceneObject* object, Call call)
{
    // A null object is ignored, so callers can pass a search result unchecked.
    if (!object) return;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<Receiver*>(component)) {
            call(*receiver);
            // Only the first enabled receiver gets the call. Leaving at once also means the
            // component list is not read again after a handler that may have changed it.
            return;
        }
    }
}

} // namespace

UiEventSystem::UiEventSystem(World& targetWorld, Input& sourceInput) : world(targetWorld), input(sourceInput) {}

Graphic* UiEventSystem::Raycast(Vector2 point) const
{
    struct Entry {
        Canvas* canvas;
        std::size_t treeOrder;
    };
    std::vector<Entry> canvases;
    world.ForEachObject(false, [&](SceneObject& object) {
        if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
            // treeOrder is the number of canvases found earlier in the walk: 0, 1, 2 and so on.
            canvases.push_back({canvas, canvases.size()});
        }
        return true;
    });
    // Topmost first: the reverse of the drawing order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        // The layer outranks the order: layer 1 with order 0 comes before layer 0 with order 50.
        // On a full tie the canvas found later in the walk wins.
        if (a.canvas->sortingLayer != b.canvas->sortingLayer) return a.canvas->sortingLayer > b.canvas->sortingLayer;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
        return a.treeOrder > b.treeOrder;
    });
    std::vector<UiElement> elements;
    for (const Entry& entry : canvases) {
        entry.canvas->CollectElements(elements);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            // A skipped element doesn't block: the search continues with whatever lies behind it.
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            if (!it->rect.Contains(point)) continue;
            // The part of an element cut off by its clip can't be hit, even inside its own rect; a
            // null clip means no such limit.
            if (it->clip && !it->clip->Contains(point)) continue;
            return it->graphic;
        }
    }
    return nullptr;
}

bool UiEventSystem::IsPointerOverUI() const { return Raycast(input.PointerPosition()) != nullptr; }

void UiEventSystem::Process()
{
    const Vector2 position = input.PointerPosition();
    if (input.WasPointerPressed()) {
        Graphic* target = Raycast(position);
        SceneObject* hit = target ? &target->Object() : nullptr;
        pressBeganOverUi = target != nullptr;
        isPressed = true;
        isDragging = false;
        pressPosition = position;
        lastPosition = position;
        SceneObject* downObject = FindReceiverObject<PointerDownReceiver>(hit);
        SceneObject* clickObject = FindReceiverObject<PointerClickReceiver>(hit);
        // Kept as a handle, not a pointer, because the object may be destroyed in the frames
        // between press and release.
        pressedObject = clickObject ? clickObject->Handle() : ObjectHandle{};
        SceneObject* upTarget = FindReceiverObject<PointerUpReceiver>(hit);
        upObject = upTarget ? upTarget->Handle() : ObjectHandle{};
        SceneObject* dragTarget = FindReceiverObject<DragReceiver>(hit);
        dragObject = dragTarget ? dragTarget->Handle() : ObjectHandle{};
        // A press anywhere but on the field that has the keyboard ends its editing.
        if (InputField* field = InputField::Focused(); field && clickObject != &field->Object()) field->Submit();
        const PointerEvent event{position, position, {}};
        Send<PointerDownReceiver>(downObject, [&](PointerDownReceiver& receiver) { receiver.OnPointerDown(event); });
    }
    // The press frame is left out, so dragging starts on a later frame at the earliest, and a
    // pointer at rest sends nothing.
    if (isPressed && !input.WasPointerPressed() && position != lastPosition) {
        const PointerEvent event{position, pressPosition, position - lastPosition};
        // Distance is measured from the press point, not summed along the path: from (100, 100),
        // moving to (106, 108) gives exactly 10 and starts the drag, while (106, 106) gives about
        // 8.5 and doesn't. Without a drag receiver isDragging stays false, so a press that
        // wandered can still click.
        if (!isDragging && dragObject && Distance(position, pressPosition) >= DragThreshold) {
            isDragging = true;
            Send<DragReceiver>(dragObject.Get(), [&](DragReceiver& receiver) { receiver.OnBeginDrag(event); });
        }
        // Also runs in the frame that began the drag, so OnBeginDrag is followed at once by OnDrag
        // with the same event.
        if (isDragging) Send<DragReceiver>(dragObject.Get(), [&](DragReceiver& receiver) { receiver.OnDrag(event); });
        lastPosition = position;
    }
    // If the pointer went up and down again within the frame, it is still down here and the
    // gesture stays open.
    if (isPressed && input.WasPointerReleased() && !input.IsPointerDown()) {
        const PointerEvent event{position, pressPosition, position - lastPosition};
        isPressed = false;
        Send<PointerUpReceiver>(upObject.Get(), [&](PointerUpReceiver& receiver) { receiver.OnPointerUp(event); });
        // A drag and a click exclude each other: once dragging began, the release sends no click.
        if (isDragging) {
            Send<DragReceiver>(dragObject.Get(), [&](DragReceiver& receiver) { receiver.OnEndDrag(event); });
        } else if (pressedObject) {
            // A click needs the release over the same receiver the press found.
            Graphic* target = Raycast(position);
            SceneObject* releaseObject = FindReceiverObject<PointerClickReceiver>(target ? &target->Object() : nullptr);
            // Compares receivers, not graphics: pressing a button's label and releasing on its
            // icon is a click when both lead up to that button.
            if (releaseObject && releaseObject == pressedObject.Get()) {
                Send<PointerClickReceiver>(releaseObject, [&](PointerClickReceiver& receiver) { receiver.OnPointerClick(event); });
            }
        }
        isDragging = false;
        pressedObject = {};
        upObject = {};
        dragObject = {};
    }
    // Comes after the pointer work, so keys reach the field that holds the keyboard once this
    // frame's presses and clicks are done.
    SendTyping();
}

void UiEventSystem::SendTyping()
{
    for (const TypedEntry& entry : input.Typed()) {
        // Looked up for each entry: a handler may end the editing or focus another field.
        InputField* field = InputField::Focused();
        // Entries left over when no field has the keyboard are dropped, not saved for the next
        // frame.
        if (!field) return;
        switch (entry.kind) {
        case TypedEntry::Kind::Text: field->InsertText(entry.text); break;
        case TypedEntry::Kind::Backspace: field->Backspace(); break;
        case TypedEntry::Kind::Left: field->MoveCaret(-1); break;
        case TypedEntry::Kind::Right: field->MoveCaret(1); break;
        case TypedEntry::Kind::Submit: field->Submit(); break;
        }
    }
}

} // namespace engine
