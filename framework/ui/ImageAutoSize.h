#pragma once
// Sizes its image to cover the nearest canvas above it, keeping the sprite's aspect (a
// background picture). Acts once when created; with a canvas scaler that blends towards the
// height it waits for the end of that frame, when the canvas has its final size. Main thread.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/tasks/Task.h"

namespace engine {
class Canvas;
class Image;
} // namespace engine

class ImageAutoSize : public engine::Component {
public:
    engine::ComponentHandle<engine::Image> _image;
    engine::ComponentHandle<engine::Canvas> _canvas;

    // Sizes the image now (only when it has a sprite and a canvas was found).
    void SizeImage();

protected:
    void Awake() override;

private:
    engine::Task SizeAtEndOfFrame();
};
