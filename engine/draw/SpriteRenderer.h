#pragma once
// Draws a Sprite at its object's world placement (position, rotation, lossy scale) through the
// main camera, tinted, optionally mirrored. A component; main thread.
//
// Showing and hiding: SetActive(false) on an object hides it and every child overlay, but also
// stops all their components (and their colliders and tasks). To hide only the pictures of a
// ball and its overlays while the ball keeps working, switch the sprite renderers off with
// SetSpritesShown (or one sprite with SetEnabled).

#include "engine/draw/Drawable.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Color.h"

namespace engine {

class SceneObject;

class SpriteRenderer : public Drawable {
public:
    Sprite sprite;
    Color color = Color::White();         // multiplies the texels; alpha is the opacity
    bool flipX = false;                   // mirrored about the pivot, as a negative scale would
    bool flipY = false;

    bool IsWorldSpace() const override { return true; }
    void Draw(const DrawContext& context) override;
};

// Enables or disables the sprite renderer of `root` and of every object below it, inactive ones
// included; the objects and their other components are left as they are.
void SetSpritesShown(SceneObject& root, bool shown);

} // namespace engine
