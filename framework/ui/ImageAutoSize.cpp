/*
 * Awake finds the image and the canvas, then sizes at once or through a task that waits for the
 * end of the frame. Both ways end in SizeImage, which scales the sprite by the larger of the two
 * ratios so that no part of the canvas stays bare.
 */
#include "framework/ui/ImageAutoSize.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ImageAutoSize::Awake()
{
    _image = Object().GetComponent<engine::Image>();
    // The search begins at the parent, so a canvas on this object itself is not considered.
    engine::SceneObject* parent = Object().Parent();
    _canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
    engine::Canvas* canvas = _canvas.Get();
    const engine::CanvasScaler* scaler = canvas ? canvas->Object().GetComponent<engine::CanvasScaler>() : nullptr;
    if (scaler && scaler->matchWidthOrHeight != 0) {
        StartTask(SizeAtEndOfFrame());
    } else {
        SizeImage();
    }
}

engine::Task ImageAutoSize::SizeAtEndOfFrame()
{
    co_await engine::WaitEndOfFrame();
    SizeImage();
}

void ImageAutoSize::SizeImage()
{
    engine::Image* image = _image.Get();
    engine::Canvas* canvas = _canvas.Get();
    if (!image || !canvas || image->sprite.IsEmpty()) return;
    auto* transform = image->Object().GetComponent<engine::RectTransform>();
    if (!transform) return;
    // The canvas's size in its own units: the design area divided by its scale.
    const float factor = canvas->ScaleFactor();
    const float canvasWidth = static_cast<float>(engine::Renderer::DesignWidth) / factor;
    const float canvasHeight = static_cast<float>(engine::Renderer::DesignHeight) / factor;
    const float spriteWidth = image->sprite.rect.width;
    const float spriteHeight = image->sprite.rect.height;
    // A 1000x1000 sprite on a 1080x1920 canvas: 1.78 > 1, so the scale is 1920 / 1000 = 1.92 and
    // the image becomes 1920x1920, wider than the canvas.
    const float scale = canvasHeight / canvasWidth > spriteHeight / spriteWidth ? canvasHeight / spriteHeight
                                                                                : canvasWidth / spriteWidth;
    // With both anchors at one point, sizeDelta is the size itself and not an addition to a
    // stretched area.
    transform->anchorMax = transform->anchorMin;
    transform->sizeDelta = {spriteWidth * scale, spriteHeight * scale};
}
