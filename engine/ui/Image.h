#pragma once
// A UI picture: a sprite (or a plain colour block without one) tinted by the colour, drawn
// stretched, as a 9-patch with fixed corners, or partly filled left to right, bottom to top or
// clockwise from twelve o'clock. The object owns it.

#include "engine/draw/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Texels of the sprite's rect kept unscaled at each edge when sliced.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class Image : public Graphic {
public:
    Sprite sprite;
    SpriteBorder border;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;                 // 0..1, clamped

    // Sizes the element to the sprite's rect in texels (one texel per canvas unit).
    void SetNativeSize();

    void DrawGraphic(Renderer& renderer, const GraphicPlacement& placement) override;

private:
    void DrawSliced(Renderer& renderer, Rect rect, Color tint, float scale);
    void DrawFilled(Renderer& renderer, Rect rect, Color tint);
    void DrawRadial(Renderer& renderer, Rect rect, Color tint, float amount);
};

} // namespace engine
