/*
 * Converts the placeholder's laid-out rectangle into screen pixels for placing a native ad view.
 * Instance finds or builds the canvas, Awake stores handles to its parts, and every getter
 * measures afresh through Measure and MeasureRect, so results follow the current layout and screen
 * size. Position getters also pass through Checked, which logs an off-screen centre without
 * altering the numbers.
 */
#include "ads/NativeADSizeCalc.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/draw/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace VeskGames::ad {

NativeADSizeCalc* NativeADSizeCalc::Instance()
{
    engine::World& world = engine::World::Current();
    if (NativeADSizeCalc* found = world.FindObjectOfType<NativeADSizeCalc>()) return found;
    // The template: a canvas over the design area with a centred medium-rectangle placeholder.
    engine::SceneObject& object = world.CreateObject(ObjectName);
    object.AddComponent<engine::RectTransform>();
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {static_cast<float>(engine::Renderer::DesignWidth),
                                  static_cast<float>(engine::Renderer::DesignHeight)};
    object.AddComponent<engine::Canvas>();
    engine::SceneObject& placeholder = world.CreateObject(PlaceholderName, &object);
    auto& rect = placeholder.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {PlaceholderWidth, PlaceholderHeight};
    // Added last because Awake looks up the canvas, the scaler and the placeholder child, which
    // must exist by then.
    return &object.AddComponent<NativeADSizeCalc>();
}

void NativeADSizeCalc::Awake()
{
    GetWorld().DontDestroyOnLoad(Object());
    canvas = Object().GetComponent<engine::Canvas>();
    canvasScaler = Object().GetComponent<engine::CanvasScaler>();
    // Without the child adRect stays empty, and Measure takes its error path.
    if (engine::SceneObject* placeholder = Object().FindChild(PlaceholderName)) {
        adRect = placeholder->GetComponent<engine::RectTransform>();
    }
    SetNativeCamera(engine::Camera::Main());
    if (engine::CanvasScaler* scaler = canvasScaler.Get()) {
        // Chosen once from the screen size at this moment; a later resize changes the measurements
        // but not this match value.
        scaler->matchWidthOrHeight = NativeAdGeometry::MatchFor(engine::Screen::Width(), engine::Screen::Height());
    }
}

void NativeADSizeCalc::Start() { engine::LogInfo(GetNativeLeft(), ":", GetNativeTop()); }

void NativeADSizeCalc::SetNativeCamera(engine::Camera* newCamera)
{
    camera = newCamera;
}

NativeAdGeometry NativeADSizeCalc::MeasureRect(const engine::RectTransform& rect)
{
    NativeAdGeometry geometry;
    geometry.screenWidth = engine::Screen::Width();
    geometry.screenHeight = engine::Screen::Height();
    // The layout is in design pixels (top-left, y down); the screen may be any size.
    const float toScreenX = static_cast<float>(geometry.screenWidth) / static_cast<float>(engine::Renderer::DesignWidth);
    const float toScreenY = static_cast<float>(geometry.screenHeight) / static_cast<float>(engine::Renderer::DesignHeight);
    // A zero or negative factor becomes 1, which avoids dividing by zero below.
    const float unitPixels = rect.ScaleFactor() > 0 ? rect.ScaleFactor() : 1.0F;
    const engine::Rect placed = rect.WorldRect();
    // Size is kept in canvas units and the scale carries the rest. With a factor of 1.5, a placed
    // width of 450 and a screen twice the design width, size is 300 and scaleX is 3, giving 900
    // screen pixels, the same as 450 times 2.
    geometry.size = {placed.width / unitPixels, placed.height / unitPixels};
    geometry.scaleX = unitPixels * toScreenX;
    geometry.scaleY = unitPixels * toScreenY;
    // The centre's y is flipped to count from the bottom. On a screen 1000 high with toScreenY 2,
    // a rect at y 100 with height 200 has its centre at 200, so 400 from the top and 600 from the
    // bottom.
    geometry.screenPos = {(placed.x + placed.width / 2) * toScreenX,
                          static_cast<float>(geometry.screenHeight) - (placed.y + placed.height / 2) * toScreenY};
    return geometry;
}

NativeAdGeometry NativeADSizeCalc::Measure() const
{
    if (const engine::RectTransform* rect = adRect.Get()) return MeasureRect(*rect);
    engine::LogError("the native-ad placeholder is gone; measuring an empty rect");
    // Only the screen size is filled in; the other fields keep their defaults.
    NativeAdGeometry geometry;
    geometry.screenWidth = engine::Screen::Width();
    geometry.screenHeight = engine::Screen::Height();
    return geometry;
}

const NativeAdGeometry& NativeADSizeCalc::Checked(const NativeAdGeometry& geometry)
{
    if (geometry.OffScreen()) {
        engine::LogError(NativeAdGeometry::OffScreenError, "(", geometry.screenPos.x, ", ", geometry.screenPos.y, ")");
    }
    // Hands back its own argument, so a caller passing a temporary must use the result within the
    // same expression, as the getters below do.
    return geometry;
}

int NativeADSizeCalc::GetNativeTop() const { return Checked(Measure()).Top(); }

int NativeADSizeCalc::GetNativeLeft() const { return Checked(Measure()).Left(); }

int NativeADSizeCalc::GetNativeLeft(int width) const { return Checked(Measure()).LeftFor(width); }

int NativeADSizeCalc::GetNativeTop(float height) const
{
    // Measured once and kept, so the height conversion and the top edge come from the same layout.
    const NativeAdGeometry geometry = Measure();
    return Checked(geometry).TopFor(geometry.Height(height));
}

} // namespace VeskGames::ad
