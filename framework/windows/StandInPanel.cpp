/*
 * Builds a simple panel from code and closes it by button, by timer or on request. Show creates
 * the objects, hooks each button to Press by its index and hands the definition to the component.
 * Start begins the countdown if a time is set. Press and CloseAfter both end in Close, which works
 * once per panel, and run their action only after it.
 */
#include "framework/windows/StandInPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace vesk::uiframework {

namespace {

constexpr float BoxWidth = 600;
constexpr float ButtonWidth = 240;
constexpr float ButtonHeight = 84;

engine::Text& AddText(engine::World& world, engine::SceneObject& parent, const std::string& name, const std::string& value,
                      int size, engine::Vector2 at, engine::Vector2 box)
{
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = box;
    auto& text = object.AddComponent<engine::Text>();
    text.text = value;
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::White();
    return text;
}

} // namespace

StandInPanel& StandInPanel::Show(engine::World& world, StandInPanelDef def)
{
    if (engine::SceneObject* open = world.Find(def.name)) {
        // Close also renames the old object, so the name is free for the panel built below.
        if (auto* panel = open->GetComponent<StandInPanel>()) panel->Close();
    }
    StandInPanel* made = nullptr;
    world.Build([&] {
        engine::SceneObject& root = world.CreateObject(def.name);
        root.AddComponent<engine::RectTransform>().Stretch();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sortingOrder = SortingOrder;
        root.AddComponent<engine::CanvasScaler>().referenceResolution = {720, 1280};
        if (def.blocksInput) {
            auto& dim = root.AddComponent<engine::Image>();
            dim.color = engine::Color{0, 0, 0, 110};
        }

        const bool hasButtons = !def.buttons.empty();
        const float boxHeight = def.line.empty() ? 180.0f : 260.0f;
        engine::SceneObject& box = world.CreateObject("box", &root);
        auto& boxRect = box.AddComponent<engine::RectTransform>();
        // With a line and buttons the height is 260 + 84 + 40 = 384; with neither it stays 180.
        boxRect.sizeDelta = {BoxWidth, boxHeight + (hasButtons ? ButtonHeight + 40 : 0)};
        auto& boxImage = box.AddComponent<engine::Image>();
        boxImage.color = engine::Color{30, 40, 110, 230};
        // A panel that does not block input has no full-screen image and a box that ignores
        // clicks.
        boxImage.raycastTarget = def.blocksInput;

        // Offsets count from the box's centre. At a height of 384 top is 192, which puts the title
        // at 102, the line at 2 and the buttons at -120, leaving 30 below them.
        const float top = boxRect.sizeDelta.y / 2;
        AddText(world, box, "title", def.title, 56, {0, top - 90}, {BoxWidth - 40, 100}).bold = true;
        if (!def.line.empty()) AddText(world, box, "line", def.line, 30, {0, top - 190}, {BoxWidth - 40, 80});

        // Added before the buttons, because their click handlers need a handle to it.
        made = &root.AddComponent<StandInPanel>();
        // Buttons are 240 wide with gaps of 20, centred as a row: two take 500, so their centres
        // lie at -130 and 130.
        const float buttonsWidth = static_cast<float>(def.buttons.size()) * (ButtonWidth + 20) - 20;
        for (std::size_t i = 0; i < def.buttons.size(); ++i) {
            engine::SceneObject& object = world.CreateObject("button" + std::to_string(i), &box);
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.sizeDelta = {ButtonWidth, ButtonHeight};
            rect.anchoredPosition = {-buttonsWidth / 2 + ButtonWidth / 2 + static_cast<float>(i) * (ButtonWidth + 20),
                                     -top + ButtonHeight / 2 + 30};
            object.AddComponent<engine::Image>();
            auto& button = object.AddComponent<engine::Button>();
            // The button tints its image every frame, so the colours are the button's.
            button.normalColor = engine::Color{240, 150, 30, 255};
            button.pressedColor = engine::Color{200, 110, 20, 255};
            // Holds a handle instead of a pointer, so a click that comes after the panel is gone
            // does nothing.
            button.onClick.emplace_back([panel = engine::ComponentHandle<StandInPanel>(made), i] {
                if (StandInPanel* open = panel.Get()) open->Press(i);
            });
            AddText(world, object, "label", def.buttons[i].label, 34, {0, 0}, {ButtonWidth, ButtonHeight});
        }
        // Moved last, since everything above still reads def; from here on only the component
        // holds it.
        made->def = std::move(def);
    });
    engine::LogInfo("panel shown: ", made->def.name);
    return *made;
}

void StandInPanel::Start()
{
    // With no time set, the panel stays until a button or a call to Close ends it.
    if (def.seconds > 0) StartTask(CloseAfter(def.seconds));
}

bool StandInPanel::Press(std::size_t button)
{
    if (closed || button >= def.buttons.size()) return false;
    // Copied out first, because Close gives up the object that owns this panel and its definition.
    // The action runs last, so it can show a new panel of the same name.
    std::function<void()> action = def.buttons[button].action;
    Close();
    if (action) action();
    return true;
}

void StandInPanel::Close()
{
    if (closed) return;
    closed = true;
    // Renamed at once so a panel of the same name shown in this frame is not taken for this one.
    Object().SetName(Object().Name() + " (closed)");
    GetWorld().Destroy(&Object());
}

engine::Task StandInPanel::CloseAfter(double seconds)
{
    co_await engine::WaitSeconds(seconds);
    // A button or a newer panel of the same name may have closed this one during the wait; its end
    // action must then not run.
    if (closed) co_return;
    std::function<void()> end = def.onEnd;
    Close();
    if (end) end();
}

} // namespace vesk::uiframework
