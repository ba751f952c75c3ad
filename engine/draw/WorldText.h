#pragma once
// Text at its object's world position, drawn through the main camera: its size is in world units
// (the em height, times the object's vertical scale), so it zooms with the sprites around it.
// It does not turn with the object. A component; main thread.

#include "engine/draw/Drawable.h"
#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"

#include <optional>
#include <string>

namespace engine {

// Which edge or middle of the text box sits on the object's position, vertically.
enum class TextVerticalAlign { Top, Middle, Bottom };

class WorldText : public Drawable {
public:
    std::string text;                     // UTF-8
    float size = 0.5f;                    // em height, world units
    Color color = Color::White();         // alpha fades the whole text, outline included
    bool bold = false;
    TextAlign align = TextAlign::Center;  // which point of the box, horizontally
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    std::optional<TextOutline> outline;   // width in design pixels

    bool IsWorldSpace() const override { return true; }
    void Draw(const DrawContext& context) override;
};

} // namespace engine
