#pragma once
// Measures, in screen pixels, the rectangle the game's layout reserves for the native (medium
// rectangle) ad, so the ad network's view can be placed over it. A component on its own canvas
// object, made from its template on first use of Instance() and kept across scenes; main thread.

#include "ads/NativeAdGeometry.h"

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class RectTransform;
} // namespace engine

namespace VeskGames::ad {

class NativeADSizeCalc : public engine::Component {
public:
    static constexpr const char* ObjectName = "NativeADSizeCalc";
    static constexpr const char* PlaceholderName = "ADRect";
    static constexpr float PlaceholderWidth = 300;   // canvas units
    static constexpr float PlaceholderHeight = 250;
    static constexpr float fix = 16.0F / 9.0F;

    // The one calculator, made with its canvas and placeholder when there is none.
    static NativeADSizeCalc* Instance();

    int GetNaiveWidth() const { return Measure().Width(); }
    int GetNativeHeight() const { return Measure().Height(); }
    int GetNativeTop() const;
    int GetNativeLeft() const;
    int GetNaiveWidth(float width) const { return Measure().Width(width); }
    int GetNativeHeight(float height) const { return Measure().Height(height); }
    int GetNativeLeft(int width) const;
    int GetNativeTop(float height) const;
    // The placeholder's centre in screen pixels, origin bottom-left.
    engine::Vector2 GetScreenPos() const { return Measure().screenPos; }
    // Keeps the camera; the canvas is an overlay, so the camera does not move the placeholder.
    void SetNativeCamera(engine::Camera* newCamera);

    // The geometry of any placeholder rect under its canvas, from the live layout and screen.
    static NativeAdGeometry MeasureRect(const engine::RectTransform& rect);
    NativeAdGeometry Measure() const;

    engine::ComponentHandle<engine::Canvas> canvas;
    engine::ComponentHandle<engine::RectTransform> adRect;
    engine::ComponentHandle<engine::CanvasScaler> canvasScaler;
    engine::ComponentHandle<engine::Camera> camera;

protected:
    void Awake() override;
    void Start() override;

private:
    // Logs when the placeholder sits beyond the screen; the caller still uses the numbers.
    static const NativeAdGeometry& Checked(const NativeAdGeometry& geometry);
};

} // namespace VeskGames::ad
