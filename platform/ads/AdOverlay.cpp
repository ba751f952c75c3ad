/*
 * Builds the window of a full-screen ad and the boxes that stand for banners, all from code and
 * each on its own canvas that survives scene changes. The open window drives the SDK: each frame
 * it passes the elapsed time to Tick, then copies the remaining seconds into the count and the
 * close button. Taps go straight to the SDK, which decides what they mean. The window's SDK
 * pointer is the switch for all this; once it is null, the window neither ticks nor reports its
 * own end.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/MaxSdk.h"

#include "engine/draw/SortingLayers.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace platform::ads {

namespace {

constexpr engine::Color Dim{0, 0, 0, 190};
constexpr engine::Color PanelColor{246, 242, 232, 255};
constexpr engine::Color BandColor{44, 112, 196, 255};
constexpr engine::Color InkColor{40, 40, 48, 255};
constexpr engine::Color CloseWaiting{150, 150, 150, 255};
constexpr engine::Color CloseReady{214, 62, 52, 255};
// Full-screen ads draw over every window of the game, placeholders just under them.
constexpr int OverlayOrder = 32000;
constexpr int PlaceholderOrder = 31000;

// The index of the last sorting layer, so five layers give 4. Read at each call, so it follows the
// current list.
int FrontLayer() { return static_cast<int>(engine::SortingLayers::Names().size()) - 1; }

// A stretched root with its own canvas. No scene change removes it, so whoever asks for one has to
// destroy it.
engine::SceneObject& MakeCanvas(engine::World& world, const std::string& name, int order)
{
    engine::SceneObject& root = world.CreateObject(name);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingLayer = FrontLayer();
    canvas.sortingOrder = order;
    world.DontDestroyOnLoad(root);
    return root;
}

// A child placed by its top-left corner, design pixels, y down.
engine::SceneObject& MakeBox(engine::World& world, engine::SceneObject& parent, const std::string& name, engine::Rect at)
{
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto& transform = object.AddComponent<engine::RectTransform>();
    // Anchors and pivot sit at the parent's top-left corner, where y grows upward. That is why y
    // changes sign below: a box at y 300 gets the anchored position -300.
    transform.anchorMin = {0, 1};
    transform.anchorMax = {0, 1};
    transform.pivot = {0, 1};
    transform.anchoredPosition = {at.x, -at.y};
    transform.sizeDelta = {at.width, at.height};
    return object;
}

engine::Image& MakeImage(engine::World& world, engine::SceneObject& parent, const std::string& name, engine::Rect at,
                         engine::Color color)
{
    auto& image = MakeBox(world, parent, name, at).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& MakeText(engine::World& world, engine::SceneObject& parent, const std::string& name, engine::Rect at,
                       const std::string& text, int size, engine::Color color)
{
    auto& label = MakeBox(world, parent, name, at).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.bestFit = true;
    return label;
}

} // namespace

// The SDK must have its shown ad set before this call, because the Refresh at the end reads it;
// with no ad the time left counts as 0 and the close button would start enabled.
AdOverlay& AdOverlay::Open(engine::World& world, MaxSdk& sdk, const std::string& title, const std::string& unit)
{
    AdOverlay* made = nullptr;
    world.Build([&] {
        engine::SceneObject& root = MakeCanvas(world, ObjectName, OverlayOrder);
        // The dimmed screen takes every pointer event, as a real full-screen ad would.
        MakeImage(world, root, "Dim", engine::Canvas::RootRect(), Dim);
        engine::Image& panel = MakeImage(world, root, "Panel", {60, 300, 600, 680}, PanelColor);
        panel.raycastTarget = true;
        // All three colours are the panel's own, so a tap on the ad gives no visible press.
        auto& tap = panel.Object().AddComponent<engine::Button>();
        tap.normalColor = PanelColor;
        tap.pressedColor = PanelColor;
        tap.disabledColor = PanelColor;
        engine::SceneObject& panelObject = panel.Object();
        MakeImage(world, panelObject, "Band", {0, 0, 600, 120}, BandColor);
        MakeText(world, panelObject, "Title", {20, 10, 460, 100}, title, 44, engine::Color::White());
        MakeText(world, panelObject, "Ad", {40, 180, 520, 70}, "Desktop ad", 40, InkColor);
        MakeText(world, panelObject, "Unit", {40, 260, 520, 60}, "unit " + unit, 30, InkColor);
        engine::Text& count = MakeText(world, panelObject, "Countdown", {200, 360, 200, 200}, "", 120, BandColor);
        // Placed relative to the panel: 500 + 80 leaves a margin of 20 in the 600 wide panel, and
        // the button stays within the 120 high band.
        engine::Image& close = MakeImage(world, panelObject, "Close", {500, 20, 80, 80}, CloseWaiting);
        auto& button = close.Object().AddComponent<engine::Button>();
        button.normalColor = CloseReady;
        button.pressedColor = CloseReady;
        button.disabledColor = CloseWaiting;
        // Grey and dead until Refresh finds the count at 0.
        button.interactable = false;
        MakeText(world, close.Object(), "X", {0, 0, 80, 80}, "X", 48, engine::Color::White());
        MakeText(world, panelObject, "Hint", {40, 590, 520, 60}, "Close when the count ends", 26, InkColor);

        made = &root.AddComponent<AdOverlay>();
        made->sdk = &sdk;
        made->countdown = &count;
        made->closeButton = &button;
        // The handlers outlive this call, so they hold a copy of the pointer and none of the
        // locals. The result of CloseShownAd is dropped since a refused close needs no answer
        // here.
        MaxSdk* owner = &sdk;
        button.onClick.push_back([owner] { static_cast<void>(owner->CloseShownAd()); });
        // Only taps on the panel's face count as clicks on the ad; the close button is its own.
        tap.onClick.push_back([owner] { owner->ClickShownAd(); });
    });
    // Fills in the count before the first frame; a show of 0 seconds can be closed at once.
    made->Refresh();
    return *made;
}

// Unscaled time keeps the count running when the game slows or stops its own clock. Ticking comes
// first so that the text shows this frame's value.
void AdOverlay::Update()
{
    if (!sdk) return;
    sdk->Tick(engine::Time::UnscaledDeltaTime());
    Refresh();
}

// Reports only an end the SDK did not cause: it calls Detach before destroying the window itself,
// which leaves nothing to call here. The pointer is cleared before the report, so nothing done in
// response can reach the SDK through this window again.
void AdOverlay::OnDestroy()
{
    MaxSdk* owner = sdk;
    sdk = nullptr;
    if (owner) owner->OnOverlayGone();
}

void AdOverlay::Refresh()
{
    if (!sdk) return;
    const std::optional<ShownAd> ad = sdk->Shown();
    const float left = ad ? ad->secondsLeft : 0.0f;
    // Rounded up, so 4.2 seconds show "5" and 0.3 show "1"; the number vanishes just when the
    // button starts to work.
    if (engine::Text* count = countdown.Get()) count->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    if (engine::Button* button = closeButton.Get()) button->interactable = left <= 0;
}

// Returns the canvas root, not the frame, so the caller holds the object that everything else
// hangs from. The face is inset by 3 on each side: a 320 by 50 frame gets a 314 by 44 face, and
// the rest reads as a border.
engine::SceneObject& CreateAdPlaceholder(engine::World& world, const std::string& label, float x, float y, float width,
                                         float height)
{
    engine::SceneObject* made = nullptr;
    world.Build([&] {
        engine::SceneObject& root = MakeCanvas(world, "MaxAdPlaceholder", PlaceholderOrder);
        engine::Image& frame = MakeImage(world, root, "Frame", {x, y, width, height}, {90, 90, 100, 235});
        MakeImage(world, frame.Object(), "Face", {3, 3, width - 6, height - 6}, {228, 228, 220, 255});
        MakeText(world, frame.Object(), "Label", {6, 3, width - 12, height - 6}, label, 24, InkColor);
        made = &root;
    });
    return *made;
}

} // namespace platform::ads
